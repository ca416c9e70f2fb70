#include "frm_logo.h"

#include "game/frm_main.h"
#include "game/widgets/pictures.h"

#include "platform/program_folder.h"
#include "verses/app_state.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrel"));
    QApplication::setOrganizationName(QStringLiteral("QVD"));

    AppState app;
    const QString programFolder = program_folder::path();
    const QString dataFolder = program_folder::dataFolder(
        programFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        program_folder::isWritable(programFolder));
    app.selectionFilePath = QDir(dataFolder).filePath(program_folder::SelectionFileName);
    app.libraryFilePath = QDir(dataFolder).filePath(program_folder::LibraryFileName);

    // Render the game window's pictures while the splash is up.
    pictures::preload(FrmMain::picturesShownAtStart(), QGuiApplication::primaryScreen()->devicePixelRatio());

    FrmLogo splash(app);
    splash.show();
    return QApplication::exec();
}
