#include "game/frm_main.h"
#include "game/widgets/caption_label.h"
#include "game/widgets/picture_box.h"
#include "platform/browser.h"
#include "verses/app_state.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

// Receives the addresses the program asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestFrmMainPlay : public QObject
{
    Q_OBJECT

    AppState m_app;
    std::unique_ptr<FrmMain> m_window;

    template <typename T = QWidget>
    T *control(const QString &name)
    {
        T *widget = m_window->findChild<T *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

private slots:
    void init()
    {
        m_app = AppState{};
        m_app.Verse_Table.setCell(0, 0, QStringLiteral("항상 기뻐하라"));
        m_app.Verse_Table.setCell(0, 1, QStringLiteral("데살로니가전서"));
        m_app.Verse_Table.setCell(0, 2, QStringLiteral("5"));
        m_app.Verse_Table.setCell(0, 3, QStringLiteral("16"));
        m_window = std::make_unique<FrmMain>(m_app);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // A click on a verse box shows its words as tiles sized to the words.
    void aVerseBoxClickShowsTheTiles()
    {
        QTest::mouseClick(control("GBox_0"), Qt::LeftButton);
        QCOMPARE(m_window->rules().Game_State, QStringLiteral("ready"));
        auto *word = control<CaptionLabel>("R_Label_1");
        QCOMPARE(word->text(), QStringLiteral("기뻐하라"));
        QVERIFY(control("R_cmd_4")->isVisible());
        QVERIFY(!control("R_cmd_5")->isVisible());
        QCOMPARE(control("R_cmd_1")->size(), word->size() + QSize(12, 12));
        QCOMPARE(control<CaptionLabel>("Label_T")->text(), QStringLiteral("01:00"));
        QCOMPARE(control<CaptionLabel>("Label2_0")->text(), QStringLiteral("항상 기뻐하라 "));
        QCOMPARE(control<CaptionLabel>("Label2_6")->text(), QStringLiteral("(데살로니가전서 5장 16절)"));
    }

    // The right button opens the editor for the box instead of choosing its verse.
    void aRightPressOpensTheEditorForThatBox()
    {
        QTest::mouseClick(control("GBox_3"), Qt::RightButton);
        QCOMPARE(m_window->rules().Game_State, QStringLiteral("no"));
        QCOMPARE(m_app.Edit_Slot, 3);
        QWidget *editor = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->inherits("CHBible_Input") && window->isVisible())
                editor = window;
        QVERIFY(editor);
        editor->close();
    }

    // Space draws the bow and shoots, but not while a panel covers the button.
    void spaceShootsLikeTheShootButton()
    {
        QTest::mouseClick(control("GBox_0"), Qt::LeftButton);
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        QVERIFY(control("Img_Power")->isVisible());

        QTest::mouseClick(control("Label4"), Qt::LeftButton);
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QVERIFY(!m_window->rules().Timer3_Enabled);
        QTest::mouseClick(control("Label8"), Qt::LeftButton);

        QTest::keyPress(m_window.get(), Qt::Key_Space);
        QCOMPARE(m_window->rules().Pic_Men_Frame, 1);
        QVERIFY(!m_window->rules().Timer3_Enabled);
        QTest::keyRelease(m_window.get(), Qt::Key_Space);
        QCoreApplication::processEvents(); // a release is decided after the events queued with it
        QVERIFY(m_window->rules().Timer3_Enabled);
        QVERIFY(!control("Img_Power")->isVisible());
        QVERIFY(control("Pic_Arrow")->isVisible());
    }

    // Under X11 most auto-repeats of a held key come unmarked, as a release
    // and a press with the same timestamp: holding Space must not shoot until
    // the key is let go.
    void holdingSpaceShootsOnceWhenReleased()
    {
        QTest::mouseClick(control("GBox_0"), Qt::LeftButton);
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        const auto space = [this](QEvent::Type type, quint64 timestamp, bool marked = false) {
            QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), marked);
            event.setTimestamp(timestamp);
            QApplication::sendEvent(m_window.get(), &event);
        };

        space(QEvent::KeyPress, 1000);
        for (quint64 repeat = 1660; repeat < 3000; repeat += 40) {
            space(QEvent::KeyRelease, repeat, repeat % 120 == 20);
            space(QEvent::KeyPress, repeat, repeat % 120 == 20);
            space(QEvent::KeyPress, repeat + 1); // a press while down
            QCoreApplication::processEvents();
        }
        QCOMPARE(m_window->rules().Pic_Men_Frame, 1);
        QVERIFY(!m_window->rules().Timer3_Enabled);
        QVERIFY(control("Img_Power")->isVisible());

        space(QEvent::KeyRelease, 3000);
        QCoreApplication::processEvents();
        QVERIFY(m_window->rules().Timer3_Enabled);
        QVERIFY(control("Pic_Arrow")->isVisible());
    }

    void theMouseShootsOnRelease()
    {
        QTest::mouseClick(control("GBox_0"), Qt::LeftButton);
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        QTest::mousePress(control("Img_Power"), Qt::RightButton);
        QVERIFY(!m_window->rules().Timer3_Enabled);
        QTest::mouseRelease(control("Img_Power"), Qt::RightButton);
        QVERIFY(m_window->rules().Timer3_Enabled);
    }

    // Typing over the speed list leaves no entry selected, and the box stands still.
    void typingOverTheSpeedListSelectsNoEntry()
    {
        auto *combo = control<QComboBox>("Combo1");
        combo->setEditText(QStringLiteral("50Km"));
        QCOMPARE(m_window->rules().Combo1_ListIndex, -1);
        combo->setEditText(QStringLiteral("100Km"));
        QCOMPARE(m_window->rules().Combo1_ListIndex, 2);
    }

    void theNoticeLineOpensTheHowToPlayPage()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        QTest::mouseClick(control("Label9"), Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened[0].fileName(), browser::HomePageName);
        QVERIFY(QFile::exists(catcher.opened[0].toLocalFile()));
    }
};

QTEST_MAIN(TestFrmMainPlay)
#include "test_frm_main_play.moc"
