#include "browser.h"

#include "program_folder.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace browser {

void openHomePage(const QString &programFolder)
{
    const QString page = program_folder::filePath(programFolder, HomePageName);
    if (QFileInfo(page).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

} // namespace browser
