#pragma once

#include <QList>
#include <QStringView>

namespace bible {

class BibleIndex;

struct WordHits
{
    QList<qsizetype> verses; // best first, at most the limit asked for
    qsizetype found = 0;     // every verse that holds all the words
};

// Verses holding every word of the query (words are separated by blanks and
// match anywhere, so "사랑" finds "사랑하사"). Best first:
//  1. verses with the words in the query's order in consecutive verse words
//     ("사랑 오래 참고" in "사랑은 오래 참고"), in Bible order;
//  2. then the others, the fewer verse words it takes to hold every query
//     word the better, and in Bible order among equals.
WordHits searchWords(const BibleIndex &bible, QStringView query, qsizetype limit);

} // namespace bible
