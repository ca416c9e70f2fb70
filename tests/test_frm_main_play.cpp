#include "game/contest_setup.h"
#include "game/contest_stage.h"
#include "game/frm_main.h"
#include "game/help_page.h"
#include "widgets/caption_label.h"
#include "game/player_stage.h"
#include "game/widgets/contest_board.h"
#include "game/widgets/family_board.h"
#include "game/widgets/field_sign.h"
#include "widgets/picture_box.h"
#include "widgets/scaled_stage.h"
#include "widgets/shape.h"
#include "game/widgets/verse_lines.h"
#include "file_bytes.h"
#include "game_window_fixture.h"
#include "verses/app_state.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QUrl>
#include <cmath>
#include <optional>

// Receives the addresses the program asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// A game window of its own, with verses in boxes 0, 2 and 9, and data files
// in a folder of its own.
struct PlayWindow
{
    QTemporaryDir data;
    AppState app;
    FrmMain window{app};

    PlayWindow()
    {
        app.selectionFilePath = data.filePath(QStringLiteral("Kestrel.QVD"));
        app.libraryFilePath = data.filePath(QStringLiteral("Bible.QVD"));
        for (const int box : {0, 2, 9})
            for (int column = 0; const QString &value : {QStringLiteral("항상 기뻐하라 %1").arg(box), QStringLiteral("살전"),
                                                         QStringLiteral("5"), QStringLiteral("16")})
                app.Verse_Table.setCell(box, column++, value);
        window.show();
    }

    template <typename T = QWidget>
    T *control(const QString &name)
    {
        T *widget = window.findChild<T *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

    // One tick of a running timer, as its interval ending would give.
    void tick(const char *timer)
    {
        QTimer *t = control<QTimer>(QLatin1String(timer));
        QTimerEvent event(t->timerId());
        QCoreApplication::sendEvent(t, &event);
    }

    // Clicks its way to a game state: "no", "ready", "ing" or "finish".
    void reach(const QString &state)
    {
        if (state == "no")
            return;
        QTest::mouseClick(control("GBox_0"), Qt::LeftButton);
        if (state == "ready")
            return;
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        for (int second = 0; state == "finish" && window.rules().Game_State == "ing" && second < 100; ++second)
            tick("Timer1");
    }

    // Shoots until every word has been hit, waiting a different number of
    // target ticks before each shot so that the shots meet the box.
    void completeGame()
    {
        for (int shot = 0; window.rules().Game_State == "ing" && shot < 1000; ++shot) {
            for (int wait = 0; wait < shot % 13; ++wait)
                tick("Timer2");
            QTest::mousePress(control("Img_Power"), Qt::LeftButton);
            QTest::mouseRelease(control("Img_Power"), Qt::LeftButton);
            while (window.rules().Timer3_Enabled) {
                tick("Timer3");
                if (window.rules().Timer2_Enabled)
                    tick("Timer2");
            }
        }
    }

    // What a click or a key leaves to see, apart from the randomly drawn target word.
    QStringList snapshot()
    {
        const GameRules &r = window.rules();
        QStringList state{r.Game_State, QString::number(app.Play_Slot), r.Label_T, control<QLabel>("Label_T")->text()};
        for (const bool flag : {r.Timer1_Enabled, r.Timer2_Enabled, r.Timer3_Enabled, r.Pic_Men_Visible,
                                r.Img_Power_Visible, control("Pic_CMD")->isVisible()})
            state << QString::number(flag);
        for (int i = 0; i < GameRules::TileCount; ++i)
            state << control<QLabel>(QStringLiteral("R_Label_%1").arg(i))->text()
                         + QString::number(control(QStringLiteral("R_cmd_%1").arg(i))->isVisible())
                         + QString::number(int(r.tiles[i].color));
        return state;
    }
};

class TestFrmMainPlay : public QObject, GameWindowFixture
{
    Q_OBJECT

    template <typename T = QWidget>
    T *control(const QString &name)
    {
        T *widget = m_window->findChild<T *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

private slots:
    void initTestCase() { keepSettingsApart(); }

    void init()
    {
        showGameWindow();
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
    void theEditorOpensOnTheBoxPressedOrOnBoxOne_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("box");
        QTest::newRow("a right press on box 4") << "GBox_3" << int(Qt::RightButton) << 3;
        QTest::newRow("구절 모음 만들기: box 1") << "LabelVerseSet" << int(Qt::LeftButton) << 0;
    }
    void theEditorOpensOnTheBoxPressedOrOnBoxOne()
    {
        QFETCH(QString, control);
        QFETCH(int, button);
        QFETCH(int, box);
        m_app.Edit_Slot = 7;
        QTest::mouseClick(this->control(control), Qt::MouseButton(button));
        QCOMPARE(m_window->rules().Game_State, QStringLiteral("no"));
        QCOMPARE(m_app.Edit_Slot, box);
        QWidget *editor = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->inherits("CHBible_Input") && window->isVisible())
                editor = window;
        QVERIFY(editor);
        editor->close();
    }

    // Closing the editor gives the game window its input back: the play keys
    // reach the window, whichever control had the focus before.
    void closingTheEditorGivesThePlayKeysBack()
    {
        control("Combo1")->setFocus();
        QTest::mouseClick(control("GBox_2"), Qt::RightButton);
        QWidget *editor = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->inherits("CHBible_Input") && window->isVisible())
                editor = window;
        QVERIFY(editor);
        QVERIFY(!m_window->isEnabled());
        editor->close();
        QVERIFY(m_window->isEnabled());
        QCOMPARE(m_window->focusWidget(), m_window.get());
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

    // Keys 1 … 9 and 0 click verse boxes 1 … 10, Enter the start image, in
    // every game state: each does exactly what its click does there.
    void aPlayKeyDoesWhatItsClickDoes_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("clicked");
        for (const QString state : {"no", "ready", "ing", "finish"}) {
            const auto row = [&state](const char *name) -> QTestData & { return QTest::addRow("%s in %s", name, qPrintable(state)); };
            row("1") << state << int(Qt::Key_1) << int(Qt::NoModifier) << "GBox_0";
            row("3") << state << int(Qt::Key_3) << int(Qt::NoModifier) << "GBox_2";
            row("0") << state << int(Qt::Key_0) << int(Qt::NoModifier) << "GBox_9";
            row("Return") << state << int(Qt::Key_Return) << int(Qt::NoModifier) << "Command1";
            row("keypad Enter") << state << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Command1";
        }
        QTest::newRow("keypad 3 in finish") << "finish" << int(Qt::Key_3) << int(Qt::KeypadModifier) << "GBox_2";
        QTest::newRow("Ctrl+3 is no key of the game") << "finish" << int(Qt::Key_3) << int(Qt::ControlModifier) << "";
    }
    void aPlayKeyDoesWhatItsClickDoes()
    {
        QFETCH(QString, state);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, clicked);
        PlayWindow byKey, byClick;
        byKey.reach(state);
        byClick.reach(state);
        QCOMPARE(byKey.snapshot(), byClick.snapshot());

        QTest::keyClick(&byKey.window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (!clicked.isEmpty())
            QTest::mouseClick(byClick.control(clicked), Qt::LeftButton);
        QCOMPARE(byKey.snapshot(), byClick.snapshot());
    }

    // A held number key chooses once: its repeats do not restart the box's sound.
    void aHeldNumberKeyChoosesOnce()
    {
        PlayWindow window;
        QTest::keyPress(&window.window, Qt::Key_3);
        QCOMPARE(window.window.rules().Game_State, QStringLiteral("ready"));
        QCOMPARE(window.app.Play_Slot, 2);
        window.app.Play_Slot = 0; // a repeat's click would set it back to 2
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"), true);
        QApplication::sendEvent(&window.window, &repeat);
        QCOMPARE(window.app.Play_Slot, 0);
    }

    // P holds a running game under the pause sign: the window's timers stop,
    // the shoot button cannot be reached; P again lets the same timers run.
    void pHoldsTheGameUnderThePauseSign()
    {
        PlayWindow window;
        QWidget *sign = window.control("PauseSign");
        QTest::keyClick(&window.window, Qt::Key_P);
        QVERIFY(!window.window.rules().Paused && !sign->isVisible());

        window.reach("ing");
        window.tick("Timer1");
        QTest::keyClick(&window.window, Qt::Key_P);
        QVERIFY(window.window.rules().Paused && sign->isVisible());
        for (const char *timer : {"Timer1", "Timer2", "Timer3"})
            QVERIFY2(!window.control<QTimer>(QLatin1String(timer))->isActive(), timer);
        QCOMPARE(window.control<QLabel>("Label_T")->text(), QStringLiteral("00:59"));
        QCOMPARE(QApplication::widgetAt(window.control("Img_Power")->mapToGlobal(QPoint(30, 30))), sign);
        QTest::keyClick(&window.window, Qt::Key_Space);
        QVERIFY(!window.window.rules().Timer3_Enabled && window.window.rules().Pic_Men_Frame == 0);

        QTest::keyClick(&window.window, Qt::Key_P);
        QVERIFY(!window.window.rules().Paused && !sign->isVisible());
        QVERIFY(window.control<QTimer>("Timer1")->isActive() && window.control<QTimer>("Timer2")->isActive());
        QVERIFY(!window.control<QTimer>("Timer3")->isActive());
        QCOMPARE(window.control<QLabel>("Label_T")->text(), QStringLiteral("00:59"));
    }

    // A game the editor paused goes on with a click on the pause sign, as its
    // text says: a mouse alone can end a pause.
    void aClickOnThePauseSignGoesOn()
    {
        PlayWindow window;
        window.reach("ing");
        QTest::mouseClick(window.control("GBox_3"), Qt::RightButton);
        for (QWidget *editor : QApplication::topLevelWidgets())
            if (editor->inherits("CHBible_Input"))
                editor->close();
        auto *sign = window.control<FieldSign>("PauseSign");
        QVERIFY(window.window.rules().Paused && sign->isVisible());
        QCOMPARE(sign->lines(), QStringList{"클릭하거나 P 키를 누르면 계속합니다"});

        QTest::mouseClick(sign, Qt::LeftButton);
        QVERIFY(!window.window.rules().Paused && !sign->isVisible());
        QVERIFY(window.control<QTimer>("Timer1")->isActive() && window.control<QTimer>("Timer2")->isActive());
    }

    // The sign at the end of a game goes by itself after its time, or on a click.
    void theEndOfGameSignGoesByItselfOrOnAClick_data()
    {
        QTest::addColumn<bool>("click");
        QTest::newRow("its time") << false;
        QTest::newRow("a click") << true;
    }
    void theEndOfGameSignGoesByItselfOrOnAClick()
    {
        QFETCH(bool, click);
        PlayWindow window;
        window.reach("finish");
        auto *sign = window.control<FieldSign>("NoticeSign");
        QVERIFY(sign->isVisible());
        QCOMPARE(sign->heading(), QStringLiteral("시간 끝"));
        QCOMPARE(sign->lines(), QStringList{"점수 0"});
        QVERIFY(window.control<QTimer>("NoticeTimer")->isActive());
        if (click)
            QTest::mouseClick(sign, Qt::LeftButton);
        else
            window.tick("NoticeTimer");
        QVERIFY(!sign->isVisible());
        QVERIFY(!window.window.rules().notice);
    }

    // A verse the seven lines do not hold shows whole in the panel, in
    // smaller type; a click on it closes the panel as anywhere on it.
    void aLongVerseShowsWholeInTheVersePanel()
    {
        PlayWindow window;
        QStringList words;
        for (int i = 0; i < 70; ++i)
            words << QStringLiteral("말씀%1").arg(i);
        window.app.Verse_Table.setCell(0, 0, words.join(u' '));
        window.reach("ready");
        QTest::mouseClick(window.control("Label4"), Qt::LeftButton);
        auto *lines = window.control<VerseLines>("VersePanelLines");
        QVERIFY(lines->isVisible());
        QVERIFY(!window.control("Label2_0")->isVisible());
        QCOMPARE(lines->lines().join(u' '), words.join(u' ') + QStringLiteral(" (살전 5장 16절)"));
        QVERIFY(lines->font().pointSizeF() < 21.75);

        QTest::mouseClick(lines, Qt::LeftButton);
        QVERIFY(!window.control("Picture4")->isVisible());
        window.app.Verse_Table.setCell(0, 0, QStringLiteral("항상 기뻐하라")); // the seven lines again
        window.reach("ready");
        QTest::mouseClick(window.control("Label4"), Qt::LeftButton);
        QVERIFY(window.control("Label2_0")->isVisible());
        QVERIFY(!window.control("VersePanelText")->isVisible());
    }

    // Before a game the score button shows the chosen verse's record in the
    // score's place.
    void theScoreButtonShowsTheRecordBeforeAGame()
    {
        PlayWindow window;
        window.reach("ready");
        QTest::mouseClick(window.control("Label7"), Qt::LeftButton);
        QVERIFY(window.control("Pic_Score")->isVisible());
        QCOMPARE(window.control<QLabel>("Label_ScoreVerse")->text(), QStringLiteral("살전 5장 16절"));
        auto *best = window.control<QLabel>("Label_BestScore");
        QCOMPARE(best->text(), QStringLiteral("아직 기록이 없습니다"));
        QVERIFY(best->geometry().top() < window.control("Label1")->geometry().bottom());
        QVERIFY(best->geometry().top() > window.control("Label_ScoreVerse")->geometry().bottom());
    }

    // Leaving the game for the editor or the desktop holds it; at rest nothing changes.
    void minimisingOrOpeningTheEditorHoldsARunningGame_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<bool>("paused");
        for (const QString state : {"ready", "ing", "finish"})
            for (const QString leave : {"minimise", "editor", "minimise twice as big"})
                QTest::addRow("%s in %s", qPrintable(leave), qPrintable(state)) << state << leave << (state == "ing");
    }
    void minimisingOrOpeningTheEditorHoldsARunningGame()
    {
        QFETCH(QString, state);
        QFETCH(QString, leave);
        QFETCH(bool, paused);
        PlayWindow window;
        window.reach(state);
        if (leave == "minimise") {
            window.window.showMinimized();
        } else if (leave == "minimise twice as big") {
            ScaledStage::present(&window.window, 2, false);
            ScaledStage::of(&window.window)->showMinimized();
        } else {
            QTest::mouseClick(window.control("GBox_3"), Qt::RightButton);
            for (QWidget *editor : QApplication::topLevelWidgets())
                if (editor->inherits("CHBible_Input"))
                    editor->close();
        }
        QCOMPARE(window.window.rules().Paused, paused);
        QCOMPARE(window.window.rules().Game_State, state);
        QCOMPARE(window.control<QTimer>("Timer1")->isActive(), false);
    }

    // M switches the sound off and on with a sign on the window; the next
    // start remembers the choice.
    void mSwitchesTheSoundAndTheNextStartRemembers()
    {
        QSettings().remove(QStringLiteral("sound"));
        std::optional<PlayWindow> first(std::in_place);
        QVERIFY(!first->control("SoundOff")->isVisible());
        QTest::keyClick(&first->window, Qt::Key_M);
        QVERIFY(first->control("SoundOff")->isVisible());
        first.reset();

        PlayWindow second;
        QVERIFY(second.control("SoundOff")->isVisible());
        QTest::keyClick(&second.window, Qt::Key_M);
        QVERIFY(!second.control("SoundOff")->isVisible());
        PlayWindow third;
        QVERIFY(!third.control("SoundOff")->isVisible());
    }

    // L goes round the levels outside a running game, the level list shows
    // it and takes no choice during a game; the next start remembers it, and
    // the third level hides the tiles' words.
    void lChangesTheLevelAndTheNextStartRemembers()
    {
        QSettings().remove(QStringLiteral("game"));
        std::optional<PlayWindow> first(std::in_place);
        auto *list = first->control<QComboBox>("ComboLevel");
        QCOMPARE(list->currentIndex(), 0);
        QTest::keyClick(&first->window, Qt::Key_L);
        QTest::keyClick(&first->window, Qt::Key_L);
        QCOMPARE(first->window.rules().level, GameRules::Level::FromMemory);
        QCOMPARE(list->currentIndex(), 2);
        first->reach("ready");
        QVERIFY(first->control("R_cmd_0")->isVisible() && !first->control("R_Label_0")->isVisible());
        first->reach("ing");
        QVERIFY(!list->isEnabled());
        QTest::keyClick(&first->window, Qt::Key_L);
        QCOMPARE(first->window.rules().level, GameRules::Level::FromMemory);
        first.reset();

        PlayWindow second;
        QCOMPARE(second.window.rules().level, GameRules::Level::FromMemory);
        QCOMPARE(second.control<QComboBox>("ComboLevel")->currentIndex(), 2);
        QTest::keyClick(&second.window, Qt::Key_L);
        QCOMPARE(second.window.rules().level, GameRules::Level::Look);
        PlayWindow third;
        QCOMPARE(third.window.rules().level, GameRules::Level::Look);
        emit third.control<QComboBox>("ComboLevel")->activated(1); // picked with the mouse
        QCOMPARE(third.window.rules().level, GameRules::Level::InOrder);
        QCOMPARE(QSettings().value("game/level").toInt(), 2);

        // A stored level that is none of them gives the first.
        QSettings().setValue("game/level", 7);
        PlayWindow fourth;
        QCOMPARE(fourth.window.rules().level, GameRules::Level::Look);
    }

    // At the third level a wrong word's tile flashes: its face turns red while
    // its word stays hidden, and is white again once the flash has passed.
    void aWrongWordsHiddenTileFlashesRed()
    {
        QSettings().setValue("game/level", 3);
        PlayWindow play;
        const GameRules &r = play.window.rules();
        int flashed = -1;
        for (int shot = 0; flashed < 0 && shot < 1000; ++shot) {
            if (r.Game_State != "ing")
                play.reach("ing"); // a game won with no wrong word: another
            for (int wait = 0; wait < shot % 13; ++wait)
                play.tick("Timer2");
            QTest::mousePress(play.control("Img_Power"), Qt::LeftButton);
            QTest::mouseRelease(play.control("Img_Power"), Qt::LeftButton);
            while (flashed < 0 && r.Timer3_Enabled) {
                play.tick("Timer3");
                if (r.Timer2_Enabled)
                    play.tick("Timer2");
                for (int i = 0; i < GameRules::TileCount; ++i)
                    if (r.tiles[i].color == GameRules::WordColor::Red)
                        flashed = i;
            }
        }
        QVERIFY(flashed >= 0);
        const QString tile = QString::number(flashed);
        auto *face = play.control<Shape>(QStringLiteral("R_Shape_") + tile);
        QCOMPARE(face->fillColor(), QColor(255, 170, 170));
        QVERIFY(!play.control(QStringLiteral("R_Label_") + tile)->isVisible());
        for (int i = 0; i < GameRules::FlashTicks; ++i)
            play.tick("Timer2");
        QCOMPARE(face->fillColor(), QColor(Qt::white));
        QVERIFY(!play.control(QStringLiteral("R_Label_") + tile)->isVisible());
        QSettings().remove(QStringLiteral("game"));
    }

    // Shown at twice its size, the game's pictures are rendered for that size
    // and a click lands on the control drawn under it; back at its own size,
    // it is a plain window with pictures at the screen's ratio again.
    void aGameShownTwiceItsSizeIsDrawnAndClickedThere()
    {
        PlayWindow window;
        auto *field = window.control<PictureBox>("Picture1");
        ScaledStage::present(&window.window, 2, false);
        ScaledStage *stage = ScaledStage::of(&window.window);
        QVERIFY(stage);
        QCOMPARE(stage->size(), QSize(2048, 1536));
        QCOMPARE(field->canvas().devicePixelRatio(), 2 * stage->devicePixelRatioF());
        QCOMPARE(field->canvas().size(), field->size() * 2 * stage->devicePixelRatioF());

        const QRect box3 = window.control("GBox_2")->geometry();
        QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, box3.center() * 2);
        QCOMPARE(window.window.rules().Game_State, QStringLiteral("ready"));
        QCOMPARE(window.app.Play_Slot, 2);
        QTest::keyClick(stage, Qt::Key_1);
        QCOMPARE(window.app.Play_Slot, 0);

        ScaledStage::present(&window.window, 1, false);
        QVERIFY(!ScaledStage::of(&window.window));
        QVERIFY(window.window.isVisible() && window.window.isWindow());
        QCOMPARE(field->canvas().devicePixelRatio(), window.window.devicePixelRatioF());
        QTest::mouseClick(window.control("GBox_2"), Qt::LeftButton);
        QCOMPARE(window.app.Play_Slot, 2);
    }

    // The editor opens over a game shown twice its size, at twice its own
    // size; closing its window is cancelling it, and gives the game back.
    void theEditorOpensAtTheGamesFactorAndClosesWithItsWindow()
    {
        PlayWindow window;
        ScaledStage::present(&window.window, 2, false);
        ScaledStage *game = ScaledStage::of(&window.window);
        QTest::mouseClick(game->viewport(), Qt::RightButton, {}, window.control("GBox_3")->geometry().center() * 2);
        QWidget *editor = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->inherits("CHBible_Input"))
                editor = widget;
        QVERIFY(editor);
        QPointer<ScaledStage> stage = ScaledStage::of(editor);
        QVERIFY(stage && stage->isVisible());
        QCOMPARE(stage->size(), editor->size() * 2);
        // Centred; a window is placed by its frame, a few pixels wide.
        QVERIFY((stage->geometry().center() - game->geometry().center()).manhattanLength() <= 4);
        QVERIFY(!window.window.isEnabled());

        QPointer<QWidget> closing = editor;
        stage->close();
        QTRY_VERIFY(!stage && !closing);
        QVERIFY(window.window.isEnabled());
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

    // After a completed game the score panel shows the verse's record under
    // the score, the box gets its star, and the record file is written.
    void aCompletedGameShowsItsRecordAndStarsItsBox()
    {
        QTemporaryDir folder;
        PlayWindow play;
        play.app.recordFilePath = folder.filePath(QStringLiteral("Kestrel.records"));
        QVERIFY(QTest::qWaitForWindowExposed(&play.window));
        QVERIFY(!play.control("GBox_0_Mark")->isVisible()); // a fresh record: no star

        play.reach("ready");
        QTest::mouseClick(play.control("Command1"), Qt::LeftButton);
        play.completeGame();
        QCOMPARE(play.window.rules().Game_State, QStringLiteral("finish"));
        QTest::mouseClick(play.control("Label7"), Qt::LeftButton);
        QVERIFY(play.control("Pic_Score")->isVisible());
        const QString score = play.control<QLabel>("Label1")->text();
        QCOMPARE(score, QString::number(play.app.Score));
        QCOMPARE(play.control<QLabel>("Label_BestScore")->text(), QStringLiteral("최고 점수 ") + score);
        QCOMPARE(play.control<QLabel>("Label_Completed")->text(), QStringLiteral("완성 1번"));
        QVERIFY(play.control("Label_BestScore")->isVisible());

        QWidget *star = play.control("GBox_0_Mark");
        QVERIFY(star->isVisible());
        QVERIFY(!play.control("GBox_2_Mark")->isVisible());
        // Under the box, clear of its numeral.
        const QRect box = play.control("GBox_0")->geometry();
        QVERIFY(star->geometry().top() > box.bottom());
        QVERIFY(star->geometry().left() >= box.left() && star->geometry().right() <= box.right());

        // A click on the record closes the panel as anywhere else on it.
        QWidget *record = play.control("Label_Completed");
        QTest::mouseClick(play.window.windowHandle(), Qt::LeftButton, {}, record->mapTo(&play.window, record->rect().center()));
        QVERIFY(!play.control("Pic_Score")->isVisible());
        // A click on the star is one on its box.
        const QPoint onStar = star->mapTo(&play.window, star->rect().center());
        QTest::mouseClick(play.window.windowHandle(), Qt::LeftButton, {}, onStar);
        QCOMPARE(play.window.rules().Game_State, QStringLiteral("ready"));

        play.app.recordWriter.wait();
        QFile file(play.app.recordFilePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\"completed\": 1"));
    }

    // Two players on one PC: chosen with U and a number between games, each
    // with their own stars and level; the one playing named near the level list.
    void eachPlayerHasTheirOwnStarsAndLevel()
    {
        PlayWindow play;
        play.app.dataFolder = play.data.path();
        players::loadAll(play.app, players::FirstId);
        QVERIFY(QTest::qWaitForWindowExposed(&play.window));
        QTest::keyClick(&play.window, Qt::Key_U);
        const FamilyBoard &board = play.window.playerStage()->board();
        QVERIFY(board.isVisible());
        QCOMPARE(board.rows().size(), 1);
        QTest::keyClick(&play.window, Qt::Key_Escape);
        QVERIFY(!board.isVisible());
        QVERIFY(!play.control("Label_Player")->isVisible()); // one player: nothing to tell apart

        const std::optional<players::Player> haeun = players::addPlayer(play.app, QStringLiteral("하은"), 3, nullptr);
        QVERIFY(haeun);
        QTest::keyClick(&play.window, Qt::Key_U);
        QCOMPARE(board.rows().size(), 2);
        QTest::keyClick(&play.window, Qt::Key_2);
        QVERIFY(!board.isVisible());
        QCOMPARE(play.app.playerId, haeun->id);
        QVERIFY(play.control("Label_Player")->isVisible());
        QCOMPARE(play.control<QLabel>("Label_Player")->text(), QStringLiteral("하은"));

        QTest::keyClick(&play.window, Qt::Key_L); // 하은 plays at 2단계
        play.reach("ready");
        QTest::mouseClick(play.control("Command1"), Qt::LeftButton);
        QTest::keyClick(&play.window, Qt::Key_U); // not during a game
        QVERIFY(!board.isVisible());
        play.completeGame();
        QVERIFY(play.control("GBox_0_Mark")->isVisible());

        QTest::mouseClick(play.control("Label_Player"), Qt::LeftButton);
        QVERIFY(board.isVisible());
        QTest::mouseClick(play.window.windowHandle(), Qt::LeftButton, {}, board.rowArea(0).center().toPoint());
        QCOMPARE(play.app.playerId, players::FirstId);
        QVERIFY(!play.control("GBox_0_Mark")->isVisible());
        QCOMPARE(play.window.rules().level, GameRules::Level::Look);
        QCOMPARE(play.control<QLabel>("Label_Player")->text(), QStringLiteral("플레이어 1"));

        QTest::keyClick(&play.window, Qt::Key_U);
        QTest::keyClick(&play.window, Qt::Key_2);
        QVERIFY(play.control("GBox_0_Mark")->isVisible());
        QCOMPARE(play.window.rules().level, GameRules::Level::InOrder);
        play.app.recordWriter.wait();
        QVERIFY(readFile(play.data.filePath(QStringLiteral("Kestrel-2.records"))).contains("\"completed\": 1"));
        QVERIFY(!readFile(play.data.filePath(QStringLiteral("Kestrel.records"))).contains("\"completed\": 1"));

        QTest::keyClick(&play.window, Qt::Key_G); // the progress page of the one playing
        QCOMPARE(board.page(), FamilyBoard::Page::Progress);
        QCOMPARE(board.cards().size(), 1);
        QCOMPARE(board.cards().first().progress.learned[1], 1);
        QTest::keyClick(&play.window, Qt::Key_A); // and of everyone
        QCOMPARE(board.cards().size(), 2);
        QCOMPARE(board.cards().first().progress.learned[1], 0);
    }

    // The first player added by a family may name the one who has played so
    // far, whose records stay theirs.
    void addingTheFirstPlayerOffersToNameTheOneBefore()
    {
        PlayWindow play;
        play.app.dataFolder = play.data.path();
        players::loadAll(play.app, players::FirstId);
        QVERIFY(QTest::qWaitForWindowExposed(&play.window));
        QTest::keyClick(&play.window, Qt::Key_U);
        FamilyBoard &board = const_cast<FamilyBoard &>(play.window.playerStage()->board());
        emit board.addRequested();
        QDialog *dialog = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<QDialog *>(window); found && found->isVisible() && found->windowTitle() == "새 플레이어")
                dialog = found;
        QVERIFY(dialog);
        auto *firstName = dialog->findChild<QLineEdit *>("firstPlayerName");
        QVERIFY(firstName);
        QCOMPARE(firstName->placeholderText(), QStringLiteral("플레이어 1"));
        firstName->setText(QStringLiteral("하은"));
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            if (edit != firstName)
                edit->setText(QStringLiteral("준호"));
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QStringList names;
        for (const players::Player &player : play.app.players.all())
            names << QStringLiteral("%1 %2").arg(player.id).arg(player.name);
        QCOMPARE(names, (QStringList{"1 하은", "2 준호"}));
        QCOMPARE(board.rows().first().name, QStringLiteral("하은"));

        emit board.addRequested(); // only the first time
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<QDialog *>(window); found && found->isVisible() && found->windowTitle() == "새 플레이어") {
                QVERIFY(!found->findChild<QLineEdit *>("firstPlayerName"));
                found->reject();
            }
    }

    // A contest of two teams to its end: the board before each turn, the
    // team's banner while it plays, the score to the team, the winner first
    // at the end; the verses' records stay as they were.
    void aContestTakesTurnsToItsEndAndLeavesTheRecordsAlone()
    {
        PlayWindow play;
        QVERIFY(QTest::qWaitForWindowExposed(&play.window));
        QTest::keyClick(&play.window, Qt::Key_T);
        ContestSetup *setup = shownWindow<ContestSetup>();
        QVERIFY(setup);
        setup->accept();
        auto *board = play.control<ContestBoard>("ContestBoard");
        auto *banner = play.control<ContestBanner>("ContestBanner");
        const auto names = [&] {
            QStringList shown;
            for (const ContestBoard::Row &row : board->rows())
                shown << QStringLiteral("%1 %2 %3").arg(row.name).arg(row.score).arg(row.mark);
            return shown;
        };
        QVERIFY(board->isVisible());
        QCOMPARE(names(), (QStringList{"청팀 0 다음", "백팀 0 "}));

        QTest::keyClick(&play.window, Qt::Key_3); // no key reaches the game under the board
        QCOMPARE(play.window.rules().Game_State, QStringLiteral("no"));
        QTest::keyClick(&play.window, Qt::Key_Return);
        QVERIFY(!board->isVisible());
        QVERIFY(banner->isVisible());
        QVERIFY(banner->text().startsWith(QStringLiteral("청팀 차례")));
        auto *sign = play.control<ContestTurnSign>("ContestTurnSign"); // large, for the back of the room
        QVERIFY(sign->isVisible());
        QCOMPARE(sign->team(), QStringLiteral("청팀"));
        QCOMPARE(play.window.rules().Game_State, QStringLiteral("ing"));
        play.completeGame();
        const int score = play.app.Score; // hits gain, misses cost
        QVERIFY(board->isVisible());
        QVERIFY(!sign->isVisible());
        QCOMPARE(names(), (QStringList{QStringLiteral("청팀 %1 ").arg(score), "백팀 0 다음"}));
        QVERIFY(board->news().startsWith(QStringLiteral("방금: 청팀 %1점 (완성!)").arg(score)));

        QTest::keyClick(&play.window, Qt::Key_Return);
        QVERIFY(banner->text().startsWith(QStringLiteral("백팀 차례")));
        for (int second = 0; play.window.rules().Game_State == "ing" && second < 100; ++second)
            play.tick("Timer1");
        QCOMPARE(board->title(), QStringLiteral("대항전 결과"));
        const int second = play.app.Score;
        const QString blue = QStringLiteral("청팀 %1 ").arg(score), white = QStringLiteral("백팀 %1 ").arg(second);
        const QStringList order = score > second    ? QStringList{blue + "우승!", white + "2위"}
                                  : score < second ? QStringList{white + "우승!", blue + "2위"}
                                                   : QStringList{blue + "우승!", white + "우승!"};
        QCOMPARE(names(), order);

        QVERIFY(!play.control("GBox_0_Mark")->isVisible()); // no star from a contest game
        QCOMPARE(play.app.verseRecords.highestLevelCompleted(
                     {QStringLiteral("항상 기뻐하라 0"), QStringLiteral("살전"), QStringLiteral("5"), QStringLiteral("16")}),
                 0);
        QTest::keyClick(&play.window, Qt::Key_Return);
        QVERIFY(!board->isVisible());
        QVERIFY(!banner->isVisible());
        QVERIFY(play.window.rules().recordsKept);
    }

    // At 1단계 the player reads the words to find the next one: a word not hit
    // yet reads at 4.5:1 or better on its tile, and a hit word looks plainly other.
    void theWordsReadWellAtTheFirstLevel()
    {
        const auto luminance = [](const QColor &c) {
            const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
        };
        const auto contrast = [&](const QColor &a, const QColor &b) {
            const double la = luminance(a), lb = luminance(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        PlayWindow play;
        QVERIFY(QTest::qWaitForWindowExposed(&play.window));
        QCOMPARE(play.window.rules().level, GameRules::Level::Look);
        play.reach("ing");
        const QColor word = play.control("R_Label_0")->palette().color(QPalette::WindowText);
        const QColor face = play.control<Shape>("R_Shape_0")->fillColor();
        const QColor body(0, 208, 0);
        QVERIFY2(contrast(word, face) >= 4.5 && contrast(word, body) >= 4.5, qPrintable(word.name()));
        play.completeGame();
        const QColor hit = play.control("R_Label_0")->palette().color(QPalette::WindowText);
        QVERIFY2(contrast(hit, face) >= 4.5, qPrintable(hit.name()));
        QVERIFY(std::abs(hit.hue() - word.hue()) > 90);
    }

    // A turn again asks before it takes points away, gives back only the
    // turn just played, and says what it did; a contest ended early says so,
    // and once closed leaves the field empty.
    void aTurnAgainAsksFirstAndAnEarlyEndIsTold()
    {
        PlayWindow play;
        QVERIFY(QTest::qWaitForWindowExposed(&play.window));
        ContestSetup::Choice choice;
        choice.settings.teams = {ContestRules::defaultTeam(0), ContestRules::defaultTeam(1)};
        choice.settings.rounds = 2;
        const auto answer = [](QMessageBox *question, const QString &text) {
            for (QAbstractButton *button : question->buttons())
                if (button->text() == text) {
                    button->click();
                    return true;
                }
            return false;
        };
        QTest::keyClick(&play.window, Qt::Key_T);
        shownWindow<ContestSetup>()->reject();
        play.window.findChild<ContestStage *>()->begin(choice);
        auto *board = play.control<ContestBoard>("ContestBoard");

        QTest::keyClick(&play.window, Qt::Key_Return);
        const int score = 20;
        play.app.Score = score; // as hits would give, then the clock runs out
        for (int second = 0; play.window.rules().Game_State == "ing" && second < 100; ++second)
            play.tick("Timer1");
        QCOMPARE(board->rows().first().score, score);
        QTest::keyClick(&play.window, Qt::Key_A);
        QMessageBox *question = shownWindow<QMessageBox>();
        QVERIFY(question);
        QCOMPARE(question->text(), QStringLiteral("청팀의 %1점을 빼고 다시 할까요?").arg(score));
        QVERIFY(answer(question, QStringLiteral("다시 하기")));
        QCOMPARE(board->rows().first().score, 0);
        QVERIFY2(board->news().startsWith(QStringLiteral("청팀 차례를 다시 합니다 (%1점을 뺐습니다)").arg(score)),
                 qPrintable(board->news()));
        QTest::keyClick(&play.window, Qt::Key_A); // nothing more comes back
        QVERIFY(!shownWindow<QMessageBox>());
        QVERIFY(board->news().startsWith(QStringLiteral("다시 할 차례가 없습니다")));

        QTest::keyClick(&play.window, Qt::Key_Escape);
        question = shownWindow<QMessageBox>();
        QVERIFY(question);
        QVERIFY(answer(question, QStringLiteral("끝내기")));
        QCOMPARE(board->title(), QStringLiteral("대항전 결과"));
        QCOMPARE(board->news(), QStringLiteral("대항전을 일찍 끝냈습니다 (2라운드 중 1라운드에서)"));
        QTest::keyClick(&play.window, Qt::Key_Return);
        QVERIFY(!board->isVisible());
        QCOMPARE(play.window.rules().Game_State, QStringLiteral("no"));
        QVERIFY(!play.control("R_cmd_0")->isVisible());
    }

    // Contest settings out of range (edited by hand, or damaged) give what
    // the set-up itself could choose, and a huge team name is cut at once.
    void contestSettingsOutOfRangeAreKeptInRange()
    {
        QSettings settings;
        settings.setValue("contest/level", 0);
        settings.setValue("contest/teams", 99);
        settings.setValue("contest/rounds", -3);
        settings.setValue("contest/names", QStringList{QString(1'000'000, u'a'), "  "});
        settings.setValue("contest/colours", QVariantList{12345, "x"});
        const auto cleanup = qScopeGuard([] { QSettings().remove("contest"); });
        PlayWindow play;
        QVERIFY(QTest::qWaitForWindowExposed(&play.window));
        QTest::keyClick(&play.window, Qt::Key_T);
        ContestSetup *setup = shownWindow<ContestSetup>();
        QVERIFY(setup);
        const ContestSetup::Choice choice = setup->choice();
        setup->reject();
        QCOMPARE(choice.level, play.window.rules().level);
        QCOMPARE(choice.settings.teams.size(), ContestRules::MaxTeams);
        QCOMPARE(choice.settings.rounds, 1);
        QCOMPARE(choice.settings.teams[0].name, QString(12, u'a'));
        QCOMPARE(choice.settings.teams[1].name, QStringLiteral("백팀"));
        QCOMPARE(choice.settings.teams[0].colour, ContestRules::defaultTeam(0).colour);
        QCOMPARE(choice.settings.teams[1].colour, ContestRules::defaultTeam(1).colour);
    }

    // 종료 during a game asks first, and the clock holds while it asks;
    // 계속하기 goes on where the game was.
    void quittingDuringAGameAsksFirst()
    {
        PlayWindow play;
        QVERIFY(QTest::qWaitForWindowExposed(&play.window));
        play.reach("ing");
        const auto timer = [&](const char *name) { return play.control<QTimer>(name)->isActive(); };
        QVERIFY(timer("Timer1"));
        const int16_t secondsLeft = play.window.rules().Time_Left;
        QTest::mouseClick(play.control("Command2"), Qt::LeftButton);
        QMessageBox *question = shownWindow<QMessageBox>();
        QVERIFY(question);
        QVERIFY(question->text().startsWith(QStringLiteral("게임 중입니다")));
        QCOMPARE(question->defaultButton()->text(), QStringLiteral("계속하기"));
        QVERIFY(play.window.rules().Paused);
        QVERIFY(!timer("Timer1") && !timer("Timer2"));
        question->defaultButton()->click();
        QCOMPARE(play.window.rules().Game_State, QStringLiteral("ing"));
        QVERIFY(!play.window.rules().Paused);
        QVERIFY(timer("Timer1") && timer("Timer2"));
        QCOMPARE(play.window.rules().Time_Left, secondsLeft);
        QVERIFY(play.window.isVisible());
    }

    // The notice line and F1 open the how-to page; a game waits meanwhile.
    void theNoticeLineOpensTheHowToPlayPage_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("state");
        QTest::newRow("click") << "click" << "no";
        QTest::newRow("F1") << "F1" << "no";
        QTest::newRow("F1 during a game") << "F1" << "ing";
    }
    void theNoticeLineOpensTheHowToPlayPage()
    {
        QFETCH(QString, how);
        QFETCH(QString, state);
        PlayWindow play;
        play.reach(state);
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        if (how == "click")
            QTest::mouseClick(play.control("Label9"), Qt::LeftButton);
        else
            QTest::keyClick(&play.window, Qt::Key_F1);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened[0].fileName(), help_page::FileName);
        QVERIFY(QFile::exists(catcher.opened[0].toLocalFile()));
        QCOMPARE(play.window.rules().Game_State, state);
        QCOMPARE(play.window.rules().Paused, state == "ing");
        QCOMPARE(play.control("PauseSign")->isVisible(), state == "ing");
    }
};

QTEST_MAIN(TestFrmMainPlay)
#include "test_frm_main_play.moc"
