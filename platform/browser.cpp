#include "browser.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace browser {

void openHomePage(const QString &programFolder)
{
    const QString page = QDir(programFolder).filePath(HomePageName);
    if (QFileInfo(page).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

} // namespace browser
