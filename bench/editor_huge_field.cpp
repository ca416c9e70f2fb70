// Opening the verse editor, and clicking an entry, when one field is huge (a
// damaged file, a paste): a library entry, or the box's own verse, of 10 MB
// and 100 MB. Timed until the text box has been drawn. Runs on the platform
// QT_QPA_PLATFORM names (offscreen or an X server).
#include "paint_watch.h"
#include "editor/chbible_input.h"
#include "verses/app_state.h"
#include "verses/library_file.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Runs = 5;

void waitForPaint(QWidget *widget)
{
    PaintWatch watch;
    widget->installEventFilter(&watch);
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    widget->removeEventFilter(&watch);
}

// Median and slowest of Runs timings, in milliseconds.
void report(const QString &what, const std::function<qint64()> &run)
{
    QList<double> ms;
    for (int i = 0; i < Runs; ++i)
        ms.append(run() / 1e6);
    std::sort(ms.begin(), ms.end());
    std::printf("%-58s median %8.2f ms   slowest %8.2f ms\n", qPrintable(what), ms[Runs / 2], ms.last());
}

// Hangul and blanks, as a verse text; two bytes a syllable in code page 949.
QString hugeText(qsizetype bytes)
{
    const QString verse = QStringLiteral("태초에 하나님이 천지를 창조하시니라 ");
    return verse.repeated(bytes / 36);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir dir;
    AppState app;
    app.libraryFilePath = dir.filePath(QStringLiteral("Bible.QVD"));
    app.selectionFilePath = dir.filePath(QStringLiteral("Kestrel.QVD"));
    QWidget game;
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));

    CHBible_Input *editor = nullptr;
    const auto open = [&] {
        editor = new CHBible_Input(app, &game);
        editor->show();
        waitForPaint(editor->findChild<QLineEdit *>(QStringLiteral("Qa_con")));
    };
    const auto close = [&] {
        delete editor;
        editor = nullptr;
    };
    const auto timeOpening = [&] {
        QElapsedTimer timer;
        timer.start();
        open();
        const qint64 ns = timer.nsecsElapsed();
        close();
        return ns;
    };

    for (const qsizetype megabytes : {10, 100}) {
        const QString huge = hugeText(megabytes << 20);

        // The library: a short entry, then the huge one.
        const LibraryItems items = {
            LibraryItem{{QString(), QStringLiteral("시편"), QStringLiteral("23"), QStringLiteral("1"),
                         QStringLiteral("여호와는 나의 목자시니")}},
            LibraryItem{{QString(), QStringLiteral("창세기"), QStringLiteral("1"), QStringLiteral("1"), huge}},
        };
        if (!writeLibraryFile(items, app.libraryFilePath))
            return 1;
        app.Verse_Table = {};

        report(QStringLiteral("%1 MB library entry: read the file alone").arg(megabytes), [&] {
            QElapsedTimer timer;
            timer.start();
            const auto read = readLibraryFile(app.libraryFilePath);
            const qint64 ns = timer.nsecsElapsed();
            return read && read->size() == items.size() ? ns : -1;
        });

        report(QStringLiteral("%1 MB library entry: open the editor").arg(megabytes), timeOpening);

        report(QStringLiteral("%1 MB library entry: click it").arg(megabytes), [&] {
            open();
            auto *list = editor->findChild<QTreeView *>(QStringLiteral("L1"));
            auto *text = editor->findChild<QLineEdit *>(QStringLiteral("Qa_con"));
            QElapsedTimer timer;
            timer.start();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(1, 2)).center());
            text->update();
            waitForPaint(text);
            const qint64 ns = timer.nsecsElapsed();
            const bool shown = text->text().startsWith(huge.left(20));
            close();
            return shown ? ns : -1;
        });

        // The box's own verse, with a short library.
        if (!writeLibraryFile(items.mid(0, 1), app.libraryFilePath))
            return 1;
        app.Verse_Table.setCell(0, 0, huge);
        report(QStringLiteral("%1 MB verse of the box: open the editor").arg(megabytes), timeOpening);
    }
    return 0;
}
