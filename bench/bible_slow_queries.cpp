// The Bible lookup's slowest queries, each answered as the editor answers a
// keystroke: common syllables and words repeated up to the longest query
// allowed, the fuzzer's inputs, and queries drawn at random from a few
// common syllables and words. Prints each query's median and worst time, then the
// worst and the median over all of them.
//   bible_slow_queries [program folder] [corpus folder]
//   (defaults: the folder of this executable, tests/fuzz/bible_corpus)
#include "bible/bible_index.h"
#include "bible/bible_lookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Query
{
    QString label;
    QString text;
};

// piece repeated until the query is as long as the lookup takes.
QString repeated(const QString &piece)
{
    QString text;
    while (text.size() + piece.size() <= bible::MaxQueryLength)
        text += piece;
    return text;
}

// A few of pieces picked at random, then drawn from at random,
// blank-separated, up to the longest query.
QString drawn(const QStringList &pieces, QRandomGenerator &random)
{
    QStringList picked;
    for (int n = random.bounded(1, 7); n > 0; --n)
        picked.append(pieces.at(random.bounded(static_cast<int>(pieces.size()))));
    QString text;
    for (;;) {
        const QString &piece = picked.at(random.bounded(static_cast<int>(picked.size())));
        if (text.size() + piece.size() + 1 > bible::MaxQueryLength)
            return text;
        text += piece + u' ';
    }
}

// Pieces joined with blanks, as many as the longest query takes.
QString joined(const QStringList &pieces)
{
    QString text;
    for (const QString &piece : pieces) {
        if (text.size() + piece.size() > bible::MaxQueryLength)
            break;
        text += piece + u' ';
    }
    return text.trimmed();
}

// The keys of counts, the most counted first.
QStringList commonest(const QHash<QString, int> &counts, qsizetype n)
{
    QStringList keys = counts.keys();
    std::sort(keys.begin(), keys.end(), [&](const QString &a, const QString &b) {
        return counts[a] != counts[b] ? counts[a] > counts[b] : a < b;
    });
    return keys.mid(0, n);
}

bool syllable(QChar c)
{
    return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3;
}

// Queries of many distinct two-syllable words built from the text's commonest
// syllables: few verses hold all, or even most, of them.
QList<Query> twoSyllableQueries(const bible::BibleIndex &bible)
{
    QHash<QString, int> syllables, sequences, finals, initials;
    for (const QStringView word : QStringView(bible.allText()).tokenize(u' ', Qt::SkipEmptyParts)) {
        QString letters;
        for (const QChar c : word)
            if (syllable(c))
                letters += c;
        if (letters.isEmpty())
            continue;
        for (qsizetype i = 0; i < letters.size(); ++i) {
            ++syllables[letters.mid(i, 1)];
            if (i + 1 < letters.size())
                ++sequences[letters.mid(i, 2)];
        }
        ++initials[letters.left(1)];
        ++finals[letters.right(1)];
    }
    const auto pairs = [](const QStringList &firsts, const QStringList &seconds) {
        QStringList words;
        for (const QString &a : firsts)
            for (const QString &b : seconds)
                words.append(a + b);
        return words;
    };
    const QStringList top = commonest(syllables, 12);
    QList<Query> queries;
    queries.append({QStringLiteral("commonest syllable pairs"), joined(pairs(top, top))});
    queries.append({QStringLiteral("commonest syllable pairs, 2nd"), joined(pairs(top, top).mid(60))});
    queries.append({QStringLiteral("commonest 2-syllable words"), joined(commonest(sequences, 200))});
    queries.append({QStringLiteral("commonest 2-syllable, 100 on"), joined(commonest(sequences, 400).mid(100))});
    queries.append({QStringLiteral("word-final + word-initial"), joined(pairs(commonest(finals, 12), commonest(initials, 12)))});
    queries.append({QStringLiteral("word-initial + word-final"), joined(pairs(commonest(initials, 12), commonest(finals, 12)))});
    for (const QString &pair : pairs(top.mid(0, 4), top.mid(0, 4)).mid(0, 6))
        queries.append({QStringLiteral("one pair: ") + pair, pair});
    return queries;
}

// Passages as a user pastes them, each with one word no verse holds: the
// lookup finds the verses holding the most words.
QList<Query> passagesWithAWordChanged(const bible::BibleIndex &bible)
{
    QList<Query> queries;
    for (qsizetype first = 0; first < bible.verseCount(); first += bible.verseCount() / 12) {
        for (const qsizetype length : {qsizetype(60), bible::MaxQueryLength}) {
            QString text;
            for (qsizetype verse = first; verse < bible.verseCount(); ++verse) {
                const QString next = bible.text(verse).toString() + u' ';
                if (text.size() + next.size() > length)
                    break;
                text += next;
            }
            QStringList words = text.split(u' ', Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            words[words.size() / 2] = QStringLiteral("뷁뷁");
            queries.append({QStringLiteral("passage at %1, %2 chars").arg(first).arg(length), words.join(u' ')});
        }
    }
    return queries;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    const QString corpus = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(KESTREL_BIBLE_CORPUS);
    const bible::Loaded loaded = bible::loadBible(folder);
    if (!loaded.bible) {
        std::printf("cannot load: %s\n", qPrintable(loaded.problem));
        return 1;
    }
    const bible::BibleIndex &bible = *loaded.bible;

    const QStringList syllables{"이", "하", "그", "에", "의", "을", "가", "나", "라", "니", "고", "자", "들", "지", "는"};
    const QStringList words{"하나님", "여호와", "이스라엘", "사랑", "말씀", "하니라", "거룩", "오래 참고"};
    QList<Query> queries;
    for (const QString &piece : syllables + words)
        queries.append({piece + QStringLiteral(" x"), repeated(piece + u' ')});
    queries.append({QStringLiteral("이 그 저 하 x"), repeated(QStringLiteral("이 그 저 하 "))});
    queries.append({QStringLiteral("하 나 님 하나 나님 하나님 x"), repeated(QStringLiteral("하 나 님 하나 나님 하나님 "))});
    queries.append({QStringLiteral("이이 x"), repeated(QStringLiteral("이이 "))});
    queries.append({QStringLiteral("이 (no blanks) x"), repeated(QStringLiteral("이"))});
    queries.append({QStringLiteral("이 이이 이이이 ..."), [] {
                        QString text;
                        for (int n = 1; text.size() + n + 1 <= bible::MaxQueryLength; ++n)
                            text += QString(n, u'이') + u' ';
                        return text;
                    }()});
    queries.append({QStringLiteral("1 x"), repeated(QStringLiteral("1 "))});
    queries.append({QStringLiteral("요1 x"), repeated(QStringLiteral("요1 "))});
    queries.append({QStringLiteral("3:16- x"), repeated(QStringLiteral("3:16-"))});
    queries.append({QStringLiteral("요 3:16 x"), repeated(QStringLiteral("요 3:16 "))});
    // One character that normalising makes 18.
    queries.append({QStringLiteral("U+FDFA x, then 1"), repeated(QString(QChar(0xFDFA))).chopped(1) + u'1'});
    queries.append(twoSyllableQueries(bible));
    queries.append(passagesWithAWordChanged(bible));
    const QDir corpusDir(corpus);
    for (const QString &name : corpusDir.entryList(QDir::Files, QDir::Name)) {
        QFile file(corpusDir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            queries.append({QStringLiteral("corpus/") + name, QString::fromUtf8(file.readAll())});
    }
    QRandomGenerator random(1); // the same draws every run
    for (int i = 0; i < 20; ++i)
        queries.append({QStringLiteral("random syllables %1").arg(i), drawn(syllables, random)});
    for (int i = 0; i < 20; ++i)
        queries.append({QStringLiteral("random words %1").arg(i), drawn(syllables + words, random)});

    const int runs = 5;
    std::vector<double> medians;
    double worst = 0;
    QString worstLabel;
    std::printf("%-28s %6s %8s %9s %9s\n", "query (5 runs)", "chars", "found", "median", "max");
    for (const Query &query : queries) {
        std::vector<double> wall;
        qsizetype found = 0;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            found = bible::lookup(bible, query.text).found;
            wall.push_back(timer.nsecsElapsed() / 1e6);
        }
        const double max = *std::max_element(wall.begin(), wall.end());
        medians.push_back(median(wall));
        if (max > worst) {
            worst = max;
            worstLabel = query.label;
        }
        const QByteArray label = query.label.toUtf8();
        std::printf("%-*s %6lld %8lld %6.2f ms %6.2f ms\n", 28 + static_cast<int>(label.size() - query.label.size()) / 2,
                    label.constData(), static_cast<long long>(query.text.size()), static_cast<long long>(found),
                    medians.back(), max);
    }
    std::printf("\n%lld queries: worst %.2f ms (%s), median of the medians %.2f ms\n",
                static_cast<long long>(queries.size()), worst, qPrintable(worstLabel), median(medians));
    return 0;
}
