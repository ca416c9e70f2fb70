#pragma once

#include "game_toolkit.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>

// How a verse becomes word tiles: the verse text followed by its reference,
// split at every " ", one tile per word, wrapped into lines. The game's
// Display_CMD lays a verse out with this, and the Bible lookup uses it to tell
// how a verse would play before it is chosen.
namespace tile_layout {

inline constexpr int TileCount = 50;
// The tile field Picture1: tiles outside it are not seen.
inline constexpr QSizeF FieldSize{479, 449};

struct PlacedTile
{
    QString caption;
    QSizeF labelSize;
    QRectF body; // R_cmd, in pixels of the tile field
};

struct Layout
{
    QList<PlacedTile> tiles; // at most TileCount; words past them get none
    int16_t wordCount = 0;   // every word, those without a tile included
    int16_t lines = 0;
};

// "요한복음 3장 16절".
QString verseReference(const QString &book, const QString &chapter, const QString &verse);

// The words the tiles are made of: the verse text, a blank, the reference.
QString tileText(const QString &text, const QString &reference);

// The index of the last word that takes part; words loop with a 16-bit index.
qsizetype lastWordIndex(const QString &tileText);

// The words of tileText, the reference's included.
int16_t wordCount(const QString &tileText);

Layout layOut(const QString &tileText, const CaptionMeasurer &measurer);

// Whether the player sees every word: each has a tile (at most TileCount),
// and each tile lies inside the field, neither in a line below it nor past
// its right edge. The first that fails is given.
enum class FieldFit { Fits, TooManyWords, BelowTheField, PastTheRightEdge };
FieldFit fieldFit(const Layout &layout);

} // namespace tile_layout
