#include "frm_main.h"

#include "contest_stage.h"
#include "field_view.h"
#include "help_page.h"
#include "play_input.h"
#include "player_stage.h"
#include "side_panels.h"
#include "ticker.h"
#include "ui_frm_main.h"
#include "verse_box_row.h"
#include "window_fit.h"

#include "editor/chbible_input.h"
#include "platform/fonts.h"
#include "platform/program_folder.h"
#include "platform/sound.h"
#include "platform/sound_setting.h"
#include "verses/app_state.h"
#include "widgets/ask.h"
#include "widgets/fixed_window.h"
#include "widgets/pictures.h"
#include "widgets/scaled_stage.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QSettings>

namespace {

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

} // namespace

// The parts are made in the order they stack: the boxes' marks, then the
// signs over the field, then the players' board.
FrmMain::FrmMain(AppState &app, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_app(app), m_ui(std::make_unique<Ui::FrmMain>()), m_sound(std::make_unique<Sound>(program_folder::path()))
{
    m_ui->setupUi(this);
    setUpFixedWindow(*this, {1024, 768});
    setFocusPolicy(Qt::StrongFocus);
    const QCursor hand = pictures::handCursor();
    for (QWidget *widget : findChildren<QWidget *>())
        if (widget->cursor().shape() == Qt::PointingHandCursor)
            widget->setCursor(hand);

    m_session = new GameSession(app, m_measurer, m_random, *m_sound, this);
    m_boxes = new VerseBoxRow(*m_ui, *this);
    new Ticker(*m_session, this);
    m_field = new FieldView(*m_ui, *this);
    m_panels = new SidePanels(*m_ui, *this, m_measurer);
    m_fit = new WindowFit(*this);
    m_sound->setMuted(sound_setting::muted(QSettings()));
    m_field->showSoundOff(m_sound->isMuted());
    render();
    m_players = new PlayerStage(*this, m_app);
    m_ui->Label_Player->stackUnder(m_ui->Img_Power); // the archer walks over it
    fonts::applyDesignFonts(this);
    fitClockText();
    m_input = new PlayInput(*m_ui, *m_session, this);
    connectParts();
}

FrmMain::~FrmMain() = default;

void FrmMain::connectParts()
{
    GameSession *session = m_session;
    connect(session, &GameSession::handled, this, &FrmMain::render);
    connect(session, &GameSession::recordsChanged, this, [this] { m_boxes->renderMarks(rules()); });
    connect(m_boxes, &VerseBoxRow::clicked, this,
            [session](int box) { session->run([box](GameRules &rules) { rules.GBox_Click(box); }); });
    connect(m_boxes, &VerseBoxRow::pressed, this, [this](int box, Qt::MouseButton button) {
        if (button == Qt::RightButton)
            openEditor(box);
    });
    connect(m_field, &FieldView::pauseSignClicked, this, [session] { session->run([](GameRules &r) { r.resume(); }); });
    connect(m_field, &FieldView::noticeClicked, this, [session] { session->run([](GameRules &r) { r.dismissNotice(); }); });
    connect(m_panels, &SidePanels::versePanelClicked, this, [session] { session->run([](GameRules &r) { r.Label8_Click(); }); });
    connect(m_input, &PlayInput::asked, this, &FrmMain::doAsked);
    connect(m_fit, &WindowFit::picturesToRender, this, &FrmMain::renderPictures);
    connect(m_players, &PlayerStage::chosen, this, &FrmMain::usePlayer);
    connect(m_players, &PlayerStage::changed, this, &FrmMain::renderPlayer);

    Ui::FrmMain &ui = *m_ui;
    connect(ui.Label9, &CaptionLabel::clicked, this, &FrmMain::Label9_Click);
    connect(ui.LabelContest, &CaptionLabel::clicked, this, &FrmMain::openContest);
    connect(ui.LabelPlayers, &CaptionLabel::clicked, this, &FrmMain::openPlayers);
    connect(ui.Label_Player, &CaptionLabel::clicked, this, &FrmMain::openPlayers);
    // The lists of references and the sets are made in the editor's lookup, opened on box 1.
    connect(ui.LabelVerseSet, &CaptionLabel::clicked, this, [this] { openEditor(0); });
    connect(ui.Command2, &PictureBox::clicked, this, &FrmMain::Command2_Click);
}

void FrmMain::doAsked(play_keys::Action action)
{
    switch (action) {
    case play_keys::Action::Mute: return toggleMute();
    case play_keys::Action::FullScreen: return m_fit->toggleFullScreen();
    case play_keys::Action::LeaveFullScreen:
        if (m_fit->isFullScreenShown())
            m_fit->toggleFullScreen();
        return;
    case play_keys::Action::Help: return Label9_Click();
    case play_keys::Action::Contest: return openContest();
    case play_keys::Action::Players: return openPlayers();
    case play_keys::Action::Progress: return openProgress();
    default: return;
    }
}

// The pictures are rendered when the window is first shown, for the size it
// is shown at, and again when that changes.
void FrmMain::renderPictures()
{
    if (const qreal ratio = pictures::ratioFor(*this); ratio != m_picturesRatio) {
        m_picturesRatio = ratio;
        m_background = pictures::render(QStringLiteral("playfield"), ratio);
        m_boxes->renderPictures(ratio);
        update();
    }
    m_boxes->renderMarks(rules());
    m_field->renderPictures(m_picturesRatio);
    render();
}

void FrmMain::setDisplay(display_scale::Choice choice)
{
    m_fit->setDisplay(choice);
}

void FrmMain::showGame()
{
    m_fit->show();
}

bool FrmMain::event(QEvent *event)
{
    if (event->type() == ScaledStage::ScaleChange)
        renderPictures();
    return QWidget::event(event);
}

CHBible_Input *FrmMain::openEditor(int box)
{
    m_session->run([](GameRules &rules) { rules.pause(); });
    m_app.Edit_Slot = static_cast<int16_t>(box);
    m_editor = new CHBible_Input(m_app, this);
    connect(m_editor, &CHBible_Input::verseSelected, this,
            [this](int box) { m_session->run([box](GameRules &rules) { rules.pointOutSharedVerse(box); }); });
    connect(m_editor, &CHBible_Input::dataRestored, m_session, &GameSession::recordsReplaced);
    connect(m_editor, &CHBible_Input::closed, this, [this] {
        m_boxes->renderMarks(rules()); // the editor may have put another verse into a box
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
    m_session->run([](GameRules &rules) { rules.pause(); });
    help_page::open(program_folder::path(), this);
}

// During a game or a contest, only when the player says so; the game holds
// while the question is open and goes on where it was.
void FrmMain::Command2_Click()
{
    const QString question = m_session->questionBeforeQuitting();
    if (question.isEmpty())
        return QCoreApplication::exit(0);
    const bool heldHere = rules().running() && !rules().Paused;
    if (heldHere)
        m_session->run([](GameRules &rules) { rules.pause(); });
    ask(const_cast<QWidget *>(ScaledStage::shownWindow(this)), question, QStringLiteral("끝내기"),
        QStringLiteral("계속하기"), [] { QCoreApplication::exit(0); },
        [this, heldHere] {
            if (heldHere)
                m_session->run([](GameRules &rules) { rules.resume(); });
        });
}

void FrmMain::openContest()
{
    if (!m_contest)
        m_contest = new ContestStage(*this, *m_session, m_app, *m_sound);
    m_contest->setUp();
}

void FrmMain::openPlayers()
{
    if (m_session->betweenGames())
        m_players->openChooser();
}

void FrmMain::openProgress()
{
    if (m_session->betweenGames())
        m_players->openProgress(false);
}

void FrmMain::usePlayer(int id)
{
    const QString notice = m_session->usePlayer(id);
    if (notice.isEmpty())
        return;
    auto *message = new QMessageBox(QMessageBox::Information, QString(), notice, QMessageBox::Ok,
                                    const_cast<QWidget *>(ScaledStage::shownWindow(this)));
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
}

void FrmMain::toggleMute()
{
    m_sound->setMuted(!m_sound->isMuted());
    QSettings settings;
    sound_setting::setMuted(settings, m_sound->isMuted());
    m_field->showSoundOff(m_sound->isMuted());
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

void FrmMain::render()
{
    const GameRules &r = rules();
    Ui::FrmMain &ui = *m_ui;
    ui.Label_T->setText(r.Label_T);
    ui.Label_T->setToolTip(r.clockFitsVerse() ? QStringLiteral("구절 길이에 맞춘 시간입니다. ▲ ▼로 바꿀 수 있습니다") : QString());
    renderPlayer();
    if (ui.Combo1->currentIndex() != r.Combo1_ListIndex && r.Combo1_ListIndex >= 0)
        ui.Combo1->setCurrentIndex(r.Combo1_ListIndex);
    ui.ComboLevel->setCurrentIndex(int(r.level) - 1);
    ui.ComboLevel->setEnabled(!r.running());
    m_field->render(r);
    m_panels->render(r);
    m_boxes->render(r);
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

void FrmMain::closeEvent(QCloseEvent *event)
{
    event->accept();
    QCoreApplication::exit(0); // ends the program even while the editor is open
}

void FrmMain::keyPressEvent(QKeyEvent *event)
{
    if (!m_input->keyPressed(event))
        QWidget::keyPressEvent(event);
}

void FrmMain::keyReleaseEvent(QKeyEvent *event)
{
    if (!m_input->keyReleased(event))
        QWidget::keyReleaseEvent(event);
}

void FrmMain::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_input->focusLost();
}

void FrmMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && ScaledStage::shownWindow(this)->isMinimized())
        m_session->run([](GameRules &rules) { rules.pause(); });
}

void FrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    renderPictures();
    m_panels->place(width());
    setFocus();
}

// The background, and a glow around the chosen verse box.
void FrmMain::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    m_boxes->paintGlow(painter);
}
