#include "frm_main.h"

#include "contest_stage.h"
#include "ui_frm_main.h"

#include "editor/chbible_input.h"
#include "help_page.h"
#include "play_keys.h"
#include "player_stage.h"
#include "platform/fonts.h"
#include "platform/keyboard.h"
#include "platform/program_folder.h"
#include "platform/sound.h"
#include "platform/sound_setting.h"
#include "verses/app_state.h"
#include "widgets/ask.h"
#include "widgets/fixed_window.h"
#include "game/widgets/field_sign.h"
#include "widgets/pictures.h"
#include "widgets/scaled_stage.h"
#include "game/widgets/verse_lines.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QScrollArea>
#include <QSettings>

namespace {

constexpr int VerseBoxCount = 10;
// Where the target box, the arrow and the archer move.
constexpr QRect PlayField(14, 14, 494, 618);
// How far the record's lines move up when the panel shows no score above them.
constexpr int RecordLinesRaise = 110;

QColor wordColor(GameRules::WordColor color)
{
    switch (color) {
    case GameRules::WordColor::DarkGreen: return {0, 128, 0};
    // Read from the back of a room at 1단계: 9.8:1 on the white face, 4.7:1 on the green body.
    case GameRules::WordColor::PaleGreen: return {0, 80, 0};
    case GameRules::WordColor::ToFind: return {88, 112, 88}; // 5.4:1 on the white tile
    case GameRules::WordColor::Blue: return {0, 0, 255};
    case GameRules::WordColor::Red: return {220, 0, 0};
    }
    return Qt::black;
}

// Each player's level is kept between starts; the first player's where it always was.
QString levelKey(int player)
{
    return player == players::FirstId ? QStringLiteral("game/level") : QStringLiteral("game/level-%1").arg(player);
}

// A missing or unreadable value gives the first level.
GameRules::Level savedLevel(const QSettings &settings, int player)
{
    bool ok = false;
    const int level = settings.value(levelKey(player)).toInt(&ok);
    return ok && level >= 1 && level <= GameRules::Levels ? GameRules::Level(level) : GameRules::Level::Look;
}

QRect pixels(const GameRules::Control &control)
{
    return QRectF(control.Left, control.Top, control.Width, control.Height).toRect();
}

// The widest text the clock can show in a font: the widest digit in every
// place, at most 5 for the tens of seconds.
QString widestClockText(const QFontMetricsF &metrics)
{
    const auto widest = [&metrics](QStringView digits) {
        return *std::max_element(digits.begin(), digits.end(), [&metrics](QChar a, QChar b) {
            return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
        });
    };
    const QChar digit = widest(u"0123456789");
    const QChar text[] = {digit, digit, u':', widest(u"012345"), digit};
    return QString(text, std::size(text));
}

void setTextColor(QWidget *widget, const QColor &color)
{
    if (widget->palette().color(QPalette::WindowText) == color)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace

FrmMain::FrmMain(AppState &app, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_app(app), m_ui(std::make_unique<Ui::FrmMain>()), m_sound(std::make_unique<Sound>(program_folder::path())),
      m_rules(app, m_measurer, m_random, *m_sound)
{
    m_ui->setupUi(this);
    setUpFixedWindow(*this, {1024, 768});
    setFocusPolicy(Qt::StrongFocus);
    const QCursor hand = pictures::handCursor();
    for (QWidget *widget : findChildren<QWidget *>())
        if (widget->cursor().shape() == Qt::PointingHandCursor)
            widget->setCursor(hand);

    for (int i = 0; i < VerseBoxCount; ++i)
        GBox.append(findChild<CaptionLabel *>(QStringLiteral("GBox_%1").arg(i)));
    // A box's marks lie in the strip under its numeral, at the window's foot,
    // so that the numeral stays whole: the stars at the left, the review sign
    // at the right. A click on them is a click on the box.
    for (CaptionLabel *box : GBox) {
        const int stripTop = box->y() + box->height();
        auto *mark = new CaptionLabel(this);
        mark->setObjectName(box->objectName() + QStringLiteral("_Mark"));
        mark->setCursor(box->cursor());
        mark->move(box->x() + 2, stripTop);
        mark->hide();
        m_boxMarks.append(mark);
        auto *review = new CaptionLabel(this);
        review->setText(QStringLiteral("복습"));
        review->setObjectName(box->objectName() + QStringLiteral("_Review"));
        review->setCursor(box->cursor());
        review->setAlignment(Qt::AlignCenter);
        review->setStyleSheet(QStringLiteral("color: white; background-color: rgb(200, 60, 20); border-radius: 8px;"));
        review->setContentsMargins(0, 0, 0, 0);
        review->setProperty("face", QStringLiteral("HY견고딕"));
        review->setProperty("points", 15);
        constexpr int ReviewWidth = 44;
        review->setGeometry(box->x() + box->width() - ReviewWidth - 1, stripTop, ReviewWidth, height() - stripTop);
        review->hide();
        m_reviewSigns.append(review);
    }
    // The record around the score: a click there closes the panel, as anywhere on it.
    for (QWidget *line : {m_ui->Label_ScoreVerse, m_ui->Label_BestScore, m_ui->Label_Completed, m_ui->Label_TimeLeft,
                          m_ui->Label_Level, m_ui->Label_AllLevels})
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_savedRecordChanges = m_app.verseRecords.changes();
    for (int i = 0; i < GameRules::PanelLines; ++i)
        Label2.append(findChild<CaptionLabel *>(QStringLiteral("Label2_%1").arg(i)));

    for (auto [timer, name] : {std::pair{&Timer1, "Timer1"}, {&Timer2, "Timer2"}, {&Timer3, "Timer3"}}) {
        timer->setParent(this); // findable by name, as every other control
        timer->setObjectName(QLatin1String(name));
        timer->setTimerType(Qt::PreciseTimer);
    }
    Timer1.setInterval(1000);
    Timer2.setInterval(50);
    Timer3.setInterval(50);

    // The 50 word tiles: a green body holding a white face and the word in front.
    for (int i = 0; i < GameRules::TileCount; ++i) {
        auto *body = new PictureBox(m_ui->Picture1);
        body->setObjectName(QStringLiteral("R_cmd_%1").arg(i));
        body->setBackColor(QColor(0, 208, 0));
        body->hide();
        auto *face = new Shape(body);
        face->setObjectName(QStringLiteral("R_Shape_%1").arg(i));
        face->setBorderColor(QColor(0, 0, 255));
        face->setFillColor(Qt::white);
        face->move(4, 4);
        auto *word = new CaptionLabel(body);
        word->setObjectName(QStringLiteral("R_Label_%1").arg(i));
        word->setAlignment(Qt::AlignCenter);
        word->setCursor(hand);
        word->setProperty("face", QStringLiteral("HY견고딕"));
        word->move(6, 6);
        R_cmd.append(body);
        R_Shape.append(face);
        R_Label.append(word);
    }

    // Signs over the field and its controls, under the side panels.
    m_pauseSign = new FieldSign(this);
    m_pauseSign->setObjectName(QStringLiteral("PauseSign"));
    m_pauseSign->setText(QStringLiteral("잠시 멈춤"), {QStringLiteral("클릭하거나 P 키를 누르면 계속합니다")});
    m_noticeSign = new FieldSign(this);
    m_noticeSign->setObjectName(QStringLiteral("NoticeSign"));
    for (FieldSign *sign : {m_pauseSign, m_noticeSign}) {
        sign->setGeometry(PlayField);
        sign->stackUnder(m_ui->Picture4);
        sign->hide();
    }
    m_noticeTimer.setParent(this);
    m_noticeTimer.setObjectName(QStringLiteral("NoticeTimer"));
    m_noticeTimer.setSingleShot(true);

    // A verse the panel's seven lines do not hold, in smaller type over its
    // cloud; a click on it closes the panel, as anywhere on the panel.
    m_versePanelText = new QScrollArea(m_ui->Picture4);
    m_versePanelText->setObjectName(QStringLiteral("VersePanelText"));
    m_versePanelText->setGeometry(verse_panel::FittedArea.toRect());
    m_versePanelText->setFrameShape(QFrame::NoFrame);
    m_versePanelText->setWidgetResizable(true);
    m_versePanelText->setAutoFillBackground(false);
    m_versePanelText->viewport()->setAutoFillBackground(false);
    m_verseLines = new VerseLines;
    m_verseLines->setObjectName(QStringLiteral("VersePanelLines"));
    setTextColor(m_verseLines, QColor(128, 0, 128));
    m_verseLines->installEventFilter(this);
    m_versePanelText->setWidget(m_verseLines);
    m_verseLines->setAutoFillBackground(false); // the cloud shows through
    m_versePanelText->hide();

    // A small sign in the field's top right corner while the sound is off.
    m_soundOffSign = new QLabel(this);
    m_soundOffSign->setObjectName(QStringLiteral("SoundOff"));
    m_soundOffSign->setGeometry(QRect(QPoint(0, 0), pictures::designSize(QStringLiteral("sound_off")))
                                    .translated(PlayField.topRight() + QPoint(-42, 6)));
    m_soundOffSign->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_soundOffSign->stackUnder(m_ui->Picture4);
    m_sound->setMuted(sound_setting::muted(QSettings()));
    m_soundOffSign->setVisible(m_sound->isMuted());

    Form_Load();
    m_rules.setLevel(savedLevel(QSettings(), m_app.playerId));
    m_players = new PlayerStage(*this, m_app);
    connect(m_players, &PlayerStage::chosen, this, &FrmMain::usePlayer);
    connect(m_players, &PlayerStage::changed, this, &FrmMain::renderPlayer);
    m_ui->Label_Player->stackUnder(m_ui->Img_Power); // the archer walks over it
    fonts::applyDesignFonts(this);
    fitClockText();
    connectControls();
}

FrmMain::~FrmMain() = default;

// The pictures are rendered when the window is first shown, for the size it
// is shown at, and again when that changes.
void FrmMain::renderPictures()
{
    if (const qreal ratio = pictures::ratioFor(*this); ratio != m_picturesRatio) {
        m_picturesRatio = ratio;
        m_background = pictures::render(QStringLiteral("playfield"), ratio);
        m_star = pictures::render(QStringLiteral("star_one"), ratio);
        m_twoStars = pictures::render(QStringLiteral("star_two"), ratio);
        m_threeStars = pictures::render(QStringLiteral("star_three"), ratio);
        m_soundOffSign->setPixmap(pictures::render(QStringLiteral("sound_off"), ratio));
        for (CaptionLabel *mark : m_boxMarks)
            mark->clear();
        update();
    }
    renderBoxMarks();
    m_paintedArcherFrame = -1; // its box may have been cleared for another size
    render();
}

void FrmMain::setDisplay(display_scale::Choice choice)
{
    m_display = choice;
    const display_scale::Shown shown = shownAt(choice);
    ScaledStage::prepare(this, shown.factor, shown.fullScreen);
    renderPictures();
}

void FrmMain::showGame()
{
    const display_scale::Shown shown = shownAt(m_display);
    ScaledStage::present(this, shown.factor, shown.fullScreen);
    // Dragged to another screen, or that screen's size or scaling changed.
    if (QWindow *window = ScaledStage::shownWindow(this)->windowHandle()) {
        connect(window, &QWindow::screenChanged, this, &FrmMain::fitToScreen,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        connect(window->screen(), &QScreen::geometryChanged, this, &FrmMain::fitToScreen,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
}

void FrmMain::fitToScreen()
{
    const display_scale::Shown now{ScaledStage::factorOf(this), isFullScreenShown()};
    if (shownAt(m_display) != now)
        showGame();
    else
        renderPictures(); // for the screen's pixel ratio
}

display_scale::Shown FrmMain::shownAt(display_scale::Choice choice) const
{
    const QScreen *screen = ScaledStage::shownWindow(this)->screen();
    if (!screen)
        return display_scale::shownAt(choice, {});
    return display_scale::shownAt(choice, {screen->geometry().size(), screen->availableGeometry().size()},
                                  ScaledStage::expectedFrame());
}

bool FrmMain::isFullScreenShown() const
{
    const ScaledStage *stage = ScaledStage::of(this);
    return stage && stage->isFullScreenStage();
}

// F11 between full screen and the window the game was started in.
void FrmMain::toggleFullScreen()
{
    m_display.fullScreen = !isFullScreenShown();
    showGame();
}

bool FrmMain::event(QEvent *event)
{
    if (event->type() == ScaledStage::ScaleChange)
        renderPictures();
    return QWidget::event(event);
}

bool FrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_verseLines && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        handle([this] { m_rules.Label8_Click(); });
    return QWidget::eventFilter(watched, event);
}

void FrmMain::connectControls()
{
    Ui::FrmMain &ui = *m_ui;
    GameRules &r = m_rules;
    for (int i = 0; i < VerseBoxCount; ++i) {
        for (CaptionLabel *box : {GBox[i], m_boxMarks[i], m_reviewSigns[i]}) {
            connect(box, &CaptionLabel::clicked, this, [this, i] { handle([this, i] { m_rules.GBox_Click(i); }); });
            connect(box, &CaptionLabel::pressed, this, [this, i](Qt::MouseButton button) { GBox_MouseDown(i, button); });
        }
    }
    const auto on = [this](auto *sender, auto signal, void (GameRules::*handler)()) {
        connect(sender, signal, this, [this, handler] { handle([this, handler] { (m_rules.*handler)(); }); });
    };
    on(ui.Command1, &PictureBox::clicked, &GameRules::Command1_Click);
    on(ui.Img_Power, &PictureBox::pressed, &GameRules::Img_Power_MouseDown);
    on(ui.Img_Power, &PictureBox::released, &GameRules::Img_Power_MouseUp);
    on(&Timer1, &QTimer::timeout, &GameRules::Timer1_Timer);
    on(&Timer2, &QTimer::timeout, &GameRules::Timer2_Timer);
    on(&Timer3, &QTimer::timeout, &GameRules::Timer3_Timer);
    on(ui.Command3, &QPushButton::clicked, &GameRules::Command3_Click);
    on(ui.Command4, &QPushButton::clicked, &GameRules::Command4_Click);
    on(ui.Label7, &PictureBox::clicked, &GameRules::Label7_Click);
    on(ui.Label1, &CaptionLabel::clicked, &GameRules::Label1_Click);
    on(ui.Pic_Score, &PictureBox::clicked, &GameRules::Pic_Score_Click);
    on(ui.Label4, &PictureBox::clicked, &GameRules::Label4_Click);
    on(ui.Label8, &CaptionLabel::clicked, &GameRules::Label8_Click);
    connect(m_pauseSign, &FieldSign::clicked, this, [this] { handle([this] { m_rules.resume(); }); });
    connect(m_noticeSign, &FieldSign::clicked, this, [this] { handle([this] { m_rules.dismissNotice(); }); });
    connect(&m_noticeTimer, &QTimer::timeout, this, [this] { handle([this] { m_rules.dismissNotice(); }); });
    connect(ui.Label9, &CaptionLabel::clicked, this, &FrmMain::Label9_Click);
    connect(ui.LabelContest, &CaptionLabel::clicked, this, &FrmMain::openContest);
    connect(ui.LabelPlayers, &CaptionLabel::clicked, this, &FrmMain::openPlayers);
    connect(ui.Label_Player, &CaptionLabel::clicked, this, &FrmMain::openPlayers);
    // The lists of references and the sets are made in the editor's lookup, opened on box 1.
    connect(ui.LabelVerseSet, &CaptionLabel::clicked, this, [this] { openEditor(0); });
    connect(ui.Command2, &PictureBox::clicked, this, &FrmMain::Command2_Click);

    connect(ui.ComboLevel, &QComboBox::activated, this, [this](int index) {
        handle([this, index] { m_rules.setLevel(GameRules::Level(index + 1)); });
        saveLevel();
    });

    // The speed list: an entry picked, or text typed that matches none of them.
    ui.Combo1->setInsertPolicy(QComboBox::NoInsert);
    connect(ui.Combo1, &QComboBox::currentIndexChanged, this, [&r](int index) { r.Combo1_ListIndex = index; });
    connect(ui.Combo1, &QComboBox::editTextChanged, this,
            [&r, &ui](const QString &text) { r.Combo1_ListIndex = ui.Combo1->findText(text, Qt::MatchExactly); });
}

// The stand-in for the clock's design face can be wider than the label. The
// text is centred, and the time buttons cover the label's right end.
void FrmMain::fitClockText()
{
    CaptionLabel *clock = m_ui->Label_T;
    const QRectF label = clock->geometry();
    const qreal clear = std::min(label.width(), 2 * (m_ui->Command3->x() - label.center().x()));
    const QString widest = widestClockText(QFontMetricsF(clock->font()));
    clock->setFont(fonts::fittedToWidth(clock->font(), widest, clear));
}

void FrmMain::Form_Load()
{
    m_rules.Form_Load();
    Set_Init();
    render();
}

void FrmMain::Set_Init()
{
    for (int i = 0; i < GameRules::TileCount; ++i) {
        R_Label[i]->setProperty("points", 24.0);
        R_Label[i]->setAutoSize(true);
        R_Shape[i]->setBorderWidth(1);
        R_Shape[i]->setRounded(true);
        R_Shape[i]->setFilled(true);
    }
}

void FrmMain::Form_Resize()
{
    Ui::FrmMain &ui = *m_ui;
    ui.Picture4->move((width() - ui.Picture4->width()) / 2, 8);
    ui.Pic_Score->move(0, 0);
}

void FrmMain::GBox_MouseDown(int Index, Qt::MouseButton Button)
{
    if (Button != Qt::RightButton)
        return;
    openEditor(Index);
}

CHBible_Input *FrmMain::openEditor(int box)
{
    handle([this] { m_rules.pause(); });
    m_app.Edit_Slot = static_cast<int16_t>(box);
    m_editor = new CHBible_Input(m_app, this);
    connect(m_editor, &CHBible_Input::verseSelected, this,
            [this](int box) { handle([this, box] { m_rules.pointOutSharedVerse(box); }); });
    connect(m_editor, &CHBible_Input::dataRestored, this, [this] { handle([] {}); }); // the boxes' stars anew
    connect(m_editor, &CHBible_Input::closed, this, [this] {
        renderBoxMarks(); // the editor may have put another verse into a box
        setFocus(); // the play keys, not whichever control had the focus before
    });
    ScaledStage::present(m_editor, ScaledStage::factorOver(this, m_editor->size()), false, this);
    return m_editor;
}

void FrmMain::openVerseSet(const QString &path)
{
    CHBible_Input *editor = m_editor ? m_editor.data() : openEditor(0);
    editor->raise();
    editor->activateWindow();
    editor->openSetFile(path);
}

// A game in progress waits while the player reads.
void FrmMain::Label9_Click()
{
    handle([this] { m_rules.pause(); });
    help_page::open(program_folder::path(), this);
}

// During a game or a contest, only when the player says so; the game holds
// while the question is open and goes on where it was.
void FrmMain::Command2_Click()
{
    const bool contest = m_contest && m_contest->running();
    if (!contest && m_rules.Game_State != QStringLiteral("ing"))
        return QCoreApplication::exit(0);
    const bool heldHere = m_rules.Game_State == QStringLiteral("ing") && !m_rules.Paused;
    if (heldHere)
        handle([this] { m_rules.pause(); });
    ask(const_cast<QWidget *>(ScaledStage::shownWindow(this)),
        contest ? QStringLiteral("대항전 중입니다. 프로그램을 끝낼까요?") : QStringLiteral("게임 중입니다. 프로그램을 끝낼까요?"),
        QStringLiteral("끝내기"), QStringLiteral("계속하기"), [] { QCoreApplication::exit(0); },
        [this, heldHere] {
            if (heldHere)
                handle([this] { m_rules.resume(); });
        });
}

void FrmMain::playRules(const std::function<void(GameRules &)> &handler)
{
    handle([this, &handler] { handler(m_rules); });
}

void FrmMain::openContest()
{
    if (!m_contest)
        m_contest = new ContestStage(*this, m_rules, m_app, *m_sound);
    m_contest->setUp();
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    event->accept();
    QCoreApplication::exit(0); // ends the program even while the editor is open
}

// Space draws the bow and releasing it shoots, as the mouse does on the shoot
// button. Holding it draws once and shoots once, however the key repeats.
void FrmMain::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space)
        return playKeyPressed(event);
    if (event->isAutoRepeat())
        return;
    const HeldKey::Change change = m_space.press(event->timestamp());
    if (change.released)
        spaceReleased();
    if (change.pressed && m_rules.shootButtonReachable()) {
        m_bowDrawnBySpace = true;
        handle([this] { m_rules.Img_Power_MouseDown(); });
    }
}

// The other keys stand for a click on a control; a held key clicks once.
void FrmMain::playKeyPressed(QKeyEvent *event)
{
    const play_keys::Command command = play_keys::commandFor(event->key(), event->modifiers());
    if (command.action == play_keys::Action::None)
        return QWidget::keyPressEvent(event);
    if (event->isAutoRepeat())
        return;
    switch (command.action) {
    case play_keys::Action::ChooseBox:
        handle([this, &command] { m_rules.GBox_Click(command.box); });
        break;
    case play_keys::Action::Start:
        handle([this] { m_rules.Command1_Click(); });
        break;
    case play_keys::Action::Pause:
        handle([this] { m_rules.togglePause(); });
        break;
    case play_keys::Action::Mute:
        toggleMute();
        break;
    case play_keys::Action::FullScreen:
        toggleFullScreen();
        break;
    case play_keys::Action::LeaveFullScreen:
        if (isFullScreenShown() && !m_rules.Pic_Score_Visible && !m_rules.Picture4_Visible)
            toggleFullScreen();
        break;
    case play_keys::Action::Help:
        Label9_Click();
        break;
    case play_keys::Action::NextLevel:
        handle([this] { m_rules.nextLevel(); });
        saveLevel();
        break;
    case play_keys::Action::Contest:
        openContest();
        break;
    case play_keys::Action::Players:
        openPlayers();
        break;
    case play_keys::Action::Progress:
        openProgress();
        break;
    case play_keys::Action::None:
        break;
    }
}

void FrmMain::toggleMute()
{
    m_sound->setMuted(!m_sound->isMuted());
    QSettings settings;
    sound_setting::setMuted(settings, m_sound->isMuted());
    m_soundOffSign->setVisible(m_sound->isMuted());
}

// The level is kept between starts.
void FrmMain::saveLevel()
{
    QSettings().setValue(levelKey(m_app.playerId), int(m_rules.level));
}

// Neither a game nor a contest is running.
bool FrmMain::betweenGames() const
{
    return m_rules.Game_State != QLatin1String("ing") && !(m_contest && m_contest->running());
}

void FrmMain::openPlayers()
{
    if (betweenGames())
        m_players->openChooser();
}

void FrmMain::openProgress()
{
    if (betweenGames())
        m_players->openProgress(false);
}

void FrmMain::usePlayer(int id)
{
    if (m_rules.Game_State == QLatin1String("ing"))
        return;
    saveRecords(); // the records of the one who played last, before they leave memory
    const QString notice = players::choosePlayer(m_app, id);
    m_savedRecordChanges = m_app.verseRecords.changes();
    QSettings().setValue(QLatin1String(players::SettingKey), id);
    handle([this] { m_rules.setLevel(savedLevel(QSettings(), m_app.playerId)); });
    renderBoxMarks(); // the stars are the new player's
    if (!notice.isEmpty()) {
        auto *message = new QMessageBox(QMessageBox::Information, QString(), notice, QMessageBox::Ok,
                                        const_cast<QWidget *>(ScaledStage::shownWindow(this)));
        message->setAttribute(Qt::WA_DeleteOnClose);
        message->open();
    }
}

// The name of the one playing near the level list, in their colour, when there is a choice.
void FrmMain::renderPlayer()
{
    const players::Player *player = m_app.players.find(m_app.playerId);
    CaptionLabel *badge = m_ui->Label_Player;
    badge->setVisible(player && m_app.players.all().size() > 1);
    if (!player)
        return;
    badge->setText(players::shownName(*player));
    badge->setStyleSheet(QStringLiteral("color: white; background-color: %1; border: 2px solid rgb(255, 226, 122); border-radius: 14px;")
                             .arg(PlayerStage::colourOf(player->look).name()));
}

void FrmMain::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space)
        return QWidget::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    m_space.release(event->timestamp());
    // Under X11 an unmarked repeat's release comes while the key is still
    // down, its press not yet read: that press decides. Elsewhere a press
    // queued with the release does, or the next pass of the event loop.
    if (keyboard::isHeld(event->nativeScanCode()))
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_space.settle())
            spaceReleased();
    });
}

void FrmMain::spaceReleased()
{
    if (std::exchange(m_bowDrawnBySpace, false) && m_rules.shootButtonReachable())
        handle([this] { m_rules.Img_Power_MouseUp(); });
}

void FrmMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && ScaledStage::shownWindow(this)->isMinimized())
        handle([this] { m_rules.pause(); });
}

void FrmMain::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_space.reset(); // its release goes elsewhere now
}

void FrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    renderPictures();
    Form_Resize();
    setFocus();
}

// The background, and a glow around the chosen verse box.
void FrmMain::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    if (m_markedBox < 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(GBox[m_markedBox]->geometry()).adjusted(-2, -4, 2, 2);
    for (int ring = 4; ring >= 1; --ring) {
        painter.setPen(QPen(QColor(255, 240, 120, 70 + 40 * (4 - ring)), 2.0 * ring));
        painter.drawRoundedRect(box, 14, 14);
    }
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRoundedRect(box, 14, 14);
}

void FrmMain::render()
{
    const GameRules &r = m_rules;
    Ui::FrmMain &ui = *m_ui;

    ui.Label_T->setText(r.Label_T);
    ui.Label_T->setToolTip(r.clockFitsVerse() ? QStringLiteral("구절 길이에 맞춘 시간입니다. ▲ ▼로 바꿀 수 있습니다") : QString());
    renderPlayer();
    ui.Label1->setText(r.Label1);
    if (ui.Combo1->currentIndex() != r.Combo1_ListIndex && r.Combo1_ListIndex >= 0)
        ui.Combo1->setCurrentIndex(r.Combo1_ListIndex);
    ui.ComboLevel->setCurrentIndex(int(r.level) - 1);
    ui.ComboLevel->setEnabled(r.Game_State != QLatin1String("ing"));

    ui.Pic_CMD->setGeometry(pixels(r.Pic_CMD));
    ui.Label_CMD->setCaption(r.Label_CMD);
    ui.Shape_CMD->resize(qRound(r.Shape_CMD_Width), ui.Shape_CMD->height());
    ui.Pic_Arrow->setGeometry(pixels(r.Pic_Arrow));
    if (m_paintedArcherFrame != r.Pic_Men_Frame) {
        PictureBox *frame = r.Pic_Men_Frame == 0 ? ui.Men_0 : ui.Men_1;
        ui.Pic_Men->paintPicture(frame->canvas());
        m_paintedArcherFrame = r.Pic_Men_Frame;
    }

    // Show before hide never matters here: each control is set once.
    ui.Pic_CMD->setVisible(r.Pic_CMD.Visible);
    ui.Label_CMD->setVisible(r.Label_CMD_Visible);
    ui.Shape_CMD->setVisible(r.Shape_CMD_Visible);
    ui.Pic_Arrow->setVisible(r.Pic_Arrow.Visible);
    ui.Pic_Men->setVisible(r.Pic_Men_Visible);
    ui.Img_Power->setVisible(r.Img_Power_Visible);
    ui.Picture4->setVisible(r.Picture4_Visible);
    ui.Pic_Score->setVisible(r.Pic_Score_Visible);
    m_pauseSign->setVisible(r.Paused);
    renderTiles();
    renderVersePanel();
    renderScorePanel();
    renderNotice();
    if (r.chosenBox() != m_markedBox) {
        m_markedBox = r.chosenBox();
        update();
    }

    for (auto [timer, enabled] : {std::pair{&Timer1, r.Timer1_Enabled}, {&Timer2, r.Timer2_Enabled}, {&Timer3, r.Timer3_Enabled}}) {
        if (enabled && !timer->isActive())
            timer->start();
        else if (!enabled && timer->isActive())
            timer->stop();
    }
}

// Under each box its stars and review sign; over the field how many verses are due.
void FrmMain::renderBoxMarks()
{
    const int due = m_rules.versesDueForReview();
    m_ui->Label_Review->setText(QStringLiteral("복습할 구절 %1").arg(due));
    m_ui->Label_Review->setVisible(due > 0);
    for (int i = 0; i < GBox.size(); ++i) {
        CaptionLabel *mark = m_boxMarks[i];
        m_reviewSigns[i]->setVisible(m_rules.dueForReview(i));
        const GameRules::BoxMark kind = m_rules.boxMark(i);
        if (kind == GameRules::BoxMark::None) {
            mark->hide();
            continue;
        }
        const QPixmap &picture = kind == GameRules::BoxMark::Star       ? m_star
                                 : kind == GameRules::BoxMark::TwoStars ? m_twoStars
                                                                        : m_threeStars;
        if (mark->pixmap().cacheKey() != picture.cacheKey()) {
            mark->setPixmap(picture);
            mark->resize(picture.deviceIndependentSize().toSize());
        }
        mark->show();
    }
}

// Written after each change: a game started or ended. A failed write is
// silent; the next change writes everything again. Only then can a box's
// mark change, apart from the editor giving it another verse.
void FrmMain::saveRecords()
{
    if (m_app.verseRecords.changes() == m_savedRecordChanges)
        return;
    m_savedRecordChanges = m_app.verseRecords.changes();
    m_app.recordWriter.save(m_app.verseRecords, m_app.recordFilePath);
    renderBoxMarks();
}

void FrmMain::renderTiles()
{
    for (int i = 0; i < GameRules::TileCount; ++i) {
        const GameRules::Tile &tile = m_rules.tiles[i];
        if (!tile.R_cmd.Visible) {
            R_cmd[i]->setVisible(false);
            continue;
        }
        R_Label[i]->setCaption(tile.caption);
        setTextColor(R_Label[i], wordColor(tile.color));
        R_Label[i]->setVisible(!m_rules.wordHidden(i)); // the face stays, its word hidden
        // A wrong word's face turns red too, so that a hidden word's tile flashes.
        const QColor face = tile.color == GameRules::WordColor::Red ? QColor(255, 170, 170) : QColor(Qt::white);
        if (R_Shape[i]->fillColor() != face)
            R_Shape[i]->setFillColor(face);
        R_Shape[i]->resize(tile.shapeSize.toSize());
        R_cmd[i]->setGeometry(pixels(tile.R_cmd));
        R_cmd[i]->setVisible(true);
    }
}

// The seven lines, or the verse fitted to the panel when they do not hold it.
void FrmMain::renderVersePanel()
{
    m_ui->Label_PanelLevel->setText(m_rules.Label_PanelLevel);
    const verse_panel::Fitted &fitted = m_rules.VersePanel;
    for (int i = 0; i < GameRules::PanelLines; ++i) {
        Label2[i]->setText(m_rules.Label2[i]);
        Label2[i]->setVisible(fitted.lines.isEmpty());
    }
    m_versePanelText->setVisible(!fitted.lines.isEmpty());
    if (m_verseLines->lines() == fitted.lines)
        return;
    QFont font = m_measurer.font(CaptionFont::PanelLine); // the face the lines were measured in
    font.setPointSizeF(fitted.points);
    m_verseLines->setFont(font);
    m_verseLines->setLines(fitted.lines, verse_panel::LinePitchPerPoint * fitted.points);
    m_versePanelText->ensureVisible(0, 0);
}

// After a game the score with the record under it; before one the record
// alone, its lines raised into the score's place.
void FrmMain::renderScorePanel()
{
    const GameRules &r = m_rules;
    Ui::FrmMain &ui = *m_ui;
    if (ui.Label_ScoreVerse->text() != r.Label_ScoreVerse) {
        ui.Label_ScoreVerse->setText(r.Label_ScoreVerse);
        ui.Label_ScoreVerse->setFont(fonts::fittedToWidth(fonts::designFont(QStringLiteral("HY견고딕"), 28),
                                                          r.Label_ScoreVerse, ui.Label_ScoreVerse->width()));
    }
    ui.Label_Level->setText(r.Label_Level);
    ui.Label_BestScore->setText(r.Label_BestScore);
    ui.Label_Completed->setText(r.Label_Completed);
    ui.Label_TimeLeft->setText(r.Label_TimeLeft);
    ui.Label_AllLevels->setText(r.Label_AllLevels);
    const int raise = r.Label1.isEmpty() ? RecordLinesRaise : 0;
    const int top = ui.Label1->geometry().bottom() + 5 - raise;
    for (int i = 0; QLabel *line : {ui.Label_BestScore, ui.Label_Completed, ui.Label_TimeLeft, ui.Label_AllLevels})
        line->move(line->x(), top + 50 * i++);
}

// A notice stays until the rules take it down; the window does so after its
// time.
void FrmMain::renderNotice()
{
    const std::optional<GameRules::Notice> &notice = m_rules.notice;
    m_noticeSign->setVisible(notice.has_value());
    if (!notice) {
        m_noticeTimer.stop();
        return;
    }
    if (notice->serial == m_shownNotice)
        return;
    m_shownNotice = notice->serial;
    m_noticeSign->setText(notice->heading, notice->lines);
    m_noticeTimer.start(notice->seconds * 1000);
}
