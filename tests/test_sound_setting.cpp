#include "platform/sound_setting.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestSoundSetting : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    int m_files = 0;

    // A new file each time: QSettings caches a file it has read by its path.
    QString settingsFile(const QByteArray &text)
    {
        const QString path = m_folder.filePath(QStringLiteral("Kestrel%1.conf").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        file.write(text);
        return path;
    }

private slots:
    // Only a clear "muted" mutes: whatever else the file holds leaves the sound on.
    void theStoredChoiceIsReadBack_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("muted");
        QTest::newRow("nothing stored") << QByteArray() << false;
        QTest::newRow("true") << QByteArray("[sound]\nmuted=true\n") << true;
        QTest::newRow("false") << QByteArray("[sound]\nmuted=false\n") << false;
        QTest::newRow("1") << QByteArray("[sound]\nmuted=1\n") << true;
        QTest::newRow("0") << QByteArray("[sound]\nmuted=0\n") << false;
        QTest::newRow("nonsense") << QByteArray("[sound]\nmuted=abc\n") << false;
        QTest::newRow("empty") << QByteArray("[sound]\nmuted=\n") << false;
        QTest::newRow("a list") << QByteArray("[sound]\nmuted=true, true\n") << false;
        QTest::newRow("binary") << QByteArray("\x01\xff\xfe[sound\x00muted=\x80", 17) << false;
    }
    void theStoredChoiceIsReadBack()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, muted);
        const QSettings settings(settingsFile(file), QSettings::IniFormat);
        QCOMPARE(sound_setting::muted(settings), muted);
    }

    void aChoiceWrittenIsReadBack_data()
    {
        QTest::addColumn<bool>("muted");
        QTest::newRow("muted") << true;
        QTest::newRow("sound on") << false;
    }
    void aChoiceWrittenIsReadBack()
    {
        QFETCH(bool, muted);
        const QString path = settingsFile("[sound]\nmuted=abc\n");
        {
            QSettings settings(path, QSettings::IniFormat);
            sound_setting::setMuted(settings, muted);
        }
        const QSettings settings(path, QSettings::IniFormat);
        QCOMPARE(sound_setting::muted(settings), muted);
    }
};

QTEST_APPLESS_MAIN(TestSoundSetting)
#include "test_sound_setting.moc"
