#pragma once

#include "reference_parser.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace bible {

class BibleIndex;

// One item of a list of references, as typed, and what it names.
struct ListedReference
{
    QString item;
    ParsedReference parsed;
};

// Whether the query is a list of references rather than one: it holds a digit
// and a ';', a ',' or a line break.
bool looksLikeReferenceList(QStringView query);

// "요 3:16; 롬 8:28, 빌 4:13", one item a line, or separated by ';' or by a ','
// before a book name. After a ',' a chapter and verse goes on in the book
// before it, a verse alone in its chapter, a chapter alone after a chapter:
// "요 3:16,18", "요 3:16, 4:1", "시 23, 24". Empty items are passed over.
QList<ListedReference> parseReferenceList(QStringView text, const BibleIndex &bible);

} // namespace bible
