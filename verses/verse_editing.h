#pragma once

#include "box_filling.h"
#include "library_file.h"
#include "verse_record.h"

#include <QList>
#include <QString>
#include <optional>

struct AppState;

// What the verse editor changes of the user's data: the verse of the box it
// edits, the ten boxes when a list fills them, and the verse library, which
// it holds as changed and as the file holds it. No file is written over when
// that would lose what it holds. Every message is a Korean sentence for the user.
class VerseEditing
{
public:
    struct Result
    {
        bool ok = true;
        QString message; // not ok: why not saved; else what was done, when there is anything to tell
        QString notice;  // the selection file cannot be written this run; told once in a run
    };

    struct Filled : Result
    {
        bool libraryChanged = false; // the filling changes the library: library() is to be shown anew, saved or not
    };

    explicit VerseEditing(AppState &app);

    // The library file as it is now. One that cannot be read, or that is read
    // only in part, is never written over.
    void loadLibrary();
    // The boxes, the library and the records as the files now hold them: after a restore.
    void reload();

    // The library as the editor changed it, in list order.
    const LibraryItems &library() const { return m_library; }
    // The verse of the box edited.
    verse_record::Fields boxVerse() const;
    // Told when the library was read only in part; empty when it was read whole.
    QString libraryCutNotice() const;

    // The new entry's number is one past the count of entries before it.
    void addEntry(const verse_record::Fields &fields);
    // The entry keeps its number.
    void changeEntry(int row, const verse_record::Fields &fields);
    void removeEntry(int row);

    // Writes the library when it differs from the file, or when there is no file yet.
    Result saveLibrary();
    // The fields become the verse of the box edited and the selection file is
    // written, then the library. A selection that cannot be written leaves
    // the box its old verse.
    Result select(const verse_record::Fields &fields);

    // What filling the boxes with verses would do, from the first box on.
    box_filling::Plan planFill(const QList<verse_record::Fields> &verses) const;
    // Planned anew: the boxes may have changed since. The library is written
    // first, so that a replaced verse is never lost: when it cannot be, the
    // boxes stay as they are. what: names the verses in the message.
    Filled fill(const QList<verse_record::Fields> &verses, const QString &what);

private:
    void setBoxVerse(const verse_record::Fields &fields);
    // False when the selection file was written and failed; result says why.
    bool writeSelection(const VerseTable &table, Result &result);

    AppState &m_app;
    LibraryItems m_library;
    std::optional<LibraryItems> m_savedLibrary; // the library as the file holds it; none when there is no file
    QString m_libraryNotWritable; // why the file must not be written over (unreadable, read only in part); empty when it may
    bool m_libraryCut = false; // the file is bigger than is read: only its first entries are held
};
