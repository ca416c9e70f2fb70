// The X clipboard for the end-to-end tests, which have no other client:
//   clipboard set TEXT   owns the clipboard with TEXT, prints "ready", and
//                        serves it until another program copies something
//   clipboard get        prints the clipboard's text
#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (argc == 2 && std::strcmp(argv[1], "get") == 0) {
        std::fputs(clipboard->text().toUtf8().constData(), stdout);
        return 0;
    }
    if (argc != 3 || std::strcmp(argv[1], "set") != 0)
        return 2;
    clipboard->setText(QString::fromLocal8Bit(argv[2]));
    if (!clipboard->ownsClipboard())
        return 1;
    QObject::connect(clipboard, &QClipboard::changed, &app, [&] {
        if (!clipboard->ownsClipboard())
            app.quit();
    });
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
