#include "lookup_results_model.h"

#include <QBrush>
#include <QColor>

QString unfitReason(tile_layout::FieldFit fit, int tiles)
{
    using tile_layout::FieldFit;
    switch (fit) {
    case FieldFit::Fits:
        return {};
    case FieldFit::TooManyWords:
        return QStringLiteral("타일이 %1개로 %2개를 넘어 게임에 다 나오지 않습니다").arg(tiles).arg(tile_layout::TileCount);
    case FieldFit::BelowTheField:
        return QStringLiteral("줄이 많아 타일 일부가 게임판 아래로 넘쳐 보이지 않습니다");
    case FieldFit::PastTheRightEdge:
        return QStringLiteral("긴 낱말의 타일이 게임판 오른쪽으로 넘쳐 보이지 않습니다");
    }
    return {};
}

LookupResultsModel::LookupResultsModel(const CaptionMeasurer &measurer, QObject *parent)
    : QAbstractTableModel(parent), m_measurer(measurer)
{
}

void LookupResultsModel::setEntries(QList<bible::BibleEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_fits = QList<std::optional<tile_layout::FieldFit>>(m_entries.size());
    endResetModel();
}

tile_layout::FieldFit LookupResultsModel::fit(int row) const
{
    std::optional<tile_layout::FieldFit> &fit = m_fits[row];
    if (!fit) {
        const bible::BibleEntry &e = m_entries.at(row);
        fit = bible::hasTooManyTiles(e) ? tile_layout::FieldFit::TooManyWords : bible::fitInTheGame(e, m_measurer);
    }
    return *fit;
}

int LookupResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int LookupResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant LookupResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bible::BibleEntry &e = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Reference:
            return tile_layout::verseReference(e.book, e.chapter, e.verse);
        case Tiles:
            return fit(index.row()) == tile_layout::FieldFit::Fits ? QString::number(e.tiles)
                                                                   : QString::number(e.tiles) + QStringLiteral(" 넘침");
        case Text:
            return e.text;
        }
        return {};
    case Qt::ToolTipRole: {
        const QString reason = unfitReason(fit(index.row()), e.tiles);
        return reason.isEmpty() ? e.text : e.text + u'\n' + reason;
    }
    case Qt::ForegroundRole:
        return fit(index.row()) == tile_layout::FieldFit::Fits ? QVariant() : QBrush(QColor(200, 0, 0));
    case Qt::TextAlignmentRole:
        return index.column() == Tiles ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    return {};
}

QVariant LookupResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Reference:
        return QStringLiteral("구절");
    case Tiles:
        return QStringLiteral("타일");
    case Text:
        return QStringLiteral("내용");
    }
    return {};
}
