#include "tile_layout.h"

#include "checked16.h"

#include <QStringTokenizer>
#include <algorithm>
#include <limits>

namespace tile_layout {
namespace {

constexpr qsizetype MaxWords = std::numeric_limits<int16_t>::max();
constexpr int LineHeight = 48;
constexpr int TileGap = 12;
constexpr int LabelMargin = 12;

} // namespace

QString verseReference(const QString &book, const QString &chapter, const QString &verse)
{
    return book + u' ' + chapter + QStringLiteral("장 ") + verse + QStringLiteral("절");
}

QString tileText(const QString &text, const QString &reference)
{
    return text + u' ' + reference;
}

qsizetype lastWordIndex(const QString &tileText)
{
    return std::min(tileText.count(u' '), MaxWords);
}

int16_t wordCount(const QString &tileText)
{
    return static_cast<int16_t>(std::min(lastWordIndex(tileText) + 1, MaxWords));
}

Layout layOut(const QString &tileText, const CaptionMeasurer &measurer)
{
    Layout layout;
    layout.wordCount = wordCount(tileText);
    const qsizetype last = lastWordIndex(tileText);
    int16_t Line_Len = 0;
    qsizetype i = 0;
    for (const QStringView w : QStringTokenizer(tileText, u' ')) {
        if (i > last)
            break;
        checked16::assign(Line_Len, checked16::add(Line_Len, w.size() + 1));
        const bool opensLine = i == last - 2 || Line_Len > 12 || i == 0;
        if (opensLine) {
            checked16::assign(layout.lines, checked16::add(layout.lines, 1));
            Line_Len = 1;
        }
        if (i < TileCount) { // words past the last tile get none
            PlacedTile tile;
            tile.caption = w.toString();
            tile.labelSize = measurer.captionSize(CaptionFont::TileWord, tile.caption);
            tile.body.setSize(tile.labelSize + QSizeF(LabelMargin, LabelMargin));
            if (!opensLine) {
                const QRectF &previous = layout.tiles.constLast().body;
                tile.body.moveLeft(previous.left() + previous.width() + TileGap);
            }
            tile.body.moveTop((layout.lines - 1) * LineHeight); // at most 50 lines so far
            layout.tiles.append(tile);
        }
        ++i;
    }
    return layout;
}

FieldFit fieldFit(const Layout &layout)
{
    if (layout.wordCount > TileCount)
        return FieldFit::TooManyWords;
    const auto any = [&](auto outside) { return std::any_of(layout.tiles.begin(), layout.tiles.end(), outside); };
    if (any([](const PlacedTile &tile) { return tile.body.bottom() > FieldSize.height(); }))
        return FieldFit::BelowTheField;
    if (any([](const PlacedTile &tile) { return tile.body.right() > FieldSize.width(); }))
        return FieldFit::PastTheRightEdge;
    return FieldFit::Fits;
}

} // namespace tile_layout
