#include "word_search.h"

#include "bible_index.h"

#include <QVarLengthArray>
#include <algorithm>
#include <tuple>

namespace bible {
namespace {

struct Rank
{
    bool inOrder; // the words fill consecutive verse words in query order
    int span;     // verse words needed to hold every query word
    qsizetype verse;

    // In-order verses rank among themselves by Bible order alone.
    auto key() const { return std::tuple(!inOrder, inOrder ? 0 : span, verse); }
};

Rank rank(const BibleIndex &bible, qsizetype verse, const QList<QStringView> &words)
{
    const QStringView text = bible.text(verse);
    const qsizetype verseWords = text.count(u' ') + 1;
    const qsizetype queryWords = words.size();
    // holds[w * verseWords + t]: verse word t holds query word w.
    QVarLengthArray<bool, 512> holds(queryWords * verseWords, false);
    for (qsizetype i = 0, t = 0; i < text.size(); ++i) {
        if (text[i] == u' ') {
            ++t;
            continue;
        }
        for (qsizetype w = 0; w < queryWords; ++w)
            if (text[i] == words[w].front() && text.sliced(i).startsWith(words[w]))
                holds[w * verseWords + t] = true;
    }
    const auto held = [&](qsizetype w, qsizetype t) { return holds[w * verseWords + t]; };

    bool inOrder = false;
    for (qsizetype t = 0; t + queryWords <= verseWords && !inOrder; ++t) {
        qsizetype w = 0;
        while (w < queryWords && held(w, t + w))
            ++w;
        inOrder = w == queryWords;
    }

    // The narrowest run of verse words that holds every query word.
    QVarLengthArray<int, 8> inWindow(queryWords, 0);
    qsizetype covered = 0;
    qsizetype span = verseWords;
    for (qsizetype lo = 0, hi = 0; hi < verseWords; ++hi) {
        for (qsizetype w = 0; w < queryWords; ++w)
            if (held(w, hi) && inWindow[w]++ == 0)
                ++covered;
        for (; covered == queryWords; ++lo) {
            span = std::min(span, hi - lo + 1);
            for (qsizetype w = 0; w < queryWords; ++w)
                if (held(w, lo) && --inWindow[w] == 0)
                    --covered;
        }
    }
    return {inOrder, static_cast<int>(span), verse};
}

} // namespace

WordHits searchWords(const BibleIndex &bible, QStringView query, qsizetype limit)
{
    QList<QStringView> words;
    for (const QStringView word : query.tokenize(u' ', Qt::SkipEmptyParts))
        words.append(word);
    if (words.isEmpty())
        return {};

    // Scan the whole text for the query's rarest character; check each verse it is in.
    QChar rarest = words.first().front();
    for (const QStringView word : words)
        for (const QChar c : word)
            if (bible.occurrences(c) < bible.occurrences(rarest))
                rarest = c;
    const QString &all = bible.allText();
    WordHits hits;
    QList<Rank> ranks;
    qsizetype inOrder = 0;
    qsizetype verse = 0;
    for (qsizetype at = all.indexOf(rarest); at >= 0;) {
        while (bible.verse(verse).offset + bible.verse(verse).length < at)
            ++verse;
        const QStringView text = bible.text(verse);
        if (std::all_of(words.cbegin(), words.cend(), [&](QStringView w) { return text.contains(w); })) {
            ++hits.found;
            // Verses come in Bible order: once limit in-order ones are found, no later one ranks higher.
            if (inOrder < limit) {
                ranks.append(rank(bible, verse, words));
                inOrder += ranks.constLast().inOrder;
            }
        }
        at = all.indexOf(rarest, bible.verse(verse).offset + bible.verse(verse).length + 1); // past its line feed
    }

    const qsizetype shown = std::min(limit, ranks.size());
    std::partial_sort(ranks.begin(), ranks.begin() + shown, ranks.end(),
                      [](const Rank &a, const Rank &b) { return a.key() < b.key(); });
    for (qsizetype i = 0; i < shown; ++i)
        hits.verses.append(ranks[i].verse);
    return hits;
}

} // namespace bible
