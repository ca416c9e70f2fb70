#include "frm_main.h"

#include "child_windows.h"
#include "field_controls.h"
#include "field_view.h"
#include "play_input.h"
#include "side_panels.h"
#include "play/ticker.h"
#include "ui_frm_main.h"
#include "verse_box_row.h"
#include "window_fit.h"

#include "platform/fonts.h"
#include "platform/program_folder.h"
#include "platform/game_sound.h"
#include "platform/sound_setting.h"
#include "widgets/fixed_window.h"
#include "widgets/pictures.h"
#include "widgets/scaled_stage.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSettings>

// The parts are made in the order they stack: the boxes' marks, then the
// signs over the field, then the players' board.
FrmMain::FrmMain(AppState &app, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::FrmMain>()), m_sound(GameSound::make(program_folder::path()))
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
    m_controls = new FieldControls(*m_ui, app, this);
    m_fit = new WindowFit(*this);
    m_sound->setMuted(sound_setting::muted(QSettings()));
    m_field->showSoundOff(m_sound->isMuted());
    render();
    m_windows = new ChildWindows(*this, *m_session, app, m_measurer, *m_sound);
    fonts::applyDesignFonts(this);
    m_controls->fitClockText();
    m_input = new PlayInput(*m_ui, *m_session, this);
    connectParts();
}

FrmMain::~FrmMain() = default;

void FrmMain::connectParts()
{
    GameSession *session = m_session;
    const auto run = [session](void (GameRules::*handler)()) { return [session, handler] { session->run(handler); }; };
    connect(session, &GameSession::handled, this, &FrmMain::render);
    connect(session, &GameSession::recordsChanged, this, [this] { m_boxes->renderMarks(rules()); });
    connect(m_boxes, &VerseBoxRow::clicked, this,
            [session](int box) { session->run([box](GameRules &rules) { rules.GBox_Click(box); }); });
    connect(m_boxes, &VerseBoxRow::pressed, this, [this](int box, Qt::MouseButton button) {
        if (button == Qt::RightButton)
            m_windows->openEditor(box);
    });
    connect(m_field, &FieldView::pauseSignClicked, this, run(&GameRules::resume));
    connect(m_field, &FieldView::noticeClicked, this, run(&GameRules::dismissNotice));
    connect(m_panels, &SidePanels::versePanelClicked, this, run(&GameRules::Label8_Click));
    connect(m_input, &PlayInput::asked, this, &FrmMain::doAsked);
    connect(m_fit, &WindowFit::picturesToRender, this, &FrmMain::renderPictures);
    connect(m_windows, &ChildWindows::playersChanged, m_controls, &FieldControls::renderPlayer);
    connect(m_windows, &ChildWindows::editorClosed, this, [this] {
        m_boxes->renderMarks(rules()); // the editor may have put another verse into a box
        setFocus(); // the play keys, not whichever control had the focus before
    });

    Ui::FrmMain &ui = *m_ui;
    connect(ui.Label9, &CaptionLabel::clicked, m_windows, &ChildWindows::openHelp);
    connect(ui.LabelContest, &CaptionLabel::clicked, m_windows, &ChildWindows::openContest);
    connect(ui.LabelClass, &CaptionLabel::clicked, m_windows, &ChildWindows::openClass);
    connect(ui.LabelPlayers, &CaptionLabel::clicked, m_windows, &ChildWindows::openPlayers);
    connect(ui.Label_Player, &CaptionLabel::clicked, m_windows, &ChildWindows::openPlayers);
    // The lists of references and the sets are made in the editor's lookup, opened on box 1.
    connect(ui.LabelVerseSet, &CaptionLabel::clicked, m_windows, [this] { m_windows->openEditor(0); });
    connect(ui.Command2, &PictureBox::clicked, m_windows, &ChildWindows::quit);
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
    case play_keys::Action::Help: return m_windows->openHelp();
    case play_keys::Action::Contest: return m_windows->openContest();
    case play_keys::Action::Class: return m_windows->openClass();
    case play_keys::Action::Players: return m_windows->openPlayers();
    case play_keys::Action::Progress: return m_windows->openProgress();
    default: return;
    }
}

void FrmMain::toggleMute()
{
    m_sound->setMuted(!m_sound->isMuted());
    QSettings settings;
    sound_setting::setMuted(settings, m_sound->isMuted());
    m_field->showSoundOff(m_sound->isMuted());
}

// The pictures are rendered when the window is first shown, for the size it
// is shown at, and again when that changes.
void FrmMain::renderPictures()
{
    if (const qreal ratio = pictures::ratioFor(*this); ratio != m_picturesRatio) {
        m_picturesRatio = ratio;
        m_background = pictures::renderAsImage(QStringLiteral("playfield"), ratio);
        m_boxes->renderPictures(ratio);
        update();
    }
    m_boxes->renderMarks(rules());
    m_field->renderPictures(m_picturesRatio);
    render();
}

void FrmMain::render()
{
    m_controls->render(rules());
    m_field->render(rules());
    m_panels->render(rules());
    m_boxes->render(rules());
}

void FrmMain::setDisplay(display_scale::Choice choice)
{
    m_fit->setDisplay(choice);
}

void FrmMain::showGame()
{
    m_fit->show();
}

void FrmMain::openVerseSet(const QString &path)
{
    m_windows->openVerseSet(path);
}

void FrmMain::openContest()
{
    m_windows->openContest();
}

void FrmMain::openPlayers()
{
    m_windows->openPlayers();
}

void FrmMain::openProgress()
{
    m_windows->openProgress();
}

const PlayerStage *FrmMain::playerStage() const
{
    return m_windows->playerStage();
}

bool FrmMain::event(QEvent *event)
{
    if (event->type() == ScaledStage::ScaleChange)
        renderPictures();
    return QWidget::event(event);
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    // The phones of a whole class are not cut off by a stray click: asked first.
    if (m_session->classRoom() == GameSession::ClassRoom::RoundRunning) {
        event->ignore();
        return m_windows->quit();
    }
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
        m_session->run(&GameRules::pause);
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
    painter.drawImage(0, 0, m_background);
    m_boxes->paintGlow(painter);
}
