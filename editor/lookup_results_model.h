#pragma once

#include "bible/bible_lookup.h"
#include "layout/tile_layout.h"

#include <QAbstractTableModel>
#include <optional>

class CaptionMeasurer;

// What a player would miss of a verse that does not fit the game; empty when it fits.
QString unfitReason(tile_layout::FieldFit fit, int tiles);

struct Excerpt
{
    QString text;
    QList<bible::TextSpan> found; // in text
};

// The part of a verse to show in about `length` characters: the whole verse
// when the first word found lies within them, else from the verse word that
// holds it (or earlier, when the rest of the verse is shorter), after "…".
Excerpt excerpt(const QString &text, const QList<bible::TextSpan> &found, int length);

// Looked-up verses: the short reference, the part of the text around the
// words found, and the tiles they make, or "너무 김" in red for a verse the
// game cannot show whole, the reason as its tip. Laying a verse out costs
// tens of microseconds, so each row is measured only when first shown or chosen.
class LookupResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Reference, Text, Tiles, Columns };

    LookupResultsModel(const CaptionMeasurer &measurer, QObject *parent);

    // nearMatch, when the entries do not hold every word looked for, says so on each of them.
    void setEntries(QList<bible::BibleEntry> entries, const QString &nearMatch = {});
    // How many characters of text the list has room for.
    void setExcerptLength(int characters);
    const bible::BibleEntry &entry(int row) const { return m_entries.at(row); }
    const QList<bible::BibleEntry> &entries() const { return m_entries; }
    tile_layout::FieldFit fit(int row) const;
    Excerpt excerpt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const CaptionMeasurer &m_measurer;
    QList<bible::BibleEntry> m_entries;
    QString m_nearMatch;
    int m_excerptLength = 20;
    mutable QList<std::optional<tile_layout::FieldFit>> m_fits;
};
