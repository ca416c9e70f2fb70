#include "word_search.h"

#include "bible_index.h"

#include <QVarLengthArray>
#include <algorithm>
#include <climits>
#include <tuple>

namespace bible {
namespace {

bool hangulSyllable(QChar c)
{
    return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3;
}

// Nearly every character of the text is a Hangul syllable or a blank: those are told first.
bool blank(QChar c)
{
    return c == u' ' || (!hangulSyllable(c) && c.isSpace());
}

// Neither blanks nor punctuation are matched: "목자시니" finds "목자 시니".
bool unmatched(QChar c)
{
    return !hangulSyllable(c) && (c.isSpace() || c.isPunct());
}

// The query's words, each kept once: a query of one common syllable typed
// over and over costs what the syllable once does.
struct QueryWords
{
    QStringList distinct;  // in the order first typed, without punctuation
    QList<qsizetype> typed; // the query's words in order, as indexes into distinct
    // The distinct words no other one contains, rarest first: a verse holding
    // these holds every query word.
    QList<qsizetype> needed;
    QList<qsizetype> times;    // per distinct word, how often it is typed
    qsizetype typedLength = 0; // of all the typed words together
};

QChar rarestCharacter(const BibleIndex &bible, QStringView word)
{
    return *std::min_element(word.cbegin(), word.cend(),
                             [&](QChar a, QChar b) { return bible.occurrences(a) < bible.occurrences(b); });
}

QueryWords queryWords(const BibleIndex &bible, QStringView query)
{
    QueryWords q;
    for (const QStringView token : query.tokenize(u' ', Qt::SkipEmptyParts)) {
        QString word;
        for (const QChar c : token)
            if (!unmatched(c))
                word.append(c);
        if (word.isEmpty())
            continue;
        qsizetype index = q.distinct.indexOf(word);
        if (index < 0) {
            index = q.distinct.size();
            q.distinct.append(word);
            q.times.append(0);
        }
        ++q.times[index];
        q.typed.append(index);
        q.typedLength += word.size();
    }
    for (qsizetype w = 0; w < q.distinct.size(); ++w) {
        const QString &word = q.distinct[w];
        if (std::none_of(q.distinct.cbegin(), q.distinct.cend(),
                         [&](const QString &other) { return other.size() > word.size() && other.contains(word); }))
            q.needed.append(w);
    }
    // Checking the rarest word first passes over a verse without it soonest.
    const auto rarity = [&](qsizetype w) { return bible.occurrences(rarestCharacter(bible, q.distinct[w])); };
    std::stable_sort(q.needed.begin(), q.needed.end(), [&](qsizetype a, qsizetype b) { return rarity(a) < rarity(b); });
    return q;
}

// Whether text, blanks and punctuation left out, holds word (which has none).
bool holds(QStringView text, QStringView word)
{
    if (text.contains(word)) // as typed: the most common case, and the fastest
        return true;
    for (qsizetype i = text.indexOf(word.front()); i >= 0; i = text.indexOf(word.front(), i + 1)) {
        qsizetype matched = 1;
        for (qsizetype at = i + 1; matched < word.size(); ++at, ++matched) {
            while (at < text.size() && unmatched(text[at]))
                ++at;
            if (at == text.size() || text[at] != word[matched])
                break;
        }
        if (matched == word.size())
            return true;
    }
    return false;
}

// Whether text, without blanks and punctuation, begins with word.
bool beginsWith(QStringView text, QStringView word)
{
    qsizetype i = 0;
    for (const QChar c : word) {
        while (i < text.size() && unmatched(text[i]))
            ++i;
        if (i == text.size() || text[i] != c)
            return false;
        ++i;
    }
    return true;
}

// Calls found(verse) for each verse holding c, in Bible order.
template <typename Found>
void forEachVerseWith(const BibleIndex &bible, QChar c, Found found)
{
    const QString &all = bible.allText();
    qsizetype verse = 0;
    for (qsizetype at = all.indexOf(c); at >= 0;) {
        while (bible.verse(verse).offset + bible.verse(verse).length < at)
            ++verse;
        found(verse);
        at = all.indexOf(c, bible.verse(verse).offset + bible.verse(verse).length + 1); // past its line feed
    }
}

// Where each query word is in one verse, counted in characters of its compact text.
class VerseMatch
{
public:
    VerseMatch(QStringView text, const QueryWords &q) : m_q(q), m_starts(q.distinct.size())
    {
        int word = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (blank(text[i])) {
                word += i > 0 && !blank(text[i - 1]);
                continue;
            }
            if (unmatched(text[i]))
                continue;
            m_chars.append(text[i]);
            m_at.append(static_cast<int>(i));
            m_word.append(word);
        }
        m_words = word + 1;
        const QStringView chars(m_chars.constData(), m_chars.size());
        for (qsizetype w = 0; w < q.distinct.size(); ++w)
            for (qsizetype i = chars.indexOf(q.distinct[w]); i >= 0; i = chars.indexOf(q.distinct[w], i + 1))
                m_starts[w].append(static_cast<int>(i));
    }

    bool holds(qsizetype w) const { return !m_starts[w].isEmpty(); }

    struct Phrase
    {
        bool anywhere = false;
        bool atStart = false;
    };

    // Whether the words held follow one another as typed, each starting in
    // the verse word where the one before it ends or in the next; and whether
    // such a run starts with the verse.
    Phrase phrase() const
    {
        // Each word typed takes a place of its own, after the one before.
        qsizetype total = 0;
        for (qsizetype w = 0; w < m_q.distinct.size(); ++w) {
            if (holds(w) && m_starts[w].size() < m_q.times[w])
                return {};
            total += holds(w) ? m_q.times[w] * m_q.distinct[w].size() : 0;
        }
        if (total == 0 || total > m_chars.size())
            return {};
        QVarLengthArray<qsizetype, 16> sequence;
        for (const qsizetype w : m_q.typed)
            if (holds(w))
                sequence.append(w);
        // reach[e]: a run of the words so far ends just before e (bit 1), one
        // that starts with the verse does (bit 2).
        QVarLengthArray<quint8, 321> reach(m_chars.size() + 1, 0);
        QVarLengthArray<quint8, 321> next(m_chars.size() + 1, 0);
        for (const int s : m_starts[sequence[0]])
            reach[s + m_q.distinct[sequence[0]].size()] |= s == 0 ? 3 : 1;
        for (qsizetype k = 1; k < sequence.size(); ++k) {
            std::fill(next.begin(), next.end(), quint8(0));
            const qsizetype length = m_q.distinct[sequence[k]].size();
            bool any = false;
            qsizetype e = 0;
            int lastEnd = -1;
            int lastEndFromStart = -1;
            for (const int s : m_starts[sequence[k]]) {
                for (; e <= s; ++e) {
                    if (reach[e] & 1)
                        lastEnd = static_cast<int>(e);
                    if (reach[e] & 2)
                        lastEndFromStart = static_cast<int>(e);
                }
                const auto follows = [&](int end) { return end > 0 && m_word[s] <= m_word[end - 1] + 1; };
                const quint8 bits = (follows(lastEnd) ? 1 : 0) | (follows(lastEndFromStart) ? 2 : 0);
                next[s + length] |= bits;
                any = any || bits;
            }
            if (!any)
                return {};
            std::swap(reach, next);
        }
        Phrase p;
        for (const quint8 r : reach) {
            p.anywhere = p.anywhere || (r & 1);
            p.atStart = p.atStart || (r & 2);
        }
        return p;
    }

    // The fewest consecutive verse words that hold every needed word held.
    int span() const
    {
        QVarLengthArray<qsizetype, 8> needed;
        for (const qsizetype w : m_q.needed)
            if (holds(w))
                needed.append(w);
        // latest[n]: the last verse word that starts a place of word n ending by hi.
        QVarLengthArray<int, 8> latest(needed.size(), -1);
        QVarLengthArray<qsizetype, 8> passed(needed.size(), 0);
        int narrowest = m_words;
        for (int hi = 0; hi < m_words; ++hi) {
            int lo = INT_MAX;
            for (qsizetype n = 0; n < needed.size(); ++n) {
                const auto &starts = m_starts[needed[n]];
                const qsizetype length = m_q.distinct[needed[n]].size();
                for (; passed[n] < starts.size() && m_word[starts[passed[n]] + length - 1] <= hi; ++passed[n])
                    latest[n] = m_word[starts[passed[n]]];
                lo = std::min(lo, latest[n]);
            }
            if (lo >= 0)
                narrowest = std::min(narrowest, hi - lo + 1);
        }
        return narrowest;
    }

    // Every place of every query word, in the verse's text.
    QList<TextSpan> found() const
    {
        QList<TextSpan> places;
        for (qsizetype w = 0; w < m_q.distinct.size(); ++w) {
            for (const int s : m_starts[w]) {
                const int end = m_at[s + m_q.distinct[w].size() - 1] + 1;
                places.append({m_at[s], end - m_at[s]});
            }
        }
        std::sort(places.begin(), places.end(), [](const TextSpan &a, const TextSpan &b) { return a.start < b.start; });
        QList<TextSpan> merged;
        for (const TextSpan &place : std::as_const(places)) {
            if (!merged.isEmpty() && place.start < merged.last().start + merged.last().length)
                merged.last().length = std::max(merged.last().length, place.start + place.length - merged.last().start);
            else
                merged.append(place);
        }
        return merged;
    }

private:
    const QueryWords &m_q;
    QVarLengthArray<QChar, 320> m_chars;
    QVarLengthArray<int, 320> m_at;   // each character's place in the text
    QVarLengthArray<int, 320> m_word; // the blank-separated verse word each character is in
    int m_words = 0;
    QList<QVarLengthArray<int, 8>> m_starts; // per distinct word, where it starts in m_chars
};

enum class Tier { Begins, Phrase, Other };

struct Rank
{
    bool kept;
    bool spaced; // a word is held only with blanks or punctuation left out
    Tier tier;
    int span;
    qsizetype length;
    qsizetype verse;

    auto key() const { return std::tuple(!kept, spaced, tier, tier == Tier::Other ? span : 0, length, verse); }
};

Rank rank(const BibleIndex &bible, qsizetype verse, const QueryWords &q, const QSet<qsizetype> &kept, bool holdsAll)
{
    const QStringView text = bible.text(verse);
    Rank r{kept.contains(verse), false, Tier::Other, 1, text.size(), verse};
    // Too short for the typed words one after another, and holding the one
    // needed word inside one verse word: known without matching.
    if (holdsAll && q.typedLength > text.size() && q.needed.size() == 1 && text.contains(q.distinct[q.needed.first()]))
        return r;
    const VerseMatch match(text, q);
    r.spaced = std::any_of(q.needed.cbegin(), q.needed.cend(),
                           [&](qsizetype w) { return match.holds(w) && !text.contains(q.distinct[w]); });
    const VerseMatch::Phrase phrase = holdsAll && q.typedLength > text.size() ? VerseMatch::Phrase() : match.phrase();
    r.tier = phrase.atStart ? Tier::Begins : phrase.anywhere ? Tier::Phrase : Tier::Other;
    r.span = r.tier == Tier::Other ? match.span() : 0;
    return r;
}

// Verses in Bible order sorted by length, Bible order among equals: by
// counting, as lengths are small numbers.
QList<qsizetype> byLength(const BibleIndex &bible, const QList<qsizetype> &verses)
{
    qsizetype longest = 0;
    for (const qsizetype verse : verses)
        longest = std::max<qsizetype>(longest, bible.verse(verse).length);
    QList<qsizetype> firstOfLength(longest + 2, 0);
    for (const qsizetype verse : verses)
        ++firstOfLength[bible.verse(verse).length + 1];
    for (qsizetype length = 1; length < firstOfLength.size(); ++length)
        firstOfLength[length] += firstOfLength[length - 1];
    QList<qsizetype> sorted(verses.size());
    for (const qsizetype verse : verses)
        sorted[firstOfLength[bible.verse(verse).length]++] = verse;
    return sorted;
}

// The ranks of the verses holding every word that can be among the best
// limit: the kept ones and those that may begin with the words, then the
// others from the shortest up, until limit verses are known to rank before
// all the rest.
QList<Rank> ranksOfTheBest(const BibleIndex &bible, const QList<qsizetype> &verses, const QueryWords &q,
                           const QSet<qsizetype> &kept, qsizetype limit)
{
    QList<Rank> ranks;
    QList<qsizetype> others;
    qsizetype ahead = 0; // ranked before every one of the others not ranked yet
    const QString &first = q.distinct[q.typed.first()];
    for (const qsizetype verse : verses) {
        if (kept.contains(verse) || beginsWith(bible.text(verse), first)) {
            const Rank &r = ranks.emplace_back(rank(bible, verse, q, kept, true));
            ahead += r.kept || (!r.spaced && r.tier == Tier::Begins);
        } else {
            others.append(verse);
        }
    }
    for (const qsizetype verse : byLength(bible, others)) {
        if (ahead >= limit)
            break;
        const Rank &r = ranks.emplace_back(rank(bible, verse, q, kept, true));
        ahead += !r.spaced && r.tier == Tier::Phrase; // the others to come are no shorter
    }
    return ranks;
}

// The checks of a word in a verse that one near match may take, about 25 ms
// on a laptop of 2020: a pasted passage takes a few tens of thousands, a
// query of a hundred common words millions.
constexpr qsizetype NearMatchChecks = 100'000;

// The verses holding the most of the words, and how many they hold. The
// rarest words are looked for in the whole text only until a verse holds
// more than any verse without them could; the rest only in the verses that
// may still hold the most. When the whole text would take more than half the
// checks allowed, the rest are looked for only in the verses holding the
// most so far, as many as the other half allows.
std::pair<QList<qsizetype>, int> versesHoldingMost(const BibleIndex &bible, const QueryWords &q)
{
    const qsizetype words = q.needed.size();
    QList<quint16> held(bible.verseCount(), 0);
    QList<qsizetype> seen; // holding any word so far, in Bible order
    int most = 0;
    qsizetype checks = 0;
    qsizetype w = 0;
    for (; w < words && most <= words - w && checks < NearMatchChecks / 2; ++w) {
        const QString &word = q.distinct[q.needed[w]];
        QList<qsizetype> more;
        forEachVerseWith(bible, rarestCharacter(bible, word), [&](qsizetype verse) {
            ++checks;
            if (!holds(bible.text(verse), word))
                return;
            if (held[verse]++ == 0)
                more.append(verse);
            most = std::max<int>(most, held[verse]);
        });
        QList<qsizetype> merged(seen.size() + more.size());
        std::merge(seen.cbegin(), seen.cend(), more.cbegin(), more.cend(), merged.begin());
        seen = std::move(merged);
    }
    const auto outOfReach = [&](qsizetype verse) { return held[verse] + (words - w) < most; };
    seen.removeIf(outOfReach);
    const qsizetype affordable = std::max<qsizetype>(1, (NearMatchChecks - checks) / std::max<qsizetype>(1, words - w));
    if (seen.size() > affordable) {
        std::stable_sort(seen.begin(), seen.end(), [&](qsizetype a, qsizetype b) { return held[a] > held[b]; });
        seen.resize(affordable);
        std::sort(seen.begin(), seen.end());
    }
    for (; w < words; ++w) {
        const QString &word = q.distinct[q.needed[w]];
        for (const qsizetype verse : std::as_const(seen)) {
            held[verse] += holds(bible.text(verse), word);
            most = std::max<int>(most, held[verse]);
        }
        seen.removeIf([&](qsizetype verse) { return held[verse] + (words - w - 1) < most; });
    }
    seen.removeIf([&](qsizetype verse) { return held[verse] < most; });
    return {seen, most};
}

} // namespace

WordHits searchWords(const BibleIndex &bible, QStringView query, qsizetype limit, const QSet<qsizetype> &kept)
{
    const QueryWords q = queryWords(bible, query);
    if (q.needed.isEmpty())
        return {};
    WordHits hits;
    hits.words = static_cast<int>(q.needed.size());
    hits.held = hits.words;

    // Each verse holding the rarest word's rarest character is checked for all the words.
    QList<qsizetype> verses;
    forEachVerseWith(bible, rarestCharacter(bible, q.distinct[q.needed.first()]), [&](qsizetype verse) {
        const QStringView text = bible.text(verse);
        if (std::all_of(q.needed.cbegin(), q.needed.cend(), [&](qsizetype w) { return holds(text, q.distinct[w]); }))
            verses.append(verse);
    });
    QList<Rank> ranks;
    if (!verses.isEmpty()) {
        ranks = ranksOfTheBest(bible, verses, q, kept, limit);
    } else if (hits.words > 1) {
        std::tie(verses, hits.held) = versesHoldingMost(bible, q);
        for (const qsizetype verse : std::as_const(verses))
            ranks.append(rank(bible, verse, q, kept, false));
    }
    hits.found = verses.size();

    const qsizetype shown = std::min(limit, ranks.size());
    std::partial_sort(ranks.begin(), ranks.begin() + shown, ranks.end(),
                      [](const Rank &a, const Rank &b) { return a.key() < b.key(); });
    for (qsizetype i = 0; i < shown; ++i)
        hits.verses.append({ranks[i].verse, VerseMatch(bible.text(ranks[i].verse), q).found()});
    return hits;
}

} // namespace bible
