#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The folders of the program and the folders each may include from: every
// edge points down, so that the game may open the editor and the editor
// never reaches into the game.
const QHash<QString, QSet<QString>> &allowedEdges()
{
    static const QHash<QString, QSet<QString>> edges = {
        {"verses", {}},
        {"layout", {}},
        {"platform", {"verses", "layout"}},
        {"bible", {"verses", "layout"}},
        {"widgets", {"verses", "layout", "platform"}},
        {"play", {"verses", "layout", "platform"}},
        {"classroom", {"verses", "layout", "platform", "play"}},
        {"editor", {"verses", "layout", "platform", "bible", "widgets"}},
        {"game", {"verses", "layout", "platform", "bible", "widgets", "editor", "play", "classroom"}},
        {"startup", {"verses", "layout", "platform", "bible", "widgets", "editor", "play", "classroom", "game"}},
    };
    return edges;
}

const QString SourceDir = QStringLiteral(KESTREL_SOURCE_DIR);

struct Include
{
    QString file; // relative to the source folder
    int line;
    QString target;
};

QList<Include> includesOf(const QString &folder)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
    QList<Include> found;
    QDirIterator files(SourceDir + u'/' + folder, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        int line = 0;
        while (!file.atEnd()) {
            ++line;
            const QRegularExpressionMatch match = include.match(QString::fromUtf8(file.readLine()));
            if (match.hasMatch())
                found.append({path.mid(SourceDir.size() + 1), line, match.captured(1)});
        }
    }
    return found;
}

// Headers made by the build: Designer forms, moc output, configured files.
bool isGenerated(const QString &target, const QString &besideFolder)
{
    return target.startsWith(QLatin1String("ui_")) || target.endsWith(QLatin1String(".moc"))
        || target.startsWith(QLatin1String("moc_")) || QFileInfo::exists(besideFolder + u'/' + target + ".in");
}

} // namespace

class TestFolderEdges : public QObject
{
    Q_OBJECT

private slots:
    // Each folder includes only from itself and the folders below it; an
    // include without a folder is a file beside the one including it, never
    // one found through an include path.
    void everyIncludePointsDown_data()
    {
        QTest::addColumn<QString>("folder");
        for (auto edge = allowedEdges().cbegin(); edge != allowedEdges().cend(); ++edge)
            QTest::newRow(qPrintable(edge.key())) << edge.key();
    }
    void everyIncludePointsDown()
    {
        QFETCH(QString, folder);
        const QList<Include> includes = includesOf(folder);
        QVERIFY2(!includes.isEmpty(), qPrintable("no includes read under " + SourceDir + u'/' + folder));
        QStringList wrong;
        for (const Include &include : includes) {
            const QString where = QStringLiteral("%1:%2 includes \"%3\"").arg(include.file).arg(include.line).arg(include.target);
            const QString besideFolder = SourceDir + u'/' + QFileInfo(include.file).path();
            if (!include.target.contains(u'/')) {
                if (!QFileInfo::exists(besideFolder + u'/' + include.target) && !isGenerated(include.target, besideFolder))
                    wrong.append(where + " (not beside it)");
                continue;
            }
            const QString target = include.target.section(u'/', 0, 0);
            if (target != folder && !allowedEdges()[folder].contains(target))
                wrong.append(where + QStringLiteral(" (%1 may not include %2)").arg(folder, target));
            else if (!QFileInfo::exists(SourceDir + u'/' + include.target))
                wrong.append(where + " (no such file)");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // The table itself has no cycle: the folders can be put in an order in
    // which each includes only folders before it.
    void theAllowedEdgesHaveNoCycle()
    {
        QSet<QString> placed;
        while (placed.size() < allowedEdges().size()) {
            bool progress = false;
            for (auto edge = allowedEdges().cbegin(); edge != allowedEdges().cend(); ++edge) {
                if (!placed.contains(edge.key()) && placed.contains(edge.value())) {
                    placed.insert(edge.key());
                    progress = true;
                }
            }
            QVERIFY2(progress, "the allowed edges go round in a circle");
        }
    }
};

QTEST_MAIN(TestFolderEdges)
#include "test_folder_edges.moc"
