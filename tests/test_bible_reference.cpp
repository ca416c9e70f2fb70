#include "bible/bible_index.h"
#include "bible/bible_lookup.h"
#include "game_fixture.h"

#include <QCoreApplication>
#include <QTest>

Q_DECLARE_METATYPE(bible::BibleEntry)
Q_DECLARE_METATYPE(tile_layout::FieldFit)

namespace {

// "요한복음 3:16", "(+5)" after the first entry of several, the note in
// brackets; or the problem.
QString described(const bible::LookupAnswer &answer)
{
    if (answer.entries.isEmpty())
        return answer.problem;
    const bible::BibleEntry &first = answer.entries.first();
    QString text = first.book + u' ' + first.chapter + u':' + first.verse;
    if (answer.entries.size() > 1)
        text += QStringLiteral(" (+%1)").arg(answer.entries.size() - 1);
    if (!answer.note.isEmpty())
        text += QStringLiteral(" [%1]").arg(answer.note);
    return text;
}

} // namespace

// Looking verses up by reference in the shipped text.
class TestBibleReference : public QObject
{
    Q_OBJECT

    std::shared_ptr<const bible::BibleIndex> m_bible;

    QString text(int book, int chapter, int verse) const
    {
        return m_bible->text(m_bible->indexOf(book, chapter, verse)).toString();
    }

private slots:
    void initTestCase()
    {
        const bible::Loaded loaded = bible::loadBible(QCoreApplication::applicationDirPath());
        QVERIFY2(loaded.bible, qPrintable(loaded.problem));
        m_bible = loaded.bible;
    }

    // Every way of writing a reference, and every bad query: the entry found
    // or the message shown.
    void aQueryFindsItsVersesOrSaysWhatIsWrong_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        const QList<std::pair<const char *, const char *>> rows{
            {"요 3:16", "요한복음 3:16"},
            {"요3:16", "요한복음 3:16"},
            {"요한복음 3:16", "요한복음 3:16"},
            {"요한복음 3장 16절", "요한복음 3:16"},
            {"요한복음3장16절", "요한복음 3:16"},
            {"요한 3 16", "요한복음 3:16"},
            {"jhn 3:16", "요한복음 3:16"},
            {"John 3:16", "요한복음 3:16"},
            {"JOHN 3.16", "요한복음 3:16"},
            {"  요   3 : 16  ", "요한복음 3:16"},
            {"요 ３：１６", "요한복음 3:16"},
            {"시 23", "시편 23:1 (+5)"},
            {"시편 23편", "시편 23:1 (+5)"},
            {"Psalms 119장", "시편 119:1 (+175)"},
            {"시편 23편 1절", "시편 23:1"},
            {"잠 3:5-6", "잠언 3:5-6"},
            {"잠언 3장 5-6절", "잠언 3:5-6"},
            {"잠 3:5절~6절", "잠언 3:5-6"},
            {"잠 3:5-5", "잠언 3:5"},
            {"요1 1:9", "요한일서 1:9"},
            {"요1 1", "요한복음 1:1"},
            {"요일 1", "요한일서 1:1 (+9)"},
            {"1요한 4:8", "요한일서 4:8"},
            {"요한1서 4:8", "요한일서 4:8"},
            {"1 John 4:8", "요한일서 4:8"},
            {"1 sam. 3:10", "사무엘상 3:10"},
            {"psalm 23:1", "시편 23:1"},
            {"요한계 22:21", "요한계시록 22:21"},
            {"살전 5:18", "데살로니가전서 5:18"},
            {"시 119:176", "시편 119:176"},
            {"(요 3:16)", "요한복음 3:16"},
            {"[요 3:16]", "요한복음 3:16"},
            {"（요 3:16）", "요한복음 3:16"},
            {"Jn 3:16", "요한복음 3:16"},
            {"Mt 5:3", "마태복음 5:3"},
            {"Phil 4:13", "빌립보서 4:13"},
            {"1Jn 4:8", "요한일서 4:8"},
            {"유 25", "유다서 1:25"},
            {"유다서 24-25절", "유다서 1:24-25"},
            {"옵 21", "오바댜 1:21"},
            {"몬 1:10", "빌레몬서 1:10"},
            {"요이 12", "요한이서 1:12"},
            {"요삼 1장", "요한삼서 1:1 (+14)"},
            {"유 26", "유다서 1장은 25절까지 있습니다"},
            {"요31:1", "요한삼서 1:1 [요한복음에는 31장이 없어서 찾은 구절: 요한삼서 1:1]"},
            {"요 31:1", "요한복음은 21장까지 있습니다"},
            {"요 3:16,18", "요한복음 3:16 (+1)"},
            {"고린도 13:4", "어느 책인지 분명하지 않습니다: 고린도전서, 고린도후서"},
            {"j 1:1", "어느 책인지 분명하지 않습니다: 여호수아, 사사기, 욥기, 예레미야, …"},
            {"", "장절이나 낱말을 입력하세요 (예: 요 3:16, 사랑 오래 참고)"},
            {"   ", "장절이나 낱말을 입력하세요 (예: 요 3:16, 사랑 오래 참고)"},
            {"ㅋㅋㅋ 흫흫", "낱말이 들어 있는 구절이 없습니다"},
            {"3:16", "책 이름을 함께 입력하세요 (예: 요 3:16)"},
            {"xyz 3:16", "없는 책 이름입니다: xyz"},
            {"요 0:1", "요한복음은 21장까지 있습니다"},
            {"요 22", "요한복음은 21장까지 있습니다"},
            {"시 151", "시편은 150장까지 있습니다"},
            {"요 99999999999:1", "요한복음은 21장까지 있습니다"},
            {"요 3:0", "요한복음 3장은 36절까지 있습니다"},
            {"요 3:999", "요한복음 3장은 36절까지 있습니다"},
            {"요 3:35-37", "요한복음 3장은 36절까지 있습니다"},
            {"요 3:16-2", "범위의 끝이 시작보다 앞섭니다: 16-2절"},
            {"요 3:16-4:2", "범위는 한 장 안에서만 찾을 수 있습니다"},
            {"요 3-4", "범위는 한 장 안에서만 찾을 수 있습니다"},
            {"요 3:16-", "찾을 수 없는 형식입니다 (예: 요 3:16, 시 23, 잠 3:5-6)"},
            {"시 23:1:2", "찾을 수 없는 형식입니다 (예: 요 3:16, 시 23, 잠 3:5-6)"},
            {"요 3:16 사랑", "찾을 수 없는 형식입니다 (예: 요 3:16, 시 23, 잠 3:5-6)"},
        };
        for (const auto &[query, expected] : rows)
            QTest::newRow(query) << QString::fromUtf8(query) << QString::fromUtf8(expected);
        QTest::newRow("100,000 characters") << QString(100000, u'요') << "검색어가 너무 깁니다 (500자까지)";
        QTest::newRow("100,000 digits") << QString(100000, u'1') << "검색어가 너무 깁니다 (500자까지)";

        // Every name of every book finds its first verse, English in any case.
        const bible::BookTable &books = m_bible->books();
        for (int b = 0; b < books.size(); ++b) {
            const bible::Book &book = books.book(b);
            const QString expected = book.name + QStringLiteral(" 1:1");
            for (const QString &name : QStringList{book.name, book.english, book.english.toUpper(), book.englishShort}
                                               + book.shortNames)
                QTest::addRow("%s", qPrintable(name + QStringLiteral(" 1:1"))) << name + QStringLiteral(" 1:1") << expected;
        }
    }
    void aQueryFindsItsVersesOrSaysWhatIsWrong()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QCOMPARE(described(bible::lookup(*m_bible, query)), expected);
    }

    // A list of references: every verse found in the order listed, one entry
    // for each verse or range, the items not understood named.
    void aListOfReferencesFindsEachInOrder_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("note");
        const QList<std::tuple<const char *, const char *, const char *>> rows{
            {"요 3:16; 롬 8:28; 빌 4:13", "요 3:16, 롬 8:28, 빌 4:13", ""},
            {"요 3:16, 롬 8:28, 빌 4:13", "요 3:16, 롬 8:28, 빌 4:13", ""},
            {"요 3:16\n롬 8:28\r\n\n빌 4:13\n", "요 3:16, 롬 8:28, 빌 4:13", ""},
            {"요 3:16,18", "요 3:16, 요 3:18", ""},
            {"요 3:16, 18-19; 4:1", "요 3:16, 요 3:18-19, 요 4:1", ""},
            {"시 23, 24", "시 23:1, 시 23:2, 시 23:3, 시 23:4, 시 23:5, 시 23:6, 시 24:1, 시 24:2, 시 24:3, "
                          "시 24:4, 시 24:5, 시 24:6, 시 24:7, 시 24:8, 시 24:9, 시 24:10", ""},
            {"유 20, 21; 잠 3:5-6", "유 1:20, 유 1:21, 잠 3:5-6", ""},
            {"(요 3:16); (Jn 1:1)", "요 3:16, 요 1:1", ""},
            {"요 3:16; 롬 99:1; 사랑; 18", "요 3:16, 요 3:18",
             "찾지 못한 항목: 롬 99:1 (로마서는 16장까지 있습니다), 사랑 (찾을 수 없는 형식입니다 (예: 요 3:16, 시 23, 잠 3:5-6))"},
            {"18; 요 3:16", "요 3:16", "찾지 못한 항목: 18 (책 이름을 함께 입력하세요 (예: 요 3:16))"},
            {"요31:1; 요 1:1", "요삼 1:1, 요 1:1", "요한복음에는 31장이 없어서 찾은 구절: 요한삼서 1:1"},
        };
        for (const auto &[list, entries, note] : rows)
            QTest::newRow(list) << QString::fromUtf8(list) << QString::fromUtf8(entries) << QString::fromUtf8(note);
    }
    void aListOfReferencesFindsEachInOrder()
    {
        QFETCH(QString, list);
        QFETCH(QString, entries);
        QFETCH(QString, note);
        const bible::LookupAnswer answer = bible::lookup(*m_bible, list);
        QStringList found;
        for (const bible::BibleEntry &entry : answer.entries)
            found << bible::shortReference(entry);
        QCOMPARE(found.join(QStringLiteral(", ")), entries);
        QCOMPARE(answer.note, note);
        QVERIFY(answer.named);
        QCOMPARE(answer.found, answer.entries.size());
    }

    // A list may be as long as a quarter's verses pasted whole; past its bound, it is refused.
    void aLongListIsReadUpToItsBound()
    {
        QString list;
        for (int verse = 1; list.size() + 16 <= bible::MaxListLength; verse = verse % 176 + 1)
            list += QStringLiteral("시 119:%1; ").arg(verse);
        const bible::LookupAnswer answer = bible::lookup(*m_bible, list);
        QVERIFY(list.size() > bible::MaxQueryLength);
        QCOMPARE(answer.entries.size(), std::min<qsizetype>(list.count(u';'), bible::MaxResults));
        QCOMPARE(bible::lookup(*m_bible, list + QString(bible::MaxListLength, u' ')).problem,
                 QStringLiteral("검색어가 너무 깁니다 (5000자까지)"));
    }

    void aListOfNothingFoundSaysWhy()
    {
        const bible::LookupAnswer answer = bible::lookup(*m_bible, QStringLiteral("롬 99:1; 없는책 1:1"));
        QVERIFY(answer.entries.isEmpty());
        QCOMPARE(answer.problem, QStringLiteral("찾지 못한 항목: 롬 99:1 (로마서는 16장까지 있습니다), "
                                                "없는책 1:1 (없는 책 이름입니다: 없는책)"));
    }

    // One entry; its text is the verses joined by one blank, as the game splits words.
    void aRangeJoinsItsVersesWithOneBlank()
    {
        const bible::LookupAnswer answer = bible::lookup(*m_bible, QStringLiteral("잠 3:5-6"));
        QCOMPARE(answer.entries.size(), 1);
        QCOMPARE(answer.entries[0].text, text(19, 3, 5) + u' ' + text(19, 3, 6));
        QCOMPARE(answer.entries[0].verse, QStringLiteral("5-6"));
    }

    void aWholeChapterListsEveryVerseInOrder()
    {
        const bible::LookupAnswer answer = bible::lookup(*m_bible, QStringLiteral("시 23"));
        QStringList verses, texts, expectedTexts;
        for (const bible::BibleEntry &entry : answer.entries) {
            verses << entry.verse;
            texts << entry.text;
        }
        for (int v = 1; v <= 6; ++v)
            expectedTexts << text(18, 23, v);
        QCOMPARE(verses, (QStringList{"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(texts, expectedTexts);
    }

    // The short reference a result is listed by ("살전 5:18") finds that verse again.
    void theShortReferenceShownFindsTheVerse_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("a range") << "잠 3:5-6";
        for (int b = 0; b < m_bible->books().size(); ++b) {
            const int chapter = m_bible->chapterCount(b);
            const QString last = m_bible->books().book(b).name + QStringLiteral(" %1:%2").arg(chapter).arg(m_bible->verseCount(b, chapter));
            QTest::addRow("%s", qPrintable(last)) << last;
        }
    }
    void theShortReferenceShownFindsTheVerse()
    {
        QFETCH(QString, query);
        const bible::BibleEntry entry = bible::lookup(*m_bible, query).entries.value(0);
        const QString shown = bible::shortReference(entry);
        QVERIFY2(shown.size() < query.size() || entry.book.size() <= 2, qPrintable(shown));
        const bible::LookupAnswer again = bible::lookup(*m_bible, shown);
        QCOMPARE(again.entries.size(), 1);
        QCOMPARE(again.entries.first(), entry);
    }

    // A result's tile count is what the game counts when it lays the verse out.
    void anEntryCountsTilesAsTheGameDoes_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("short") << "요 11:35";
        QTest::newRow("John 3:16") << "요 3:16";
        QTest::newRow("a range") << "잠 3:5-6";
        QTest::newRow("61 words") << "신 30:9";
    }
    void anEntryCountsTilesAsTheGameDoes()
    {
        QFETCH(QString, query);
        const bible::BibleEntry entry = bible::lookup(*m_bible, query).entries.value(0);
        Game game(entry.text, entry.book, entry.chapter, entry.verse);
        game.rules.GBox_Click(0);
        QCOMPARE(entry.tiles, game.rules.Word_Count);
    }

    // Fits when every word has a tile inside the tile field, as the game
    // places them; otherwise the first reason it does not.
    void aVerseFitsWhenThePlayerSeesEveryTile_data()
    {
        using Fit = tile_layout::FieldFit;
        QTest::addColumn<bible::BibleEntry>("entry");
        QTest::addColumn<Fit>("fit");
        const auto found = [&](const char *query) { return bible::lookup(*m_bible, QString::fromUtf8(query)).entries.value(0); };
        QTest::newRow("John 3:16") << found("요 3:16") << Fit::Fits;
        QTest::newRow("61 tiles") << found("신 30:9") << Fit::TooManyWords;
        QTest::newRow("26 tiles in 10 lines, the last below the field") << found("출 5:3") << Fit::BelowTheField;
        QTest::newRow("a word of 24 characters is wider than the field")
            << bible::BibleEntry{"가나다라마바사아자차카타파하가나다라마바사아자차", "욥기", "1", "1", 4, "욥", {}} << Fit::PastTheRightEdge;
    }
    void aVerseFitsWhenThePlayerSeesEveryTile()
    {
        QFETCH(bible::BibleEntry, entry);
        QFETCH(tile_layout::FieldFit, fit);
        const FixedMeasurer measurer;
        QCOMPARE(bible::fitInTheGame(entry, measurer), fit);
        QCOMPARE(bible::hasTooManyTiles(entry), fit == tile_layout::FieldFit::TooManyWords);

        // The same, read off the tiles the game lays out.
        Game game(entry.text, entry.book, entry.chapter, entry.verse);
        game.rules.GBox_Click(0);
        bool below = false, pastRight = false;
        for (const GameRules::Tile &tile : game.rules.tiles) {
            if (!tile.R_cmd.Visible)
                continue;
            below |= tile.R_cmd.Top + tile.R_cmd.Height > tile_layout::FieldSize.height();
            pastRight |= tile.R_cmd.Left + tile.R_cmd.Width > tile_layout::FieldSize.width();
        }
        const bool tooMany = game.rules.Word_Count > GameRules::TileCount;
        QCOMPARE(tooMany, fit == tile_layout::FieldFit::TooManyWords);
        QCOMPARE(!tooMany && below, fit == tile_layout::FieldFit::BelowTheField);
        QCOMPARE(!tooMany && !below && pastRight, fit == tile_layout::FieldFit::PastTheRightEdge);
    }
};

QTEST_GUILESS_MAIN(TestBibleReference)
#include "test_bible_reference.moc"
