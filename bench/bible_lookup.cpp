// The Bible lookup: the first lookup (load + index + answer), each further
// query and the slowest keystroke of a few typed phrases, wall and CPU time,
// and the memory the loaded text keeps, side by side
// with a plain read of the same file into a string.
//   bible_lookup [program folder]   (default: the folder of this executable)
#include "bible/bible_index.h"
#include "bible/bible_lookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage); // every thread: the load sums on a second one
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Resident memory after handing freed heap back, so only what is kept counts.
double residentMb()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) / 1048576.0 : 0;
}

struct Timing
{
    double wallMs;
    double cpuMs;
};

template <typename Work>
Timing timed(Work work)
{
    const double cpu = cpuMs();
    QElapsedTimer wall;
    wall.start();
    work();
    return {wall.nsecsElapsed() / 1e6, cpuMs() - cpu};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    const int rounds = 7;

    std::printf("machine: %ld cores; shared machines give noisy wall times, CPU time is steadier\n\n",
                sysconf(_SC_NPROCESSORS_ONLN));

    // A plain read of the text file into a string, for comparison.
    {
        const double before = residentMb();
        QString plain;
        const Timing t = timed([&] {
            QFile file(QDir(folder).filePath(bible::TextFileName));
            if (file.open(QIODevice::ReadOnly))
                plain = QString::fromUtf8(file.readAll());
        });
        std::printf("plain read of %s into a QString: %.1f ms wall, %.1f ms CPU, %.1f MB kept (%lld characters)\n",
                    qPrintable(bible::TextFileName), t.wallMs, t.cpuMs, residentMb() - before,
                    static_cast<long long>(plain.size()));
    }

    // The first lookup, loading afresh each round; memory from the first round.
    std::shared_ptr<const bible::BibleIndex> bible;
    std::vector<double> firstWall, firstCpu;
    double kept = 0;
    for (int round = 0; round < rounds; ++round) {
        bible.reset();
        const double before = residentMb();
        bible::LookupAnswer answer;
        const Timing t = timed([&] {
            const bible::Loaded loaded = bible::loadBible(folder);
            bible = loaded.bible;
            if (bible)
                answer = bible::lookup(*bible, QStringLiteral("요 3:16"));
        });
        if (!bible) {
            std::printf("cannot load: %s\n", qPrintable(bible::loadBible(folder).problem));
            return 1;
        }
        if (round == 0)
            kept = residentMb() - before;
        firstWall.push_back(t.wallMs);
        firstCpu.push_back(t.cpuMs);
    }
    std::printf("first lookup (load + index + \"요 3:16\"), %d rounds: median %.1f ms wall (%.1f .. %.1f), "
                "%.1f ms CPU of both threads\n",
                rounds, median(firstWall), *std::min_element(firstWall.begin(), firstWall.end()),
                *std::max_element(firstWall.begin(), firstWall.end()), median(firstCpu));
    std::printf("memory kept by the loaded Bible: %.1f MB\n\n", kept);

    // Isaiah 41:10 as another translation might give it: one word differs, so only near matches are found.
    const QString pastedWithOneWordChanged = QStringLiteral(
        "두려워 말라 내가 너와 같이 함이니라 놀라지 말라 나는 네 하나님이 됨이니라 내가 너를 굳세게 하리라 "
        "참으로 너를 도와 주리라 참으로 나의 의로운 오른손으로 너를 붙들리라");

    // Further queries, as typed keystroke by keystroke, and a few hard ones.
    const QStringList queries{
        QStringLiteral("요 3:16"),     QStringLiteral("John 3:16"),  QStringLiteral("요한복음 3장 16절"),
        QStringLiteral("시 119"),      QStringLiteral("잠 3:5-6"),   QStringLiteral("고린도 13:4"),
        QStringLiteral("사"),          QStringLiteral("사랑"),       QStringLiteral("사랑 오"),
        QStringLiteral("사랑 오래"),   QStringLiteral("사랑 오래 참고"), QStringLiteral("하나님"),
        QStringLiteral("여호와 하나님"), QStringLiteral("이 그"),     QStringLiteral("이 그 저 하"),
        QStringLiteral("없는낱말"),     QStringLiteral("하나님이 세상을 이처럼 사랑하사 독생자를 주셨으니"),
        QString(600, u'가'),          QStringLiteral("여호와는나의목자"), QStringLiteral("하나님이 세상을 이렇게 사랑하사"),
        QStringLiteral("이이"),        QStringLiteral("하나님 여호와 이스라엘 말씀 사랑 없는말"), pastedWithOneWordChanged};
    std::printf("%-22s %8s %8s %8s %8s\n", "query (30 runs)", "found", "median", "max", "CPU");
    for (const QString &query : queries) {
        std::vector<double> wall;
        double cpu = 0;
        qsizetype found = 0;
        for (int i = 0; i < 30; ++i) {
            const Timing t = timed([&] { found = bible::lookup(*bible, query).found; });
            wall.push_back(t.wallMs);
            cpu += t.cpuMs;
        }
        const QString label = query.size() > 20 ? QStringLiteral("(%1 characters)").arg(query.size()) : query;
        std::printf("%-*s %8lld %6.2f ms %5.2f ms %5.2f ms\n", 22 + static_cast<int>(label.toUtf8().size() - label.size()) / 2,
                    qPrintable(label), static_cast<long long>(found), median(wall),
                    *std::max_element(wall.begin(), wall.end()), cpu / 30);
    }

    // Typed one character at a time: the slowest of the queries on the way.
    std::printf("\n%-36s %8s\n", "typed (each prefix, 30 runs)", "slowest prefix");
    for (const QString &typed : {QStringLiteral("하나님이 세상을 이렇게 사랑하사"), QStringLiteral("여호와는나의목자"),
                                 QStringLiteral("사랑은 오래 참고 사랑은 온유하며"), pastedWithOneWordChanged}) {
        double slowest = 0;
        QString slowestPrefix;
        for (qsizetype n = 1; n <= typed.size(); ++n) {
            std::vector<double> wall;
            for (int i = 0; i < 30; ++i)
                wall.push_back(timed([&] { bible::lookup(*bible, typed.left(n)); }).wallMs);
            if (median(wall) > slowest) {
                slowest = median(wall);
                slowestPrefix = typed.left(n);
            }
        }
        const QString label = typed.size() > 20 ? typed.left(18) + QStringLiteral("…") : typed;
        const QString prefix = slowestPrefix.size() > 12 ? QStringLiteral("…") + slowestPrefix.right(11) : slowestPrefix;
        std::printf("%-*s %6.2f ms  at \"%s\"\n", 36 + static_cast<int>(label.toUtf8().size() - label.size()) / 2,
                    qPrintable(label), slowest, qPrintable(prefix));
    }
    return 0;
}
