#include "bible/bible_index.h"
#include "bible/bible_lookup.h"
#include "bible/word_search.h"
#include "bible_fixture.h"

#include <QCoreApplication>
#include <QTest>
#include <algorithm>

namespace {

// "가나서 1:1" for each verse index.
QStringList references(const bible::BibleIndex &bible, const QList<qsizetype> &verses)
{
    QStringList references;
    for (const qsizetype i : verses) {
        const bible::BibleIndex::Verse &v = bible.verse(i);
        references << QStringLiteral("%1 %2:%3").arg(bible.books().book(v.book).name).arg(v.chapter).arg(v.verse);
    }
    return references;
}

QList<qsizetype> sorted(QList<qsizetype> verses)
{
    std::sort(verses.begin(), verses.end());
    return verses;
}

} // namespace

class TestBibleSearch : public QObject
{
    Q_OBJECT

    std::shared_ptr<const bible::BibleIndex> m_bible;
    std::shared_ptr<const bible::BibleIndex> m_shipped;

private slots:
    void initTestCase()
    {
        const bible::Loaded loaded = bible::parseBible(bible_fixture::Books, bible_fixture::Text);
        QVERIFY2(loaded.bible, qPrintable(loaded.problem));
        m_bible = loaded.bible;
        const bible::Loaded shipped = bible::loadBible(QCoreApplication::applicationDirPath());
        QVERIFY2(shipped.bible, qPrintable(shipped.problem));
        m_shipped = shipped.bible;
    }

    // Verses holding every word, anywhere in their words; first those with the
    // words in order in consecutive verse words (Bible order), then the fewer
    // verse words needed to hold them all, then Bible order. The limit cuts
    // the list, not the count found.
    void versesHoldingEveryWordComeBestFirst_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("verses");
        QTest::addColumn<int>("found");
        QTest::newRow("in order first, then by span, then Bible order")
            << "사랑 오래 참고" << 10 << QStringList{"가나서 1:1", "다라서 1:2", "가나서 1:2", "다라서 1:1", "가나서 2:1"} << 5;
        QTest::newRow("blanks around and between words do not count")
            << "  사랑   오래 참고 " << 10 << QStringList{"가나서 1:1", "다라서 1:2", "가나서 1:2", "다라서 1:1", "가나서 2:1"} << 5;
        QTest::newRow("one word: Bible order") << "오래" << 10
                                              << QStringList{"가나서 1:1", "가나서 1:2", "가나서 1:3", "가나서 2:1", "다라서 1:1", "다라서 1:2"}
                                              << 6;
        QTest::newRow("a word matches inside verse words") << "랑하" << 10
                                                          << QStringList{"가나서 1:2", "가나서 2:1", "다라서 1:1", "다라서 1:2"} << 4;
        QTest::newRow("the query's order decides what is in order")
            << "참고 사랑하" << 10 << QStringList{"다라서 1:1", "가나서 1:2", "다라서 1:2", "가나서 2:1"} << 4;
        QTest::newRow("the limit keeps the best, the count all") << "사랑 오래 참고" << 2
                                                                << QStringList{"가나서 1:1", "다라서 1:2"} << 5;
        QTest::newRow("the limit reached by in-order verses alone") << "오래" << 1 << QStringList{"가나서 1:1"} << 6;
        QTest::newRow("one word missing everywhere") << "사랑 없음" << 10 << QStringList{} << 0;
    }
    void versesHoldingEveryWordComeBestFirst()
    {
        QFETCH(QString, query);
        QFETCH(int, limit);
        QFETCH(QStringList, verses);
        QFETCH(int, found);
        const bible::WordHits hits = bible::searchWords(*m_bible, query, limit);
        QCOMPARE(references(*m_bible, hits.verses), verses);
        QCOMPARE(hits.found, found);
    }

    // A word typed again, or inside another word of the query, finds no other
    // verses than the query without it; it still counts for the order, so
    // verses holding the words in the order typed come first.
    void aRepeatedOrContainedWordFindsTheSameVersesAndKeepsItsOrder_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("without");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("three times") << "거룩 거룩 거룩" << "거룩" << QStringList{"이사야 6:3", "요한계시록 4:8"};
        QTest::newRow("inside the word before it")
            << "사랑하 사랑" << "사랑하"
            << QStringList{"사무엘하 19:6", "잠언 7:18", "요한복음 17:26", "요한일서 4:7", "요한일서 4:16", "창세기 22:2"};
    }
    void aRepeatedOrContainedWordFindsTheSameVersesAndKeepsItsOrder()
    {
        QFETCH(QString, query);
        QFETCH(QString, without);
        QFETCH(QStringList, first);
        const qsizetype all = m_shipped->verseCount();
        const bible::WordHits hits = bible::searchWords(*m_shipped, query, all);
        const bible::WordHits alone = bible::searchWords(*m_shipped, without, all);
        QCOMPARE(hits.found, alone.found);
        QCOMPARE(sorted(hits.verses), sorted(alone.verses));
        QCOMPARE(references(*m_shipped, hits.verses.first(first.size())), first);
    }

    // A word repeated up to the longest query is in order in no verse, and
    // every verse holding it holds it in one verse word: the answer is the
    // word's own, every verse found and the first ones shown in Bible order.
    void aWordRepeatedToTheLongestQueryAnswersAsTheWordOnce_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("이") << "이";
        QTest::newRow("하") << "하";
        QTest::newRow("하나님") << "하나님";
    }
    void aWordRepeatedToTheLongestQueryAnswersAsTheWordOnce()
    {
        QFETCH(QString, word);
        const QString query = (word + u' ').repeated(bible::MaxQueryLength / (word.size() + 1));
        const bible::LookupAnswer repeated = bible::lookup(*m_shipped, query);
        const bible::LookupAnswer once = bible::lookup(*m_shipped, word);
        qsizetype holding = 0;
        for (qsizetype i = 0; i < m_shipped->verseCount(); ++i)
            holding += m_shipped->text(i).contains(word);
        QVERIFY(holding > bible::MaxResults);
        QCOMPARE(repeated.found, holding);
        QCOMPARE(repeated.entries, once.entries);
    }
};

QTEST_GUILESS_MAIN(TestBibleSearch)
#include "test_bible_search.moc"
