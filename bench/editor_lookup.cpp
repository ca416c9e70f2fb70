// The lookup as the editor shows it: from Ctrl+F and the first query typed
// (the Bible read on its worker thread, indexed, answered) until the results
// list has been drawn, and then each further keystroke until it is drawn
// again. Runs on the platform QT_QPA_PLATFORM names (offscreen or an X server).
//   editor_lookup [program folder]   (default: the folder of this executable)
#include "paint_watch.h"
#include "editor/chbible_input.h"
#include "verses/app_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Until the results list holds rows (or the message says none) and has been drawn.
double msUntilShown(QTreeView *results, const QLabel *message, const std::function<void()> &action)
{
    PaintWatch watch;
    results->viewport()->installEventFilter(&watch);
    QElapsedTimer timer;
    timer.start();
    action();
    while (!watch.painted || (results->model()->rowCount() == 0 && message->text().endsWith(u'…')))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    results->viewport()->removeEventFilter(&watch);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    std::vector<double> first;
    std::vector<double> keystrokes;
    const QString typed = QStringLiteral("사랑 오래 참고");
    for (int run = 0; run < 5; ++run) {
        AppState app;
        app.App_Dir = folder + u'/';
        app.libraryFilePath = dir.filePath(QStringLiteral("Bible.QVD"));
        app.selectionFilePath = dir.filePath(QStringLiteral("Kestrel.QVD"));
        QWidget game;
        auto *editor = new CHBible_Input(app, &game);
        editor->show();
        QApplication::setActiveWindow(editor);
        QTest::qWaitForWindowExposed(editor);
        auto *query = editor->findChild<QLineEdit *>(QStringLiteral("lookupQuery"));
        auto *results = editor->findChild<QTreeView *>(QStringLiteral("lookupResults"));
        auto *message = editor->findChild<QLabel *>(QStringLiteral("lookupMessage"));
        first.push_back(msUntilShown(results, message, [&] {
            QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
            query->setText(QStringLiteral("요 3:16"));
        }));
        query->clear();
        for (qsizetype n = 1; n <= typed.size(); ++n)
            keystrokes.push_back(msUntilShown(results, message, [&] { query->setText(typed.left(n)); }));
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::sort(first.begin(), first.end());
    std::sort(keystrokes.begin(), keystrokes.end());
    std::printf("editor, Ctrl+F and \"요 3:16\" until the results are drawn (read + index + answer), 5 runs: "
                "median %.1f ms, max %.1f ms\n", first[first.size() / 2], first.back());
    std::printf("editor, each keystroke of \"%s\" until the results and the filtered library are drawn, %zu: "
                "median %.1f ms, max %.1f ms\n", qPrintable(typed), keystrokes.size(),
                keystrokes[keystrokes.size() / 2], keystrokes.back());
    return 0;
}
