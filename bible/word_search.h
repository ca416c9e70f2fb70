#pragma once

#include <QList>
#include <QSet>
#include <QStringView>

namespace bible {

class BibleIndex;

// A run of characters of a verse's text.
struct TextSpan
{
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const TextSpan &) const = default;
};

struct WordHit
{
    qsizetype verse = 0;
    QList<TextSpan> found; // where the query's words are in the verse's text, in order, none overlapping
};

struct WordHits
{
    QList<WordHit> verses; // best first, at most the limit asked for
    qsizetype found = 0;   // every verse that holds all the words; when none does, every verse holding `held` of them
    int words = 0;         // the query's words (a word typed again, or inside another one, counts once)
    int held = 0;          // how many of them the verses found hold: fewer than words for near matches
};

// Verses holding every word of the query. Blanks and punctuation count on
// neither side, so "여호와는나의목자" finds "여호와는 나의 목자시니", and a
// word matches anywhere ("사랑" finds "사랑하사"). When no verse holds every
// word, the verses holding the most of them are found instead. Best first:
//  1. the verses in kept (the user's own);
//  2. verses holding each word as typed before those holding one only with
//     blanks left out ("이이" in "절뚝발이이므로" before "이 이방인");
//  3. verses that begin with the query's words, then verses holding them as
//     one phrase (each word in the query's order, starting in the verse word
//     where the one before it ends or in the next: "사랑 오래 참고" in
//     "사랑은 오래 참고"), the shorter verse first;
//  4. then the others, the fewer verse words it takes to hold every word the
//     better, then the shorter verse;
// and Bible order among equals.
WordHits searchWords(const BibleIndex &bible, QStringView query, qsizetype limit, const QSet<qsizetype> &kept = {});

} // namespace bible
