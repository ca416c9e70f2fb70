#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

// One running copy per data folder: each copy writes whole data files, so a
// second copy on the same folder would write the first one's verses away.
// The running copy holds a lock file in the folder (a crashed copy's lock is
// taken over) and listens for later starts, which ask it to come to the front
// (and to open the verse set they were started with) and end. It answers
// whether it has a window to show: a copy without one, or one that does not
// answer, is told to the user, who may end it.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static inline const QString LockFileName = QStringLiteral("Kestrel.lock");

    enum class Listening {
        AtOnce,   // a claim listens at once
        WhenAsked // a claim only takes the lock; listen() starts listening
    };
    // A copy may listen a moment after it takes the lock (once its first
    // window is up): a later start keeps asking for two seconds.
    explicit SingleInstance(const QString &dataFolder, Listening listening = Listening::AtOnce,
                            QObject *parent = nullptr);

    enum class Start {
        Run,                     // this copy runs
        RunningCopyShown,        // another copy on the folder showed itself: end
        RunningCopyWithoutWindow // a live copy holds the folder but shows no window or does not answer
    };
    // The whole decision at start: claim the folder, else ask the copy holding
    // it to show itself, else take over a lock no copy answers for. A folder
    // that cannot be written never stops a start: no copy can change its
    // files, and a leftover lock in it can never be removed.
    Start start(const QString &setFile = {});

    // True when this copy is to run: it holds the lock, or the folder cannot
    // hold one (no other copy can then have it either). It runs even when it
    // cannot listen for later starts (listenProblem says why).
    bool claim();
    // Listens for later starts, when this copy holds the lock and does not yet.
    void listen();
    // Why a copy that runs cannot hear later starts; empty when it can.
    QString listenProblem() const { return m_listenProblem; }
    // What the running copy does when a later start asks it to show itself:
    // true when it has a window to show. Without one it is taken to have.
    void setBringToFront(std::function<bool()> bringToFront) { m_bringToFront = std::move(bringToFront); }

    enum class Answer {
        None,    // no copy listens
        Shown,   // the running copy showed its window
        NoWindow // it has no window to show, or it did not answer
    };
    // Asks the copy holding the lock to show itself, and to open setFile when
    // one is given.
    Answer askRunningCopyToShow(const QString &setFile = {}) const;
    // When no copy answered: the lock names a live process that is no copy of
    // ours (process numbers start again after a restart, and a new process may
    // get the number the lock holds). The lock is taken unless a live copy
    // still holds it open.
    bool takeOverSilentLock();
    // Ends the copy holding the lock (its process number is in the lock), when
    // it is a copy of this program, and claims the folder; false when it could not.
    bool endRunningCopy();
    // The running copy's process number as its lock gives it; 0 when unknown.
    qint64 runningCopy() const;

signals:
    void showRequested();
    void openRequested(const QString &setFile); // after showRequested

private:
    QString serverName() const;

    QString m_dataFolder;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
    Listening m_listening;
    QString m_listenProblem;
    std::function<bool()> m_bringToFront;
};
