// How long a sound request keeps the caller: median over 1,000 requests,
// alternating sounds so that each one stops the last.
// Usage: sound_requests [program folder]   (the build's program folder by default)
#include "platform/program_folder.h"
#include "platform/sound.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSoundEffect>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Sound sound(argc > 1 ? QString::fromLocal8Bit(argv[1]) : program_folder::path());
    for (const QString &literal : Sound::Literals)
        if (const QSoundEffect *effect = sound.effect(literal))
            if (!QTest::qWaitFor([effect] { return effect->status() != QSoundEffect::Loading; }, 5000))
                std::fprintf(stderr, "%s is still loading\n", qPrintable(literal));

    std::vector<double> costs;
    QElapsedTimer clock;
    for (int i = 0; i < 1000; ++i) {
        clock.start();
        sound.play(Sound::Literals[i % 3 + 2]); // right, whik, timer
        costs.push_back(clock.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }
    std::nth_element(costs.begin(), costs.begin() + costs.size() / 2, costs.end());
    std::printf("sound request: median %.4f ms over %zu\n", costs[costs.size() / 2], costs.size());
    return 0;
}
