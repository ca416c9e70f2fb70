// A list of references pasted into the editor's lookup with a 100,000-entry
// library: the paste until the library list is filtered and drawn, then
// 상자에 넣기 until the boxes are filled (the first time straight away, the
// second time until its question shows, and the answer). Each is one event
// the window waits on. Runs on the platform QT_QPA_PLATFORM names.
//   editor_pasted_list [program folder]   (default: the folder of this executable)
#include "paint_watch.h"
#include "editor/chbible_input.h"
#include "verses/app_state.h"
#include "verses/library_file.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Entries = 100'000;
constexpr int Runs = 5;

const QStringList Books{QStringLiteral("창세기"), QStringLiteral("시편"), QStringLiteral("잠언"), QStringLiteral("이사야"),
                        QStringLiteral("마태복음"), QStringLiteral("요한복음"), QStringLiteral("로마서"),
                        QStringLiteral("에베소서"), QStringLiteral("빌립보서"), QStringLiteral("요한일서")};
const QStringList Short{QStringLiteral("창"), QStringLiteral("시"), QStringLiteral("잠"), QStringLiteral("사"),
                        QStringLiteral("마"), QStringLiteral("요"), QStringLiteral("롬"), QStringLiteral("엡"),
                        QStringLiteral("빌"), QStringLiteral("요일")};

LibraryItems library()
{
    LibraryItems items;
    for (int i = 0; i < Entries; ++i)
        items.append(LibraryItem{{QString(), Books[i % Books.size()], QString::number(i / Books.size() % 150 + 1),
                                  QString::number(i / Books.size() / 150 + 1),
                                  QStringLiteral("하나님이 세상을 이처럼 사랑하사 %1").arg(i)}});
    return items;
}

// count references, one a line, each to a verse the Bible has.
QString pastedList(int count, int offset)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1 %2:%3").arg(Short[(i + offset) % Short.size()]).arg(i % 3 + 1).arg(i / 3 % 9 + 1);
    return lines.join(u'\n');
}

double msOf(const std::function<void()> &action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return timer.nsecsElapsed() / 1e6;
}

QMessageBox *shownQuestion()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            return box;
    return nullptr;
}

void report(const char *what, QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-58s median %8.1f ms   worst %8.1f ms\n", what, ms[ms.size() / 2], ms.last());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    const LibraryItems items = library();
    QList<double> paste13, paste200, fill, question, answer;
    for (int run = 0; run < Runs; ++run) {
        AppState app;
        app.App_Dir = folder + u'/';
        app.libraryFilePath = dir.filePath(QStringLiteral("Bible.QVD"));
        app.selectionFilePath = dir.filePath(QStringLiteral("Kestrel.QVD"));
        QFile::remove(app.selectionFilePath);
        if (!writeLibraryFile(items, app.libraryFilePath))
            return 1;
        QWidget game;
        auto *editor = new CHBible_Input(app, &game);
        editor->show();
        QApplication::setActiveWindow(editor);
        QTest::qWaitForWindowExposed(editor);
        auto *query = editor->findChild<QLineEdit *>(QStringLiteral("lookupQuery"));
        auto *list = editor->findChild<QTreeView *>(QStringLiteral("L1"));
        auto *fillBoxes = editor->findChild<QPushButton *>(QStringLiteral("fillBoxes"));
        query->setText(pastedList(2, 5)); // the Bible read and indexed first
        if (!QTest::qWaitFor([&] { return fillBoxes->isVisible() && fillBoxes->isEnabled(); }, 30000))
            return 3;

        const auto pasteUntilDrawn = [&](const QString &text) {
            return msOf([&] {
                PaintWatch watch;
                list->viewport()->installEventFilter(&watch);
                query->setText(text);
                while (!watch.painted)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                list->viewport()->removeEventFilter(&watch);
            });
        };
        paste200.append(pasteUntilDrawn(pastedList(200, 0)));
        paste13.append(pasteUntilDrawn(pastedList(13, 0)));
        fill.append(msOf([&] { fillBoxes->click(); }));
        query->setText(pastedList(200, 1));
        question.append(msOf([&] { fillBoxes->click(); }));
        QMessageBox *asked = shownQuestion();
        if (!asked)
            return 2;
        answer.append(msOf([&] { asked->buttons().first()->click(); }));
        std::printf("run %d: %d entries in the library after filling\n", run + 1,
                    static_cast<int>(readLibraryFile(app.libraryFilePath)->size()));
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("library: %d entries, platform %s, %d runs\n", Entries, qPrintable(QGuiApplication::platformName()), Runs);
    report("paste a list of 200 references until the library is drawn", paste200);
    report("paste a list of 13 references until the library is drawn", paste13);
    report("상자에 넣기, empty boxes: plan, write, fill", fill);
    report("상자에 넣기 again: plan until the question shows", question);
    report("the question answered: plan, write, fill", answer);
    return 0;
}
