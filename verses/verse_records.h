#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

class QJsonValue;
#include <array>
#include <optional>

// A verse as the player learns it: its text and its reference. A box that
// gets another verse, or the same verse changed, starts another record.
struct VerseKey
{
    QString text;
    QString book;
    QString chapter;
    QString verse;

    bool operator==(const VerseKey &) const = default;
};

struct VerseRecord
{
    int played = 0;    // games started
    int completed = 0; // games in which every word was hit
    std::optional<int> bestScore;    // best final score of a finished game, completed or timed out
    std::optional<int> mostTimeLeft; // seconds left on the clock of a completed game
    QDate lastCompleted{};           // the day of the last completed game; null when the caller gave none

    bool operator==(const VerseRecord &) const = default;
};

// When a verse learnt by heart comes back: completed at the last level it
// gets a review day, further apart with each completion on or after that day.
struct Review
{
    static constexpr std::array<int, 7> StepDays{1, 2, 4, 7, 15, 30, 60};

    QDate day; // null: never completed at the last level
    int step = 0; // index into StepDays of the interval that led to `day`

    bool dueOn(const QDate &today) const { return day.isValid() && today.isValid() && today >= day; }
    bool operator==(const Review &) const = default;
};

// The player's progress at a glance, on a given day.
struct Progress
{
    static constexpr int ChartDays = 30;
    static constexpr int WeekDays = 7;

    std::array<int, 3> learned{}; // verses completed at each level
    int dueToday = 0;              // review days today or past
    int dueThisWeek = 0;           // review days in the seven days after today
    int daysInARow = 0;            // days with a game, up to today or yesterday
    QList<int> gamesPerDay;        // the last ChartDays days, today last

    bool operator==(const Progress &) const = default;
};

// What the player has done with each verse at each level (1 .. Levels),
// kept in memory; the record file reads and writes it whole.
class VerseRecords
{
public:
    static constexpr int FormatVersion = 2;
    static constexpr int Levels = 3;

    VerseRecord record(const VerseKey &key, int level = 1) const;
    // The highest level at which the verse was completed; 0 when none.
    int highestLevelCompleted(const VerseKey &key) const;
    Review review(const VerseKey &key) const;
    int dueForReview(const QDate &today) const;

    Progress progress(const QDate &today) const;
    // Games started on each day; a year before the latest day is kept. An
    // earlier Kestrel reads the file without them.
    const QMap<QDate, int> &gamesByDay() const { return m_gamesByDay; }

    // `today` is the local calendar day, given by the caller.
    void gameStarted(const VerseKey &key, int level = 1, const QDate &today = {});
    void gameCompleted(const VerseKey &key, int score, int timeLeft, int level = 1, const QDate &today = {});
    void gameTimedOut(const VerseKey &key, int score, int level = 1, const QDate &today = {});
    // A started game that turned out to count at another level.
    void gameMovedLevel(const VerseKey &key, int from, int to);

    // Counts every change, so that a saved copy can tell it is behind.
    int changes() const { return m_changes; }
    // Takes other's records, as one more change.
    void replaceWith(const VerseRecords &other);

    QByteArray toJson() const;
    // Nothing unless the bytes are a record file of this version or version
    // 1, whose games count as the first level's. A damaged verse entry in it
    // is left out; two entries of one verse are read as one.
    static std::optional<VerseRecords> fromJson(const QByteArray &bytes);
    // The version of the file the records were read from.
    int versionRead() const { return m_versionRead; }
    // The damaged entries left out when the records were read.
    int entriesLeftOut() const { return m_entriesLeftOut; }

private:
    struct Entry
    {
        VerseKey key;
        std::array<VerseRecord, Levels> levels;
        Review review;
    };
    Entry &entry(const VerseKey &key);
    const Entry *find(const VerseKey &key) const;
    static std::optional<Entry> entryFromJson(const QJsonValue &value, int version);
    static void merge(Entry &into, const Entry &other);
    static VerseRecord &atLevel(Entry &e, int level);
    void finished(VerseRecord &r, int score);

    QList<Entry> m_entries;
    QMap<QDate, int> m_gamesByDay;
    int m_changes = 0;
    int m_versionRead = FormatVersion;
    int m_entriesLeftOut = 0;
};
