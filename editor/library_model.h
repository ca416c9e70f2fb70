#pragma once

#include "verses/library_file.h"

#include <QAbstractTableModel>
#include <QStringList>

// The items of the editor's list L1: one row per library entry, the columns
// of LibraryItem, under the headers the editor sets.
class LibraryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setHeaders(const QStringList &headers);
    void setItems(LibraryItems items);
    const LibraryItems &items() const { return m_items; }
    const LibraryItem &item(int row) const { return m_items.at(row); }

    void appendItem(const LibraryItem &item);
    void setItem(int row, const LibraryItem &item);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

private:
    QStringList m_headers;
    LibraryItems m_items;
};
