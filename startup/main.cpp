#include "launch.h"
#include "splash_window.h"

#include "layout/display_scale.h"
#include "platform/file_size_limit.h"
#include "platform/gpu_probe.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QStandardPaths>
#include <QWidget>
#include <cstdio>

// Up to the splash: the game itself, with the network modules it links, is
// loaded once the splash's window is on screen.
#ifdef Q_OS_WIN
// Not on Windows: there a window shown before the game is loaded gets its
// first paint too late (after the splash's tick, under Wine), so the game
// shows the splash once loaded, as a single program would.
constexpr bool SplashBeforeTheGame = false;
#else
constexpr bool SplashBeforeTheGame = true;
#endif

int main(int argc, char *argv[])
{
    file_size_limit::failWritesInsteadOfEnding();
    // Read before the application is made, so that what it says of the
    // command line needs no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const display_scale::Options given = display_scale::parseArguments(arguments);
    if (given.help) {
        std::fputs(display_scale::helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (given.unreadable) {
        std::fprintf(stderr, "kestrel: %s\n\n%s", qPrintable(given.error), display_scale::helpText().toLocal8Bit().constData());
        return 2;
    }
    if (!given.error.isEmpty())
        std::fprintf(stderr, "kestrel: %s Shown at the design size.\n", qPrintable(given.error));
    QApplication application(argc, argv);
    gpu_probe::skipForRasterWindows();
    QApplication::setApplicationName(QStringLiteral("Kestrel"));
    QApplication::setOrganizationName(QStringLiteral("QVD"));

    launch::Start start;
    start.data = program_folder::dataFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // The splash comes first unless a notice is to be told, or a running copy
    // (its lock is there) to be asked, before it.
    if (SplashBeforeTheGame && start.data.notice.isEmpty()
        && !QFileInfo::exists(program_folder::filePath(start.data.path, SingleInstance::LockFileName))) {
        start.splashWindow = splash_window::make();
        start.splashWindowMade.start();
        start.splashWindow->show();
    }

    QLibrary game(program_folder::filePath(program_folder::path(), QStringLiteral(KESTREL_GAME_LIBRARY)));
    if (const auto run = reinterpret_cast<launch::Run>(game.resolve(launch::RunName)))
        return run(start); // the library stays loaded: its windows live until the application ends
    delete start.splashWindow;
    std::fprintf(stderr, "kestrel: %s\n", qPrintable(game.errorString()));
    QMessageBox::critical(nullptr, QStringLiteral("Kestrel"),
                          QStringLiteral("Kestrel을 시작할 수 없습니다. 프로그램 폴더의 %1을(를) 읽지 못했습니다.\n"
                                         "Kestrel을 다시 설치해 보세요.")
                              .arg(QStringLiteral(KESTREL_GAME_LIBRARY)));
    return 1;
}
