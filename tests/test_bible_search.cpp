#include "bible/bible_index.h"
#include "bible/word_search.h"
#include "bible_fixture.h"

#include <QTest>

class TestBibleSearch : public QObject
{
    Q_OBJECT

    std::shared_ptr<const bible::BibleIndex> m_bible;

private slots:
    void initTestCase()
    {
        const bible::Loaded loaded = bible::parseBible(bible_fixture::Books, bible_fixture::Text);
        QVERIFY2(loaded.bible, qPrintable(loaded.problem));
        m_bible = loaded.bible;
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
        QStringList references;
        for (const qsizetype i : hits.verses) {
            const bible::BibleIndex::Verse &v = m_bible->verse(i);
            references << QStringLiteral("%1 %2:%3").arg(m_bible->books().book(v.book).name).arg(v.chapter).arg(v.verse);
        }
        QCOMPARE(references, verses);
        QCOMPARE(hits.found, found);
    }
};

QTEST_GUILESS_MAIN(TestBibleSearch)
#include "test_bible_search.moc"
