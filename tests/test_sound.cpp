#include "platform/program_folder.h"
#include "platform/lazy_sound.h"
#include "platform/sound.h"
#include "native_folder.h"
#include "tone_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

class TestSound : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        writeTone(m_folder.filePath("right.wav"), 880, 400);
        writeTone(m_folder.filePath("whik.wav"), 440, 400);
        writeTone(m_folder.filePath("applous.WAV"), 660, 400);
    }

    // The literal's backslash becomes the folder's own separator; the name keeps its case.
    void soundsComeFromTheProgramFolder()
    {
        Sound sound(m_folder.path());
        QCOMPARE(sound.effect("\\right.wav")->source(), QUrl::fromLocalFile(m_folder.filePath("right.wav")));
        QCOMPARE(sound.effect("\\applous.WAV")->source(), QUrl::fromLocalFile(m_folder.filePath("applous.WAV")));
    }

    // A program folder named in code page 949, reached by its bytes, still gives its sounds.
    void soundsComeFromAFolderNamedInCodePage949()
    {
        QTemporaryDir parent;
        const NativeFolder native(parent.path());
        QVERIFY(native.isMade());
        const QString folder = program_folder::openablePath(native.path());
        QVERIFY(!folder.isEmpty());
        writeTone(QDir(folder).filePath("right.wav"), 880, 400);
        Sound sound(folder);
        QTRY_COMPARE(sound.effect("\\right.wav")->status(), QSoundEffect::Ready);
    }

    void startingASoundStopsTheOneStillPlaying()
    {
        Sound sound(m_folder.path());
        QTRY_COMPARE(sound.effect("\\right.wav")->status(), QSoundEffect::Ready);
        QTRY_COMPARE(sound.effect("\\whik.wav")->status(), QSoundEffect::Ready);

        sound.play("\\right.wav");
        QCOMPARE(sound.current(), sound.effect("\\right.wav"));
        QTRY_VERIFY(sound.effect("\\right.wav")->isPlaying());

        sound.play("\\whik.wav");
        QCOMPARE(sound.current(), sound.effect("\\whik.wav"));
        QVERIFY(!sound.effect("\\right.wav")->isPlaying());
    }

    // A window that plays nothing keeps no decoded sound and no sound
    // system: each sound loads on its first request, plays once loaded and
    // is kept; a muted player loads none.
    void aSoundLoadsOnItsFirstRequest()
    {
        Sound sound(m_folder.path());
        QVERIFY(sound.findChildren<QSoundEffect *>().isEmpty());
        sound.setMuted(true);
        sound.play("\\right.wav");
        QVERIFY(sound.findChildren<QSoundEffect *>().isEmpty());

        sound.setMuted(false);
        sound.play("\\right.wav");
        const QList<QSoundEffect *> loaded = sound.findChildren<QSoundEffect *>();
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(sound.current(), loaded.first());
        QTRY_COMPARE(loaded.first()->status(), QSoundEffect::Ready);
        QTRY_VERIFY(loaded.first()->isPlaying());
        sound.play("\\right.wav");
        QCOMPARE(sound.findChildren<QSoundEffect *>(), loaded);
    }

    // The game window's sounds load their library, and Qt Multimedia with it,
    // at the first sound that plays, not before; without the library the
    // game goes on, with the desktop's alert for each sound.
    void theSoundLibraryLoadsWithTheFirstSound()
    {
        LazySound game(QCoreApplication::applicationDirPath()); // where the build puts the library
        game.setMuted(true);
        game.play("\\right.wav");
        QVERIFY(!game.loaded());
        game.setMuted(false);
        game.play("\\right.wav");
        QVERIFY(game.loaded());
        QVERIFY(!game.isMuted());

        QTemporaryDir without;
        LazySound alone(without.path());
        alone.play("\\right.wav");
        QVERIFY(!alone.loaded());
        alone.play("\\box.wav"); // tried once only
        QVERIFY(!alone.loaded());
    }

    // A missing file gives nothing to play; the previous sound still stops.
    void aMissingSoundIsSilentAndHarmless_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::newRow("missing") << "\\timeout.wav";
        QTest::newRow("never heard of") << "\\nothing.wav";
    }
    void aMissingSoundIsSilentAndHarmless()
    {
        QFETCH(QString, literal);
        Sound sound(m_folder.path());
        QTRY_COMPARE(sound.effect("\\right.wav")->status(), QSoundEffect::Ready);
        sound.play("\\right.wav");
        sound.play(literal);
        QCOMPARE(sound.current(), nullptr);
        QVERIFY(!sound.effect("\\right.wav")->isPlaying());
    }

    // Muted, nothing plays and the sound still playing stops; unmuted, the next one plays.
    void aMutedPlayerPlaysNothing()
    {
        Sound sound(m_folder.path());
        QTRY_COMPARE(sound.effect("\\right.wav")->status(), QSoundEffect::Ready);
        QTRY_COMPARE(sound.effect("\\whik.wav")->status(), QSoundEffect::Ready);
        sound.play("\\right.wav");
        QTRY_VERIFY(sound.effect("\\right.wav")->isPlaying());

        sound.setMuted(true);
        QVERIFY(sound.isMuted());
        QVERIFY(!sound.effect("\\right.wav")->isPlaying());
        sound.play("\\whik.wav");
        QCOMPARE(sound.current(), nullptr);
        QVERIFY(!sound.effect("\\whik.wav")->isPlaying());

        sound.setMuted(false);
        sound.play("\\whik.wav");
        QCOMPARE(sound.current(), sound.effect("\\whik.wav"));
    }

    // A file that is not a sound is found out while loading, and is then treated as missing.
    void anUnreadableSoundIsSilentAndHarmless()
    {
        QTemporaryDir folder; // loaded samples are shared by path: a path of its own
        writeTone(folder.filePath("right.wav"), 880, 400);
        QFile broken(folder.filePath("box.wav"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a sound at all");
        broken.close();
        Sound sound(folder.path());
        QTRY_COMPARE(sound.effect("\\box.wav")->status(), QSoundEffect::Error);
        QTRY_COMPARE(sound.effect("\\right.wav")->status(), QSoundEffect::Ready);
        sound.play("\\right.wav");
        sound.play("\\box.wav");
        QCOMPARE(sound.current(), nullptr);
        QVERIFY(!sound.effect("\\right.wav")->isPlaying());
    }
};

QTEST_MAIN(TestSound)
#include "test_sound.moc"
