#include "font_measurer.h"

#include "platform/fonts.h"
#include "widgets/caption_label.h"

FontMeasurer::FontMeasurer()
    : m_tileWord(fonts::designFont(QStringLiteral("HY견고딕"), 24)),
      m_targetWord(fonts::designFont(QStringLiteral("HY견고딕"), 20.25))
{
}

QSizeF FontMeasurer::captionSize(CaptionFont which, const QString &caption) const
{
    return CaptionLabel::fittedSize(font(which), caption);
}
