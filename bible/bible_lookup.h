#pragma once

#include "layout/tile_layout.h"
#include "word_search.h"

#include <QList>
#include <QSet>
#include <QString>

class CaptionMeasurer;

namespace bible {

class BibleIndex;

// One result, its fields as the editor's four boxes take them.
struct BibleEntry
{
    QString book;    // the 개역한글 name: "요한복음"
    QString chapter; // "3"
    QString verse;   // "16", or "5-6" for a range
    QString text;    // as the data holds it; a range's verses joined by one blank
    int tiles = 0;   // the words the game makes tiles of, the reference's included
    QString shortBook;      // the book's usual short name: "요"
    QList<TextSpan> found;  // where the words looked for are in text

    bool operator==(const BibleEntry &) const = default;
};

struct LookupAnswer
{
    QList<BibleEntry> entries; // at most MaxResults
    qsizetype found = 0;       // all verses found; more than entries when cut
    QString problem;           // a short Korean sentence when nothing can be shown
    // A word search's words, and how many of them the entries hold: fewer
    // when no verse holds them all and the nearest are shown.
    int words = 0;
    int held = 0;
    bool named = false; // the entries are the verses a reference or a list of them names, in order
    QString note;       // said beside the entries: what was found instead of what was typed, items not found

    bool near() const { return held < words; }
};

// A verse as a verse box or the library names it.
struct NamedVerse
{
    QString book;    // any name of the book
    QString chapter;
    QString verse;   // "16", or "5-6" for a range
};

inline constexpr qsizetype MaxResults = 300;
// Longer than the longest verse (274 characters), so a pasted verse is found.
inline constexpr qsizetype MaxQueryLength = 500;
// A list of references, such as a quarter's verses pasted whole, may be longer.
inline constexpr qsizetype MaxListLength = 5000;

// A list of references when the query holds a digit and a separator, one
// reference when it holds a digit, else a word search, in which the kept
// verses come first.
LookupAnswer lookup(const BibleIndex &bible, const QString &query, const QSet<qsizetype> &kept = {});

// "살전 5:18": the short name, chapter and verse.
QString shortReference(const BibleEntry &entry);

// The Bible's verses that names name; a name of no verse is passed over.
QSet<qsizetype> namedVerses(const BibleIndex &bible, const QList<NamedVerse> &names);

// More words than the game's 50 tiles; needs no measuring.
bool hasTooManyTiles(const BibleEntry &entry);

// How the game would lay the entry out, measured as the game measures it:
// whether every word gets a tile the player can see.
tile_layout::FieldFit fitInTheGame(const BibleEntry &entry, const CaptionMeasurer &measurer);

} // namespace bible
