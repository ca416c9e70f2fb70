/*
 * Saves over a small file in a forked child whose file-size limit is below the new content, then
 * checks in the parent that the child refused the save without being killed by a signal, and that
 * the folder still holds the old file alone. The limit is set after the fork, so the test process
 * keeps its own.
 */
#include "platform/file_size_limit.h"
#include "verses/atomic_write.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

class TestFileSizeLimit : public QObject
{
    Q_OBJECT

private slots:
    // A save that reaches the file-size limit fails like a full disk: the
    // program goes on and the old file stays whole.
    void aSaveBeyondTheSizeLimitFailsAndKeepsTheOldFile()
    {
#ifdef Q_OS_UNIX
        QTemporaryDir folder;
        const QString path = folder.filePath("Kestrel.QVD");
        const QByteArray old(500, 'o');
        QVERIFY(writeFileAtomically(path, old));

        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            file_size_limit::failWritesInsteadOfEnding();
            // The limit lies between the two contents: the 500 old bytes fit, the 4000 new ones do
            // not.
            const rlimit limit{1000, 1000};
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool saved = writeFileAtomically(path, QByteArray(4000, 'n'));
            // _exit skips the exit handlers the child inherited from the test process; status 0
            // means the save failed as expected.
            _exit(saved ? 1 : 0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(!WIFSIGNALED(status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the save reported success");

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        // Hidden entries are listed too, so a leftover temporary file fails the comparison.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Kestrel.QVD"});
#else
        QSKIP("no file-size limit signal here");
#endif
    }
};

QTEST_GUILESS_MAIN(TestFileSizeLimit)
#include "test_file_size_limit.moc"
