#include "word_search.h"

#include "bible_index.h"

#include <QVarLengthArray>
#include <algorithm>
#include <tuple>

namespace bible {
namespace {

// The query's words, each kept once: a query of one common syllable typed
// over and over costs what the syllable once does.
struct QueryWords
{
    QList<QStringView> distinct; // in the order first typed
    QList<qsizetype> typed;      // the query's words in order, as indexes into distinct
    // The distinct words no other one contains, rarest first: a verse word
    // holding these holds every query word, so they decide which verses are
    // found and how many verse words it takes to hold them all.
    QList<qsizetype> needed;
};

QueryWords queryWords(const BibleIndex &bible, QStringView query)
{
    QueryWords q;
    for (const QStringView word : query.tokenize(u' ', Qt::SkipEmptyParts)) {
        qsizetype index = q.distinct.indexOf(word);
        if (index < 0) {
            index = q.distinct.size();
            q.distinct.append(word);
        }
        q.typed.append(index);
    }
    for (qsizetype w = 0; w < q.distinct.size(); ++w) {
        const QStringView word = q.distinct[w];
        if (std::none_of(q.distinct.cbegin(), q.distinct.cend(),
                         [&](QStringView other) { return other.size() > word.size() && other.contains(word); }))
            q.needed.append(w);
    }
    // How often a word's rarest character occurs: checking the rarest word
    // first passes over a verse without it soonest.
    QList<quint32> rarity;
    for (const QStringView word : std::as_const(q.distinct)) {
        quint32 fewest = UINT32_MAX;
        for (const QChar c : word)
            fewest = std::min(fewest, bible.occurrences(c));
        rarity.append(fewest);
    }
    std::stable_sort(q.needed.begin(), q.needed.end(), [&](qsizetype a, qsizetype b) { return rarity[a] < rarity[b]; });
    return q;
}

struct Rank
{
    bool inOrder; // the words fill consecutive verse words in query order
    int span;     // verse words needed to hold every query word
    qsizetype verse;

    // In-order verses rank among themselves by Bible order alone.
    auto key() const { return std::tuple(!inOrder, inOrder ? 0 : span, verse); }
};

Rank rank(const BibleIndex &bible, qsizetype verse, const QueryWords &q)
{
    const QStringView text = bible.text(verse);
    const qsizetype verseWords = text.count(u' ') + 1;
    const qsizetype distinctWords = q.distinct.size();
    // holds[w * verseWords + t]: verse word t holds distinct word w.
    QVarLengthArray<bool, 512> holds(distinctWords * verseWords, false);
    for (qsizetype i = 0, t = 0; i < text.size(); ++i) {
        if (text[i] == u' ') {
            ++t;
            continue;
        }
        for (qsizetype w = 0; w < distinctWords; ++w)
            if (text[i] == q.distinct[w].front() && text.sliced(i).startsWith(q.distinct[w]))
                holds[w * verseWords + t] = true;
    }
    const auto held = [&](qsizetype w, qsizetype t) { return holds[w * verseWords + t]; };

    const qsizetype typedWords = q.typed.size();
    bool inOrder = false;
    for (qsizetype t = 0; t + typedWords <= verseWords && !inOrder; ++t) {
        qsizetype w = 0;
        while (w < typedWords && held(q.typed[w], t + w))
            ++w;
        inOrder = w == typedWords;
    }

    // The narrowest run of verse words that holds every needed word.
    const qsizetype neededWords = q.needed.size();
    QVarLengthArray<int, 8> inWindow(neededWords, 0);
    qsizetype covered = 0;
    qsizetype span = verseWords;
    for (qsizetype lo = 0, hi = 0; hi < verseWords; ++hi) {
        for (qsizetype n = 0; n < neededWords; ++n)
            if (held(q.needed[n], hi) && inWindow[n]++ == 0)
                ++covered;
        for (; covered == neededWords; ++lo) {
            span = std::min(span, hi - lo + 1);
            for (qsizetype n = 0; n < neededWords; ++n)
                if (held(q.needed[n], lo) && --inWindow[n] == 0)
                    --covered;
        }
    }
    return {inOrder, static_cast<int>(span), verse};
}

} // namespace

WordHits searchWords(const BibleIndex &bible, QStringView query, qsizetype limit)
{
    const QueryWords q = queryWords(bible, query);
    if (q.needed.isEmpty())
        return {};

    // Scan the whole text for the query's rarest character; check each verse it is in.
    const QStringView rarestWord = q.distinct[q.needed.first()];
    const QChar rarest = *std::min_element(rarestWord.cbegin(), rarestWord.cend(), [&](QChar a, QChar b) {
        return bible.occurrences(a) < bible.occurrences(b);
    });
    const QString &all = bible.allText();
    WordHits hits;
    QList<Rank> ranks;
    qsizetype inOrder = 0;
    qsizetype verse = 0;
    for (qsizetype at = all.indexOf(rarest); at >= 0;) {
        while (bible.verse(verse).offset + bible.verse(verse).length < at)
            ++verse;
        const QStringView text = bible.text(verse);
        if (std::all_of(q.needed.cbegin(), q.needed.cend(), [&](qsizetype w) { return text.contains(q.distinct[w]); })) {
            ++hits.found;
            // Verses come in Bible order: once limit in-order ones are found, no later one ranks higher.
            if (inOrder < limit) {
                ranks.append(rank(bible, verse, q));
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
