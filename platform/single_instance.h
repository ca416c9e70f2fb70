#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

// One running copy per data folder: each copy writes whole data files, so a
// second copy on the same folder would write the first one's verses away.
// The running copy holds a lock file in the folder (a crashed copy's lock is
// taken over) and listens for later starts, which ask it to come to the front
// (and to open the verse set they were started with) and end.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static inline const QString LockFileName = QStringLiteral("Kestrel.lock");

    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);

    enum class Start {
        Run,              // this copy runs
        RunningCopyShown, // another copy on the folder was asked to show itself: end
        RunningCopySilent // a live copy holds the folder but does not answer: end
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
    // Why a copy that runs cannot hear later starts; empty when it can.
    QString listenProblem() const { return m_listenProblem; }
    // Asks the copy holding the lock to show itself, and to open setFile when
    // one is given; false when none answered.
    bool askRunningCopyToShow(const QString &setFile = {}) const;
    // When no copy answered: the lock names a live process that is no copy of
    // ours (process numbers start again after a restart, and a new process may
    // get the number the lock holds). The lock is taken unless a live copy
    // still holds it open.
    bool takeOverSilentLock();

signals:
    void showRequested();
    void openRequested(const QString &setFile); // after showRequested

private:
    QString serverName() const;

    QString m_dataFolder;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
    QString m_listenProblem;
};
