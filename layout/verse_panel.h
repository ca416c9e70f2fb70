#pragma once

#include "game_toolkit.h"

#include <QRectF>
#include <QStringList>
#include <array>

// The verse panel's text: the verse without its reference, then the reference
// in parentheses. Seven lines of at most 17 characters hold most verses; a
// verse they do not hold whole, or a line too wide for its label, is set in
// smaller type with longer lines, down to MinPoints, and scrolls past that.
namespace verse_panel {

inline constexpr int Lines = 7;
inline constexpr double DesignPoints = 21.75;
inline constexpr double MinPoints = 15;
// In pixels of the panel: one line's label, and the part of the cloud the
// fitted text may take.
inline constexpr double LabelWidth = 464;
inline constexpr QRectF FittedArea{95, 236, 620, 430};
// Fitted lines are this many pixels apart per point of type.
inline constexpr double LinePitchPerPoint = 2;

struct Fitted
{
    QStringList lines; // none when the seven lines hold the verse
    double points = DesignPoints;
    bool scrolls = false; // the lines overflow the area even at MinPoints
};

struct Layout
{
    std::array<QString, Lines> written; // the seven lines, as much as they hold
    Fitted fitted;
};

// tileText and reference as the tiles are made of them (tile_layout).
Layout layOut(const QString &tileText, const QString &reference, const CaptionMeasurer &measurer);

} // namespace verse_panel
