#include "platform/program_folder.h"
#include "file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void theFolderGetsExactlyOneTrailingSeparator_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        const QString sep = QDir::separator();
        QTest::newRow("without") << "/opt/kestrel" << "/opt/kestrel" + sep;
        QTest::newRow("with") << "/opt/kestrel" + sep << "/opt/kestrel" + sep;
        QTest::newRow("root") << sep << sep;
    }
    void theFolderGetsExactlyOneTrailingSeparator()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(program_folder::withTrailingSeparator(folder), expected);
    }

    void aWritableProgramFolderHoldsTheDataItself()
    {
        QTemporaryDir program, user;
        QCOMPARE(program_folder::dataFolder(program.path(), user.filePath("data"), true), program.path());
        QVERIFY(!QDir(user.filePath("data")).exists());
    }

    // An installed copy: the defaults are copied to the user's folder once, never over the user's files.
    void aReadOnlyProgramFolderSeedsTheUserFolderOnce()
    {
        QTemporaryDir program, user;
        QVERIFY(writeFile(program.filePath("Kestrel.QVD"), "default selection"));
        QVERIFY(writeFile(program.filePath("Bible.QVD"), "default library"));
        const QString data = user.filePath("data/Kestrel");

        QCOMPARE(program_folder::dataFolder(program.path(), data, false), data);
        QCOMPARE(readFile(data + "/Kestrel.QVD"), QByteArray("default selection"));
        QCOMPARE(readFile(data + "/Bible.QVD"), QByteArray("default library"));
        QVERIFY(QFileInfo(data + "/Bible.QVD").permissions() & QFile::WriteOwner);

        QVERIFY(writeFile(data + "/Kestrel.QVD", "the user's own"));
        program_folder::dataFolder(program.path(), data, false);
        QCOMPARE(readFile(data + "/Kestrel.QVD"), QByteArray("the user's own"));
    }

    // A program folder the platform cannot name (its path is not valid UTF-8)
    // comes back empty, which names the working directory to QDir: the data
    // go to the user's folder instead, and nothing is read from or written to
    // the working directory.
    void aProgramFolderWithoutANameLeavesTheWorkingDirectoryAlone()
    {
        QTemporaryDir working, user;
        QVERIFY(writeFile(working.filePath("Kestrel.QVD"), "someone else's file"));
        QVERIFY(writeFile(working.filePath("howto.html"), "someone else's page"));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working.path()));
        const QString data = user.filePath("data/Kestrel");

        const QString chosen = program_folder::dataFolder({}, data, program_folder::isWritable({}));
        const QString page = program_folder::filePath({}, "howto.html");
        QDir::setCurrent(before);

        QCOMPARE(chosen, data);
        QVERIFY(QDir(data).isEmpty());
        QCOMPARE(page, QString());
        QCOMPARE(QDir(working.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
                 (QStringList{"howto.html", "Kestrel.QVD"}));
        QCOMPARE(program_folder::withTrailingSeparator({}), QString());
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
