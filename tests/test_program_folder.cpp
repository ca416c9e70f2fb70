#include "platform/program_folder.h"
#include "save_faults.h"
#include "file_bytes.h"
#ifdef Q_OS_UNIX
#include "native_folder.h"
#endif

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
        QCOMPARE(program_folder::dataFolder(program.path(), user.filePath("data"), true).path, program.path());
        QVERIFY(!QDir(user.filePath("data")).exists());
    }

    // A copy that an installer marked keeps its data in the user's folder even
    // where the program folder is writable (a per-user install on Windows);
    // any other writable folder (a portable copy, a build) holds them itself.
    void anInstalledCopyKeepsNoDataInItsFolder()
    {
        QTemporaryDir program;
        QVERIFY(program_folder::holdsDataFiles(program.path()));
        QFile marker(QDir(program.path()).filePath(program_folder::InstalledMarkerName));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        QVERIFY(!program_folder::holdsDataFiles(program.path()));
    }

    // A copy that keeps its data beside itself (portable) keeps its rendered
    // pictures there too; any other uses the user's cache folder.
    void theCacheStaysWhereTheDataFilesAre()
    {
        const QString userCache = QStringLiteral("/home/u/.cache/QVD/Kestrel");
        const QString beside = program_folder::cacheFolder({program_folder::path(), {}}, userCache);
        QCOMPARE(beside, program_folder::filePath(program_folder::path(), QStringLiteral("cache")));
        QCOMPARE(program_folder::cacheFolder({QStringLiteral("/home/u/.local/share/QVD/Kestrel"), {}}, userCache), userCache);
    }

    // An installed copy: the defaults are copied to the user's folder once, never over the user's files.
    void aReadOnlyProgramFolderSeedsTheUserFolderOnce()
    {
        QTemporaryDir program, user;
        QVERIFY(writeFile(program.filePath("Kestrel.QVD"), "default selection"));
        QVERIFY(writeFile(program.filePath("Bible.QVD"), "default library"));
        const QString data = user.filePath("data/Kestrel");

        QCOMPARE(program_folder::dataFolder(program.path(), data, false).path, data);
        QCOMPARE(readFile(data + "/Kestrel.QVD"), QByteArray("default selection"));
        QCOMPARE(readFile(data + "/Bible.QVD"), QByteArray("default library"));
        QVERIFY(QFileInfo(data + "/Bible.QVD").permissions() & QFile::WriteOwner);

        QVERIFY(writeFile(data + "/Kestrel.QVD", "the user's own"));
        program_folder::dataFolder(program.path(), data, false);
        QCOMPARE(readFile(data + "/Kestrel.QVD"), QByteArray("the user's own"));
    }

    // A user named 홍길동 and a program folder with spaces: the defaults reach
    // the user's folder, which takes new files.
    void foldersNamedInKoreanWithSpacesWork()
    {
        QTemporaryDir root;
        const QString program = root.filePath(QStringLiteral("Program Files/성경 게임"));
        const QString data = root.filePath(QStringLiteral("Users/홍길동/AppData/Roaming/QVD/Kestrel"));
        QVERIFY(QDir().mkpath(program));
        QVERIFY(writeFile(program + "/Kestrel.QVD", "default selection"));
        QVERIFY(writeFile(program + "/Bible.QVD", "default library"));

        QCOMPARE(program_folder::dataFolder(program, data, false).path, data);
        QCOMPARE(readFile(data + "/Kestrel.QVD"), QByteArray("default selection"));
        QCOMPARE(readFile(data + "/Bible.QVD"), QByteArray("default library"));
        QVERIFY(program_folder::isWritable(data));
    }

#ifdef Q_OS_UNIX
    // A folder from an old disk, named in code page 949: Qt cannot name it, but
    // its defaults, found by the folder's bytes, seed the user's folder byte
    // for byte, and the user's own files are kept.
    void aProgramFolderNamedInCodePage949SeedsTheUserFolder()
    {
        QTemporaryDir parent, user;
        const NativeFolder program(parent.path());
        QVERIFY(program.isMade());
        // "항상 기뻐하라" in code page 949, a record like those of an old disk
        const QByteArray selection = "\xc7\xd7\xbb\xf3 \xb1\xe2\xbb\xb5\xc7\xcf\xb6\xf3;;;;\r\n";
        QVERIFY(program.write("Kestrel.QVD", selection));
        QVERIFY(program.write("Bible.QVD", "default library"));
        QVERIFY(!QFile::exists(QFile::decodeName(program.path() + "/Kestrel.QVD")));
        const QString data = user.filePath("data/Kestrel");

        const QString folder = program_folder::openablePath(program.path());
        QVERIFY(!folder.isEmpty());
        const program_folder::DataFolder chosen = program_folder::dataFolder(folder, data, false);
        QCOMPARE(chosen.path, data);
        QCOMPARE(chosen.notice, QString());
        QCOMPARE(readFile(data + "/Kestrel.QVD"), selection);
        QCOMPARE(readFile(data + "/Bible.QVD"), QByteArray("default library"));

        QVERIFY(writeFile(data + "/Bible.QVD", "the user's own"));
        program_folder::dataFolder(folder, data, false);
        QCOMPARE(readFile(data + "/Bible.QVD"), QByteArray("the user's own"));
    }
#endif

    // Only a folder that is gone cannot be opened by its bytes.
    void aFolderThatIsNotThereCannotBeOpened()
    {
        QTemporaryDir parent;
        QCOMPARE(program_folder::openablePath(QFile::encodeName(parent.path()) + "/\xb1\xb8"), QString());
        QCOMPARE(program_folder::openablePath({}), QString());
    }

    // With no program folder to read, the user is told where the verses are
    // kept when that folder is made, and not again on later starts.
    void theUserIsToldOnceWhereTheVersesAreKept()
    {
        QTemporaryDir user;
        const QString data = user.filePath("data/Kestrel");

        const QString notice = program_folder::dataFolder({}, data, false).notice;
        QVERIFY2(notice.startsWith(QStringLiteral("프로그램 폴더를 읽을 수 없어서")), qPrintable(notice));
        QVERIFY2(notice.endsWith(QDir::toNativeSeparators(data)), qPrintable(notice));
        QCOMPARE(program_folder::dataFolder({}, data, false).notice, QString());
    }

    // A data folder that cannot be written is said at every start: nothing
    // changed will be kept.
    void theUserIsToldWhenTheDataFolderCannotBeWritten()
    {
        QTemporaryDir user;
        const QString data = user.filePath("data");
        QVERIFY(QDir().mkpath(data));
        const auto readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(user.path(), readAndEnter));
        QVERIFY(QFile::setPermissions(data, readAndEnter));
        const AsOrdinaryUser asUser;
        if (program_folder::isWritable(data))
            QSKIP("this user writes where the modes say no");
        for (int start = 0; start < 2; ++start) {
            const QString notice = program_folder::dataFolder({}, data, false).notice;
            QVERIFY2(notice.startsWith(QStringLiteral("구절 폴더에 쓸 수 없어서")), qPrintable(notice));
            QVERIFY2(notice.endsWith(QDir::toNativeSeparators(data)), qPrintable(notice));
        }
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

        const QString chosen = program_folder::dataFolder({}, data, program_folder::isWritable({})).path;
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
