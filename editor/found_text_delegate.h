#pragma once

#include <QStyledItemDelegate>

// Draws a looked-up verse's text with the words found in bold on a light
// yellow, as LookupResultsModel gives them, cut at the right with "…".
class FoundTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
