#include "verses/library_file.h"
#include "verses/selection_file.h"
#include "verses/text_codec.h"
#include "verses/verse_table.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTest>

using text_codec::Decoded;

namespace {

QIODevice *openBuffer(QBuffer &buffer, const QByteArray &bytes)
{
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return &buffer;
}

LibraryItems readLibraryBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    return readLibrary(*openBuffer(buffer, bytes)).value_or(LibraryItems{});
}

VerseTable readSelectionBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    VerseTable table;
    Load_Data_All(table, *openBuffer(buffer, bytes));
    return table;
}

// Random field text from a few kinds of characters, each file drawing on some of them.
class RandomText
{
public:
    explicit RandomText(quint32 seed) : m_random(seed) {}

    void chooseKindsForAFile() { m_kinds = 1 + m_random.bounded((1 << std::size(Kinds)) - 1); }

    QString field()
    {
        QString text;
        const int length = m_random.bounded(5) == 0 ? 0 : m_random.bounded(1, 14);
        while (text.size() < length) {
            const int kind = m_random.bounded(int(std::size(Kinds)));
            if (m_kinds & (1 << kind))
                text += Kinds[kind](m_random);
        }
        return text;
    }

private:
    using Pick = QString (*)(QRandomGenerator &);
    static QString pickFrom(QRandomGenerator &random, const QString &characters)
    {
        const auto codepoints = characters.toUcs4();
        return QString::fromUcs4(&codepoints[random.bounded(int(codepoints.size()))], 1);
    }
    static constexpr Pick Kinds[] = {
        [](QRandomGenerator &r) { return QString(QChar(char16_t(0xAC00 + r.bounded(11172)))); }, // Hangul syllables
        [](QRandomGenerator &r) { return pickFrom(r, QStringLiteral("abcXYZ019 \t")); },
        [](QRandomGenerator &r) { return pickFrom(r, QStringLiteral(".,:!?'\"()-_[]{}<>/\\|@#$%^&*+=~`")); },
        // Code page 949 symbols, ㉾ among them (glibc knows it only as KS X 1001).
        [](QRandomGenerator &r) { return pickFrom(r, QStringLiteral("€®㉾※①㈜神あΩЖ；·―")); },
        [](QRandomGenerator &r) { return pickFrom(r, QStringLiteral("ñกé😀\u2028\u00A0")); }, // no code page 949 form
        [](QRandomGenerator &) { return QString(QChar(0xFEFF)); },
    };

    QRandomGenerator m_random;
    int m_kinds = 1;
};

} // namespace

class TestTextCodec : public QObject
{
    Q_OBJECT

private slots:
    // glibc consumes A2 E8 yet calls it illegal, and Windows' table lacks it;
    // lone and broken sequences are replaced one bad character each, and the
    // bytes after them are kept. The user-defined rows C9 and FE are private-use
    // characters on Windows, where such files come from, and bad elsewhere.
    void codePage949BytesDecode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clean");
        QTest::newRow("A2 E8 alone") << QByteArray("\xA2\xE8") << QStringLiteral("㉾") << true;
        QTest::newRow("A2 E8 then ASCII") << QByteArray("\xA2\xE8" "A") << QStringLiteral("㉾A") << true;
        QTest::newRow("A2 E8 between syllables")
            << QByteArray("\xB0\xA1\xA2\xE8\xB0\xA1") << QStringLiteral("가㉾가") << true;
        QTest::newRow("A2 E8 twice after ASCII") << QByteArray("x\xA2\xE8\xA2\xE8") << QStringLiteral("x㉾㉾") << true;
        QTest::newRow("euro and registered") << QByteArray("\xA2\xE6\xA2\xE7") << QStringLiteral("€®") << true;
        QTest::newRow("lead byte at the end") << QByteArray("\xB0\xA1\xB0") << QStringLiteral("가\uFFFD") << false;
        QTest::newRow("lead byte before ASCII") << QByteArray("\xC9" "A;") << QStringLiteral("\uFFFDA;") << false;
        QTest::newRow("undefined pair") << QByteArray("\xAD\xA1\xB0\xA1") << QStringLiteral("\uFFFD가") << false;
        QTest::newRow("80 and FF") << QByteArray("\x80" "a\xFF") << QStringLiteral("\uFFFDa\uFFFD") << false;
        QTest::newRow("bad pair after A2 E8") << QByteArray("\xA2\xE8\xAD\xA1") << QStringLiteral("㉾\uFFFD") << false;
#ifdef Q_OS_WIN
        QTest::newRow("user-defined pairs") << QByteArray("\xC9\xA1\xFE\xFE\xB0\xA1") << QStringLiteral("\uE000\uE0BB가") << true;
#else
        QTest::newRow("user-defined pairs") << QByteArray("\xC9\xA1\xFE\xFE\xB0\xA1") << QStringLiteral("\uFFFD\uFFFD가") << false;
#endif
    }
    void codePage949BytesDecode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, clean);
        QCOMPARE(text_codec::decodeCp949(bytes), (Decoded{text, clean}));
    }

    // The bytes that leave a data file as a line are decoded from its own
    // buffer: a line that ends in A2 E8 must not read past it.
    void aLineEndingInA2E8IsReadAsItsCharacter()
    {
        const VerseTable table = readSelectionBytes("\xA2\xE8");
        QCOMPARE(table.cell(0, 0), QStringLiteral("㉾"));
        QCOMPARE(readLibraryBytes("\xB1\xDB;\xA2\xE8\r\n").first().columns[LibraryItem::Book], QStringLiteral("㉾"));
    }

    // A stray byte in a UTF-8 file damages its own field only, and a line
    // appended in the other encoding is read in that encoding.
    void mixedFilesAreReadLineByLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("texts");
        const QByteArray utf8 = QStringLiteral("사랑은 오래 참고;고린도전서;13;4;\r\n").toUtf8();
        const QByteArray cp949 = text_codec::encodeForFile(QStringLiteral("범사에 감사하라;데살로니가전서;5;18;\r\n"));
        QTest::newRow("UTF-8 with one stray byte")
            << utf8 + QStringLiteral("말씀이").toUtf8() + "\xB0" + QStringLiteral(";요한복음;1;1;\r\n").toUtf8() + utf8
            << QStringList{"사랑은 오래 참고", "말씀이\uFFFD", "사랑은 오래 참고"};
        QTest::newRow("code page 949 with a UTF-8 line") << cp949 + cp949 + utf8
                                                         << QStringList{"범사에 감사하라", "범사에 감사하라", "사랑은 오래 참고"};
        QTest::newRow("one of each, code page 949 with a stray byte")
            << utf8 + cp949.left(4) + "\xFF" + cp949.mid(4) << QStringList{"사랑은 오래 참고", "범사\uFFFD에 감사하라"};
    }
    void mixedFilesAreReadLineByLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, texts);
        QStringList read;
        for (const LibraryItem &item : readLibraryBytes(file))
            read << item.columns[LibraryItem::Text];
        QCOMPARE(read, texts);
    }

    // Text whose code page 949 bytes the reader would take for UTF-8, or for a
    // byte-order mark, goes out as UTF-8 with the mark instead.
    void theWriterAvoidsBytesItsReaderWouldMisread_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asUtf8");
        QTest::newRow("English with 창") << QStringLiteral("Love is patient;창;1;1;\r\n") << true; // 창 is C3 A2
        QTest::newRow("bytes starting EF BB BF") << QStringLiteral("癤에;;;;\r\n") << true;
        QTest::newRow("field starting with U+FEFF") << QStringLiteral("\uFEFF말씀;;;;\r\n") << true;
        QTest::newRow("Korean verse") << QStringLiteral("범사에 감사하라;데살로니가전서;5;18;\r\n") << false;
        QTest::newRow("㉾ in KS X 1001 form") << QStringLiteral("㉾;;;;\r\n") << false;
    }
    void theWriterAvoidsBytesItsReaderWouldMisread()
    {
        QFETCH(QString, text);
        QFETCH(bool, asUtf8);
        const QByteArray bytes = text_codec::encodeForFile(text);
        QCOMPARE(bytes.startsWith(text_codec::Utf8Bom), asUtf8);
        QBuffer buffer;
        openBuffer(buffer, bytes);
        LibraryItems items = readLibrary(buffer).value();
        QCOMPARE(items.size(), 1);
        QCOMPARE(libraryFileBytes(items), bytes);
    }

    // The writer's check rests on this: each character it writes alone reads back as itself.
    void everyCharacterReadsBackAlone()
    {
        for (char32_t c = 1; c < 0x10000; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            const QString text = QString::fromUcs4(&c, 1);
            QByteArray bytes = text_codec::encodeForFile(text);
            const bool bom = bytes.startsWith(text_codec::Utf8Bom);
            if (bom)
                bytes.remove(0, 3);
            if (text_codec::LineDecoder({bytes}, bom).decode(bytes) != text)
                QFAIL(qPrintable(QStringLiteral("U+%1 does not read back").arg(quint32(c), 4, 16, QChar(u'0'))));
        }
    }

    // Whatever the program writes, its readers give back field for field.
    void randomRecordsReadBackExactlyThroughBothFiles()
    {
        const quint32 seed = QRandomGenerator::global()->generate();
        RandomText random(seed);
        for (int file = 0; file < 300; ++file) {
            random.chooseKindsForAFile();
            VerseTable table;
            LibraryItems items;
            for (int row = 0; row < VerseTable::BoxRows; ++row) {
                LibraryItem item;
                item.columns[LibraryItem::Number] = libraryItemNumber(row);
                for (int column = 0; column < VerseTable::Columns; ++column) {
                    const QString text = random.field();
                    table.setCell(row, column, text);
                    item.columns[column == 0 ? LibraryItem::Text : column] = text;
                }
                items.append(item);
            }
            const QByteArray selection = selectionFileBytes(table);
            const QByteArray library = libraryFileBytes(items);
            if (readSelectionBytes(selection) != table || readLibraryBytes(library) != items)
                QFAIL(qPrintable(QStringLiteral("seed %1, file %2 does not read back: %3")
                                     .arg(seed).arg(file).arg(QString::fromLatin1(library.toHex(' ')))));
        }
    }
};

QTEST_GUILESS_MAIN(TestTextCodec)
#include "test_text_codec.moc"
