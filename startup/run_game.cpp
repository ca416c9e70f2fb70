#include "frm_logo.h"
#include "launch.h"
#include "splash_window.h"

#include "game/frm_main.h"
#include "layout/display_scale.h"
#include "widgets/fixed_window.h"
#include "widgets/pictures.h"
#include "platform/fonts.h"
#include "platform/program_folder.h"
#include "platform/qt_translation.h"
#include "platform/single_instance.h"
#include "verses/app_state.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>
#include <memory>
#include <type_traits>
#include <utility>

namespace {

// Qt's own words in Korean: once the splash is up, or before a message
// that comes ahead of it.
void installTranslations()
{
    static bool installed = false;
    if (!std::exchange(installed, true))
        qt_translation::install(qt_translation::folders(program_folder::path()));
}

// A message before the splash: in the faces the program ships, as every other.
void prepareForMessages()
{
    installTranslations();
    fonts::registerFontFiles(program_folder::path());
    fonts::useInterfaceFaceEverywhere();
}

// Another start on the same data folder: this copy's windows come to the
// front, the one that takes input (the editor while it is open) active.
// False when there is no window to show.
bool bringToFront()
{
    QWidget *active = QApplication::activeModalWidget();
    bool shown = false;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        shown = true;
        if (!active && window->isEnabled())
            active = window;
    }
    if (active) {
        active->raise();
        active->activateWindow();
    }
    return shown;
}

// A copy holding the data folder shows no window (or does not answer): the
// user may end it and start afresh rather than see nothing at all.
bool endRunningCopyIfWanted(SingleInstance &instance)
{
    prepareForMessages();
    QMessageBox question(QMessageBox::Warning, QStringLiteral("Kestrel"),
                         QStringLiteral("Kestrel이 이미 실행 중인데 창이 보이지 않거나 응답하지 않습니다.\n"
                                        "그 Kestrel(프로세스 %1)을 끝내고 새로 시작할까요?")
                             .arg(instance.runningCopy()));
    QPushButton *end = question.addButton(QStringLiteral("끝내고 새로 시작"), QMessageBox::AcceptRole);
    question.addButton(QStringLiteral("그대로 두기"), QMessageBox::RejectRole);
    question.setDefaultButton(end);
    question.exec();
    if (question.clickedButton() != end)
        return false;
    if (instance.endRunningCopy())
        return true;
    QMessageBox::warning(nullptr, QStringLiteral("Kestrel"),
                         QStringLiteral("실행 중인 Kestrel을 끝내지 못했습니다. 컴퓨터를 다시 시작한 뒤 열어 보세요."));
    return false;
}

// A copy that cannot listen says so over the game window, as the records' notice does.
void listenForLaterStarts(SingleInstance &instance, QWidget *gameWindow)
{
    instance.listen();
    const QString problem = instance.listenProblem();
    if (problem.isEmpty())
        return;
    auto *message = new QMessageBox(QMessageBox::Warning, QString(),
                                    QStringLiteral("Kestrel을 다시 열거나 구절 모음 파일을 열어도 이 창에 알릴 수 없습니다 (%1).\n"
                                                   "게임은 그대로 할 수 있습니다.")
                                        .arg(problem),
                                    QMessageBox::Ok, gameWindow);
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
}

} // namespace

// After the executable has made the application and, when the data folder
// looked free, shown the splash's window.
extern "C" Q_DECL_EXPORT int kestrelRun(launch::Start &start)
{
    static_assert(std::is_same_v<decltype(&kestrelRun), launch::Run>);
    // As the application has them: on Windows from the wide command line, so
    // that a verse set's Korean name arrives whole.
    const display_scale::Options options = display_scale::parseArguments(QCoreApplication::arguments());
    std::unique_ptr<QWidget> shownSplash(start.splashWindow);

    AppState app;
    const program_folder::DataFolder &data = start.data;
    if (!data.notice.isEmpty()) {
        prepareForMessages();
        QMessageBox::warning(nullptr, QString(), data.notice);
    }
    app.selectionFilePath = QDir(data.path).filePath(program_folder::SelectionFileName);
    app.libraryFilePath = QDir(data.path).filePath(program_folder::LibraryFileName);
    app.dataFolder = data.path;

    SingleInstance instance(data.path, SingleInstance::Listening::WhenAsked);
    instance.setBringToFront(&bringToFront);
    const SingleInstance::Start started = instance.start(options.file);
    if (started != SingleInstance::Start::Run)
        shownSplash.reset(); // another copy started at the same moment holds the folder
    switch (started) {
    case SingleInstance::Start::Run:
        break;
    case SingleInstance::Start::RunningCopyShown:
        return 0;
    case SingleInstance::Start::RunningCopyWithoutWindow:
        std::fprintf(stderr, "kestrel: another copy uses %s but shows no window.\n", qPrintable(data.path));
        if (!endRunningCopyIfWanted(instance))
            return 0;
        break;
    }

    const QScreen *screen = QGuiApplication::primaryScreen();
    QSettings settings;
    if (!options.scale.isNull())
        settings.setValue(QLatin1String(display_scale::SettingKey), options.scale);
    const display_scale::Choice display = display_scale::choose(options, settings.value(QLatin1String(display_scale::SettingKey)));
    const qreal factor =
        display_scale::shownAt(display, {screen->geometry().size(), screen->availableGeometry().size()},
                               expectedFrame())
            .factor;

    // Pictures are read as rendered by an earlier start; the game window's
    // biggest, when there are none yet, render on the other cores while the
    // splash is up.
    const QDir cache(program_folder::cacheFolder(data, QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    pictures::keepRenderedIn(cache.filePath(QStringLiteral("pictures")),
                             [] { fonts::registerPictureFaces(program_folder::path()); });
    pictures::renderAhead({QStringLiteral("playfield"), QStringLiteral("tile_field")},
                          screen->devicePixelRatio() * factor);

    const qint64 splashAge = shownSplash ? start.splashWindowMade.elapsed() : 0;
    QWidget *splashWindow = shownSplash ? shownSplash.release() : splash_window::make();
    auto *splash = new FrmLogo(app, *splashWindow, display, splashAge); // gone with its window
    // A verse set given at the start, or by a later start, opens once the game window shows.
    QPointer<FrmMain> game;
    QStringList setsToOpen;
    if (!options.file.isEmpty())
        setsToOpen.append(options.file);
    const auto openSets = [&] {
        while (game && !setsToOpen.isEmpty())
            game->openVerseSet(setsToOpen.takeFirst());
    };
    QObject::connect(splash, &FrmLogo::gameWindowShown, [&](FrmMain *window) {
        game = window;
        openSets();
        // Later starts keep asking for a while: listening waits until the game
        // window is on screen, not ahead of it.
        listenForLaterStarts(instance, window);
    });
    QObject::connect(&instance, &SingleInstance::openRequested, [&](const QString &file) {
        setsToOpen.append(file);
        openSets();
    });
    // Only what the splash needs comes before it; the rest follows at once.
    splashWindow->show();
    installTranslations();
    return QApplication::exec();
}
