#include "verses/library_file.h"
#include "verses/line_reader.h"
#include "verses/text_codec.h"
#include "special_files.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Rows = QList<QStringList>;

LibraryItem item(const QString &number, const QString &book, const QString &chapter, const QString &verse,
                 const QString &text)
{
    return LibraryItem{{number, book, chapter, verse, text}};
}

std::optional<LibraryItems> read(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readLibrary(buffer);
}

Rows rows(const LibraryItems &items)
{
    Rows result;
    for (const LibraryItem &entry : items)
        result.append(QStringList(entry.columns.begin(), entry.columns.end()));
    return result;
}

QByteArray cp949(const char *utf8)
{
    return text_codec::encodeForFile(QString::fromUtf8(utf8));
}

} // namespace

class TestLibraryFile : public QObject
{
    Q_OBJECT

private slots:
    // The writer puts the verse text first; the reader numbers the entries from "0000".
    void threeEntriesRoundTrip()
    {
        const LibraryItems items = {
            item("x", "창세기", "1", "1", "태초에 하나님이 천지를 창조하시니라"),
            item("x", "요한복음", "3", "16", "하나님이 세상을 이처럼 사랑하사"),
            item("x", "시편", "23", "1", "여호와는 나의 목자시니"),
        };
        const QByteArray bytes = libraryFileBytes(items);
        QCOMPARE(bytes, cp949("태초에 하나님이 천지를 창조하시니라;창세기;1;1;\r\n"
                              "하나님이 세상을 이처럼 사랑하사;요한복음;3;16;\r\n"
                              "여호와는 나의 목자시니;시편;23;1;\r\n"));
        LibraryItems expected = items;
        for (int i = 0; i < expected.size(); ++i)
            expected[i].columns[LibraryItem::Number] = QStringLiteral("000%1").arg(i);
        QCOMPARE(read(bytes), std::optional(expected));
    }

    void anEmptyListIsAFileWithoutRecords()
    {
        QCOMPARE(libraryFileBytes({}), QByteArray());
        QCOMPARE(read(QByteArray()), std::optional(LibraryItems()));
    }

    void linesBecomeEntries_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Rows>("entries");
        QTest::newRow("blank and space-only lines use no number")
            << QByteArray("\r\na;b;c;d;\r\n   \r\n\r\ne;f;g;h;\r\n \r\n")
            << Rows{{"0000", "b", "c", "d", "a"}, {"0001", "f", "g", "h", "e"}};
        QTest::newRow("leading spaces are kept") << QByteArray("  a;b;c;d;\r\n") << Rows{{"0000", "b", "c", "d", "  a"}};
        QTest::newRow("a tab is not a blank") << QByteArray("\t\r\n") << Rows{{"0000", "", "", "", "\t"}};
        QTest::newRow("a line without a semicolon is all verse text")
            << QByteArray("no semicolon here\r\n") << Rows{{"0000", "", "", "", "no semicolon here"}};
        QTest::newRow("missing pieces stay empty") << QByteArray("text;book\r\n") << Rows{{"0000", "book", "", "", "text"}};
        QTest::newRow("pieces after the fourth are ignored")
            << QByteArray("a;b;c;d;e;f;\r\n") << Rows{{"0000", "b", "c", "d", "a"}};
        QTest::newRow("lone LF and lone CR end lines")
            << QByteArray("a;b;c;d;\ne;f;g;h;\ri;j;k;l;")
            << Rows{{"0000", "b", "c", "d", "a"}, {"0001", "f", "g", "h", "e"}, {"0002", "j", "k", "l", "i"}};
        QTest::newRow("code page 949") << cp949("하나님이;요한복음;3;16;\r\n")
                                       << Rows{{"0000", "요한복음", "3", "16", "하나님이"}};
        QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + QString("똠;b;c;d;").toUtf8()
                                                      << Rows{{"0000", "b", "c", "d", "똠"}};
        QTest::newRow("NUL and invalid bytes") << QByteArray("ok\xFF;b\0c;;;", 10)
                                               << Rows{{"0000", QString("b") + QChar(0) + "c", "", "", "ok\uFFFD"}};
    }
    void linesBecomeEntries()
    {
        QFETCH(QByteArray, file);
        QFETCH(Rows, entries);
        const std::optional<LibraryItems> items = read(file);
        QVERIFY(items);
        QCOMPARE(rows(*items), entries);
    }

    // The 16-bit counter of the original would stop at 32,767 entries; every entry is kept.
    void moreThan32767EntriesSurvive()
    {
        constexpr int count = 40000;
        LibraryItems items;
        for (int i = 0; i < count; ++i)
            items.append(item({}, QStringLiteral("책%1").arg(i), QString::number(i % 150), QString::number(i % 176),
                              QStringLiteral("구절 %1").arg(i)));
        const std::optional<LibraryItems> back = read(libraryFileBytes(items));
        QVERIFY(back);
        QCOMPARE(back->size(), count);
        for (int i = 0; i < count; ++i) {
            LibraryItem expected = items[i];
            expected.columns[LibraryItem::Number] = libraryItemNumber(i);
            QCOMPARE(back->at(i), expected);
        }
        QCOMPARE(back->at(9999).columns[LibraryItem::Number], QStringLiteral("9999"));
        QCOMPARE(back->at(10000).columns[LibraryItem::Number], QStringLiteral("0000"));
        QCOMPARE(back->at(39999).columns[LibraryItem::Number], QStringLiteral("9999"));
    }

    // A library that is there but cannot be read must not pass for an empty one,
    // or the next save would replace it with nothing. Only a regular file is
    // read: a pipe would block and /dev/zero never ends.
    void anUnreadableLibraryIsNotAnEmptyOne_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a named pipe") << "pipe";
        QTest::newRow("a link to /dev/zero") << "endless";
    }
    void anUnreadableLibraryIsNotAnEmptyOne()
    {
        QFETCH(QString, kind);
        QBuffer closed;
        QCOMPARE(readLibrary(closed), std::nullopt);
        QTemporaryDir dir;
        QCOMPARE(readLibraryFile(dir.filePath(QStringLiteral("missing.QVD"))), std::optional(LibraryItems()));
        const QString path = dir.filePath(QStringLiteral("Bible.QVD"));
        if (!makeSpecialFile(path, kind))
            QSKIP("cannot make that here");
        bool cut = false;
        QCOMPARE(readLibraryFile(path, &cut), std::nullopt);
    }

    // Reading stops at a bound: the whole lines before it are the entries, a
    // line it cuts is dropped, and a caller that cannot tell a cut file from
    // a whole one gets none.
    void aFileBeyondTheBoundGivesTheWholeLinesBeforeIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<bool>("cut");
        QTest::newRow("within") << QByteArray("a;\r\nb;\r\n") << qint64(8) << QList<QByteArray>{"a;", "b;"} << false;
        QTest::newRow("just fits, no line end") << QByteArray("a;\r\nb;") << qint64(6) << QList<QByteArray>{"a;", "b;"}
                                                << false;
        QTest::newRow("a line cut") << QByteArray("a;\r\nbbbb;\r\n") << qint64(6) << QList<QByteArray>{"a;"} << true;
        QTest::newRow("cut at a line end") << QByteArray("a;\r\nb;\r\n") << qint64(4) << QList<QByteArray>{"a;"}
                                           << true;
    }
    void aFileBeyondTheBoundGivesTheWholeLinesBeforeIt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, bound);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(bool, cut);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const RawLines raw = readRawLines(buffer, -1, bound);
        QCOMPARE(raw.lines, lines);
        QCOMPARE(raw.cut, cut);
    }

    void aLibraryFileBeyondTheBoundIsReadOnlyToIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Bible.QVD"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("a;b;c;d;\r\n") > 0);
        QVERIFY(file.resize(MaxDataFileBytes + 1)); // sparse: a line of zero bytes to the end
        file.close();
        bool cut = false;
        QCOMPARE(readLibraryFile(path, &cut), std::optional(LibraryItems{item("0000", "b", "c", "d", "a")}));
        QVERIFY(cut);
        QCOMPARE(readLibraryFile(path), std::nullopt);
    }

    void aWrittenFileReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Bible.QVD"));
        const LibraryItems items = {item("0000", "마태복음", "5", "3", "심령이 가난한 자는 복이 있나니")};
        QVERIFY(writeLibraryFile(items, path));
        QCOMPARE(readLibraryFile(path), std::optional(items));
    }
};

QTEST_GUILESS_MAIN(TestLibraryFile)
#include "test_library_file.moc"
