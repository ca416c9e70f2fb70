// What the start of a game costs the user-interface thread, in a fresh process.
//   start_stall game FOLDER  - the real game window with its real sounds and
//     pictures, records written to FOLDER/Kestrel.records; verse box 1 is
//     chosen (key 1), then a game started (Return). Prints one line, in ms from
//     the moment the Return key event is posted to the event loop:
//       handled shown move1 move2 gap longest what
//     handled: the start handler has returned; shown: the target box first
//     flushed to the X server with its word; move1, move2: its first and second
//     moves flushed; gap: the longest time between the starts of two event
//     dispatches in the first 500 ms (the target's timer ticks every 50 ms);
//     longest: the longest single dispatch then, `what` its receiver and event.
//   start_stall parts FOLDER - the suspects one by one, once each as the start
//     meets them in a fresh process. Prints one line, in ms:
//       box_sound after start_sound records_save picture_first...
//     box_sound: the first play() of the run, "\box.wav" as at a box click;
//     after: the longest event dispatch in the 400 ms after it; start_sound:
//     then "\start.wav", as at the start; records_save: record_file::save of
//     ten verses' records to FOLDER; then the first render of each picture a
//     game shows first (the SVG renderer already warm).
// Run under X with a sound server (bench/start_stall.sh starts both).
#include "game/frm_main.h"
#include "widgets/pictures.h"
#include "platform/fonts.h"
#include "platform/program_folder.h"
#include "platform/sound.h"
#include "verses/app_state.h"
#include "verses/record_file.h"
#include "verses/selection_file.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QSoundEffect>
#include <QTest>
#include <cstdio>

namespace {

double ms(qint64 nanoseconds)
{
    return nanoseconds / 1e6;
}

// Times every event dispatch of the event loop (not the nested ones).
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    QElapsedTimer clock;
    // Called after each outermost dispatch: receiver, event type, start, end (ns).
    std::function<void(QObject *, QEvent::Type, qint64, qint64)> dispatched;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth > 0 || !dispatched)
            return nested(receiver, event);
        const QEvent::Type type = event->type();
        const qint64 start = clock.nsecsElapsed();
        const bool result = nested(receiver, event);
        dispatched(receiver, type, start, clock.nsecsElapsed());
        return result;
    }

private:
    bool nested(QObject *receiver, QEvent *event)
    {
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        return result;
    }

    int m_depth = 0;
};

void postKey(QWidget *window, int key, const QString &text)
{
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

QString describe(QObject *receiver, QEvent::Type type)
{
    const QString name = receiver->objectName().isEmpty() ? QString() : u':' + receiver->objectName();
    const char *event = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    return QStringLiteral("%1%2/%3").arg(QLatin1String(receiver->metaObject()->className()), name,
                                         event ? QLatin1String(event) : QLatin1String("?"));
}

int game(TimedApplication &application, const QString &folder)
{
    AppState app;
    const QString programFolder = program_folder::path();
    app.App_Dir = program_folder::withTrailingSeparator(programFolder);
    fonts::registerFontFiles(app.App_Dir);
    fonts::registerPictureFaces(programFolder);
    Load_Data_All(app.Verse_Table, program_folder::filePath(programFolder, program_folder::SelectionFileName));
    app.recordFilePath = QDir(folder).filePath(record_file::FileName);
    app.verseRecords = record_file::load(app.recordFilePath).records;

    FrmMain window(app);
    window.setDisplay({});
    window.showGame();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.activateWindow();
    QTest::qWait(1000); // the sounds load, as they do while the splash is up
    postKey(&window, Qt::Key_1, QStringLiteral("1"));
    QTest::qWait(400); // the player finds the start

    QWidget *target = window.findChild<QWidget *>(QStringLiteral("Pic_CMD"));
    QWidget *word = window.findChild<QWidget *>(QStringLiteral("Label_CMD"));
    QObject *startKey = nullptr;
    double handled = -1, shown = -1, moves[2] = {-1, -1}, gap = 0, longest = 0;
    QString what;
    int movesSeen = 0, lastX = 0;
    qint64 lastStart = 0;
    const qint64 posted = application.clock.nsecsElapsed();
    const qint64 watchUntil = posted + 500'000'000;
    application.dispatched = [&](QObject *receiver, QEvent::Type type, qint64 start, qint64 end) {
        if (start > watchUntil)
            return;
        gap = std::max(gap, ms(start - lastStart));
        lastStart = start;
        if (ms(end - start) > longest) {
            longest = ms(end - start);
            what = describe(receiver, type);
        }
        if (type == QEvent::KeyPress && receiver == startKey && handled < 0)
            handled = ms(end - posted);
        if (type != QEvent::UpdateRequest || receiver != &window)
            return;
        if (shown < 0 && word->isVisible()) {
            shown = ms(end - posted);
            lastX = target->x();
        } else if (shown >= 0 && movesSeen < 2 && target->x() != lastX) {
            moves[movesSeen++] = ms(end - posted);
            lastX = target->x();
        }
    };
    lastStart = posted;
    startKey = &window;
    postKey(&window, Qt::Key_Return, QStringLiteral("\r"));
    QTest::qWait(600);
    application.dispatched = nullptr;
    if (window.rules().Game_State != QStringLiteral("ing"))
        return std::fprintf(stderr, "the game did not start\n"), 1;
    std::printf("%.1f %.1f %.1f %.1f %.1f %.1f %s\n", handled, shown, moves[0], moves[1], gap, longest,
                qPrintable(what));
    return 0;
}

int parts(TimedApplication &application, const QString &folder)
{
    const QString programFolder = program_folder::path();
    fonts::registerPictureFaces(programFolder);
    Sound sound(programFolder);
    for (const QString &literal : Sound::Literals)
        if (const QSoundEffect *effect = sound.effect(literal))
            if (!QTest::qWaitFor([effect] { return effect->status() != QSoundEffect::Loading; }, 5000))
                std::fprintf(stderr, "%s is still loading\n", qPrintable(literal));
    QTest::qWait(200);

    // The box click plays the first sound of the run, the start the next one.
    QElapsedTimer clock;
    clock.start();
    sound.play(QStringLiteral("\\box.wav"));
    const double first = ms(clock.nsecsElapsed());
    double after = 0;
    application.dispatched = [&after](QObject *, QEvent::Type, qint64 start, qint64 end) {
        after = std::max(after, ms(end - start));
    };
    QTest::qWait(400);
    application.dispatched = nullptr;
    clock.start();
    sound.play(QStringLiteral("\\start.wav"));
    const double next = ms(clock.nsecsElapsed());

    // The records of a player who has played every verse of the default selection.
    VerseRecords records;
    for (int i = 0; i < 10; ++i) {
        const VerseKey key{QStringLiteral("말씀 %1 ").arg(i).repeated(10), QStringLiteral("요한복음"),
                           QString::number(i + 1), QStringLiteral("16")};
        for (int game = 0; game < 20; ++game)
            records.gameStarted(key);
        records.gameCompleted(key, 150, 20);
    }
    clock.start();
    record_file::save(records, QDir(folder).filePath(record_file::FileName));
    const double save = ms(clock.nsecsElapsed());

    pictures::render(QStringLiteral("playfield"), 1); // as the window did at its first show
    std::printf("%.2f %.2f %.2f %.2f", first, after, next, save);
    for (const char *name : {"shoot_button", "target", "archer0", "archer1", "arrow"}) {
        clock.start();
        pictures::render(QLatin1String(name), 1);
        std::printf(" %.2f", ms(clock.nsecsElapsed()));
    }
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    TimedApplication application(argc, argv);
    application.clock.start();
    if (argc != 3)
        return std::fprintf(stderr, "usage: start_stall game|parts FOLDER\n"), 2;
    const QString mode = QString::fromLatin1(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (mode == QLatin1String("game"))
        return game(application, folder);
    if (mode == QLatin1String("parts"))
        return parts(application, folder);
    return 2;
}
