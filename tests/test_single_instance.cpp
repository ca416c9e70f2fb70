#include "platform/single_instance.h"
#include "save_faults.h"

#include <QDir>
#include <QFile>
#include <QFuture>
#include <QtConcurrent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX
// A copy that claims folder and ends without its destructors, as a crash
// does: its lock file stays. False when that could not be made.
bool leaveACrashedCopysLock(const QString &folder)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        SingleInstance crashed(folder);
        _exit(crashed.claim() ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0
        && QFile::exists(QDir(folder).filePath(SingleInstance::LockFileName));
}
#endif

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;

    QStringList sockets() const
    {
        return QDir(m_runtime.path()).entryList({"kestrel-*"}, QDir::System);
    }

private slots:
    // A runtime folder of the suite's own, as the session gives each user one.
    void initTestCase()
    {
        QVERIFY(QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    // A second copy on the same data folder does not run; it asks the
    // running one to show itself. A copy on another folder runs.
    void aSecondCopyOnOneFolderAsksTheFirstToShow()
    {
        QTemporaryDir folder;
        QTemporaryDir otherFolder;
        SingleInstance first(folder.path());
        QVERIFY(first.claim());
        QSignalSpy shown(&first, &SingleInstance::showRequested);

        SingleInstance second(folder.path());
        QVERIFY(!second.claim());
        // Asked from another thread, as from another process: a pipe may hold
        // the request until the first copy reads it.
        const QFuture<SingleInstance::Answer> asked = QtConcurrent::run([&second] { return second.askRunningCopyToShow(); });
        QVERIFY(shown.wait(5000));
        QCOMPARE(asked.result(), SingleInstance::Answer::Shown);

        SingleInstance elsewhere(otherFolder.path());
        QVERIFY(elsewhere.claim());
    }

    // A later start with a verse set hands the set's whole path to the
    // running copy, which shows itself and opens it, whatever the name holds.
    void aLaterStartHandsItsSetFileToTheRunningCopy_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("opened"); // empty: only shown
        const QString absolute = QDir::current().absoluteFilePath(QStringLiteral("2027년 1분기 요절.kvset"));
        QTest::newRow("relative") << "2027년 1분기 요절.kvset" << absolute;
        QTest::newRow("absolute") << absolute << absolute;
        QTest::newRow("a line feed in the name") << "a\nb.kvset" << QDir::current().absoluteFilePath("a\nb.kvset");
        QTest::newRow("percent signs and a CR") << "100%25 요절\r.kvset"
                                                << QDir::current().absoluteFilePath("100%25 요절\r.kvset");
        QTest::newRow("none") << "" << "";
    }
    void aLaterStartHandsItsSetFileToTheRunningCopy()
    {
        QFETCH(QString, file);
        QFETCH(QString, opened);
        QTemporaryDir folder;
        SingleInstance first(folder.path());
        QVERIFY(first.claim());
        QSignalSpy shown(&first, &SingleInstance::showRequested);
        QSignalSpy open(&first, &SingleInstance::openRequested);
        SingleInstance later(folder.path());
        const QFuture<SingleInstance::Answer> asked = QtConcurrent::run([&later, file] { return later.askRunningCopyToShow(file); });
        QVERIFY(shown.wait(5000));
        QCOMPARE(asked.result(), SingleInstance::Answer::Shown);
        QCoreApplication::processEvents();
        QCOMPARE(open.size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty())
            QCOMPARE(open.first().first().toString(), opened);
    }

    // The lock of a copy that crashed is taken over, and so is its listener.
    void aCrashedCopysLockIsTakenOver()
    {
#ifdef Q_OS_UNIX
        QTemporaryDir folder;
        QVERIFY(leaveACrashedCopysLock(folder.path()));

        SingleInstance next(folder.path());
        QVERIFY(next.claim());
        QSignalSpy shown(&next, &SingleInstance::showRequested);
        SingleInstance later(folder.path());
        QVERIFY(!later.claim());
        const QFuture<SingleInstance::Answer> asked = QtConcurrent::run([&later] { return later.askRunningCopyToShow(); });
        QVERIFY(shown.wait(5000));
        QCOMPARE(asked.result(), SingleInstance::Answer::Shown);
#else
        QSKIP("needs fork");
#endif
    }

    // A lock whose process number now belongs to a live process that is no
    // copy of ours (here this test itself) is taken over once no copy answers;
    // a lock a live process still holds open is not.
    void aLockNoCopyAnswersForIsTakenOverUnlessHeld()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(SingleInstance::LockFileName);
        QByteArray contents;
        {
            QLockFile lock(path);
            QVERIFY(lock.tryLock(0));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            contents = file.readAll();
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
        file.close();

        SingleInstance next(folder.path());
        QVERIFY(!next.claim());
        QCOMPARE(next.askRunningCopyToShow(), SingleInstance::Answer::None);
        QVERIFY(next.takeOverSilentLock());
        QSignalSpy shown(&next, &SingleInstance::showRequested);
        SingleInstance later(folder.path());
        QVERIFY(!later.claim());
        QVERIFY(!later.takeOverSilentLock());
        const QFuture<SingleInstance::Answer> asked = QtConcurrent::run([&later] { return later.askRunningCopyToShow(); });
        QVERIFY(shown.wait(5000));
        QCOMPARE(asked.result(), SingleInstance::Answer::Shown);
    }

    // A copy that crashed in a folder that is read-only now leaves a lock no
    // one can remove: with no copy answering, the next start runs all the same.
    void aLeftoverLockInAReadOnlyFolderStopsNoOne()
    {
#ifdef Q_OS_UNIX
        QTemporaryDir folder;
        QVERIFY(leaveACrashedCopysLock(folder.path()));
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                         | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));

        const AsOrdinaryUser user;
        SingleInstance next(folder.path());
        QCOMPARE(next.start(), SingleInstance::Start::Run);
        QVERIFY(QFile::exists(folder.filePath(SingleInstance::LockFileName)));
#else
        QSKIP("needs fork");
#endif
    }

    // The start as a whole: a second copy shows the first and ends; a lock a
    // live copy holds without answering ends the start too.
    void aSecondStartShowsTheFirstOrEnds()
    {
        QTemporaryDir folder;
        SingleInstance first(folder.path());
        QCOMPARE(first.start(), SingleInstance::Start::Run);
        QSignalSpy shown(&first, &SingleInstance::showRequested);
        SingleInstance second(folder.path());
        const QFuture<SingleInstance::Start> started = QtConcurrent::run([&second] { return second.start(); });
        QVERIFY(shown.wait(5000));
        QCOMPARE(started.result(), SingleInstance::Start::RunningCopyShown);

        // A copy holding the lock but not listening, as one that hangs.
        QTemporaryDir silentFolder;
        QLockFile held(silentFolder.filePath(SingleInstance::LockFileName));
        QVERIFY(held.tryLock(0));
        SingleInstance blocked(silentFolder.path());
        QCOMPARE(blocked.start(), SingleInstance::Start::RunningCopyWithoutWindow);
    }

#ifdef Q_OS_UNIX
    // The copies meet at a socket in the user's own runtime folder, where no
    // other user can put one first.
    void theCopiesMeetInTheUsersRuntimeFolder()
    {
        QTemporaryDir folder;
        const QStringList before = sockets();
        SingleInstance first(folder.path());
        QVERIFY(first.claim());
        QCOMPARE(first.listenProblem(), QString());
        QCOMPARE(sockets().size(), before.size() + 1);
        QSignalSpy shown(&first, &SingleInstance::showRequested);
        SingleInstance later(folder.path());
        const QFuture<SingleInstance::Answer> asked = QtConcurrent::run([&later] { return later.askRunningCopyToShow(); });
        QVERIFY(shown.wait(5000));
        QCOMPARE(asked.result(), SingleInstance::Answer::Shown);
    }

    // A copy that cannot listen (something it cannot remove holds the
    // socket's name) says why and runs on.
    void aCopyThatCannotListenSaysSoAndRuns()
    {
        QTemporaryDir folder;
        const QDir runtime(m_runtime.path());
        const QStringList before = sockets();
        QString name;
        {
            SingleInstance earlier(folder.path());
            QVERIFY(earlier.claim());
            for (const QString &entry : sockets())
                if (!before.contains(entry))
                    name = entry;
        }
        QVERIFY(!name.isEmpty());
        QFile::remove(runtime.filePath(name));
        QVERIFY(runtime.mkdir(name));
        QVERIFY(runtime.mkdir(name + "/inside"));
        SingleInstance copy(folder.path());
        QCOMPARE(copy.start(), SingleInstance::Start::Run);
        QVERIFY(!copy.listenProblem().isEmpty());
        QVERIFY(runtime.rmdir(name + "/inside") && runtime.rmdir(name));
    }
#endif

    // A running copy with no window to show says so; a later start then
    // hears it has none rather than ending as if it had been shown.
    void aRunningCopyWithoutAWindowSaysSo()
    {
        QTemporaryDir folder;
        SingleInstance first(folder.path());
        QVERIFY(first.claim());
        first.setBringToFront([] { return false; });
        QSignalSpy asked(&first, &SingleInstance::showRequested);
        SingleInstance later(folder.path());
        const QFuture<SingleInstance::Start> started = QtConcurrent::run([&later] { return later.start(); });
        QVERIFY(asked.wait(5000));
        QCOMPARE(started.result(), SingleInstance::Start::RunningCopyWithoutWindow);
    }

#ifdef Q_OS_UNIX
    // A copy that hangs (here one stopped outright) takes the request but
    // never answers: the later start hears it has no window, and may end it
    // and run in its place.
    void aHungCopyCanBeEndedByTheNextStart()
    {
        QTemporaryDir folder;
        int ready[2];
        QVERIFY(pipe(ready) == 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            SingleInstance hung(folder.path());
            const char claimed = hung.claim() ? 'y' : 'n';
            (void)!write(ready[1], &claimed, 1);
            for (;;)
                pause(); // never back to an event loop
        }
        char claimed = 0;
        QCOMPARE(read(ready[0], &claimed, 1), 1);
        QCOMPARE(claimed, 'y');
        std::thread reaper([child] { waitpid(child, nullptr, 0); });

        SingleInstance next(folder.path());
        QCOMPARE(next.start(), SingleInstance::Start::RunningCopyWithoutWindow);
        QCOMPARE(next.runningCopy(), qint64(child));
        const bool ended = next.endRunningCopy();
        if (!ended)
            kill(child, SIGKILL);
        reaper.join();
        QVERIFY(ended);
        QSignalSpy shown(&next, &SingleInstance::showRequested); // it runs, and listens, in the hung copy's place
        SingleInstance later(folder.path());
        const QFuture<SingleInstance::Answer> asked = QtConcurrent::run([&later] { return later.askRunningCopyToShow(); });
        QVERIFY(shown.wait(5000));
        QCOMPARE(asked.result(), SingleInstance::Answer::Shown);
    }
#endif

    // A folder that cannot hold a lock file stops no one.
    void aFolderWithoutRoomForALockStopsNoOne()
    {
        SingleInstance copy(QStringLiteral("/nonexistent/folder"));
        QVERIFY(copy.claim());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
