#pragma once

#include "game_toolkit.h"

#include <QFont>

// Measures captions in the fonts of the tile words and the target word.
class FontMeasurer : public CaptionMeasurer
{
public:
    FontMeasurer();
    QSizeF captionSize(CaptionFont font, const QString &caption) const override;

    const QFont &font(CaptionFont which) const { return which == CaptionFont::TileWord ? m_tileWord : m_targetWord; }

private:
    QFont m_tileWord;
    QFont m_targetWord;
};
