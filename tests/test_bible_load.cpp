#include "bible/bible_index.h"
#include "bible_fixture.h"
#include "file_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString programFile(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

} // namespace

class TestBibleLoad : public QObject
{
    Q_OBJECT

private slots:
    void theFixtureLoads()
    {
        const bible::Loaded loaded = bible::parseBible(bible_fixture::Books, bible_fixture::Text);
        QVERIFY2(loaded.bible, qPrintable(loaded.problem));
        QCOMPARE(loaded.bible->verseCount(), 6);
        QCOMPARE(loaded.bible->chapterCount(0), 2);
        QCOMPARE(loaded.bible->verseCount(0, 1), 3);
        QCOMPARE(loaded.bible->text(loaded.bible->indexOf(1, 1, 2)), QStringLiteral("그가 사랑하사 오래 참고"));
    }

    // Damage of every kind gives a short message naming the file and, where
    // there is one, the line; never a crash or a partial text.
    void aDamagedFileSaysWhereItIsDamaged_data()
    {
        QTest::addColumn<QByteArray>("books");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem");
        const QByteArray &books = bible_fixture::Books;
        const QByteArray &text = bible_fixture::Text;
        const auto replaced = [](QByteArray bytes, const QByteArray &from, const QByteArray &to) {
            return bytes.replace(from, to);
        };
        const QString textLine = QStringLiteral("성경 본문 파일이 손상되었습니다: krv1961.tsv %1번째 줄");
        const QString booksLine = QStringLiteral("성경 본문 파일이 손상되었습니다: krv1961-books.tsv %1번째 줄");

        QTest::newRow("three fields") << books << replaced(text, "1\t1\t2\t", "1\t1\t") << textLine.arg(3);
        QTest::newRow("five fields") << books << replaced(text, "오래 사랑하라", "오래\t사랑하라") << textLine.arg(3);
        QTest::newRow("bytes that are not UTF-8") << books << replaced(text, "사랑하라", "\xBB\xE7\xB6\xFB") << textLine.arg(3);
        QTest::newRow("a NUL byte") << books << replaced(text, "사랑하라", QByteArray("\0", 1)) << textLine.arg(3);
        QTest::newRow("binary junk") << books << QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\t\n\xFF\xFE", 15) << textLine.arg(1);
        QTest::newRow("cut in the middle of a line") << books << text.first(text.size() - 10) << textLine.arg(7);
        QTest::newRow("a verse missing") << books << replaced(text, "1\t1\t2\t참고 오래 사랑하라\n", "") << textLine.arg(3);
        QTest::newRow("verses out of order") << books << replaced(text, "1\t1\t3\t", "1\t1\t1\t") << textLine.arg(4);
        QTest::newRow("chapter 0") << books << replaced(text, "1\t2\t1\t", "1\t0\t1\t") << textLine.arg(5);
        QTest::newRow("a number with a sign") << books << replaced(text, "1\t2\t1\t", "1\t+2\t1\t") << textLine.arg(5);
        QTest::newRow("a book the table lacks") << books << replaced(text, "2\t1\t2\t", "3\t1\t1\t") << textLine.arg(7);
        QTest::newRow("the last book missing") << books << text.first(text.indexOf("2\t1\t1")) << textLine.arg(5);
        QTest::newRow("an empty text file") << books << QByteArray() << "성경 본문 파일이 손상되었습니다: krv1961.tsv";
        QTest::newRow("comments only") << books << text.first(text.indexOf('\n') + 1)
                                       << "성경 본문 파일이 손상되었습니다: krv1961.tsv";
        QTest::newRow("a book without its name") << replaced(books, "가나서", "") << text << booksLine.arg(2);
        QTest::newRow("books out of order") << replaced(books, "2\t다라서", "3\t다라서") << text << booksLine.arg(3);
        QTest::newRow("books cut short") << books.first(books.size() - 1) << text << booksLine.arg(3);
        QTest::newRow("an empty books file") << QByteArray() << text << "성경 본문 파일이 손상되었습니다: krv1961-books.tsv";
    }
    void aDamagedFileSaysWhereItIsDamaged()
    {
        QFETCH(QByteArray, books);
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        const bible::Loaded loaded = bible::parseBible(books, text);
        QVERIFY(!loaded.bible);
        QCOMPARE(loaded.problem, problem);
    }

    // The program folder must hold the shipped files, byte for byte: text
    // that reads well but was changed or cut at a line end is refused too.
    void onlyTheShippedFilesLoad_data()
    {
        QTest::addColumn<QByteArray>("books");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem");
        const QByteArray books = readFile(programFile(bible::BooksFileName));
        const QByteArray text = readFile(programFile(bible::TextFileName));
        QVERIFY(!books.isEmpty() && !text.isEmpty());
        QByteArray changed = text;
        changed.replace("태초에 하나님이", "태초에 하느님이");
        QVERIFY(changed != text);
        const QByteArray shortened = text.first(text.lastIndexOf('\n', text.size() - 2) + 1);

        QTest::newRow("the shipped files") << books << text << QString();
        QTest::newRow("no files") << QByteArray() << QByteArray() << "성경 본문 파일이 없습니다: krv1961-books.tsv";
        QTest::newRow("no text file") << books << QByteArray() << "성경 본문 파일이 없습니다: krv1961.tsv";
        QTest::newRow("one word changed") << books << changed << "성경 본문 파일이 손상되었습니다: krv1961.tsv";
        QTest::newRow("the last verse cut off") << books << shortened << "성경 본문 파일이 손상되었습니다: krv1961.tsv";
        QTest::newRow("damaged where the structure shows it") << books << text.first(text.size() - 1)
                                                              << "성경 본문 파일이 손상되었습니다: krv1961.tsv 31103번째 줄";
    }
    void onlyTheShippedFilesLoad()
    {
        QFETCH(QByteArray, books);
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        if (!books.isEmpty())
            QVERIFY(writeFile(folder.filePath(bible::BooksFileName), books));
        if (!text.isEmpty())
            QVERIFY(writeFile(folder.filePath(bible::TextFileName), text));
        const bible::Loaded loaded = bible::loadBible(folder.path());
        QCOMPARE(loaded.problem, problem);
        QCOMPARE(loaded.bible != nullptr, problem.isEmpty());
        if (loaded.bible) {
            QCOMPARE(loaded.bible->verseCount(), 31102);
            QCOMPARE(loaded.bible->books().size(), 66);
        }
    }
};

QTEST_GUILESS_MAIN(TestBibleLoad)
#include "test_bible_load.moc"
