#include "verse_records.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString FormatName = QStringLiteral("Kestrel verse records");

bool isCount(const QJsonValue &value)
{
    const double number = value.toDouble(-1);
    return value.isDouble() && number >= 0 && number <= std::numeric_limits<int>::max() && number == int(number);
}

bool isScore(const QJsonValue &value)
{
    const double number = value.toDouble();
    return value.isDouble() && std::abs(number) <= std::numeric_limits<int>::max() && number == int(number);
}

void putOptional(QJsonObject &object, const QString &name, const std::optional<int> &value)
{
    if (value)
        object.insert(name, *value);
}

void putDay(QJsonObject &object, const QString &name, const QDate &day)
{
    if (day.isValid())
        object.insert(name, day.toString(Qt::ISODate));
}

// Absent: a null day; present, it must be a day.
std::optional<QDate> readDay(const QJsonValue &value)
{
    if (value.isUndefined())
        return QDate();
    const QDate day = QDate::fromString(value.toString(), Qt::ISODate);
    return day.isValid() ? std::optional(day) : std::nullopt;
}

QJsonObject levelToJson(const VerseRecord &r)
{
    QJsonObject object{{"played", r.played}, {"completed", r.completed}};
    putOptional(object, QStringLiteral("bestScore"), r.bestScore);
    putOptional(object, QStringLiteral("mostTimeLeft"), r.mostTimeLeft);
    putDay(object, QStringLiteral("lastCompleted"), r.lastCompleted);
    return object;
}

std::optional<VerseRecord> levelFromJson(const QJsonObject &object)
{
    if (!isCount(object.value("played")) || !isCount(object.value("completed")))
        return std::nullopt;
    VerseRecord r{object.value("played").toInt(), object.value("completed").toInt(), {}, {}, {}};
    for (auto [name, field] : {std::pair{"bestScore", &r.bestScore}, {"mostTimeLeft", &r.mostTimeLeft}}) {
        const QJsonValue v = object.value(QLatin1String(name));
        if (v.isUndefined())
            continue;
        if (!isScore(v))
            return std::nullopt;
        *field = v.toInt();
    }
    const std::optional<QDate> day = readDay(object.value("lastCompleted"));
    if (!day)
        return std::nullopt;
    r.lastCompleted = *day;
    return r;
}

int countUp(int count)
{
    return std::min(count, std::numeric_limits<int>::max() - 1) + 1;
}

} // namespace

const VerseRecords::Entry *VerseRecords::find(const VerseKey &key) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&key](const Entry &e) { return e.key == key; });
    return found == m_entries.end() ? nullptr : &*found;
}

VerseRecord VerseRecords::record(const VerseKey &key, int level) const
{
    const Entry *e = find(key);
    return e && level >= 1 && level <= Levels ? e->levels[level - 1] : VerseRecord{};
}

int VerseRecords::highestLevelCompleted(const VerseKey &key) const
{
    const Entry *e = find(key);
    for (int level = Levels; e && level >= 1; --level)
        if (e->levels[level - 1].completed > 0)
            return level;
    return 0;
}

Review VerseRecords::review(const VerseKey &key) const
{
    const Entry *e = find(key);
    return e ? e->review : Review{};
}

int VerseRecords::dueForReview(const QDate &today) const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [&today](const Entry &e) { return e.review.dueOn(today); }));
}

VerseRecords::Entry &VerseRecords::entry(const VerseKey &key)
{
    ++m_changes;
    for (Entry &e : m_entries)
        if (e.key == key)
            return e;
    m_entries.append({key, {}, {}});
    return m_entries.last();
}

VerseRecord &VerseRecords::atLevel(Entry &e, int level)
{
    return e.levels[std::clamp(level, 1, Levels) - 1];
}

namespace {
constexpr int DaysKept = 366;
}

void VerseRecords::gameStarted(const VerseKey &key, int level, const QDate &today)
{
    VerseRecord &r = atLevel(entry(key), level);
    r.played = countUp(r.played);
    if (!today.isValid())
        return;
    m_gamesByDay[today] = countUp(m_gamesByDay.value(today));
    const QDate latest = m_gamesByDay.lastKey();
    m_gamesByDay.removeIf([&latest](auto day) { return day.key() < latest.addDays(-DaysKept); });
}

Progress VerseRecords::progress(const QDate &today) const
{
    Progress p;
    for (const Entry &e : m_entries) {
        for (int level = 0; level < Levels; ++level)
            p.learned[level] += e.levels[level].completed > 0 ? 1 : 0;
        if (e.review.dueOn(today))
            ++p.dueToday;
        else if (e.review.day.isValid() && e.review.day <= today.addDays(Progress::WeekDays))
            ++p.dueThisWeek;
    }
    // A day later than today (the clock set back) counts for nothing.
    QDate day = m_gamesByDay.value(today) > 0 ? today : today.addDays(-1);
    while (m_gamesByDay.value(day) > 0) {
        ++p.daysInARow;
        day = day.addDays(-1);
    }
    for (int back = Progress::ChartDays - 1; back >= 0; --back)
        p.gamesPerDay.append(m_gamesByDay.value(today.addDays(-back)));
    return p;
}

void VerseRecords::gameMovedLevel(const VerseKey &key, int from, int to)
{
    Entry &e = entry(key);
    VerseRecord &before = atLevel(e, from);
    before.played = std::max(before.played - 1, 0);
    VerseRecord &after = atLevel(e, to);
    after.played = countUp(after.played);
}

void VerseRecords::finished(VerseRecord &r, int score)
{
    r.bestScore = std::max(r.bestScore.value_or(score), score);
}

// At the last level the review day steps on when the verse is completed on or
// after it; completions before it leave it.
void VerseRecords::gameCompleted(const VerseKey &key, int score, int timeLeft, int level, const QDate &today)
{
    Entry &e = entry(key);
    VerseRecord &r = atLevel(e, level);
    finished(r, score);
    r.completed = countUp(r.completed);
    r.mostTimeLeft = std::max(r.mostTimeLeft.value_or(timeLeft), timeLeft);
    r.lastCompleted = today;
    if (level != Levels || !today.isValid())
        return;
    Review &review = e.review;
    if (!review.day.isValid())
        review = {today.addDays(Review::StepDays[0]), 0};
    else if (today >= review.day)
        review.step = std::min<int>(review.step + 1, Review::StepDays.size() - 1);
    else
        return;
    review.day = today.addDays(Review::StepDays[review.step]);
}

// A time-out at the last level on or after the review day steps it back.
void VerseRecords::gameTimedOut(const VerseKey &key, int score, int level, const QDate &today)
{
    Entry &e = entry(key);
    finished(atLevel(e, level), score);
    Review &review = e.review;
    if (level != Levels || !review.dueOn(today))
        return;
    review.step = std::max(review.step - 1, 0);
    review.day = today.addDays(Review::StepDays[review.step]);
}

QByteArray VerseRecords::toJson() const
{
    QJsonArray verses;
    for (const Entry &e : m_entries) {
        QJsonArray levels;
        for (const VerseRecord &r : e.levels)
            levels.append(levelToJson(r));
        QJsonObject object{{"text", e.key.text},
                           {"book", e.key.book},
                           {"chapter", e.key.chapter},
                           {"verse", e.key.verse},
                           {"levels", levels}};
        putDay(object, QStringLiteral("reviewDay"), e.review.day);
        if (e.review.day.isValid())
            object.insert("reviewStep", e.review.step);
        verses.append(object);
    }
    QJsonObject days;
    for (auto day = m_gamesByDay.cbegin(); day != m_gamesByDay.cend(); ++day)
        days.insert(day.key().toString(Qt::ISODate), day.value());
    QJsonObject file{{"format", FormatName}, {"version", FormatVersion}, {"verses", verses}};
    if (!days.isEmpty())
        file.insert("gamesByDay", days);
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

std::optional<VerseRecords::Entry> VerseRecords::entryFromJson(const QJsonValue &value, int version)
{
    const QJsonObject object = value.toObject();
    for (const char *name : {"text", "book", "chapter", "verse"})
        if (!object.value(QLatin1String(name)).isString())
            return std::nullopt;
    Entry e{{object.value("text").toString(), object.value("book").toString(), object.value("chapter").toString(),
             object.value("verse").toString()},
            {},
            {}};
    // Version 1 kept one level's fields in the verse itself.
    const QJsonValue levelsValue = object.value("levels");
    if (version != 1 && !levelsValue.isArray())
        return std::nullopt;
    const QJsonArray levels = version == 1 ? QJsonArray{object} : levelsValue.toArray();
    if (levels.size() > Levels || (version != 1 && levels.size() != Levels))
        return std::nullopt;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        if (!levels[i].isObject())
            return std::nullopt;
        const std::optional<VerseRecord> r = levelFromJson(levels[i].toObject());
        if (!r)
            return std::nullopt;
        e.levels[i] = *r;
    }
    const std::optional<QDate> reviewDay = readDay(object.value("reviewDay"));
    const QJsonValue step = object.value("reviewStep");
    if (!reviewDay || (reviewDay->isValid() && (!isCount(step) || step.toInt() >= int(Review::StepDays.size()))))
        return std::nullopt;
    if (reviewDay->isValid())
        e.review = {*reviewDay, step.toInt()};
    return e;
}

// Two entries of one verse (a file edited by hand): their games add up, the
// best of each kind counts, and the later review day holds.
void VerseRecords::merge(Entry &into, const Entry &other)
{
    const auto add = [](int a, int b) { return int(std::min<qint64>(qint64(a) + b, std::numeric_limits<int>::max())); };
    const auto best = [](std::optional<int> a, std::optional<int> b) { return a && b ? std::max(*a, *b) : a ? a : b; };
    for (int i = 0; i < Levels; ++i) {
        VerseRecord &r = into.levels[i];
        const VerseRecord &o = other.levels[i];
        r.played = add(r.played, o.played);
        r.completed = add(r.completed, o.completed);
        r.bestScore = best(r.bestScore, o.bestScore);
        r.mostTimeLeft = best(r.mostTimeLeft, o.mostTimeLeft);
        if (o.lastCompleted.isValid() && (!r.lastCompleted.isValid() || o.lastCompleted > r.lastCompleted))
            r.lastCompleted = o.lastCompleted;
    }
    if (other.review.day.isValid() && (!into.review.day.isValid() || other.review.day > into.review.day))
        into.review = other.review;
}

std::optional<VerseRecords> VerseRecords::fromJson(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject file = document.object();
    const QJsonValue version = file.value("version");
    if (file.value("format") != FormatName || (version != 1 && version != FormatVersion) || !file.value("verses").isArray())
        return std::nullopt;

    VerseRecords records;
    records.m_versionRead = version.toInt();
    QHash<QStringList, qsizetype> entryOfKey;
    for (const QJsonValue &value : file.value("verses").toArray()) {
        const std::optional<Entry> e = entryFromJson(value, records.m_versionRead);
        if (!e) {
            ++records.m_entriesLeftOut;
            continue;
        }
        const QStringList key{e->key.text, e->key.book, e->key.chapter, e->key.verse};
        const auto same = entryOfKey.constFind(key);
        if (same != entryOfKey.cend()) {
            merge(records.m_entries[*same], *e);
            continue;
        }
        entryOfKey.insert(key, records.m_entries.size());
        records.m_entries.append(*e);
    }
    // A day that does not read is only a bar missing from a chart: left out.
    const QJsonObject days = file.value("gamesByDay").toObject();
    for (auto day = days.begin(); day != days.end(); ++day) {
        const std::optional<QDate> date = readDay(QJsonValue(day.key()));
        if (date && date->isValid() && isCount(day.value()) && day.value().toInt() > 0)
            records.m_gamesByDay.insert(*date, day.value().toInt());
    }
    return records;
}

void VerseRecords::replaceWith(const VerseRecords &other)
{
    const int changes = m_changes + 1;
    *this = other;
    m_changes = changes;
}
