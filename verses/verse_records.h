#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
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

    bool operator==(const VerseRecord &) const = default;
};

// What the player has done with each verse, kept in memory; the record file
// reads and writes it whole.
class VerseRecords
{
public:
    static constexpr int FormatVersion = 1;

    VerseRecord record(const VerseKey &key) const;

    void gameStarted(const VerseKey &key);
    void gameCompleted(const VerseKey &key, int score, int timeLeft);
    void gameTimedOut(const VerseKey &key, int score);

    // Counts every change, so that a saved copy can tell it is behind.
    int changes() const { return m_changes; }

    QByteArray toJson() const;
    // Nothing unless the bytes are a whole record file of this version.
    static std::optional<VerseRecords> fromJson(const QByteArray &bytes);

private:
    struct Entry
    {
        VerseKey key;
        VerseRecord record;
    };
    VerseRecord &entry(const VerseKey &key);
    void finished(const VerseKey &key, int score);

    QList<Entry> m_entries;
    int m_changes = 0;
};
