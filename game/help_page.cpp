#include "help_page.h"

#include "platform/program_folder.h"
#include "widgets/scaled_stage.h"

#include <QFileInfo>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

namespace help_page {
namespace {

constexpr QSize DesignSize(720, 640);
constexpr qreal ReadingPointSize = 12; // the desktop's usual 9 or 10 is small for a page of text

// The page in a text browser of its own, over the game and at the factor the
// game is shown at, as the editor is.
void showInOwnWindow(const QUrl &page, QWidget *game)
{
    auto *window = game->findChild<QTextBrowser *>(WindowName, Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new QTextBrowser(game);
        // A window of its own, not drawn into the game's scene when the game is scaled.
        window->setWindowFlags(Qt::Window | Qt::BypassGraphicsProxyWidget);
        window->setObjectName(WindowName);
        window->setOpenExternalLinks(true);
        QFont font = window->font();
        font.setPointSizeF(std::max(font.pointSizeF(), ReadingPointSize));
        window->setFont(font);
        window->setSource(page);
        window->setWindowTitle(window->documentTitle());
        window->resize(DesignSize);
        new QShortcut(Qt::Key_Escape, window, window, &QWidget::close);
    }
    window->move(ScaledStage::shownWindow(game)->geometry().center() - window->rect().center());
    ScaledStage::present(window, ScaledStage::factorOver(game, DesignSize), false, game);
    window->raise();
    window->activateWindow();
}

} // namespace

void open(const QString &programFolder, QWidget *game, const StartBrowser &startBrowser)
{
    const QString path = program_folder::filePath(programFolder, FileName);
    if (!QFileInfo(path).isFile())
        return;
    const QUrl page = QUrl::fromLocalFile(path);
    if (!startBrowser(page))
        showInOwnWindow(page, game);
}

} // namespace help_page
