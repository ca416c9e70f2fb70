#include "verse_panel.h"

#include "checked16.h"
#include "tile_layout.h"

#include <QList>
#include <QStringTokenizer>
#include <algorithm>

namespace verse_panel {
namespace {

constexpr int LineLength = 17;
// Lines are wrapped a little short of the area: word widths add up to a
// line's only roughly, and smaller type is not exactly a scaled-down copy.
constexpr double WrapShare = 0.96;

double measure(const CaptionMeasurer &measurer, const QString &text)
{
    return measurer.captionSize(CaptionFont::PanelLine, text).width();
}

// Words into lines no wider than width at the design size; a longer word
// takes a line of its own. The reference stays whole, last.
QStringList wrap(const QStringList &words, const QList<double> &widths, double space, double width)
{
    QStringList lines;
    double lineWidth = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!lines.isEmpty() && lineWidth + space + widths[i] <= width) {
            lines.last() += u' ' + words[i];
            lineWidth += space + widths[i];
        } else {
            lines.append(words[i]);
            lineWidth = widths[i];
        }
    }
    return lines;
}

} // namespace

Layout layOut(const QString &tileText, const QString &reference, const CaptionMeasurer &measurer)
{
    Layout layout;
    const qsizetype last = tile_layout::lastWordIndex(tileText);
    QStringList words;
    int16_t Text_Line = 0;
    QString lineText;
    qsizetype j = 0;
    for (const QStringView w : QStringTokenizer(tileText, u' ')) {
        if (j++ > last - 3)
            break;
        words.append(w.toString());
        const QString word = w.toString() + u' ';
        if (lineText.size() + w.size() > LineLength) {
            checked16::assign(Text_Line, checked16::add(Text_Line, 1));
            lineText = word;
            if (Text_Line < Lines)
                layout.written[Text_Line] = word;
        } else {
            lineText += word;
            if (Text_Line < Lines)
                layout.written[Text_Line] += word;
        }
    }
    const QString closing = u'(' + reference + u')';
    layout.written[Lines - 1] += closing;

    const bool writtenHoldsIt = Text_Line < Lines && std::all_of(layout.written.begin(), layout.written.end(), [&](const QString &line) {
        return measure(measurer, line) <= LabelWidth;
    });
    if (writtenHoldsIt)
        return layout;

    words.append(closing);
    QList<double> widths;
    widths.reserve(words.size());
    for (const QString &word : words)
        widths.append(measure(measurer, word));
    const double space = measure(measurer, QStringLiteral(" "));
    for (double points = DesignPoints; points >= MinPoints; points -= 0.75) {
        const double scale = points / DesignPoints;
        layout.fitted.lines = wrap(words, widths, space, FittedArea.width() * WrapShare / scale);
        layout.fitted.points = points;
        if (layout.fitted.lines.size() * LinePitchPerPoint * points <= FittedArea.height())
            return layout;
    }
    layout.fitted.scrolls = true;
    return layout;
}

} // namespace verse_panel
