#include "bible/bible_index.h"
#include "bible/bible_lookup.h"
#include "verses/library_file.h"
#include "verses/selection_file.h"
#include "verses/text_codec.h"
#include "verses/verse_table.h"
#include "file_bytes.h"

#include <QCoreApplication>
#include <QTest>

// The verses the program ships with are the 1961 text, word for word, and
// their files keep the format every copy of them has.
class TestDefaultVerses : public QObject
{
    Q_OBJECT

    std::shared_ptr<const bible::BibleIndex> m_bible;

private slots:
    void initTestCase()
    {
        const bible::Loaded loaded = bible::loadBible(QCoreApplication::applicationDirPath());
        QVERIFY2(loaded.bible, qPrintable(loaded.problem));
        m_bible = loaded.bible;
    }

    void eachDefaultVerseIsTheShippedText_data()
    {
        QTest::addColumn<QStringList>("record"); // text, book, chapter, verse
        VerseTable selection;
        Load_Data_All(selection, QFINDTESTDATA("../assets/data/Kestrel.QVD"));
        for (int row = 0; row < VerseTable::BoxRows; ++row) {
            QStringList record;
            for (int column = 0; column < VerseTable::Columns; ++column)
                record << selection.cell(row, column).value_or(QString());
            QTest::addRow("Kestrel.QVD row %d: %s %s:%s", row, qPrintable(record[1]), qPrintable(record[2]),
                          qPrintable(record[3]))
                << record;
        }
        const std::optional<LibraryItems> library = readLibraryFile(QFINDTESTDATA("../assets/data/Bible.QVD"));
        QVERIFY(library && !library->isEmpty());
        for (const LibraryItem &item : *library) {
            const auto &c = item.columns;
            QTest::addRow("Bible.QVD %s: %s %s:%s", qPrintable(c[LibraryItem::Number]), qPrintable(c[LibraryItem::Book]),
                          qPrintable(c[LibraryItem::Chapter]), qPrintable(c[LibraryItem::Verse]))
                << QStringList{c[LibraryItem::Text], c[LibraryItem::Book], c[LibraryItem::Chapter], c[LibraryItem::Verse]};
        }
    }
    void eachDefaultVerseIsTheShippedText()
    {
        QFETCH(QStringList, record);
        const bible::LookupAnswer answer = bible::lookup(*m_bible, record[1] + u' ' + record[2] + u':' + record[3]);
        QVERIFY2(answer.entries.size() == 1, qPrintable(answer.problem));
        const bible::BibleEntry &found = answer.entries.first();
        QCOMPARE((QStringList{record[1], record[2], record[3]}), (QStringList{found.book, found.chapter, found.verse}));
        QCOMPARE(record[0], found.text);
    }

    // Code page 949 with CR LF, exactly as the program's own writers write them.
    void theDefaultFilesAreAsTheProgramWritesThem()
    {
        VerseTable selection;
        const QString selectionPath = QFINDTESTDATA("../assets/data/Kestrel.QVD");
        Load_Data_All(selection, selectionPath);
        const QByteArray selectionBytes = readFile(selectionPath);
        QCOMPARE(selectionFileBytes(selection), selectionBytes);

        const QString libraryPath = QFINDTESTDATA("../assets/data/Bible.QVD");
        const std::optional<LibraryItems> library = readLibraryFile(libraryPath);
        QVERIFY(library);
        const QByteArray libraryBytes = readFile(libraryPath);
        QCOMPARE(libraryFileBytes(*library), libraryBytes);

        for (const QByteArray &bytes : {selectionBytes, libraryBytes})
            QVERIFY(!bytes.startsWith(text_codec::Utf8Bom)); // the writer's way out for text code page 949 lacks
    }
};

QTEST_GUILESS_MAIN(TestDefaultVerses)
#include "test_default_verses.moc"
