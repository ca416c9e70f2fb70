#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class QIODevice;

// The verse library Bible.QVD: one verse record per entry, in list order.
// In memory an entry is a row of the editor's list, whose columns put the
// running number first and the verse text last; the file puts the text first
// and has no number.
struct LibraryItem
{
    enum Column { Number = 0, Book = 1, Chapter = 2, Verse = 3, Text = 4 };
    static constexpr int Columns = 5;

    std::array<QString, Columns> columns;

    bool operator==(const LibraryItem &) const = default;
};

using LibraryItems = QList<LibraryItem>;

// The label of entry n (from 0): the last four digits of n + 10000, so "0000",
// "0001" ... Entry 10000 is "0000" again; the label is never read back.
QString libraryItemNumber(qint64 n);

// Blank and all-space lines are skipped without using up a number. Every
// entry is kept, however many there are. nullopt when the device cannot be read.
std::optional<LibraryItems> readLibrary(QIODevice &file);

// A missing file is an empty library. nullopt when the file is there but
// cannot be read, or is not a regular file: writing over it would lose it.
// A file bigger than MaxDataFileBytes gives the entries before the bound and
// sets *cut, or gives nullopt when cut is null.
std::optional<LibraryItems> readLibraryFile(const QString &path, bool *cut = nullptr);

QByteArray libraryFileBytes(const LibraryItems &items);

// Atomic: a write that fails leaves the old file whole and says why in whyNot.
bool writeLibraryFile(const LibraryItems &items, const QString &path, QString *whyNot = nullptr);
