#include "verse_records.h"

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

} // namespace

VerseRecord VerseRecords::record(const VerseKey &key) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&key](const Entry &e) { return e.key == key; });
    return found == m_entries.end() ? VerseRecord{} : found->record;
}

VerseRecord &VerseRecords::entry(const VerseKey &key)
{
    ++m_changes;
    for (Entry &e : m_entries)
        if (e.key == key)
            return e.record;
    m_entries.append({key, {}});
    return m_entries.last().record;
}

void VerseRecords::gameStarted(const VerseKey &key)
{
    VerseRecord &r = entry(key);
    r.played = std::min(r.played, std::numeric_limits<int>::max() - 1) + 1;
}

void VerseRecords::finished(const VerseKey &key, int score)
{
    VerseRecord &r = entry(key);
    r.bestScore = std::max(r.bestScore.value_or(score), score);
}

void VerseRecords::gameCompleted(const VerseKey &key, int score, int timeLeft)
{
    finished(key, score);
    VerseRecord &r = entry(key);
    r.completed = std::min(r.completed, std::numeric_limits<int>::max() - 1) + 1;
    r.mostTimeLeft = std::max(r.mostTimeLeft.value_or(timeLeft), timeLeft);
}

void VerseRecords::gameTimedOut(const VerseKey &key, int score)
{
    finished(key, score);
}

QByteArray VerseRecords::toJson() const
{
    QJsonArray verses;
    for (const Entry &e : m_entries) {
        QJsonObject object{{"text", e.key.text},
                           {"book", e.key.book},
                           {"chapter", e.key.chapter},
                           {"verse", e.key.verse},
                           {"played", e.record.played},
                           {"completed", e.record.completed}};
        putOptional(object, QStringLiteral("bestScore"), e.record.bestScore);
        putOptional(object, QStringLiteral("mostTimeLeft"), e.record.mostTimeLeft);
        verses.append(object);
    }
    const QJsonObject file{{"format", FormatName}, {"version", FormatVersion}, {"verses", verses}};
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

std::optional<VerseRecords> VerseRecords::fromJson(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject file = document.object();
    if (file.value("format") != FormatName || file.value("version") != FormatVersion || !file.value("verses").isArray())
        return std::nullopt;

    VerseRecords records;
    for (const QJsonValue &value : file.value("verses").toArray()) {
        const QJsonObject object = value.toObject();
        for (const char *name : {"text", "book", "chapter", "verse"})
            if (!object.value(QLatin1String(name)).isString())
                return std::nullopt;
        if (!isCount(object.value("played")) || !isCount(object.value("completed")))
            return std::nullopt;
        Entry e{{object.value("text").toString(), object.value("book").toString(), object.value("chapter").toString(),
                 object.value("verse").toString()},
                {object.value("played").toInt(), object.value("completed").toInt(), {}, {}}};
        for (auto [name, field] : {std::pair{"bestScore", &e.record.bestScore}, {"mostTimeLeft", &e.record.mostTimeLeft}}) {
            const QJsonValue v = object.value(QLatin1String(name));
            if (v.isUndefined())
                continue;
            if (!isScore(v))
                return std::nullopt;
            *field = v.toInt();
        }
        records.m_entries.append(e);
    }
    return records;
}
