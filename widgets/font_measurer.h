#pragma once

#include "layout/game_toolkit.h"

#include <QFont>

// Measures captions in the fonts of the tile words, the target word and the
// verse panel's lines.
class FontMeasurer : public CaptionMeasurer
{
public:
    FontMeasurer();
    QSizeF captionSize(CaptionFont font, const QString &caption) const override;

    const QFont &font(CaptionFont which) const;

private:
    QFont m_tileWord;
    QFont m_targetWord;
    QFont m_panelLine;
};
