#include "verses/app_state.h"
#include "verses/library_file.h"
#include "verses/line_reader.h"
#include "verses/selection_file.h"
#include "verses/text_codec.h"
#include "verses/verse_editing.h"
#include "verses/verse_table.h"
#include "file_bytes.h"
#include "special_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Rows = QList<QStringList>;

QByteArray cp949(const char *utf8)
{
    return text_codec::encodeForFile(QString::fromUtf8(utf8));
}

QStringList cells(const VerseTable &table, int row)
{
    QStringList fields;
    for (int column = 0; column < VerseTable::Columns; ++column)
        fields << table.cell(row, column).value_or(QString());
    return fields;
}

// The two data files in a fresh folder. A file named in unwritable lives in a
// folder that is not there: it reads as missing and cannot be written.
struct Install
{
    QTemporaryDir dir;
    AppState app;

    explicit Install(const QString &unwritable = {})
    {
        const auto place = [&](const QString &name) {
            return dir.filePath(name == unwritable ? QStringLiteral("missing/") + name : name);
        };
        app.selectionFilePath = place(QStringLiteral("Kestrel.QVD"));
        app.libraryFilePath = place(QStringLiteral("Bible.QVD"));
        app.Edit_Slot = 3;
    }

    QStringList box(int row) const { return cells(app.Verse_Table, row); }
    void setBox(int row, const verse_record::Fields &fields)
    {
        for (int column = 0; column < VerseTable::Columns; ++column)
            app.Verse_Table.setCell(row, column, fields[column]);
    }
    QStringList boxInFile(int row) const
    {
        VerseTable table;
        Load_Data_All(table, app.selectionFilePath);
        return cells(table, row);
    }
};

Rows rows(const LibraryItems &items)
{
    Rows result;
    for (const LibraryItem &item : items)
        result.append(QStringList(item.columns.begin(), item.columns.end()));
    return result;
}

Rows rowsInFile(const QString &path)
{
    return rows(readLibraryFile(path).value_or(LibraryItems()));
}

QStringList listed(const verse_record::Fields &fields)
{
    return QStringList(fields.begin(), fields.end());
}

// Entries "0000".."0002" behind a blank line, which a file written anew would not have.
const QByteArray threeEntries = cp949("하나;창세기;1;1;\r\n\r\n둘;출애굽기;2;2;\r\n셋;레위기;3;3;\r\n");
const Rows threeRows = {{"0000", "창세기", "1", "1", "하나"}, {"0001", "출애굽기", "2", "2", "둘"}, {"0002", "레위기", "3", "3", "셋"}};

const verse_record::Fields oldVerse = {"옛 구절", "시편", "23", "1"};
const verse_record::Fields newVerse = {"새 구절", "요한복음", "3", "16"};

} // namespace

class TestVerseEditing : public QObject
{
    Q_OBJECT

private slots:
    // Each edit numbers as the list stands; the file is written only when the
    // list differs from it, and then holds the list as edited.
    void entryEditsReachTheFile_data()
    {
        QTest::addColumn<QStringList>("edits"); // "add", "change <row>", "remove <row>"
        QTest::addColumn<Rows>("library");
        QTest::newRow("none: the file stays as it is") << QStringList{} << threeRows;
        QTest::newRow("an addition is numbered from the count before it")
            << QStringList{"add"} << threeRows + Rows{{"0004", "요한복음", "3", "16", "새 구절"}};
        QTest::newRow("a change keeps the number") << QStringList{"change 1"}
                                                   << Rows{threeRows[0], {"0001", "요한복음", "3", "16", "새 구절"}, threeRows[2]};
        QTest::newRow("a removal leaves the others' numbers") << QStringList{"remove 0"} << Rows{threeRows[1], threeRows[2]};
        QTest::newRow("an addition after a removal") << QStringList{"remove 0", "add"}
                                                     << Rows{threeRows[1], threeRows[2], {"0003", "요한복음", "3", "16", "새 구절"}};
        QTest::newRow("a row outside the list changes nothing") << QStringList{"change 3", "remove -1"} << threeRows;
    }
    void entryEditsReachTheFile()
    {
        QFETCH(QStringList, edits);
        QFETCH(Rows, library);
        Install install;
        QVERIFY(writeFile(install.app.libraryFilePath, threeEntries));
        VerseEditing editing(install.app);
        editing.loadLibrary();
        for (const QString &edit : edits) {
            const int row = edit.section(u' ', 1).toInt();
            if (edit == "add")
                editing.addEntry(newVerse);
            else if (edit.startsWith("change"))
                editing.changeEntry(row, newVerse);
            else
                editing.removeEntry(row);
        }
        QCOMPARE(rows(editing.library()), library);
        const VerseEditing::Result saved = editing.saveLibrary();
        QVERIFY2(saved.ok, qPrintable(saved.message));
        QCOMPARE(saved.message, QString());
        if (library == threeRows) {
            QCOMPARE(readFile(install.app.libraryFilePath), threeEntries);
        } else {
            // Read back, the entries are numbered from "0000" again.
            Rows renumbered = library;
            for (int i = 0; i < renumbered.size(); ++i)
                renumbered[i][LibraryItem::Number] = libraryItemNumber(i);
            QCOMPARE(rowsInFile(install.app.libraryFilePath), renumbered);
        }
    }

    // A library that was not read whole is never written over: the editor's
    // changes stay in memory, and the save says why.
    void aLibraryNotReadWholeIsNeverWritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unreadable") << "folder" << "파일을 읽을 수 없어서 덮어쓰지 않았습니다";
        QTest::newRow("read only in part") << "too big" << "파일이 너무 커서 일부만 읽었으므로 덮어쓰지 않았습니다";
    }
    void aLibraryNotReadWholeIsNeverWritten()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        Install install;
        const QString path = install.app.libraryFilePath;
        if (kind == "folder") {
            QVERIFY(makeSpecialFile(path, kind));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("a;b;c;d;\r\n") > 0);
            QVERIFY(file.resize(MaxDataFileBytes + 100)); // sparse
        }
        VerseEditing editing(install.app);
        editing.loadLibrary();
        QCOMPARE(editing.library().size(), kind == "folder" ? 0 : 1);
        QCOMPARE(editing.libraryCutNotice().isEmpty(), kind == "folder");
        editing.addEntry(newVerse);

        const VerseEditing::Result saved = editing.saveLibrary();
        QVERIFY(!saved.ok);
        QCOMPARE(saved.message,
                 QStringLiteral("구절을 저장하지 못했습니다: %1 (%2)").arg(QDir::toNativeSeparators(path), reason));
        QCOMPARE(editing.library().size(), kind == "folder" ? 1 : 2);
        if (kind == "folder")
            QVERIFY(QFileInfo(path).isDir());
        else
            QCOMPARE(QFileInfo(path).size(), MaxDataFileBytes + 100);
    }

    // 선택하기: the box takes the verse and the selection file is written, then
    // the library. A selection file that cannot be written gives the box its
    // old verse back and leaves the library unwritten; one that could not be
    // read at start-up is not written, and the box keeps the verse for the run.
    void selectingWritesTheSelectionThenTheLibrary_data()
    {
        QTest::addColumn<QString>("unwritable");
        QTest::addColumn<bool>("selectionReadable");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("boxTakesTheVerse");
        QTest::addColumn<bool>("selectionWritten");
        QTest::addColumn<bool>("libraryWritten");
        QTest::addColumn<bool>("noticed");
        QTest::newRow("both written") << "" << true << true << true << true << true << false;
        QTest::newRow("the selection cannot be written") << "Kestrel.QVD" << true << false << false << false << false << false;
        QTest::newRow("the library cannot be written") << "Bible.QVD" << true << false << true << true << false << false;
        QTest::newRow("the selection was unreadable") << "" << false << true << true << false << true << true;
    }
    void selectingWritesTheSelectionThenTheLibrary()
    {
        QFETCH(QString, unwritable);
        QFETCH(bool, selectionReadable);
        QFETCH(bool, ok);
        QFETCH(bool, boxTakesTheVerse);
        QFETCH(bool, selectionWritten);
        QFETCH(bool, libraryWritten);
        QFETCH(bool, noticed);
        Install install(unwritable);
        install.app.selectionFileReadable = selectionReadable;
        install.setBox(3, oldVerse);
        VerseEditing editing(install.app);
        editing.loadLibrary();
        editing.addEntry(newVerse);

        const VerseEditing::Result selected = editing.select(newVerse);
        QCOMPARE(selected.ok, ok);
        if (!ok) {
            const QString failing = unwritable == "Kestrel.QVD" ? install.app.selectionFilePath : install.app.libraryFilePath;
            QVERIFY2(selected.message.startsWith(QStringLiteral("구절을 저장하지 못했습니다: %1 (")
                                                     .arg(QDir::toNativeSeparators(failing))),
                     qPrintable(selected.message));
        }
        QCOMPARE(install.box(3), listed(boxTakesTheVerse ? newVerse : oldVerse));
        QCOMPARE(QFile::exists(install.app.selectionFilePath), selectionWritten);
        if (selectionWritten)
            QCOMPARE(install.boxInFile(3), listed(newVerse));
        QCOMPARE(QFile::exists(install.app.libraryFilePath), libraryWritten);
        QCOMPARE(!selected.notice.isEmpty(), noticed);
        if (noticed) {
            QVERIFY(selected.notice.contains(QDir::toNativeSeparators(install.app.selectionFilePath)));
            QVERIFY2(editing.select(oldVerse).notice.isEmpty(), "told once in a run");
        }
    }

    // Filling the boxes writes the library first, with the verses replaced
    // and those past the tenth box: when it cannot be written the boxes stay
    // as they are. When the selection cannot be written after it, the library
    // keeps the replaced verses and the boxes stay too.
    void fillingWritesTheLibraryFirst_data()
    {
        QTest::addColumn<QString>("unwritable");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("libraryWritten");
        QTest::newRow("both written") << "" << true << true;
        QTest::newRow("the library cannot be written") << "Bible.QVD" << false << false;
        QTest::newRow("the selection cannot be written") << "Kestrel.QVD" << false << true;
    }
    void fillingWritesTheLibraryFirst()
    {
        QFETCH(QString, unwritable);
        QFETCH(bool, ok);
        QFETCH(bool, libraryWritten);
        Install install(unwritable);
        install.setBox(0, oldVerse);
        install.setBox(1, newVerse);
        const VerseTable before = install.app.Verse_Table;
        VerseEditing editing(install.app);
        editing.loadLibrary();
        QList<verse_record::Fields> verses;
        for (int i = 0; i < 11; ++i)
            verses.append({QStringLiteral("구절 %1").arg(i), "책", "1", QString::number(i)});
        verses[1] = newVerse; // the box keeps it: nothing is replaced there

        const VerseEditing::Filled filled = editing.fill(verses, QStringLiteral("구절 모음 '봄'"));
        QCOMPARE(filled.ok, ok);
        QVERIFY(filled.libraryChanged);
        const Rows kept = {{"0001", "시편", "23", "1", "옛 구절"}, {"0002", "책", "1", "10", "구절 10"}};
        QCOMPARE(rows(editing.library()), libraryWritten ? kept : Rows{});
        QCOMPARE(QFile::exists(install.app.libraryFilePath), libraryWritten);
        if (libraryWritten)
            QCOMPARE(rowsInFile(install.app.libraryFilePath).size(), kept.size());
        if (!ok) {
            QVERIFY2(filled.message.startsWith(QStringLiteral("구절을 저장하지 못했습니다: ")), qPrintable(filled.message));
            QCOMPARE(install.app.Verse_Table, before);
            QVERIFY(install.app.versesPastTheBoxes.isEmpty());
            QVERIFY(!QFile::exists(install.app.selectionFilePath));
            return;
        }
        QCOMPARE(filled.message, QStringLiteral("구절 모음 '봄': 10개는 상자에, 1개는 구절 목록에 넣었습니다. "
                                                "바뀐 구절은 구절 목록에 있습니다."));
        QCOMPARE(install.box(0), listed(verses[0]));
        QCOMPARE(install.boxInFile(9), listed(verses[9]));
        QCOMPARE(install.app.versesPastTheBoxes, QList<verse_record::Fields>{verses[10]});
    }

    // After a restore the files are read anew: a library that could not be
    // read before may be written once it can be.
    void aReloadReadsTheFilesAnew()
    {
        Install install;
        QVERIFY(makeSpecialFile(install.app.libraryFilePath, "folder"));
        VerseEditing editing(install.app);
        editing.loadLibrary();
        editing.addEntry(newVerse);
        QVERIFY(!editing.saveLibrary().ok);

        QVERIFY(QDir().rmdir(install.app.libraryFilePath));
        QVERIFY(writeFile(install.app.libraryFilePath, threeEntries));
        QVERIFY(writeFile(install.app.selectionFilePath, cp949("되찾은 구절;시편;1;1;\r\n")));
        editing.reload();
        QCOMPARE(rows(editing.library()), threeRows);
        QCOMPARE(install.box(0), (QStringList{"되찾은 구절", "시편", "1", "1"}));
        editing.addEntry(newVerse);
        QVERIFY(editing.saveLibrary().ok);
        QCOMPARE(rowsInFile(install.app.libraryFilePath).size(), 4);
    }
};

QTEST_MAIN(TestVerseEditing)
#include "test_verse_editing.moc"
