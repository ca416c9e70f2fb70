/*
 * Keeps the tiles of one verse and the state of their words, 0 in Word_Hit for open and -1 for
 * hit. layOut writes just the tiles it places and leaves Word_Hit alone, so clear has to run
 * before it to hide the rest of a longer verse and reopen the words. After that begin colours the
 * words, and during play markHit and the flash change single tiles.
 */
#include "word_round.h"

#include "layout/checked16.h"
#include "levels.h"

#include <algorithm>

void WordRound::layOut(const VerseKey &verse, const CaptionMeasurer &measurer)
{
    m_laidOutVerse = verse;
    Verse_Ref = tile_layout::verseReference(verse.book, verse.chapter, verse.verse);
    const QString fullText = tile_layout::tileText(verse.text, Verse_Ref);

    const tile_layout::Layout layout = tile_layout::layOut(fullText, measurer);
    Word_Count = layout.wordCount;
    for (qsizetype i = 0; i < layout.tiles.size(); ++i) {
        const tile_layout::PlacedTile &placed = layout.tiles[i];
        Tile &tile = tiles[i];
        tile.caption = placed.caption;
        tile.labelSize = placed.labelSize;
        tile.color = play::WordColor::DarkGreen;
        tile.R_cmd.Left = placed.body.left();
        tile.R_cmd.Top = placed.body.top();
        tile.R_cmd.Width = placed.body.width();
        tile.R_cmd.Height = placed.body.height();
        tile.R_cmd.Visible = true;
        tile.shapeSize = {tile.labelSize.width() + 8, tile.labelSize.height() + 6};
        tile.targetWordWidth = measurer.captionSize(CaptionFont::TargetWord, tile.caption).width();
    }

    const verse_panel::Layout panel = verse_panel::layOut(fullText, Verse_Ref, measurer);
    Label2 = panel.written;
    VersePanel = panel.fitted;
}

void WordRound::clear()
{
    for (int i = 0; i < TileCount; ++i) {
        Word_Hit[i] = 0;
        tiles[i].R_cmd.Visible = false;
    }
}

void WordRound::begin(play::Level level)
{
    // Kept for endFlash, which gives a flashed tile this colour back.
    m_notHitYet = levels::notHitYet(level);
    for (int i = 0; i < playableWords(); ++i)
        tiles[i].color = m_notHitYet;
}

int WordRound::playableWords() const
{
    // Word_Count may exceed the number of tiles; the words beyond them are left out, so they
    // cannot keep a game from being finished.
    return std::clamp<int>(Word_Count, 0, TileCount);
}

QList<int> WordRound::openWords() const
{
    QList<int> open;
    for (int i = 0; i < playableWords(); ++i)
        if (Word_Hit[i] == 0)
            open.append(i);
    return open;
}

int WordRound::nextInOrder() const
{
    for (int i = 0; i < playableWords(); ++i)
        if (Word_Hit[i] == 0)
            return i;
    // Also the answer when there are no playable words, so allHit is then true at once.
    return -1;
}

void WordRound::markHit(int Index)
{
    if (Index < 0 || Index >= TileCount)
        return;
    tiles[Index].color = play::WordColor::Blue;
    Word_Hit[Index] = -1;
}

std::optional<int16_t> WordRound::points(int Index) const
{
    if (Index < 0 || Index >= TileCount)
        return std::nullopt;
    // Every UTF-16 unit of the caption counts, punctuation included: 4 of them give 20 points.
    return checked16::mul(5, tiles[Index].caption.size());
}

bool WordRound::wordHidden(int Index, bool hideUntilHit) const
{
    // The range is checked before Word_Hit is read, so an index without a playable word is simply
    // not hidden.
    return hideUntilHit && Index >= 0 && Index < playableWords() && Word_Hit[Index] == 0;
}

void WordRound::flash(int Index)
{
    // Only one flashing tile is remembered; without this an earlier one would stay red.
    endFlash();
    m_flashTile = Index;
    m_flashTicksLeft = FlashTicks;
    tiles[Index].color = play::WordColor::Red;
}

void WordRound::fadeFlash()
{
    // The count falls only while a tile flashes: set to 8, it reaches 0 on the eighth call, which
    // ends the flash.
    if (m_flashTile >= 0 && --m_flashTicksLeft <= 0)
        endFlash();
}

void WordRound::endFlash()
{
    // A tile hit during its flash is Blue by now and must stay so.
    if (m_flashTile >= 0 && tiles[m_flashTile].color == play::WordColor::Red)
        tiles[m_flashTile].color = m_notHitYet; // a wrong word is one not hit yet
    m_flashTile = -1;
}
