#include "found_text_delegate.h"

#include "lookup_results_model.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

void FoundTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const LookupResultsModel *>(index.model());
    if (!model)
        return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.text.clear();
    const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget); // background, selection, focus

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget).adjusted(margin, 0, -margin, 0);
    const Excerpt shown = model->excerpt(index.row());
    // Bold words are wider: the room they take more is kept free.
    QFont bold = item.font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    int wider = 0;
    for (const bible::TextSpan &span : shown.found) {
        const QString word = shown.text.mid(span.start, span.length);
        wider += boldMetrics.horizontalAdvance(word) - item.fontMetrics.horizontalAdvance(word);
    }
    const QString text = item.fontMetrics.elidedText(shown.text, Qt::ElideRight, room.width() - wider);
    const qsizetype visible = text.size() < shown.text.size() ? text.size() - 1 : text.size(); // before the "…"
    const bool selected = item.state & QStyle::State_Selected;

    QList<QTextLayout::FormatRange> marks;
    for (const bible::TextSpan &span : shown.found) {
        if (span.start >= visible)
            break;
        QTextLayout::FormatRange mark{static_cast<int>(span.start), static_cast<int>(std::min(span.length, visible - span.start)), {}};
        mark.format.setFontWeight(QFont::Bold);
        if (!selected)
            mark.format.setBackground(QColor(255, 236, 140));
        marks.append(mark);
    }
    QTextLayout layout(text, item.font);
    layout.setFormats(marks);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(room.width() * 2);
    layout.endLayout();

    painter->save();
    painter->setClipRect(room);
    const QColor colour = selected ? item.palette.color(QPalette::HighlightedText)
                                   : item.palette.color(QPalette::Text);
    painter->setPen(colour);
    layout.draw(painter, QPointF(room.left(), room.top() + (room.height() - line.height()) / 2));
    painter->restore();
}
