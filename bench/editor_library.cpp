// Opening the verse editor on a 32,767-entry library (read, decode, list
// drawn) and saving that library, side by side with a plain read of the same
// file. Runs on the platform QT_QPA_PLATFORM names (offscreen or an X server).
#include "paint_watch.h"
#include "editor/chbible_input.h"
#include "verses/app_state.h"
#include "verses/library_file.h"
#include "verses/text_codec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Entries = 32767;
constexpr int Runs = 15;

QByteArray libraryBytes()
{
    const QString verses[] = {
        QStringLiteral("태초에 하나님이 천지를 창조하시니라"),
        QStringLiteral("하나님이 세상을 이처럼 사랑하사 독생자를 주셨으니"),
        QStringLiteral("여호와는 나의 목자시니 내게 부족함이 없으리로다"),
        QStringLiteral("심령이 가난한 자는 복이 있나니 천국이 그들의 것임이요"),
    };
    const QString books[] = {QStringLiteral("창세기"), QStringLiteral("요한복음"), QStringLiteral("시편"),
                             QStringLiteral("마태복음")};
    LibraryItems items;
    for (int i = 0; i < Entries; ++i)
        items.append(LibraryItem{{QString(), books[i % 4], QString::number(i % 150 + 1), QString::number(i % 176 + 1),
                                  verses[i % 4] + QStringLiteral(" %1").arg(i)}});
    return libraryFileBytes(items);
}

// Median and fastest of Runs timings, in milliseconds.
void report(const char *what, const std::function<qint64()> &run)
{
    QList<double> ms;
    for (int i = 0; i < Runs; ++i)
        ms.append(run() / 1e6);
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %7.2f ms   fastest %7.2f ms\n", what, ms[Runs / 2], ms.first());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir dir;
    AppState app;
    app.libraryFilePath = dir.filePath(QStringLiteral("Bible.QVD"));
    app.selectionFilePath = dir.filePath(QStringLiteral("Kestrel.QVD"));
    const QByteArray bytes = libraryBytes();
    {
        QFile file(app.libraryFilePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }
    std::printf("library: %d entries, %lld bytes, platform %s\n", Entries, static_cast<long long>(bytes.size()),
                qPrintable(QGuiApplication::platformName()));
    QWidget game;

    report("plain read of the file", [&] {
        QElapsedTimer timer;
        timer.start();
        QFile file(app.libraryFilePath);
        file.open(QIODevice::ReadOnly);
        const QByteArray all = file.readAll();
        const qint64 ns = timer.nsecsElapsed();
        return all.size() == bytes.size() ? ns : -1;
    });

    report("read and decode (readLibraryFile)", [&] {
        QElapsedTimer timer;
        timer.start();
        const auto items = readLibraryFile(app.libraryFilePath);
        const qint64 ns = timer.nsecsElapsed();
        return items && items->size() == Entries ? ns : -1;
    });

    const auto openEditor = [&](QElapsedTimer &timer) {
        timer.start();
        auto *editor = new CHBible_Input(app, &game);
        PaintWatch watch;
        QTreeView *list = editor->findChild<QTreeView *>(QStringLiteral("L1"));
        list->viewport()->installEventFilter(&watch);
        editor->show();
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        list->viewport()->removeEventFilter(&watch);
        return editor;
    };

    report("open the editor: read, decode, list drawn", [&] {
        QElapsedTimer timer;
        CHBible_Input *editor = openEditor(timer);
        const qint64 ns = timer.nsecsElapsed();
        const int rows = editor->findChild<QTreeView *>(QStringLiteral("L1"))->model()->rowCount();
        delete editor;
        return rows == Entries ? ns : -1;
    });

    const auto items = readLibraryFile(app.libraryFilePath);
    report("build the bytes to save (libraryFileBytes)", [&] {
        QElapsedTimer timer;
        timer.start();
        const QByteArray saved = libraryFileBytes(*items);
        const qint64 ns = timer.nsecsElapsed();
        return saved == bytes ? ns : -1;
    });

    report("save the library (writeLibraryFile)", [&] {
        QElapsedTimer timer;
        timer.start();
        const bool written = writeLibraryFile(*items, app.libraryFilePath);
        return written ? timer.nsecsElapsed() : -1;
    });

    // Cancel writes the library only when it changed.
    for (const bool changed : {false, true}) {
        report(changed ? "cancel after an addition: compare, save, game window back, close"
                       : "cancel, nothing changed: compare, game window back, close",
               [&] {
                   QElapsedTimer timer;
                   CHBible_Input *editor = openEditor(timer);
                   if (changed)
                       editor->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
                   auto *cancel = editor->findChild<QPushButton *>(QStringLiteral("Command1"));
                   timer.start();
                   cancel->click();
                   const qint64 ns = timer.nsecsElapsed();
                   QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                   const bool saved = readLibraryFile(app.libraryFilePath)->size() == Entries + (changed ? 1 : 0);
                   writeLibraryFile(*items, app.libraryFilePath);
                   return saved ? ns : -1;
               });
    }

    QFile file(app.libraryFilePath);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes ? 0 : 1;
}
