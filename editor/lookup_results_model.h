#pragma once

#include "bible/bible_lookup.h"
#include "game/tile_layout.h"

#include <QAbstractTableModel>
#include <optional>

class CaptionMeasurer;

// What a player would miss of a verse that does not fit the game; empty when it fits.
QString unfitReason(tile_layout::FieldFit fit, int tiles);

// Looked-up verses: the reference, the tiles they make, the text. A verse
// that does not fit the game is shown in red with the reason as its tip.
// Laying a verse out costs tens of microseconds, so each row is measured
// only when first shown or chosen.
class LookupResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Reference, Tiles, Text, Columns };

    LookupResultsModel(const CaptionMeasurer &measurer, QObject *parent);

    void setEntries(QList<bible::BibleEntry> entries);
    const bible::BibleEntry &entry(int row) const { return m_entries.at(row); }
    tile_layout::FieldFit fit(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const CaptionMeasurer &m_measurer;
    QList<bible::BibleEntry> m_entries;
    mutable QList<std::optional<tile_layout::FieldFit>> m_fits;
};
