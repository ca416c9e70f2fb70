#include "lookup_results_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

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

Excerpt excerpt(const QString &text, const QList<bible::TextSpan> &found, int length)
{
    if (found.isEmpty() || found.first().start + found.first().length <= length)
        return {text, found};
    const qsizetype first = found.first().start;
    qsizetype start = text.lastIndexOf(u' ', first) + 1;
    const qsizetype room = length - 1; // after "…"
    if (text.size() - start < room) {
        start = std::max<qsizetype>(text.size() - room, 0);
        // From the beginning of a word, the first found kept.
        if (const qsizetype blank = text.indexOf(u' ', start); start > 0 && text[start - 1] != u' ' && blank >= 0 && blank < first)
            start = blank + 1;
    }
    if (start == 0)
        return {text, found};
    Excerpt shown{QStringLiteral("…") + text.sliced(start), {}};
    for (const bible::TextSpan &span : found)
        if (span.start >= start)
            shown.found.append({span.start - start + 1, span.length});
    return shown;
}

LookupResultsModel::LookupResultsModel(const CaptionMeasurer &measurer, QObject *parent)
    : QAbstractTableModel(parent), m_measurer(measurer)
{
}

void LookupResultsModel::setEntries(QList<bible::BibleEntry> entries, const QString &nearMatch)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_nearMatch = nearMatch;
    m_fits = QList<std::optional<tile_layout::FieldFit>>(m_entries.size());
    endResetModel();
}

void LookupResultsModel::setExcerptLength(int characters)
{
    if (characters == m_excerptLength)
        return;
    m_excerptLength = characters;
    if (!m_entries.isEmpty())
        emit dataChanged(index(0, Text), index(rowCount() - 1, Text), {Qt::DisplayRole});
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

Excerpt LookupResultsModel::excerpt(int row) const
{
    const bible::BibleEntry &e = m_entries.at(row);
    return ::excerpt(e.text, e.found, m_excerptLength);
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
    const bool fits = fit(index.row()) == tile_layout::FieldFit::Fits;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Reference:
            return bible::shortReference(e);
        case Text:
            return excerpt(index.row()).text;
        case Tiles:
            return fits ? QString::number(e.tiles) : QStringLiteral("너무 김");
        }
        return {};
    case Qt::ToolTipRole: {
        QStringList tip{tile_layout::verseReference(e.book, e.chapter, e.verse), e.text};
        tip << unfitReason(fit(index.row()), e.tiles) << m_nearMatch;
        tip.removeAll(QString());
        return tip.join(u'\n');
    }
    case Qt::ForegroundRole:
        return fits ? QVariant() : QBrush(QColor(200, 0, 0));
    case Qt::FontRole:
        if (m_nearMatch.isEmpty() || index.column() != Reference)
            return {};
        {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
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
    case Text:
        return QStringLiteral("내용");
    case Tiles:
        return QStringLiteral("타일");
    }
    return {};
}
