#include "verses/selection_file.h"
#include "verses/text_codec.h"
#include "verses/verse_table.h"
#include "special_files.h"
#include "write_only_file.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

VerseTable load(const QByteArray &bytes, VerseTable table = {})
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Load_Data_All(table, buffer);
    return table;
}

QStringList row(const VerseTable &table, int r)
{
    QStringList cells;
    for (int c = 0; c < VerseTable::Columns; ++c)
        cells << table.cell(r, c).value_or(QStringLiteral("<out of range>"));
    return cells;
}

QByteArray cp949(const char *utf8)
{
    return text_codec::encodeForFile(QString::fromUtf8(utf8));
}

} // namespace

class TestSelectionFile : public QObject
{
    Q_OBJECT

private slots:
    void anEmptyTableIsWrittenAsTenLinesOfFourSemicolons()
    {
        QCOMPARE(selectionFileBytes(VerseTable{}), QByteArray(";;;;\r\n").repeated(10));
    }

    // Korean text goes out in code page 949 and comes back unchanged; row 10 is never written.
    void aWrittenTableReadsBackTheSame()
    {
        VerseTable table;
        for (int r = 0; r < VerseTable::Rows; ++r)
            for (int c = 0; c < VerseTable::Columns; ++c)
                table.setCell(r, c, QStringLiteral("하나님 %1-%2 똠").arg(r).arg(c));
        const QByteArray bytes = selectionFileBytes(table);
        QVERIFY(bytes.startsWith(cp949("하나님 0-0 똠;")));
        QVERIFY(bytes.startsWith("\xC7\xCF\xB3\xAA\xB4\xD4")); // 하나님 in code page 949
        QVERIFY(!bytes.contains(cp949("10-0")));

        const VerseTable back = load(bytes);
        for (int r = 0; r < VerseTable::BoxRows; ++r)
            QCOMPARE(row(back, r), row(table, r));
        QCOMPARE(row(back, 10), QStringList(4, QString()));
    }

    // Characters without a code page 949 form are not lost: the file becomes UTF-8 with a mark.
    void textOutsideCodePage949SurvivesARoundTrip()
    {
        VerseTable table;
        table.setCell(0, 0, QStringLiteral("Señor ก 😀 하나님"));
        const QByteArray bytes = selectionFileBytes(table);
        QVERIFY(bytes.startsWith(text_codec::Utf8Bom));
        QCOMPARE(load(bytes).cell(0, 0), table.cell(0, 0));
    }

    void fileContentsFillTheRows_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("cells");
        const QByteArray three = "a;b;c;d;\r\ne;f;g;h;\r\ni;j;k;l;\r\n";
        QTest::newRow("line of a three-line file") << three << 1 << QStringList{"e", "f", "g", "h"};
        QTest::newRow("rows past the end repeat the last line") << three << 9 << QStringList{"i", "j", "k", "l"};
        QTest::newRow("two pieces") << QByteArray("text;book\r\n") << 0 << QStringList{"text", "book", "", ""};
        QTest::newRow("six pieces") << QByteArray("a;b;c;d;e;f\r\n") << 0 << QStringList{"a", "b", "c", "d"};
        QTest::newRow("empty line in the middle") << QByteArray("a;b;c;d;\r\n\r\ne;f;g;h;\r\n") << 1 << QStringList(4, "");
        QTest::newRow("empty file") << QByteArray() << 5 << QStringList(4, "");
        QTest::newRow("lone LF") << QByteArray("a;b;c;d;\ne;f;g;h;\n") << 1 << QStringList{"e", "f", "g", "h"};
        QTest::newRow("lone CR") << QByteArray("a;b;c;d;\re;f;g;h;\r") << 1 << QStringList{"e", "f", "g", "h"};
        QTest::newRow("CR then CR LF is two lines") << QByteArray("a;\r\r\ne;f;g;h;") << 2 << QStringList{"e", "f", "g", "h"};
        QTest::newRow("last line without an end") << QByteArray("a;b;c;d;\r\ne;f;g;h;") << 1 << QStringList{"e", "f", "g", "h"};
        QTest::newRow("lines after the tenth are not read")
            << QByteArray("x;\n").repeated(10) + "y;y;y;y;\n" << 9 << QStringList{"x", "", "", ""};
        QTest::newRow("code page 949") << cp949("하나님이;요한복음;3;16;\r\n") << 0
                                       << QStringList{"하나님이", "요한복음", "3", "16"};
        QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + QString("똠;b;c;d;").toUtf8() << 0
                                                      << QStringList{"똠", "b", "c", "d"};
        QTest::newRow("UTF-8 without a mark") << QString("말씀;b;c;d;").toUtf8() << 0
                                              << QStringList{"말씀", "b", "c", "d"};
        QTest::newRow("invalid bytes become replacement characters")
            << QByteArray("ok\xFF;b\0c;;;", 10) << 0 << QStringList{"ok\uFFFD", QString("b") + QChar(0) + "c", "", ""};
    }
    void fileContentsFillTheRows()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, row);
        QFETCH(QStringList, cells);
        QCOMPARE(::row(load(file), row), cells);
    }

    // Cells without a piece keep what they held; row 10 is never filled.
    void cellsWithoutAPieceAndRow10AreLeftAlone()
    {
        VerseTable before;
        before.setCell(0, 3, QStringLiteral("kept"));
        before.setCell(10, 0, QStringLiteral("row ten"));
        const VerseTable after = load(QByteArray("a;b\r\n").repeated(11), before);
        QCOMPARE(row(after, 0), (QStringList{"a", "b", "", "kept"}));
        QCOMPARE(row(after, 10), (QStringList{"row ten", "", "", ""}));
    }

    void rowsOutsideTheTableAreNotTouched()
    {
        VerseTable table;
        QVERIFY(!table.setCell(11, 0, QStringLiteral("x")));
        QVERIFY(!table.setCell(-1, 0, QStringLiteral("x")));
        QCOMPARE(table.cell(-1, 0), std::nullopt);
        QCOMPARE(table, VerseTable{});
    }

    void aMissingFileLeavesTheTableEmpty()
    {
        VerseTable table;
        QVERIFY(Load_Data_All(table, QStringLiteral("/nonexistent/Kestrel.QVD")));
        QCOMPARE(table, VerseTable{});
    }

    // A file that is there but cannot be read is reported: writing over it
    // would lose the verses it holds.
    void aFileThatCannotBeReadIsReported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readable");
        QTest::newRow("missing") << "missing" << true;
        QTest::newRow("readable") << "readable" << true;
        QTest::newRow("write only (mode 0200)") << "write only" << false;
        QTest::newRow("a folder in its place") << "folder" << false;
        QTest::newRow("a named pipe in its place") << "pipe" << false;
        QTest::newRow("a link to /dev/zero in its place") << "endless" << false;
    }
    void aFileThatCannotBeReadIsReported()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kestrel.QVD"));
        const QByteArray verses = cp949("옛 구절;시편;23;1;\r\n");
        std::optional<WriteOnlyFile> writeOnly;
        if (kind == "readable") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(verses) == verses.size());
        } else if (kind == "write only") {
            writeOnly.emplace(path, verses);
            if (!writeOnly->isUnreadable())
                QSKIP("this user reads files of mode 0200");
        } else if (kind != "missing") {
            if (!makeSpecialFile(path, kind))
                QSKIP("cannot make that here");
        }
        VerseTable table;
        QCOMPARE(Load_Data_All(table, path), readable);
        QCOMPARE(table.cell(0, 1), kind == "readable" ? QStringLiteral("시편") : QString());
    }

    void aLongBinaryLineIsReadWithoutTrouble()
    {
        QByteArray junk(8 << 20, '\x81');
        junk.append(";b;c;d;\n");
        const VerseTable table = load(junk);
        QCOMPARE(table.cell(9, 1), QStringLiteral("b"));
        QCOMPARE(table.cell(0, 0)->size(), qsizetype(4 << 20)); // byte pairs 81 81 are one syllable each
    }

#ifdef Q_OS_UNIX
    // A write that fails part way (here: the file size limit) keeps the old file byte for byte.
    void aFailedWriteLeavesTheOldFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kestrel.QVD"));
        const QByteArray old = cp949("옛 구절;시편;23;1;\r\n");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        VerseTable table;
        table.setCell(0, 0, QString(200, u'가'));

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
        const bool written = writeSelectionFile(table, path);
        setrlimit(RLIMIT_FSIZE, &saved);

        QVERIFY(!written);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Kestrel.QVD"});
    }
#endif

    void aWriteToAMissingFolderFails()
    {
        QVERIFY(!writeSelectionFile(VerseTable{}, QStringLiteral("/nonexistent/folder/Kestrel.QVD")));
    }
};

QTEST_GUILESS_MAIN(TestSelectionFile)
#include "test_selection_file.moc"
