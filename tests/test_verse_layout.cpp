#include "game_fixture.h"

#include <QTest>

using Positions = QList<QPoint>;
Q_DECLARE_METATYPE(Positions)

namespace {

Positions tilePositions(const GameRules &rules)
{
    Positions positions;
    for (const GameRules::Tile &tile : rules.tiles)
        if (tile.R_cmd.Visible)
            positions.append(QPointF(tile.R_cmd.Left, tile.R_cmd.Top).toPoint());
    return positions;
}

QStringList panel(const GameRules &rules)
{
    return QStringList(rules.Label2.begin(), rules.Label2.end());
}

} // namespace

class TestVerseLayout : public QObject
{
    Q_OBJECT

private slots:
    // Tiles: a line holds its opening word plus words while the sum of (length + 1)
    // stays at 11 or less; the first word and the third from the end always open a
    // line; lines are 48 apart. Tile widths here are 20 per character + 12.
    void tilesWrapByCharacterCount_data()
    {
        QTest::addColumn<QStringList>("verse");
        QTest::addColumn<Positions>("positions");
        // Lengths 3, 4, 3, 6, then the reference words of lengths 3, 2 and 2.
        QTest::newRow("worked example") << QStringList{"가나다 라마바사 아자차 카타파하가나", "요한복", "3", "1"}
                                        << Positions{{0, 0}, {84, 0}, {188, 0}, {0, 48}, {0, 96}, {84, 96}, {148, 96}};
        QTest::newRow("the third word from the end opens a line, however short the line")
            << QStringList{"가 나", "욥", "1", "1"} << Positions{{0, 0}, {44, 0}, {0, 48}, {44, 48}, {108, 48}};
        QTest::newRow("a word of 10 characters still fits after the opening word")
            << QStringList{"가 가나다라마바사아자 차", "욥", "1", "1"}
            << Positions{{0, 0}, {44, 0}, {0, 48}, {0, 96}, {44, 96}, {108, 96}};
        QTest::newRow("a word of 11 characters always opens a line")
            << QStringList{"가 가나다라마바사아자차카 카", "욥", "1", "1"}
            << Positions{{0, 0}, {0, 48}, {244, 48}, {0, 96}, {44, 96}, {108, 96}};
        QTest::newRow("an empty row gives four tiles: two empty words, 장 and 절")
            << QStringList{"", "", "", ""} << Positions{{0, 0}, {0, 48}, {24, 48}, {68, 48}};
        QTest::newRow("two spaces give an empty word with a tile of its own")
            << QStringList{"가  나", "욥", "1", "1"} << Positions{{0, 0}, {44, 0}, {68, 0}, {0, 48}, {44, 48}, {108, 48}};
    }
    void tilesWrapByCharacterCount()
    {
        QFETCH(QStringList, verse);
        QFETCH(Positions, positions);
        Game game(verse[0], verse[1], verse[2], verse[3]);
        game.rules.GBox_Click(0);
        QCOMPARE(tilePositions(game.rules), positions);
        QCOMPARE(game.rules.Word_Count, positions.size());
    }

    void eachTileIsSizedToItsWord()
    {
        Game game("하나님이", "요한복음", "3", "16");
        game.rules.GBox_Click(0);
        const GameRules::Tile &tile = game.rules.tiles[0];
        QCOMPARE(tile.caption, QStringLiteral("하나님이"));
        QCOMPARE(tile.labelSize, QSizeF(80, 30));
        QCOMPARE(QSizeF(tile.R_cmd.Width, tile.R_cmd.Height), QSizeF(92, 42));
        QCOMPARE(tile.shapeSize, QSizeF(88, 36));
        QCOMPARE(tile.color, GameRules::WordColor::DarkGreen);
        QCOMPARE(game.rules.tiles[3].caption, QStringLiteral("16절"));
        QCOMPARE(game.rules.Verse_Ref, QStringLiteral("요한복음 3장 16절"));
    }

    // The panel: lines of at most 17 characters (words with their blanks), the
    // reference in parentheses at the end of the seventh line.
    void thePanelHoldsTheVerseInSevenLines_data()
    {
        QTest::addColumn<QStringList>("verse");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("worked example") << QStringList{"가나다 라마바사 아자차 카타파하가나", "요한복", "3", "1"}
                                        << QStringList{"가나다 라마바사 아자차 ", "카타파하가나 ", "", "", "", "",
                                                       "(요한복 3장 1절)"};
        QTest::newRow("an empty row shows its empty word and the reference") << QStringList{"", "", "", ""}
                                                              << QStringList{" ", "", "", "", "", "", "( 장 절)"};
        QTest::newRow("a word over 17 characters takes a line of its own")
            << QStringList{"가나다라마바사아자차카타파하가나다라 마", "욥", "1", "1"}
            << QStringList{"", "가나다라마바사아자차카타파하가나다라 ", "마 ", "", "", "", "(욥 1장 1절)"};
        QTest::newRow("an eighth line is not shown; the reference still ends the seventh")
            << QStringList{QStringList(8, "가나다라마바사아자차").join(' '), "욥", "1", "1"}
            << QStringList{"가나다라마바사아자차 ", "가나다라마바사아자차 ", "가나다라마바사아자차 ",
                           "가나다라마바사아자차 ", "가나다라마바사아자차 ", "가나다라마바사아자차 ",
                           "가나다라마바사아자차 (욥 1장 1절)"};
    }
    void thePanelHoldsTheVerseInSevenLines()
    {
        QFETCH(QStringList, verse);
        QFETCH(QStringList, lines);
        Game game(verse[0], verse[1], verse[2], verse[3]);
        game.rules.GBox_Click(0);
        QCOMPARE(panel(game.rules), lines);
    }

    // Words past the fiftieth get no tile; the panel still shows the text they belong to.
    void aVerseOfSixtyWordsLaysOutFiftyTiles()
    {
        QStringList words;
        for (int i = 0; i < 60; ++i)
            words << QString(QChar(u'가' + i));
        Game game(words.join(' '), "욥", "1", "1");
        game.rules.GBox_Click(0);
        QCOMPARE(tilePositions(game.rules).size(), 50);
        QCOMPARE(game.rules.Word_Count, 63);
        QCOMPARE(game.rules.tiles[49].caption, words[49]);
        QVERIFY(game.rules.Label2[6].endsWith("(욥 1장 1절)"));
    }

    void otherScriptsLayOutLikeHangul()
    {
        Game game("In the beginning God", "Genesis", "1", "1");
        game.rules.GBox_Click(0);
        QCOMPARE(game.rules.tiles[0].caption, QStringLiteral("In"));
        QCOMPARE(game.rules.Word_Count, 7);
        QCOMPARE(game.rules.Label2[0], QStringLiteral("In the beginning "));
    }
};

QTEST_APPLESS_MAIN(TestVerseLayout)
#include "test_verse_layout.moc"
