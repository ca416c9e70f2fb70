/*
 * Gives caption sizes to the layout code, using three fonts made once at construction and the same
 * measuring as CaptionLabel, so both agree on a caption's size.
 */
#include "font_measurer.h"

#include "platform/fonts.h"
#include "layout/verse_panel.h"
#include "caption_label.h"

FontMeasurer::FontMeasurer()
    : m_tileWord(fonts::designFont(QStringLiteral("HY견고딕"), 24)),
      m_targetWord(fonts::designFont(QStringLiteral("HY견고딕"), 20.25)),
      m_panelLine(fonts::designFont(QStringLiteral("HY견고딕"), verse_panel::DesignPoints))
{
}

const QFont &FontMeasurer::font(CaptionFont which) const
{
    switch (which) {
    case CaptionFont::TileWord: return m_tileWord;
    case CaptionFont::TargetWord: return m_targetWord;
    case CaptionFont::PanelLine: return m_panelLine;
    }
    // Reached only by a value outside the cases above.
    return m_tileWord;
}

QSizeF FontMeasurer::captionSize(CaptionFont which, const QString &caption) const
{
    return CaptionLabel::fittedSize(font(which), caption);
}
