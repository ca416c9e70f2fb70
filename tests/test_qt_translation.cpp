#include "platform/program_folder.h"
#include "platform/qt_translation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

class TestQtTranslation : public QObject
{
    Q_OBJECT

    static QString yesButtonText()
    {
        const QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No);
        return buttons.button(QDialogButtonBox::Yes)->text();
    }

private slots:
    void cleanup() { qDeleteAll(qApp->findChildren<QTranslator *>()); }

    // The program's own folders: Qt's, or on Windows the copy beside the
    // executable. Without it a Korean window asks "Yes / No".
    void qtsButtonsReadKoreanOnceInstalled()
    {
        QCOMPARE(yesButtonText(), QStringLiteral("&Yes"));
        QVERIFY(qt_translation::install(qt_translation::folders(program_folder::path())));
        QCOMPARE(yesButtonText(), QStringLiteral("예(&Y)"));
    }

    // The folders are tried in order; the first that holds the file wins.
    void theFirstFolderThatHoldsTheFileIsUsed_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<bool>("installed");
        QTest::newRow("the second, after an empty one") << QStringList{"empty", "copy"} << true;
        QTest::newRow("the first") << QStringList{"copy", "empty"} << true;
        QTest::newRow("none holds it") << QStringList{"empty", "missing"} << false;
        QTest::newRow("no folder") << QStringList{} << false;
    }
    void theFirstFolderThatHoldsTheFileIsUsed()
    {
        QFETCH(QStringList, folders);
        QFETCH(bool, installed);
        QString shipped;
        for (const QString &folder : qt_translation::folders(program_folder::path()))
            if (QFile::exists(QDir(folder).filePath(qt_translation::FileName)))
                shipped = QDir(folder).filePath(qt_translation::FileName);
        QVERIFY2(!shipped.isEmpty(), "no Korean translation of Qt on this machine");
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("empty")) && QDir(root.path()).mkpath(QStringLiteral("copy")));
        QVERIFY(QFile::copy(shipped, root.filePath(QStringLiteral("copy/") + qt_translation::FileName)));
        for (QString &folder : folders)
            folder = root.filePath(folder);

        QCOMPARE(qt_translation::install(folders), installed);
        QCOMPARE(yesButtonText(), installed ? QStringLiteral("예(&Y)") : QStringLiteral("&Yes"));
    }
};

QTEST_MAIN(TestQtTranslation)
#include "test_qt_translation.moc"
