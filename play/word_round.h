#pragma once

#include "layout/game_toolkit.h"
#include "layout/tile_layout.h"
#include "layout/verse_panel.h"
#include "play_terms.h"
#include "verses/verse_records.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The round of words of one game: the verse laid out as tiles, which of them
// are hit, the word to carry next, the tiles' colours and a wrong word's flash.
class WordRound
{
public:
    static constexpr int TileCount = tile_layout::TileCount;
    static constexpr int PanelLines = verse_panel::Lines;
    // Tile flashes last this many ticks of the moving box (or the rising one).
    static constexpr int FlashTicks = 8;

    // One word tile: the body R_cmd in the tile field, the face R_Shape and the
    // word R_Label inside it at (4, 4) and (6, 6); the width of its word in
    // the target box.
    struct Tile
    {
        play::Control R_cmd;
        QString caption;
        QSizeF labelSize;
        QSizeF shapeSize;
        play::WordColor color = play::WordColor::DarkGreen;
        double targetWordWidth = 0;
    };

    // The verse as tiles and as the verse panel's lines; every word not hit.
    void layOut(const VerseKey &verse, const CaptionMeasurer &measurer);
    // No tile shows and none is hit.
    void clear();
    // Every playable word not hit yet, in the colour the level gives it.
    void begin(play::Level level);

    const VerseKey &laidOutVerse() const { return m_laidOutVerse; }
    // Only words that have a tile take part in a game.
    int playableWords() const;
    // The words not hit yet, in verse order.
    QList<int> openWords() const;
    // The first word not hit yet; -1 when all are.
    int nextInOrder() const;
    bool allHit() const { return nextInOrder() < 0; }
    void markHit(int Index);
    // A word's worth: 5 for each of its letters; none past the counters' range.
    std::optional<int16_t> points(int Index) const;
    // The word's tile shows no word (3단계) until it is hit.
    bool wordHidden(int Index, bool hideUntilHit) const;

    void flash(int Index);
    void fadeFlash(); // one tick of the flash
    void endFlash();

    int16_t Word_Count = 0;
    std::array<int16_t, TileCount> Word_Hit{};
    QString Verse_Ref;
    std::array<QString, PanelLines> Label2;
    verse_panel::Fitted VersePanel; // shown instead when Label2 does not hold the verse
    std::array<Tile, TileCount> tiles;

private:
    VerseKey m_laidOutVerse; // the verse of the tiles, whatever its box holds by now
    play::WordColor m_notHitYet = play::WordColor::PaleGreen;
    int m_flashTile = -1;
    int m_flashTicksLeft = 0;
};
