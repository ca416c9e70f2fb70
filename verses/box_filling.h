#pragma once

#include "library_file.h"
#include "verse_record.h"
#include "verse_table.h"

#include <QList>

// Many verses put into the boxes at once: from a list looked up, or from a set file.
namespace box_filling {

struct Plan
{
    VerseTable table;        // the boxes after the filling
    QList<int> replaced;     // boxes whose verse gives way to another one
    LibraryItems library;    // with the replaced verses and those past the tenth box, each once
    qsizetype addedToLibrary = 0;
};

// verses go into boxes 0, 1, … in order (an empty one empties its box), those
// past the tenth into the library; a replaced verse is kept in the library.
// A verse the library holds already is not added again.
Plan plan(const VerseTable &table, const LibraryItems &library, const QList<verse_record::Fields> &verses);

// The boxes other than except that hold the verse: they share one record.
QList<int> boxesHolding(const VerseTable &table, const verse_record::Fields &verse, int except = -1);

// Groups of two or more boxes that hold one verse, the boxes in order.
QList<QList<int>> sharedVerses(const VerseTable &table);

// "1, 4번 상자": box numbers as the player sees them.
QString boxNames(const QList<int> &boxes);

// "10개는 상자에, 3개는 구절 목록에": where a list longer than the boxes goes.
QString whereTheVersesGo(qsizetype count);

} // namespace box_filling
