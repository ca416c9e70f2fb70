/*
 * Encodes texts as QR codes and checks the version chosen, the side length and, except on Windows,
 * that an outside reader gets the same bytes back. For that the modules are painted into a
 * greyscale image, saved as a PNG in a temporary folder and handed to the reader process, whose
 * output is compared with the text.
 */
#include "classroom/qr_code.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The code as a phone's camera would see it: four modules of quiet zone, eight pixels a module.
QImage picture(const QrCode &code)
{
    constexpr int Quiet = 4, Pixels = 8;
    // A version 1 code has 21 modules a side, so its image is (21 + 8) * 8 = 232 pixels wide.
    const int side = (code.size() + 2 * Quiet) * Pixels;
    QImage image(side, side, QImage::Format_Grayscale8);
    // White everywhere first, which also makes the quiet zone; the loops then paint just the dark
    // modules.
    image.fill(255);
    for (int y = 0; y < code.size(); ++y)
        for (int x = 0; x < code.size(); ++x)
            if (code.dark(x, y))
                for (int dy = 0; dy < Pixels; ++dy)
                    for (int dx = 0; dx < Pixels; ++dx)
                        image.setPixel((x + Quiet) * Pixels + dx, (y + Quiet) * Pixels + dy, qRgb(0, 0, 0));
    return image;
}

} // namespace

// Read back by a reader of its own (Debian's zbarimg), as a phone reads it.
class TestQrCode : public QObject
{
    Q_OBJECT

    QString m_reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));

private slots:
    void readsBackAsWritten_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("version");
        QTest::newRow("one character") << QByteArray("a") << 1;
        QTest::newRow("the most version 1 holds") << QByteArray(14, 'x') << 1;
        QTest::newRow("one more") << QByteArray(15, 'x') << 2;
        QTest::newRow("a room's address") << QByteArray("http://192.168.0.14:8780/?room=0427") << 3;
        QTest::newRow("a long address, several blocks") << QByteArray("http://203.113.240.117:65535/?room=9999&lang=ko") << 4;
        QTest::newRow("Hangul in UTF-8") << QByteArray("성경전서 개역한글판, 대한성서공회") << 4;
        QTest::newRow("version 7, with its version information") << QByteArray(120, 'k') << 7;
        // Digits alone would fit a smaller version in QR's numeric mode; expecting 10 pins the
        // encoder to byte mode.
        QTest::newRow("version 10, long and short blocks") << QByteArray(213, '7') << 10;
    }
    void readsBackAsWritten()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, version);
        const std::optional<QrCode> code = QrCode::encode(text);
        QVERIFY(code);
        QCOMPARE(code->version(), version);
        QCOMPARE(code->size(), 17 + 4 * version);
#ifdef Q_OS_WIN
        // The version and size above are still checked before the skip.
        QSKIP("the reader is Linux's; the code is the same on every system");
#endif
        // A missing reader fails the test instead of skipping it.
        QVERIFY2(!m_reader.isEmpty(), "zbarimg (zbar-tools) is missing");
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("code.png"));
        QVERIFY(picture(*code).save(file));
        QProcess reader;
        reader.start(m_reader, {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"), file});
        QVERIFY(reader.waitForFinished(20000));
        QByteArray read = reader.readAllStandardOutput();
        // Only one newline at the end is dropped; no row's text ends in one, so nothing of the
        // text is lost.
        if (read.endsWith('\n'))
            read.chop(1);
        QCOMPARE(read, text);
    }

    void tooLongForVersion10IsNone()
    {
        // At error correction level M, version 10 has 216 data bytes, 1728 bits; less 4 for the
        // mode and 16 for the length, 213 whole bytes remain.
        QVERIFY(QrCode::encode(QByteArray(213, 'a')));
        QVERIFY(!QrCode::encode(QByteArray(214, 'a')));
    }
};

QTEST_GUILESS_MAIN(TestQrCode)
#include "test_qr_code.moc"
