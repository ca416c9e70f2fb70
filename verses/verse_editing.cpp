/*
 * Carries out the verse editor's changes on the shared AppState and on two files, the selection
 * file and the library file. The library is held twice, as edited and as last known on disk, and a
 * save writes only when the two differ. Choosing one verse sets the box and writes the selection
 * before the library; filling the boxes writes the library first and changes the boxes last.
 * loadLibrary() comes before any save, since it sets both copies and the reason, if there is one,
 * for leaving the file alone.
 */
#include "verse_editing.h"

#include "app_state.h"
#include "players.h"
#include "selection_file.h"
#include "verse_table.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <utility>

namespace {

// Leaves the Number column alone, which is how changeEntry() keeps an entry's number; addEntry()
// sets it itself.
void setItemFields(LibraryItem &item, const verse_record::Fields &fields)
{
    item.columns[LibraryItem::Text] = fields[VerseTable::Text];
    item.columns[LibraryItem::Book] = fields[VerseTable::Book];
    item.columns[LibraryItem::Chapter] = fields[VerseTable::Chapter];
    item.columns[LibraryItem::Verse] = fields[VerseTable::Verse];
}

QString notSavedText(const QString &path, const QString &reason)
{
    // Both values go into one arg() call, so a path that itself holds "%2" is not filled in a
    // second time.
    return QStringLiteral("구절을 저장하지 못했습니다: %1 (%2)").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

VerseEditing::VerseEditing(AppState &app) : m_app(app) {}

void VerseEditing::loadLibrary()
{
    m_savedLibrary.reset();
    m_libraryNotWritable.clear();
    std::optional<LibraryItems> items = readLibraryFile(m_app.libraryFilePath, &m_libraryCut);
    if (!items)
        m_libraryNotWritable = QStringLiteral("파일을 읽을 수 없어서 덮어쓰지 않았습니다");
    else if (m_libraryCut)
        m_libraryNotWritable = QStringLiteral("파일이 너무 커서 일부만 읽었으므로 덮어쓰지 않았습니다");
    // With no file m_savedLibrary stays empty, and an empty optional equals no list, so
    // saveLibrary() sees a difference even when the library has no entries. A file that exists but
    // could not be read counts as an empty list: saving is refused only once entries have been
    // added.
    if (QFileInfo::exists(m_app.libraryFilePath))
        m_savedLibrary = items.value_or(LibraryItems());
    m_library = items.value_or(LibraryItems());
}

void VerseEditing::reload()
{
    VerseTable table;
    // The result is kept because writeSelection() checks it before each write.
    m_app.selectionFileReadable = Load_Data_All(table, m_app.selectionFilePath);
    m_app.Verse_Table = table;
    players::loadAll(m_app, m_app.playerId);
    loadLibrary();
}

// Only the first entries of a library bigger than is read are held; the file
// is left as it is, the rest of it included.
QString VerseEditing::libraryCutNotice() const
{
    if (!m_libraryCut)
        return {};
    // The path goes in last, so that a "%" in it is not taken for a place still to be filled.
    return QStringLiteral("구절 목록 파일이 너무 커서 앞의 구절 %L1개만 읽었습니다: %2\n"
                          "파일의 나머지를 잃지 않도록 이 창에서 바꾼 목록은 저장하지 않습니다.")
        .arg(m_library.size())
        .arg(QDir::toNativeSeparators(m_app.libraryFilePath));
}

void VerseEditing::addEntry(const verse_record::Fields &fields)
{
    LibraryItem item;
    // The size is taken before the append: with 3 entries held, libraryItemNumber() gets 4.
    item.columns[LibraryItem::Number] = libraryItemNumber(m_library.size() + 1);
    setItemFields(item, fields);
    m_library.append(item);
}

void VerseEditing::changeEntry(int row, const verse_record::Fields &fields)
{
    // A row outside the list, -1 included, changes nothing.
    if (row >= 0 && row < m_library.size())
        setItemFields(m_library[row], fields);
}

void VerseEditing::removeEntry(int row)
{
    if (row >= 0 && row < m_library.size())
        m_library.remove(row);
}

VerseEditing::Result VerseEditing::saveLibrary()
{
    if (m_library == m_savedLibrary)
        return {};
    QString reason = m_libraryNotWritable;
    // A reason already set skips the write; otherwise writeLibraryFile() is given the string to
    // explain a failure. m_savedLibrary moves on only after success, so a failed save is tried
    // again at the next call.
    if (reason.isEmpty() && writeLibraryFile(m_library, m_app.libraryFilePath, &reason)) {
        m_savedLibrary = m_library;
        return {};
    }
    return {false, notSavedText(m_app.libraryFilePath, reason), {}};
}

VerseEditing::Result VerseEditing::select(const verse_record::Fields &fields)
{
    // Kept for putting the box back: writeSelection() is given the live table, so the new verse
    // has to be in it before the write.
    const verse_record::Fields old = boxVerse();
    setBoxVerse(fields);
    Result result;
    if (!writeSelection(m_app.Verse_Table, result)) {
        setBoxVerse(old);
        return result;
    }
    // A library that cannot be saved does not undo the box. Only ok and message are taken over, so
    // a notice set by writeSelection() still reaches the user.
    const Result saved = saveLibrary();
    result.ok = saved.ok;
    result.message = saved.message;
    return result;
}

box_filling::Plan VerseEditing::planFill(const QList<verse_record::Fields> &verses) const
{
    return box_filling::plan(m_app.Verse_Table, m_library, verses);
}

VerseEditing::Filled VerseEditing::fill(const QList<verse_record::Fields> &verses, const QString &what)
{
    Filled filled;
    const box_filling::Plan plan = planFill(verses);
    if (plan.library != m_library) {
        filled.libraryChanged = true;
        // saveLibrary() writes m_library, so the planned list has to be in place first; the old
        // one is held to be put back if the write fails.
        LibraryItems before = std::exchange(m_library, plan.library);
        const Result saved = saveLibrary();
        if (!saved.ok) {
            m_library = std::move(before);
            filled.ok = false;
            filled.message = saved.message;
            return filled;
        }
    }
    // The planned table is written while the live one is still untouched, so a failure here leaves
    // the boxes as they were. The library saved above stays, with its new entries.
    if (!writeSelection(plan.table, filled))
        return filled;
    m_app.Verse_Table = plan.table;
    m_app.versesPastTheBoxes.clear();
    // Indexes from BoxRows on have no box: of 12 verses, those at 10 and 11 are kept here, in the
    // form a file can hold.
    for (qsizetype i = VerseTable::BoxRows; i < verses.size(); ++i) {
        verse_record::Fields &kept = m_app.versesPastTheBoxes.emplace_back();
        for (int column = 0; column < VerseTable::Columns; ++column)
            kept[column] = verse_record::storable(verses[i][column]);
    }

    QStringList told{verses.size() > VerseTable::BoxRows
                         ? QStringLiteral("%1: %2 넣었습니다.").arg(what, box_filling::whereTheVersesGo(verses.size()))
                         : QStringLiteral("%1: 1–%2번 상자에 넣었습니다.").arg(what).arg(verses.size())};
    if (!plan.replaced.isEmpty())
        told << QStringLiteral("바뀐 구절은 구절 목록에 있습니다.");
    for (const QList<int> &shared : box_filling::sharedVerses(plan.table))
        told << QStringLiteral("같은 구절이 %1에 있어 기록과 별을 함께 씁니다.").arg(box_filling::boxNames(shared));
    filled.message = told.join(u' ');
    return filled;
}

verse_record::Fields VerseEditing::boxVerse() const
{
    verse_record::Fields fields;
    // An Edit_Slot outside the table reads as four empty fields, and setBoxVerse() then changes
    // nothing.
    for (int column = 0; column < VerseTable::Columns; ++column)
        fields[column] = m_app.Verse_Table.cell(m_app.Edit_Slot, column).value_or(QString());
    return fields;
}

void VerseEditing::setBoxVerse(const verse_record::Fields &fields)
{
    for (int column = 0; column < VerseTable::Columns; ++column)
        m_app.Verse_Table.setCell(m_app.Edit_Slot, column, fields[column]);
}

// The selection file was there but could not be read at start-up: the boxes
// are kept for this run only, and the user hears of it once.
bool VerseEditing::writeSelection(const VerseTable &table, Result &result)
{
    if (!m_app.selectionFileReadable) {
        if (!m_app.toldSelectionNotSaved) {
            m_app.toldSelectionNotSaved = true;
            result.notice = QStringLiteral("파일을 읽을 수 없어서 선택한 구절을 저장하지 못했습니다: %1")
                                .arg(QDir::toNativeSeparators(m_app.selectionFilePath));
        }
        // True although nothing was written: callers go on, and the new boxes live in memory only.
        return true;
    }
    QString reason;
    if (writeSelectionFile(table, m_app.selectionFilePath, &reason))
        return true;
    result.ok = false;
    result.message = notSavedText(m_app.selectionFilePath, reason);
    return false;
}
