#include "child_windows.h"

#include "class_stage.h"
#include "contest_stage.h"
#include "play/game_session.h"
#include "help_page.h"
#include "player_stage.h"

#include "editor/chbible_input.h"
#include "platform/program_folder.h"
#include "verses/app_state.h"
#include "widgets/ask.h"
#include "widgets/scaled_stage.h"

#include <QCoreApplication>
#include <QMessageBox>

ChildWindows::ChildWindows(QWidget &window, GameSession &session, AppState &app, const CaptionMeasurer &measurer,
                           SoundPlayer &sound)
    : QObject(&window), m_window(window), m_session(session), m_app(app), m_sound(sound), m_measurer(measurer),
      m_players(new PlayerStage(window, app))
{
    connect(m_players, &PlayerStage::chosen, this, &ChildWindows::usePlayer);
    connect(m_players, &PlayerStage::changed, this, &ChildWindows::playersChanged);
}

QWidget *ChildWindows::shownWindow() const
{
    return const_cast<QWidget *>(ScaledStage::shownWindow(&m_window));
}

CHBible_Input *ChildWindows::openEditor(int box)
{
    m_session.run(&GameRules::pause);
    m_app.Edit_Slot = static_cast<int16_t>(box);
    m_editor = new CHBible_Input(m_app, &m_window);
    connect(m_editor, &CHBible_Input::verseSelected, this,
            [this](int box) { m_session.run([box](GameRules &rules) { rules.pointOutSharedVerse(box); }); });
    connect(m_editor, &CHBible_Input::dataRestored, &m_session, &GameSession::recordsReplaced);
    connect(m_editor, &CHBible_Input::closed, this, &ChildWindows::editorClosed);
    ScaledStage::present(m_editor, ScaledStage::factorOver(&m_window, m_editor->size()), false, &m_window);
    return m_editor;
}

void ChildWindows::openVerseSet(const QString &path)
{
    CHBible_Input *editor = m_editor ? m_editor.data() : openEditor(0);
    editor->raise();
    editor->activateWindow();
    editor->openSetFile(path);
}

void ChildWindows::openHelp()
{
    m_session.run(&GameRules::pause);
    help_page::open(program_folder::path(), &m_window);
}

void ChildWindows::openContest()
{
    if (!m_contest)
        m_contest = new ContestStage(m_window, m_session, m_app, m_sound);
    m_contest->setUp();
}

void ChildWindows::openClass()
{
    if (!m_class)
        m_class = new ClassStage(m_window, m_session, m_app, m_measurer, m_sound);
    m_class->open();
}

void ChildWindows::openPlayers()
{
    if (m_session.betweenGames())
        m_players->openChooser();
}

void ChildWindows::openProgress()
{
    if (m_session.betweenGames())
        m_players->openProgress(false);
}

void ChildWindows::usePlayer(int id)
{
    const QString notice = m_session.usePlayer(id);
    if (notice.isEmpty())
        return;
    auto *message = new QMessageBox(QMessageBox::Information, QString(), notice, QMessageBox::Ok, shownWindow());
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
}

void ChildWindows::quit()
{
    const QString question = m_session.questionBeforeQuitting();
    if (question.isEmpty())
        return QCoreApplication::exit(0);
    const GameRules &rules = m_session.rules();
    const bool heldHere = rules.running() && !rules.Paused;
    if (heldHere)
        m_session.run(&GameRules::pause);
    ask(shownWindow(), question, QStringLiteral("끝내기"), QStringLiteral("계속하기"), [] { QCoreApplication::exit(0); },
        [this, heldHere] {
            if (heldHere)
                m_session.run(&GameRules::resume);
        });
}
