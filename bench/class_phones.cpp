// A class of 100 phones on loopback, each tapping 5 times a second through
// whole rounds, against the real game window with its room open:
//   class_phones [seconds] [rounds]   (default 30 s, 2 rounds)
// prints the time from a tap sent to its judgement received at the phone,
// the host's main-thread CPU and RSS per phone, and the main thread's work on
// each event of the rounds: the rounds' step and clock, the board's render
// and repaint, the sockets. The phones are this program again, run with
// --phones in a child process, so that the host's numbers are the game's own.
// Runs on the offscreen platform unless QT_QPA_PLATFORM names another.
#include "classroom/class_room.h"
#include "game/frm_main.h"
#include "game/widgets/class_board.h"
#include "verses/app_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <functional>
#include <numeric>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int PhoneCount = 100;
constexpr int TapEveryMs = 200;
constexpr qint64 AnswerGivenUpNs = 300'000'000; // a tap unanswered by then is taken for stale
constexpr double TickAimMs = 4;

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long rssKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

struct Summary
{
    std::size_t count = 0;
    double median = 0;
    double p99 = 0;
    double longest = 0;
    std::size_t over = 0; // above the limit asked for
};

// Nearest-rank percentiles.
Summary summarize(std::vector<double> values, double limit = INFINITY)
{
    Summary s;
    s.count = values.size();
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const auto rank = [&](double p) { return values[std::size_t(std::ceil(p * double(values.size()))) - 1]; };
    s.median = rank(0.5);
    s.p99 = rank(0.99);
    s.longest = values.back();
    s.over = std::size_t(values.end() - std::upper_bound(values.begin(), values.end(), limit));
    return s;
}

// ---- the phones: a child process, one event loop for all of them ----------

struct Tally
{
    std::vector<double> answerMs;
    int seated = 0;
    int sent = 0;
    int unanswered = 0; // no answer in 300 ms: the box had moved on
    int cutByEnd = 0;   // still unanswered when the round ended
    int lateAnswers = 0;
    int hits = 0, wrongs = 0, misses = 0;
    int gamesDone = 0;
    int lost = 0; // connections the host closed before the last round's end
    int over = 0; // phones past the last round
};

// One phone: joins under its own name, then every 200 ms of a round taps the
// word of the box it was last shown (one tap in three) or beside the box, so
// that at 2단계 most games last the round; one judged tap at a time, whose
// answer is matched by its order.
class Phone : public QObject
{
public:
    Phone(int index, const QUrl &url, const QString &code, Tally &tally, const QElapsedTimer &clock,
          std::function<void()> changed)
        : m_index(index), m_tally(tally), m_clock(clock), m_changed(std::move(changed)), m_random(quint32(index + 1))
    {
        m_tapper.setInterval(TapEveryMs);
        m_tapper.setTimerType(Qt::PreciseTimer);
        connect(&m_tapper, &QTimer::timeout, this, &Phone::tap);
        connect(&m_socket, &QWebSocket::connected, this, [this, code] {
            const QJsonObject join{{"k", "join"}, {"room", code}, {"name", QStringLiteral("폰%1").arg(m_index + 1)}};
            m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(join).toJson(QJsonDocument::Compact)));
        });
        connect(&m_socket, &QWebSocket::textMessageReceived, this, &Phone::read);
        connect(&m_socket, &QWebSocket::disconnected, this, [this] {
            m_tapper.stop();
            if (!m_over) {
                ++m_tally.lost;
                m_over = true;
                m_changed();
            }
        });
        m_socket.open(url);
    }

private:
    void read(const QString &text)
    {
        const qint64 now = m_clock.nsecsElapsed();
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        const QString kind = message.value(QLatin1String("k")).toString();
        if (kind == QLatin1String("joined")) {
            ++m_tally.seated;
            // The phones' taps spread over the 200 ms.
            QTimer::singleShot(m_index * TapEveryMs / PhoneCount, &m_tapper, qOverload<>(&QTimer::start));
        } else if (kind == QLatin1String("round")) {
            m_playing = true;
            m_word = -1;
        } else if (kind == QLatin1String("box")) {
            m_word = message.value(QLatin1String("word")).toInt(-1);
        } else if (kind == QLatin1String("shot")) {
            if (m_sentAt >= 0)
                m_tally.answerMs.push_back(double(now - m_sentAt) / 1e6);
            else
                ++m_tally.lateAnswers;
            m_sentAt = -1;
            const QString out = message.value(QLatin1String("out")).toString();
            ++(out == QLatin1String("hit") ? m_tally.hits : out == QLatin1String("wrong") ? m_tally.wrongs : m_tally.misses);
            if (message.value(QLatin1String("done")).toBool()) {
                m_playing = false;
                ++m_tally.gamesDone;
            }
        } else if (kind == QLatin1String("end")) {
            m_playing = false;
            if (m_sentAt >= 0)
                ++m_tally.cutByEnd;
            m_sentAt = -1;
            if (message.value(QLatin1String("last")).toBool()) {
                m_over = true;
                ++m_tally.over;
                m_tapper.stop();
                m_socket.close();
                m_changed();
            }
        } else if (kind == QLatin1String("refused")) {
            std::fprintf(stderr, "phone %d refused: %s\n", m_index + 1, qPrintable(text));
            m_over = true;
            m_changed();
        }
    }

    void tap()
    {
        if (!m_playing)
            return;
        const qint64 now = m_clock.nsecsElapsed();
        if (m_sentAt >= 0) {
            if (now - m_sentAt < AnswerGivenUpNs)
                return;
            ++m_tally.unanswered;
        }
        const bool beside = m_word < 0 || m_random.bounded(3) != 0;
        m_socket.sendTextMessage(beside ? QStringLiteral("{\"k\":\"miss\"}")
                                        : QStringLiteral("{\"k\":\"tap\",\"word\":%1}").arg(m_word));
        m_sentAt = m_clock.nsecsElapsed();
        ++m_tally.sent;
    }

    const int m_index;
    Tally &m_tally;
    const QElapsedTimer &m_clock;
    std::function<void()> m_changed;
    QRandomGenerator m_random;
    QWebSocket m_socket;
    QTimer m_tapper;
    bool m_playing = false;
    bool m_over = false;
    int m_word = -1;
    qint64 m_sentAt = -1;
};

// --phones PORT CODE SECONDS: plays until the last round's end or SECONDS pass.
int runPhones(const QStringList &args)
{
    const QUrl url(QStringLiteral("ws://127.0.0.1:%1/ws").arg(args.value(2)));
    const QString code = args.value(3);
    const int deadline = args.value(4).toInt();
    QElapsedTimer clock;
    clock.start();
    Tally tally;
    std::deque<Phone> phones;
    const auto changed = [&] {
        if (tally.over + tally.lost == PhoneCount)
            QCoreApplication::quit();
    };
    for (int i = 0; i < PhoneCount; ++i)
        phones.emplace_back(i, url, code, tally, clock, changed);
    QTimer::singleShot(deadline * 1000, qApp, [] {
        std::fprintf(stderr, "phones: the rounds did not end in time\n");
        QCoreApplication::quit();
    });
    const double cpuBefore = processCpuSeconds();
    QCoreApplication::exec();

    const Summary answers = summarize(tally.answerMs);
    std::printf("phones: %d seated, %d past the last round, %d cut off before it\n", tally.seated, tally.over, tally.lost);
    std::printf("taps sent %d: answered %zu (%d hit, %d wrong, %d miss), unanswered %d (the box had moved on), "
                "%d cut by a round's end, %d answers after 300 ms; %d games with every word hit\n",
                tally.sent, answers.count, tally.hits, tally.wrongs, tally.misses, tally.unanswered, tally.cutByEnd,
                tally.lateAnswers, tally.gamesDone);
    std::printf("tap to judgement at the phone: median %.2f ms, p99 %.2f ms, longest %.2f ms; %zu over 20 ms "
                "(aim: p99 <= 20 ms)\n",
                answers.median, answers.p99, answers.longest, summarize(tally.answerMs, 20).over);
    std::printf("the phones' own process: %.1f CPU seconds\n", processCpuSeconds() - cpuBefore);
    return tally.seated == PhoneCount && tally.lost == 0 ? 0 : 1;
}

// ---- the host: the game window with its room open ---------------------------

// What the main thread's events are, for the tables.
enum Kind { Step, Tick, Render, Repaint, BoardPaint, Sockets, Keys, Other, Unmeasured, Kinds };
constexpr const char *KindNames[] = {"ClassRounds step (50 ms)", "ClassRounds tick (1 s)",   "board render (<= 10/s)",
                                     "repaint (UpdateRequest)",  "  of it the board's paint", "sockets (taps, replies)",
                                     "keys (a round's start)",   "other events"};

// Times every event the main thread delivers while the rounds run; nested
// deliveries count in their outer one, but the board's paint is noted too.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool measuring = false;
    const QWidget *board = nullptr;
    const QObject *sampler = nullptr;
    std::array<std::vector<double>, Kinds> ms;
    std::vector<double> stepGapsMs;
    std::chrono::steady_clock::time_point lastStep{};
    double longestMs = 0;
    QString longestWhat;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!measuring || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        // Read before delivery: the receiver may be gone after it.
        const QEvent::Type type = event->type();
        const bool outer = m_depth == 0;
        const Kind kind = kindOf(receiver, type, outer);
        const char *receiverClass = outer ? receiver->metaObject()->className() : nullptr;
        const auto start = std::chrono::steady_clock::now();
        if (kind == Step) {
            if (lastStep != decltype(lastStep){})
                stepGapsMs.push_back(std::chrono::duration<double, std::milli>(start - lastStep).count());
            lastStep = start;
        }
        ++m_depth;
        const bool done = QApplication::notify(receiver, event);
        --m_depth;
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (kind != Unmeasured)
            ms[kind].push_back(took);
        if (outer && kind != Unmeasured && took > longestMs) {
            longestMs = took;
            longestWhat = QStringLiteral("%1, event type %2 to a %3").arg(QLatin1String(KindNames[kind]).trimmed())
                              .arg(int(type)).arg(QLatin1String(receiverClass));
        }
        return done;
    }

private:
    Kind kindOf(QObject *receiver, QEvent::Type type, bool outer) const
    {
        if (type == QEvent::Paint && receiver == board)
            return BoardPaint;
        if (!outer)
            return Unmeasured;
        switch (type) {
        case QEvent::Timer:
            if (receiver == sampler)
                return Unmeasured;
            if (receiver->objectName() == QLatin1String("ClassStep"))
                return Step;
            if (receiver->objectName() == QLatin1String("ClassClock"))
                return Tick;
            if (receiver->objectName() == QLatin1String("ClassBoardRender"))
                return Render;
            return Other;
        case QEvent::UpdateRequest:
        case QEvent::Paint: return Repaint;
        case QEvent::SockAct: return Sockets;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: return Keys;
        default: return Other;
        }
    }

    int m_depth = 0;
};

// Runs the event loop until `done` holds, checked at each `signal`, or `ms` pass.
template <typename Sender, typename Signal>
bool runUntil(const Sender *sender, Signal signal, const std::function<bool()> &done, int ms)
{
    if (done())
        return true;
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The main thread's share of a core over a stretch of idling.
double idleShare(int ms)
{
    const double cpu = threadCpuSeconds();
    settle(ms);
    return (threadCpuSeconds() - cpu) / (ms / 1000.0);
}

int fail(const char *why)
{
    std::fprintf(stderr, "class_phones: %s\n", why);
    return 1;
}

int runHost(int argc, char *argv[], int seconds, int rounds)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("QVD"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrel"));
    const QTemporaryDir settings, data;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());

    AppState app;
    app.selectionFilePath = data.filePath(QStringLiteral("Kestrel.QVD"));
    app.libraryFilePath = data.filePath(QStringLiteral("Bible.QVD"));
    const QStringList verse{QStringLiteral("내가 확신하노니 사망이나 생명이나 천사들이나 권세자들이나 현재 일이나 장래 일이나 "
                                           "능력이나 높음이나 깊음이나 다른 아무 피조물이라도 우리를 우리 주 그리스도 예수 "
                                           "안에 있는 하나님의 사랑에서 끊을 수 없으리라"),
                            QStringLiteral("로마서"), QStringLiteral("8"), QStringLiteral("38-39")};
    for (int column = 0; column < verse.size(); ++column)
        app.Verse_Table.setCell(0, column, verse[column]);
    FrmMain window(app);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return fail("the game window was not shown");

    QTest::keyClick(&window, Qt::Key_H);
    auto *room = window.findChild<ClassRoom *>(QStringLiteral("ClassRoom"));
    if (!room)
        return fail("the room did not open");
    // From 2단계 a tap is a hit only on the next word in order: the games
    // last the whole round, with hits, wrong words and misses.
    ClassRounds::Setup setup;
    setup.boxes = {0};
    setup.level = play::Level::InOrder;
    setup.seconds = seconds;
    setup.rounds = rounds;
    setup.speedIndex = 1;
    room->rounds().setSetup(setup);
    application.board = window.findChild<ClassBoard *>(QStringLiteral("ClassBoard"));

    settle(1000);
    const double idleEmpty = idleShare(2000);
    const long rssEmpty = rssKib();

    QProcess phones;
    phones.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    phones.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--phones"), QString::number(room->port()), room->code(),
                  QString::number(rounds * (seconds + 10) + 60)});
    const auto seated = [room] {
        const QList<Room::Seat> seats = room->seats();
        return std::count_if(seats.begin(), seats.end(), [](const Room::Seat &s) { return s.connected; }) == PhoneCount;
    };
    if (!runUntil(room, &ClassRoom::seatsChanged, seated, 30'000))
        return fail("the phones did not all take a seat");
    settle(1000);
    const double idleSeated = idleShare(2000);
    const long rssSeated = rssKib();

    long rssPlaying = 0;
    QTimer sampler;
    sampler.setInterval(1000);
    QObject::connect(&sampler, &QTimer::timeout, [&] { rssPlaying = std::max(rssPlaying, rssKib()); });
    application.sampler = &sampler;
    double roundsCpu = 0, roundsProcessCpu = 0, roundsWall = 0;
    int words = 0;
    for (int r = 1; r <= rounds; ++r) {
        const double cpu = threadCpuSeconds(), processCpu = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        application.lastStep = {};
        application.measuring = true;
        sampler.start();
        QTest::keyClick(&window, Qt::Key_Return);
        if (room->rounds().phase() != ClassRounds::Phase::Round)
            return fail("the round did not start");
        words = room->rounds().board().value(0).words;
        const auto ended = [room] { return room->rounds().phase() != ClassRounds::Phase::Round; };
        if (!runUntil(&room->rounds(), &ClassRounds::roundEnded, ended, (seconds + 10) * 1000))
            return fail("the round did not end");
        rssPlaying = std::max(rssPlaying, rssKib());
        sampler.stop();
        application.measuring = false;
        roundsCpu += threadCpuSeconds() - cpu;
        roundsProcessCpu += processCpuSeconds() - processCpu;
        roundsWall += wall.nsecsElapsed() / 1e9;
        if (r < rounds)
            settle(1500); // the results shown, as a host would pause
    }
    const auto finished = [&phones] { return phones.state() == QProcess::NotRunning; };
    if (!runUntil(&phones, &QProcess::finished, finished, 30'000))
        return fail("the phones did not finish");

    std::printf("class_phones: %d phones on loopback, %d round(s) of %d s, 2단계, verse %s %s:%s (%d words), "
                "a tap every %d ms (1 in 3 at the box's word), platform %s\n",
                PhoneCount, rounds, seconds, qPrintable(verse[1]), qPrintable(verse[2]), qPrintable(verse[3]), words, TapEveryMs,
                qPrintable(QGuiApplication::platformName()));
    std::fputs(phones.readAllStandardOutput().constData(), stdout);
    const double playing = roundsCpu / roundsWall;
    std::printf("host's main thread CPU, share of a core: lobby without phones %.2f%%, with %d seated %.2f%%, "
                "in the rounds %.1f%% (%.2f s over %.1f s; the whole process %.1f%%)\n",
                idleEmpty * 100, PhoneCount, idleSeated * 100, playing * 100, roundsCpu, roundsWall,
                roundsProcessCpu / roundsWall * 100);
    std::printf("  per phone in the rounds, less the empty lobby: %.3f ms of CPU a second (%.3f%% of a core)\n",
                (playing - idleEmpty) / PhoneCount * 1000, (playing - idleEmpty) / PhoneCount * 100);
    std::printf("host's RSS: room open without phones %.1f MiB, %d seated %.1f MiB, in the rounds up to %.1f MiB: "
                "%.0f KiB per playing phone\n",
                rssEmpty / 1024.0, PhoneCount, rssSeated / 1024.0, rssPlaying / 1024.0,
                double(rssPlaying - rssEmpty) / PhoneCount);
    std::printf("main thread's events in the rounds (aim: none over %.0f ms)\n", TickAimMs);
    std::printf("  %-28s %8s %9s %8s %8s %8s %7s\n", "ms", "count", "total s", "median", "p99", "longest", "over 4");
    for (int kind = 0; kind < Unmeasured; ++kind) {
        const std::vector<double> &times = application.ms[std::size_t(kind)];
        const Summary s = summarize(times, TickAimMs);
        std::printf("  %-28s %8zu %9.2f %8.3f %8.3f %8.3f %7zu\n", KindNames[kind], s.count,
                    std::accumulate(times.begin(), times.end(), 0.0) / 1000, s.median, s.p99, s.longest, s.over);
    }
    std::printf("longest event: %.3f ms, %s\n", application.longestMs, qPrintable(application.longestWhat));
    const Summary gaps = summarize(application.stepGapsMs);
    std::printf("from one step to the next: median %.2f ms, longest %.2f ms\n", gaps.median, gaps.longest);
    return phones.exitCode();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--phones") == 0) {
        QCoreApplication application(argc, argv);
        return runPhones(QCoreApplication::arguments());
    }
    const int seconds = argc > 1 ? std::clamp(atoi(argv[1]), 10, 600) : 30;
    const int rounds = argc > 2 ? std::clamp(atoi(argv[2]), 1, ClassRounds::MaxRounds) : 2;
    return runHost(argc, argv, seconds, rounds);
}
