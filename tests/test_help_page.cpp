#include "game/help_page.h"
#include "platform/program_folder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

class TestHelpPage : public QObject
{
    Q_OBJECT

    // Stands in for the desktop's browser: records the addresses, started or not.
    struct Browser
    {
        bool present = true;
        QList<QUrl> asked;
        help_page::StartBrowser start()
        {
            return [this](const QUrl &url) {
                asked.append(url);
                return present;
            };
        }
    };

    static QList<QTextBrowser *> ownWindows(const QWidget &game)
    {
        return game.findChildren<QTextBrowser *>(help_page::WindowName);
    }

private slots:
    // Where a browser starts, the page is its: no window of ours.
    void aBrowserShowsThePage()
    {
        QWidget game;
        Browser browser;
        help_page::open(program_folder::path(), &game, browser.start());
        QCOMPARE(browser.asked.size(), 1);
        QCOMPARE(browser.asked[0], QUrl::fromLocalFile(program_folder::filePath(program_folder::path(), help_page::FileName)));
        QVERIFY(ownWindows(game).isEmpty());
    }

    // Without a browser the link once did nothing: now the page shows in our
    // own window, with its picture, and opening it again raises that one.
    void withoutABrowserThePageShowsInOurOwnWindow()
    {
        QWidget game;
        game.show();
        Browser browser;
        browser.present = false;
        help_page::open(program_folder::path(), &game, browser.start());
        QCOMPARE(ownWindows(game).size(), 1);
        QTextBrowser *window = ownWindows(game)[0];
        QVERIFY(window->isWindow() && window->isVisible());
        QCOMPARE(window->source(), browser.asked[0]);
        QVERIFY(window->windowTitle().contains(QStringLiteral("게임 방법")));
        QVERIFY(window->toPlainText().contains(QStringLiteral("Ctrl+F")));
        const QString picture = window->toHtml().section(QStringLiteral("<img src=\""), 1, 1).section(u'"', 0, 0);
        QVERIFY2(!picture.isEmpty(), "the page has no picture");
        QVERIFY2(!window->loadResource(QTextDocument::ImageResource, window->source().resolved(QUrl(picture))).isNull(),
                 qPrintable(picture));

        window->close();
        help_page::open(program_folder::path(), &game, browser.start());
        help_page::open(program_folder::path(), &game, browser.start());
        QCOMPARE(ownWindows(game).size(), 1);
        QVERIFY(ownWindows(game)[0]->isVisible());
    }

    // A program folder without the page opens nothing, as before.
    void aMissingPageOpensNothing()
    {
        QTemporaryDir folder;
        QWidget game;
        Browser browser;
        browser.present = false;
        help_page::open(folder.path(), &game, browser.start());
        QVERIFY(browser.asked.isEmpty());
        QVERIFY(ownWindows(game).isEmpty());
    }
};

QTEST_MAIN(TestHelpPage)
#include "test_help_page.moc"
