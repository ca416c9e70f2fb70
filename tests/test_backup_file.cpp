#include "file_bytes.h"
#include "verses/backup_file.h"
#include "verses/players.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray Selection = "하나;책;1;1;\r\n";
const QByteArray Library = "둘;책;2;2;\r\n셋;책;3;3;\r\n";
const QByteArray SecondPlayersRecords = R"({"format": "kestrel-records"})";

// A folder holding a selection, a library and a second player's records,
// but no first player's records: one file of each kind a back-up carries.
struct Install
{
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }
    QStringList paths() const
    {
        return {path("Kestrel.QVD"), path("Bible.QVD"), path("Kestrel.records"), path("Kestrel-2.records")};
    }
    backup_file::Read read(const QString &backup) const
    {
        return backup_file::read(backup, paths().mid(0, 3), &players::isRecordFileName);
    }
    backup_file::Read decode(const QByteArray &bytes) const
    {
        return backup_file::decode(bytes, paths().mid(0, 3), &players::isRecordFileName);
    }
};

} // namespace

class TestBackupFile : public QObject
{
    Q_OBJECT

private slots:
    // A back-up damaged anywhere, by one bit, is refused or reads exactly as
    // saved: never other bytes, and never a file carried as missing (which
    // a restore would remove).
    void aBackupDamagedByOneBitIsRefusedOrReadsWhole()
    {
        Install from;
        QVERIFY(writeFile(from.path("Kestrel.QVD"), Selection));
        QVERIFY(writeFile(from.path("Bible.QVD"), Library));
        QVERIFY(writeFile(from.path("Kestrel-2.records"), SecondPlayersRecords));
        const std::optional<QList<backup_file::File>> saved = backup_file::collect(from.paths(), nullptr);
        QVERIFY(saved);
        const QByteArray whole = backup_file::encode(*saved);

        Install to;
        const QString backup = to.path("b.kbackup");
        QVERIFY(writeFile(backup, whole));
        const backup_file::Read intact = to.read(backup);
        QVERIFY(intact.files);
        const auto contents = [](const QList<backup_file::File> &files) {
            QMap<QString, std::optional<QByteArray>> byName;
            for (const backup_file::File &file : files)
                byName.insert(QFileInfo(file.path).fileName(), file.bytes);
            return byName;
        };
        const auto expected = contents(*saved);
        QCOMPARE(contents(*intact.files), expected);

        int accepted = 0;
        for (qsizetype at = 0; at < whole.size(); ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                QByteArray damaged = whole;
                damaged[at] = char(damaged[at] ^ (1 << bit));
                const backup_file::Read read = to.decode(damaged);
                if (!read.files) {
                    QVERIFY(!read.problem.isEmpty());
                    continue;
                }
                ++accepted;
                QVERIFY2(contents(*read.files) == expected,
                         qPrintable(QStringLiteral("byte %1 bit %2 read as other files").arg(at).arg(bit)));
            }
        }
        qInfo("%d of %lld one-bit damages read as the same files", accepted, static_cast<long long>(whole.size() * 8));
    }

    // A back-up written before checksums were kept still restores.
    void aBackupWithoutChecksumsStillReads()
    {
        Install to;
        const QString backup = to.path("old.kbackup");
        QVERIFY(writeFile(backup, R"({"format": "kestrel-backup", "version": 1,
            "files": {"Kestrel.QVD": "YTtiO2M7ZDsNCg==", "Bible.QVD": null, "Kestrel-2.records": "eA=="}})"));
        const backup_file::Read read = to.read(backup);
        QVERIFY(read.files);
        QCOMPARE(read.files->size(), 4);
        QCOMPARE(read.files->at(0).bytes, QByteArray("a;b;c;d;\r\n"));
        QVERIFY(!read.files->at(1).bytes);
        QVERIFY(!read.files->at(2).bytes);
        QCOMPARE(read.files->at(3).bytes, QByteArray("x"));
    }

    // Two restores in one second each keep the file they replace: the
    // second copy set aside takes a name of its own.
    void twoRestoresInOneSecondKeepBothOriginals()
    {
        Install install;
        const QString selection = install.path("Kestrel.QVD");
        const QList<QByteArray> versions{"original;;;;\r\n", "first restore;;;;\r\n", "second restore;;;;\r\n"};
        QVERIFY(writeFile(selection, versions[0]));
        QStringList keptAside;
        for (int restore = 1; restore <= 2; ++restore)
            QVERIFY(backup_file::restore({{selection, versions[restore]}}, &keptAside, nullptr));
        QCOMPARE(readFile(selection), versions[2]);
        QCOMPARE(keptAside.size(), 2);
        QCOMPARE(readFile(keptAside[0]), versions[0]);
        QCOMPARE(readFile(keptAside[1]), versions[1]);
    }
};

QTEST_GUILESS_MAIN(TestBackupFile)
#include "test_backup_file.moc"
