#include "platform/sound.h"
#include "tone_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

class TestSoundWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    QString nativePath(const QString &name) const { return QDir::toNativeSeparators(m_folder.filePath(name)); }

private slots:
    void initTestCase()
    {
        writeTone(m_folder.filePath("right.wav"), 880, 400);
        writeTone(m_folder.filePath("whik.wav"), 440, 400);
        writeTone(m_folder.filePath("applous.WAV"), 660, 400);
        QFile broken(m_folder.filePath("box.wav"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a sound at all");
    }

    // The literal's backslash becomes the folder's own separator; the name keeps its case.
    void soundsComeFromTheProgramFolder()
    {
        Sound sound(m_folder.path());
        QCOMPARE(sound.file("\\right.wav"), nativePath("right.wav"));
        QCOMPARE(sound.file("\\applous.WAV"), nativePath("applous.WAV"));
    }

    // The player takes a path in UTF-16: a folder named in Korean, with spaces, keeps its sounds.
    void soundsComeFromAFolderNamedInKorean()
    {
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("성경 게임"));
        QVERIFY(QDir().mkpath(folder));
        writeTone(QDir(folder).filePath("right.wav"), 880, 400);
        Sound sound(folder);
        QCOMPARE(sound.file("\\right.wav"), QDir::toNativeSeparators(QDir(folder).filePath("right.wav")));
        if (waveOutGetNumDevs() == 0)
            QSKIP("no sound device to play on");
        sound.play("\\right.wav");
        QCOMPARE(sound.current(), sound.file("\\right.wav"));
    }

    void startingASoundReplacesTheOneStillPlaying()
    {
        if (waveOutGetNumDevs() == 0)
            QSKIP("no sound device to play on");
        Sound sound(m_folder.path());
        sound.play("\\right.wav");
        QCOMPARE(sound.current(), nativePath("right.wav"));
        sound.play("\\whik.wav");
        QCOMPARE(sound.current(), nativePath("whik.wav"));
    }

    // A file that is missing, or not a sound, is never handed to the player;
    // the sound still playing stops all the same.
    void aMissingOrBrokenSoundIsSilentAndHarmless_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::newRow("missing") << "\\timeout.wav";
        QTest::newRow("never heard of") << "\\nothing.wav";
        QTest::newRow("not a sound") << "\\box.wav";
    }
    void aMissingOrBrokenSoundIsSilentAndHarmless()
    {
        QFETCH(QString, literal);
        Sound sound(m_folder.path());
        sound.play("\\right.wav");
        sound.play(literal);
        QCOMPARE(sound.file(literal), QString());
        QCOMPARE(sound.current(), QString());
    }

    // Muted, nothing plays and the sound still playing stops; unmuted, the next one plays.
    void aMutedPlayerPlaysNothing()
    {
        Sound sound(m_folder.path());
        sound.play("\\right.wav");
        sound.setMuted(true);
        QVERIFY(sound.isMuted());
        QCOMPARE(sound.current(), QString());
        sound.play("\\whik.wav");
        QCOMPARE(sound.current(), QString());

        sound.setMuted(false);
        if (waveOutGetNumDevs() == 0)
            QSKIP("no sound device to play on");
        sound.play("\\whik.wav");
        QCOMPARE(sound.current(), nativePath("whik.wav"));
    }
};

QTEST_MAIN(TestSoundWindows)
#include "test_sound_windows.moc"
