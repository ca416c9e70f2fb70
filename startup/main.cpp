#include "frm_logo.h"

#include "game/widgets/pictures.h"
#include "platform/file_size_limit.h"
#include "platform/program_folder.h"
#include "verses/app_state.h"
#include "verses/record_file.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>

int main(int argc, char *argv[])
{
    file_size_limit::failWritesInsteadOfEnding();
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
    if (!dataFolder.isEmpty())
        app.recordFilePath = QDir(dataFolder).filePath(record_file::FileName);

    // The game window's biggest pictures render on the other cores while the splash is up.
    pictures::renderAhead({QStringLiteral("playfield"), QStringLiteral("tile_field")},
                          QGuiApplication::primaryScreen()->devicePixelRatio());

    auto *splash = new FrmLogo(app);
    splash->setAttribute(Qt::WA_DeleteOnClose); // gone, with its picture, once the game window shows
    splash->show();
    return QApplication::exec();
}
