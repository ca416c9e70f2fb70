// Plays one of the game's sounds through the game's own sound layer, then
// waits long enough for it to end: play_sound <program folder> <literal>
#include "platform/sound.h"

#include <QApplication>
#include <QSoundEffect>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    Sound sound(QString::fromLocal8Bit(argv[1]));
    const QString literal = QString::fromLocal8Bit(argv[2]);
    const QSoundEffect *effect = sound.effect(literal);
    if (!effect)
        return 1;
    // Ask once the sound is loaded, as the game does long after start-up.
    const auto playWhenReady = [&] {
        if (effect->status() == QSoundEffect::Ready) {
            sound.play(literal);
            QTimer::singleShot(3000, &app, &QApplication::quit);
        }
    };
    QObject::connect(effect, &QSoundEffect::statusChanged, &app, playWhenReady);
    playWhenReady();
    QTimer::singleShot(10000, &app, [] { QApplication::exit(1); });
    return QApplication::exec();
}
