#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace bible {

class BibleIndex;

// A chapter, a verse, or verses first..last of one chapter.
struct Reference
{
    int book = -1; // index into the book table
    int chapter = 0;
    int firstVerse = 0; // 0: the whole chapter
    int lastVerse = 0;

    bool operator==(const Reference &) const = default;
};

struct ParsedReference
{
    std::optional<Reference> reference;
    QString problem; // short Korean sentence when there is no reference
    QString note;    // what was found instead of what was typed: "요한복음에는 31장이 없어서 …"
};

// A query with a digit is meant as a reference: the text has none.
bool looksLikeReference(QStringView query);

// "요 3:16", "요3:16", "요한복음 3장 16절", "요한 3 16", "jhn 3:16", "John 3:16",
// "Jn 3:16", "시 23", "시편 23편", "잠 3:5-6", "(요 3:16)"; in a book of one
// chapter a number alone is a verse: "유 25". The book is any of its names,
// ignoring case and blanks, or the start of one book's Korean or English
// name. The chapter's number starts at the leftmost digit that leaves a known
// book before it: "요1 1:9" is 요한일서 1:9, "요3:16" 요한복음 3:16, "요1 1"
// 요한복음 1:1; when that book has no such chapter and no blank stands before
// it, a later digit that gives a chapter and verse is taken, and the note
// says so: "요31:1" is 요한삼서 1:1.
ParsedReference parseReference(QStringView query, const BibleIndex &bible);

} // namespace bible
