#include "bible/bible_index.h"
#include "bible/bible_lookup.h"
#include "bible/word_search.h"
#include "bible_fixture.h"

#include <QCoreApplication>
#include <QRegularExpression>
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

QList<qsizetype> versesOf(const QList<bible::WordHit> &hits)
{
    QList<qsizetype> verses;
    for (const bible::WordHit &hit : hits)
        verses << hit.verse;
    return verses;
}

QStringList references(const bible::BibleIndex &bible, const QList<bible::WordHit> &hits)
{
    return references(bible, versesOf(hits));
}

QStringList references(const QList<bible::BibleEntry> &entries)
{
    QStringList references;
    for (const bible::BibleEntry &e : entries)
        references << QStringLiteral("%1 %2:%3").arg(e.book, e.chapter, e.verse);
    return references;
}

// The verse indexes of "가나서 1:1" references.
QSet<qsizetype> verseSet(const bible::BibleIndex &bible, const QStringList &references)
{
    QList<bible::NamedVerse> names;
    for (const QString &reference : references) {
        const QStringList parts = reference.split(QRegularExpression(QStringLiteral("[ :]")));
        names.append({parts[0], parts[1], parts[2]});
    }
    return bible::namedVerses(bible, names);
}

QList<qsizetype> sorted(QList<qsizetype> verses)
{
    std::sort(verses.begin(), verses.end());
    return verses;
}

// Blanks and punctuation left out, as the search matches.
QString compact(QStringView text)
{
    QString result;
    for (const QChar c : text)
        if (!c.isSpace() && !c.isPunct())
            result.append(c);
    return result;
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

    // Verses holding every word, anywhere in their words, blanks and
    // punctuation left out; the kept ones first, then those beginning with the
    // words, then those holding them as one phrase (each word starting in the
    // verse word where the one before ends, or the next), the shorter first;
    // then the others, the fewer verse words needed to hold them all and the
    // shorter the better; Bible order among equals. When no verse holds every
    // word, those holding the most of them, ranked alike. The limit cuts the
    // list, not the count found.
    void aWordSearchRanksKeptThenBeginningThenPhraseThenTheRest_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("verses");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("held"); // of the query's words
        const QStringList none;
        QTest::newRow("beginning, phrase, then by span and length")
            << "사랑 오래 참고" << 10 << none
            << QStringList{"가나서 1:1", "다라서 1:2", "가나서 1:2", "다라서 1:1", "가나서 2:1"} << 5 << "3/3";
        QTest::newRow("blanks around and between words do not count")
            << "  사랑   오래 참고 " << 10 << none
            << QStringList{"가나서 1:1", "다라서 1:2", "가나서 1:2", "다라서 1:1", "가나서 2:1"} << 5 << "3/3";
        QTest::newRow("one word: beginning, then the shorter")
            << "오래" << 10 << none
            << QStringList{"다라서 1:1", "가나서 1:3", "가나서 1:2", "다라서 1:2", "가나서 1:1", "가나서 2:1"} << 6 << "1/1";
        QTest::newRow("a word matches inside verse words, equal lengths in Bible order")
            << "랑하" << 10 << none << QStringList{"가나서 1:2", "다라서 1:1", "다라서 1:2", "가나서 2:1"} << 4 << "1/1";
        QTest::newRow("the query's order decides what is a phrase")
            << "참고 사랑하" << 10 << none << QStringList{"다라서 1:1", "가나서 1:2", "다라서 1:2", "가나서 2:1"} << 4 << "2/2";
        QTest::newRow("kept verses first, ranked alike among themselves")
            << "오래" << 10 << QStringList{"가나서 2:1", "가나서 1:1"}
            << QStringList{"가나서 1:1", "가나서 2:1", "다라서 1:1", "가나서 1:3", "가나서 1:2", "다라서 1:2"} << 6 << "1/1";
        QTest::newRow("a kept verse beyond the limit of the others") << "오래" << 1 << QStringList{"가나서 2:1"}
                                                                     << QStringList{"가나서 2:1"} << 6 << "1/1";
        QTest::newRow("the limit keeps the best, the count all")
            << "사랑 오래 참고" << 2 << none << QStringList{"가나서 1:1", "다라서 1:2"} << 5 << "3/3";
        QTest::newRow("the limit reached by beginning verses alone") << "오래" << 1 << none << QStringList{"다라서 1:1"} << 6
                                                                  << "1/1";
        QTest::newRow("typed without blanks") << "사랑은오래" << 10 << none << QStringList{"가나서 1:3", "가나서 1:1"} << 2
                                              << "1/1";
        QTest::newRow("a word across a blank") << "오래참고사랑" << 10 << none << QStringList{"다라서 1:1", "가나서 1:1"}
                                               << 2 << "1/1";
        QTest::newRow("blanks where the verse has none") << "사랑 하사" << 10 << none << QStringList{"다라서 1:2"} << 1
                                                         << "2/2";
        QTest::newRow("no verse holds every word: those holding the most")
            << "사랑 참고 없음" << 10 << none
            << QStringList{"다라서 1:1", "가나서 1:1", "가나서 1:2", "다라서 1:2", "가나서 2:1"} << 5 << "2/3";
        QTest::newRow("no word anywhere") << "없음 모름" << 10 << none << QStringList{} << 0 << "0/2";
    }
    void aWordSearchRanksKeptThenBeginningThenPhraseThenTheRest()
    {
        QFETCH(QString, query);
        QFETCH(int, limit);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, verses);
        QFETCH(int, found);
        QFETCH(QString, held);
        const bible::WordHits hits = bible::searchWords(*m_bible, query, limit, verseSet(*m_bible, kept));
        QCOMPARE(references(*m_bible, hits.verses), verses);
        QCOMPARE(hits.found, found);
        QCOMPARE(QStringLiteral("%1/%2").arg(hits.held).arg(hits.words), held);
    }

    // Each verse found comes with every place of the words in its text, as
    // the text stands: a word matched across a blank takes the blank in.
    void theWordsFoundArePlacedInTheText_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("places"); // in the first verse found
        QTest::newRow("every place of every word") << "사랑 참고" << QStringList{"참고", "사랑"};
        QTest::newRow("a word inside a verse word") << "랑하" << QStringList{"랑하"};
        QTest::newRow("across a blank") << "오래참고사랑" << QStringList{"오래 참고 사랑"};
        QTest::newRow("overlapping words are one place") << "사랑은 은오래" << QStringList{"사랑은 오래"};
    }
    void theWordsFoundArePlacedInTheText()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, places);
        const bible::WordHits hits = bible::searchWords(*m_bible, query, 1);
        QCOMPARE(hits.verses.size(), 1);
        const QStringView text = m_bible->text(hits.verses[0].verse);
        QStringList found;
        for (const bible::TextSpan &span : hits.verses[0].found)
            found << text.sliced(span.start, span.length).toString();
        QCOMPARE(found, places);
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
            << QStringList{"잠언 7:18", "요한일서 4:7", "요한복음 17:26", "요한일서 4:16", "사무엘하 19:6"};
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
        QCOMPARE(sorted(versesOf(hits.verses)), sorted(versesOf(alone.verses)));
        QCOMPARE(references(*m_shipped, hits.verses.first(first.size())), first);
    }

    // A word repeated up to the longest query is a phrase in no verse, and
    // every verse holding it as typed holds it in one verse word: every verse
    // holding it is found, the shortest shown first, Bible order among equals.
    void aWordRepeatedToTheLongestQueryFindsEveryVerseHoldingItShortestFirst_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("이") << "이";
        QTest::newRow("하") << "하";
        QTest::newRow("하나님") << "하나님";
    }
    void aWordRepeatedToTheLongestQueryFindsEveryVerseHoldingItShortestFirst()
    {
        QFETCH(QString, word);
        const QString query = (word + u' ').repeated(bible::MaxQueryLength / (word.size() + 1));
        qsizetype holding = 0;
        QList<qsizetype> asTyped;
        for (qsizetype i = 0; i < m_shipped->verseCount(); ++i) {
            holding += compact(m_shipped->text(i)).contains(word);
            if (m_shipped->text(i).contains(word))
                asTyped << i;
        }
        std::stable_sort(asTyped.begin(), asTyped.end(),
                         [&](qsizetype a, qsizetype b) { return m_shipped->text(a).size() < m_shipped->text(b).size(); });
        QVERIFY(asTyped.size() > bible::MaxResults);
        const bible::LookupAnswer repeated = bible::lookup(*m_shipped, query);
        QCOMPARE(repeated.found, holding);
        QCOMPARE(references(repeated.entries), references(*m_shipped, asTyped.first(bible::MaxResults)));
    }

    // What a new user types: the verse wanted comes first.
    void typedPhrasesFindTheVerseMeant_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QString>("held");
        QTest::newRow("kept first") << "두려워 말라" << QStringList{"이사야 41:10"} << QStringList{"이사야 41:10"} << "2/2";
        QTest::newRow("beginning with the words, the shorter first")
            << "두려워 말라" << QStringList{}
            << QStringList{"마태복음 10:31", "이사야 43:5", "이사야 54:4", "이사야 41:10"} << "2/2";
        QTest::newRow("beginning before a phrase") << "항상 기뻐하라" << QStringList{}
                                                   << QStringList{"데살로니가전서 5:16", "빌립보서 4:4"} << "2/2";
        QTest::newRow("no blanks") << "여호와는나의목자" << QStringList{} << QStringList{"시편 23:1"} << "1/1";
        QTest::newRow("no comma") << "간구로너희" << QStringList{} << QStringList{"빌립보서 4:6"} << "1/1";
        QTest::newRow("as typed before across a blank") << "이이" << QStringList{} << QStringList{"사무엘하 19:26"} << "1/1";
        QTest::newRow("one word differs") << "하나님이 세상을 이렇게 사랑하사" << QStringList{}
                                          << QStringList{"요한복음 3:16"} << "3/4";
    }
    void typedPhrasesFindTheVerseMeant()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, first);
        QFETCH(QString, held);
        const bible::LookupAnswer answer = bible::lookup(*m_shipped, query, verseSet(*m_shipped, kept));
        QCOMPARE(references(answer.entries.first(std::min(first.size(), answer.entries.size()))), first);
        QCOMPARE(QStringLiteral("%1/%2").arg(answer.held).arg(answer.words), held);
    }

    // A passage pasted as long as the lookup takes, one word changed: the
    // verses holding the most of its words are the passage's own, however
    // many words it has and however common they are.
    void aPassageWithOneWordChangedFindsItsOwnVerses_data()
    {
        QTest::addColumn<QString>("from");
        for (const char *from : {"창세기 1:1", "시편 119:1", "요한복음 3:16", "고린도전서 13:4", "요한계시록 21:1"})
            QTest::newRow(from) << QString::fromUtf8(from);
    }
    void aPassageWithOneWordChangedFindsItsOwnVerses()
    {
        QFETCH(QString, from);
        QList<qsizetype> passage;
        QString text;
        for (qsizetype verse = *verseSet(*m_shipped, {from}).cbegin();
             text.size() + m_shipped->text(verse).size() < bible::MaxQueryLength; ++verse) {
            passage.append(verse);
            text += m_shipped->text(verse).toString() + u' ';
        }
        QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        words[words.size() / 2] = QStringLiteral("뷁뷁");
        const bible::LookupAnswer answer = bible::lookup(*m_shipped, words.join(u' '));
        QVERIFY(!answer.entries.isEmpty());
        QVERIFY2(references(*m_shipped, passage).contains(references(answer.entries.first(1)).first()),
                 qPrintable(references(answer.entries.first(1)).first()));
        QVERIFY(answer.held < answer.words);
    }

    // The verses a box or library entry names, however its book is written;
    // a name of no verse names none.
    void namedVersesAreFoundByAnyBookName_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("verse");
        QTest::addColumn<QStringList>("verses");
        QTest::newRow("full name") << "요한복음" << "3" << "16" << QStringList{"요한복음 3:16"};
        QTest::newRow("short name, blanks") << " 요 " << " 3 " << " 16 " << QStringList{"요한복음 3:16"};
        QTest::newRow("a range") << "잠언" << "3" << "5-6" << QStringList{"잠언 3:5", "잠언 3:6"};
        QTest::newRow("a range past the chapter's end") << "시편" << "23" << "5-99" << QStringList{"시편 23:5", "시편 23:6"};
        QTest::newRow("no such verse") << "시편" << "23" << "7" << QStringList{};
        QTest::newRow("no such chapter") << "요한복음" << "22" << "1" << QStringList{};
        QTest::newRow("no such book") << "책" << "1" << "1" << QStringList{};
        QTest::newRow("not numbers") << "요한복음" << "삼" << "16" << QStringList{};
    }
    void namedVersesAreFoundByAnyBookName()
    {
        QFETCH(QString, book);
        QFETCH(QString, chapter);
        QFETCH(QString, verse);
        QFETCH(QStringList, verses);
        QCOMPARE(references(*m_shipped, sorted(bible::namedVerses(*m_shipped, {{book, chapter, verse}}).values())), verses);
    }
};

QTEST_GUILESS_MAIN(TestBibleSearch)
#include "test_bible_search.moc"
