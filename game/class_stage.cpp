/*
 * Runs a class game from opening the room to closing it, joining three parties: the room with its
 * rounds, the board over the window and the game session. Clicks come through act() and keys
 * through eventFilter(), and both lead to the same steps; changes in the room come as signals and
 * end in render(), which draws the board from the current phase. m_room is null while closed, and
 * the steps after open() rely on it. m_asking shuts clicks and keys out while a dialog waits for
 * its answer. The session is told Open, RoundRunning or Closed as the room moves between these
 * states.
 */
#include "class_stage.h"

#include "classroom/class_room.h"
#include "play/game_session.h"
#include "platform/sound_player.h"
#include "verses/app_state.h"
#include "widgets/ask.h"
#include "widgets/choose_file.h"
#include "widgets/scaled_stage.h"

#include <QDate>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSaveFile>
#include <utility>

namespace {

// Joins standings to seats by id and keeps the order of the standings. A standing whose seat is no
// longer in the list is marked away just like one whose phone is disconnected; the test for end()
// comes first, so a missing seat is never read.
QList<ClassBoard::Line> boardLines(const QList<ClassRounds::Standing> &standings, const QList<Room::Seat> &seats)
{
    QList<ClassBoard::Line> lines;
    for (const ClassRounds::Standing &s : standings) {
        const auto seat = std::find_if(seats.begin(), seats.end(), [&](const Room::Seat &r) { return r.id == s.seat; });
        lines.append({s.seat, s.name, s.score, s.total, s.wordsHit, s.words, s.finished,
                      seat == seats.end() || !seat->connected, s.place});
    }
    return lines;
}

} // namespace

ClassStage::ClassStage(QWidget &window, GameSession &session, const AppState &app, const CaptionMeasurer &measurer,
                       SoundPlayer &sound)
    : QObject(&window), m_window(window), m_session(session), m_app(app), m_measurer(measurer), m_sound(sound),
      m_board(new ClassBoard(&window))
{
    m_board->setGeometry(window.rect());
    connect(m_board, &ClassBoard::clicked, this, &ClassStage::act);
    m_renderTimer.setObjectName(QStringLiteral("ClassBoardRender"));
    m_renderTimer.setSingleShot(true);
    m_renderTimer.setInterval(100);
    connect(&m_renderTimer, &QTimer::timeout, this, &ClassStage::render);
    // As a filter on the window this object sees key presses before the window handles them, which
    // lets an open room keep them from the game.
    window.installEventFilter(this);
}

// A room still open here is a child of this object and is deleted with it.
ClassStage::~ClassStage() = default;

QWidget *ClassStage::shownWindow() const
{
    return const_cast<QWidget *>(ScaledStage::shownWindow(&m_window));
}

// Does nothing when a room is open already or a game is going on. The room is made anew each time,
// so seats and scores do not pass from one opening to the next.
void ClassStage::open()
{
    if (m_room || !m_session.betweenGames())
        return;
    m_room = new ClassRoom(m_app, m_measurer, m_sound, this);
    m_room->setObjectName(QStringLiteral("ClassRoom"));
    if (!m_room->open()) {
        // The pointer is cleared before the room is deleted, so isOpen() is false again and a
        // later open() can try once more.
        delete std::exchange(m_room, nullptr);
        warning(QStringLiteral("휴대폰이 들어올 포트를 열지 못했습니다. 다른 프로그램을 닫고 다시 해 보세요."), shownWindow());
        return;
    }
    // The page's address holds for as long as the room stays open.
    m_pageCode = m_room->address() ? QrCode::encode(m_room->pageUrl(true).toUtf8()) : std::nullopt;
    // A dialog without a parent is built only for its constructor, which reads the kept values and
    // corrects them, and for choice(). The game's level and clock count only where nothing usable
    // was kept. A negative chosenBox() is raised to 0, the first box.
    const GameRules &rules = m_session.rules();
    // The set-up as it was kept, read without showing it.
    useChoice(ContestSetup(m_app.Verse_Table, rules.level, rules.Time_Limit, std::max(0, rules.chosenBox()), nullptr,
                           ContestSetup::Purpose::Class)
                  .choice());
    // Connected after the set-up is in place: signals sent while it was being filled in start no
    // drawing, and the render() at the end shows the result.
    connect(m_room, &ClassRoom::seatsChanged, this, &ClassStage::renderSoon);
    connect(&m_room->rounds(), &ClassRounds::changed, this, &ClassStage::renderSoon);
    // The end of a round is drawn at once and not through the timer. The news is cleared first, so
    // that a message from before the round does not stand under its results.
    connect(&m_room->rounds(), &ClassRounds::roundEnded, this, [this] {
        m_session.setClassRoom(GameSession::ClassRoom::Open);
        m_news.clear();
        render();
    });
    m_session.setClassRoom(GameSession::ClassRoom::Open);
    m_news.clear();
    render();
}

// Keeps the choice for the next set-up dialog and hands the rounds the parts they use; the teams
// in it are left out. The room must exist.
void ClassStage::useChoice(const ContestSetup::Choice &choice)
{
    m_choice = choice;
    ClassRounds::Setup setup;
    setup.boxes = ContestRules::boxesOfRounds(choice.settings.firstBox, choice.settings.boxesInTurn,
                                              m_app.Verse_Table.boxesWithVerses());
    setup.level = choice.level;
    setup.seconds = choice.seconds;
    setup.rounds = choice.settings.rounds;
    // A negative list index cannot serve as a speed, so index 1 takes its place; 0 and above go
    // through unchanged.
    const int speed = m_session.rules().Combo1_ListIndex;
    setup.speedIndex = speed >= 0 ? speed : 1;
    m_room->rounds().setSetup(setup);
}

// A running timer is not started again, so steady tapping cannot put the drawing off. Changes at
// 0, 30 and 90 ms give one drawing at about 100 ms, which shows all three.
void ClassStage::renderSoon()
{
    if (!m_renderTimer.isActive())
        m_renderTimer.start();
}

// Draws everything afresh from the room, so it may be called at any time and twice in a row.
// Without a room it leaves the board alone, hidden as close() left it.
void ClassStage::render()
{
    if (!m_room)
        return;
    const ClassRounds &rounds = m_room->rounds();
    const QList<Room::Seat> seats = m_room->seats();
    switch (rounds.phase()) {
    case ClassRounds::Phase::Lobby: {
        ClassBoard::Lobby lobby;
        lobby.qr = m_pageCode;
        lobby.address = m_room->pageUrl(false);
        lobby.code = m_room->code();
        const ClassRounds::Setup &setup = rounds.setup();
        const VerseTable &verses = m_app.Verse_Table;
        // value(0) gives 0 for an empty list, so the line then names the first box and does not
        // read past the end; a cell without a value becomes empty text.
        const auto cell = [&](int column) { return verses.cell(setup.boxes.value(0), column).value_or(QString()); };
        // Boxes count from 0 and are shown from 1. With boxes 2 and 3, 60 seconds and 3 rounds the
        // line begins "3번 상자", has "부터 차례로" after the verse and ends "60초 · 3라운드".
        lobby.setup = QStringLiteral("%1번 상자 %2%3 · %4 · %5초 · %6라운드")
                          .arg(setup.boxes.value(0) + 1)
                          .arg(tile_layout::verseReference(cell(VerseTable::Book), cell(VerseTable::Chapter),
                                                           cell(VerseTable::Verse)))
                          .arg(setup.boxes.size() > 1 ? QStringLiteral("부터 차례로") : QString())
                          .arg(GameRules::levelName(setup.level))
                          .arg(setup.seconds)
                          .arg(setup.rounds);
        // Nothing has been played in the lobby, so scores, word counts and place are zero; only
        // the name and whether the phone is away matter.
        for (const Room::Seat &seat : seats)
            lobby.seats.append({seat.id, seat.name, 0, 0, 0, 0, false, !seat.connected, 0});
        return m_board->showLobby(lobby);
    }
    case ClassRounds::Phase::Round:
        return m_board->showLive({QStringLiteral("%1 / %2 라운드").arg(rounds.round()).arg(rounds.rounds()),
                                  rounds.verseReference(), rounds.secondsLeft(), boardLines(rounds.board(), seats)});
    case ClassRounds::Phase::BetweenRounds:
    case ClassRounds::Phase::Over: {
        QList<ClassRounds::Standing> round = rounds.board();
        // Those who did not play this round are dropped from its results but not from the overall
        // standings beside them. The list is a copy, so the rounds keep theirs whole.
        round.removeIf([](const ClassRounds::Standing &s) { return !s.playing; });
        const bool last = rounds.phase() == ClassRounds::Phase::Over;
        return m_board->showResults({last ? QStringLiteral("최종 결과") : QStringLiteral("%1라운드 결과").arg(rounds.round()),
                                     boardLines(round, seats), boardLines(rounds.standings(), seats), last, m_news});
    }
    }
}

// The way in for clicks, and for the S and Esc keys. Setup has two meanings: the dialog in the
// lobby, saving in the other phases. During a round saveResults() turns back by itself, so nothing
// happens then.
void ClassStage::act(ClassBoard::Target target, int seat)
{
    if (!m_room || m_asking)
        return;
    const ClassRounds::Phase phase = m_room->rounds().phase();
    switch (target) {
    case ClassBoard::Target::Start:
    case ClassBoard::Target::Next: return start(false);
    case ClassBoard::Target::Again: return start(true);
    case ClassBoard::Target::Setup: return phase == ClassRounds::Phase::Lobby ? setUp() : saveResults();
    case ClassBoard::Target::Save: return saveResults();
    case ClassBoard::Target::Help: return explainConnecting();
    case ClassBoard::Target::Seat: return askToRemove(seat);
    case ClassBoard::Target::Close:
        // During a round, closing only asks to end the round and the room stays open; closing
        // again after the round has ended shuts the room.
        if (phase == ClassRounds::Phase::Round)
            return askToEndRound();
        return close();
    case ClassBoard::Target::None: return;
    }
}

bool ClassStage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window || !m_room || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // A held key would otherwise start a round or open a question again and again. Repeats and
    // keys pressed during a question are swallowed, not passed on to the game.
    if (key->isAutoRepeat() || m_asking)
        return true;
    const ClassRounds::Phase phase = m_room->rounds().phase();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter does nothing on the final results, so a stray press cannot leave them; from there
        // R plays again.
        if (phase != ClassRounds::Phase::Round && phase != ClassRounds::Phase::Over)
            start(false);
        break;
    case Qt::Key_R:
        if (phase == ClassRounds::Phase::BetweenRounds || phase == ClassRounds::Phase::Over)
            start(true);
        break;
    case Qt::Key_S:
        act(ClassBoard::Target::Setup);
        break;
    case Qt::Key_Escape:
        act(ClassBoard::Target::Close);
        break;
    case Qt::Key_F11:
    case Qt::Key_M:
        return false; // full screen and sound stay the window's
    default:
        break;
    }
    return true; // nothing else reaches the game under the board
}

// The dialog opens without blocking, so the rest happens in the two connections. It offers the box
// of the last choice, because the settings keep the level, clock and rounds but not the box.
void ClassStage::setUp()
{
    const GameRules &rules = m_session.rules();
    auto *setup = new ContestSetup(m_app.Verse_Table, rules.level, rules.Time_Limit, m_choice.settings.firstBox,
                                   shownWindow(), ContestSetup::Purpose::Class);
    setup->setAttribute(Qt::WA_DeleteOnClose);
    m_asking = true;
    // finished comes after OK and after cancel alike, so the board and the keys are freed either
    // way.
    connect(setup, &QDialog::finished, this, [this] { m_asking = false; });
    connect(setup, &QDialog::accepted, this, [this, setup] {
        if (m_room) {
            useChoice(setup->choice());
            render();
        }
    });
    setup->open();
}

void ClassStage::start(bool again)
{
    if (m_room->startRound(again)) {
        m_session.setClassRoom(GameSession::ClassRoom::RoundRunning);
        m_news.clear();
        render();
        return;
    }
    // The round could not start. An empty room is named first, since no choice of verse would help
    // it.
    if (m_room->seats().isEmpty())
        m_news = QStringLiteral("먼저 휴대폰으로 들어오세요");
    else if (m_room->rounds().phase() != ClassRounds::Phase::Over)
        m_news = QStringLiteral("그 구절 상자가 비어 있습니다. 설정에서 구절을 고르세요");
    // render() passes the news to the results board but not to the lobby, so in the lobby the
    // reason needs a dialog of its own.
    if (m_room->rounds().phase() == ClassRounds::Phase::Lobby)
        warning(m_news, shownWindow());
    render();
}

void ClassStage::askToEndRound()
{
    m_asking = true;
    ask(shownWindow(), QStringLiteral("이 라운드를 지금 끝낼까요?"), QStringLiteral("끝내기"), QStringLiteral("계속하기"),
        [this] {
            m_asking = false;
            // The room is checked again because the answer comes later, from the event loop.
            if (m_room)
                m_room->rounds().endRound();
        },
        [this] { m_asking = false; });
}

// The seat may have gone between the drawing and the click; then there is nothing to ask. The
// answer carries the id and not the entry found, which belongs to a list that ends with this
// function.
void ClassStage::askToRemove(int seat)
{
    const auto seats = m_room->seats();
    const auto taken = std::find_if(seats.begin(), seats.end(), [seat](const Room::Seat &s) { return s.id == seat; });
    if (taken == seats.end())
        return;
    m_asking = true;
    ask(shownWindow(), QStringLiteral("'%1'을(를) 방에서 내보낼까요?").arg(taken->name), QStringLiteral("내보내기"),
        QStringLiteral("그대로 두기"),
        [this, seat] {
            m_asking = false;
            if (m_room)
                m_room->removeSeat(seat);
        },
        [this] { m_asking = false; });
}

// The last hint asks for the room to be closed and opened again because the QR code is made once,
// in open(), and would go on showing the old address.
void ClassStage::explainConnecting()
{
    auto *help = new QMessageBox(QMessageBox::Information, QStringLiteral("연결이 안 되나요?"),
                                 QStringLiteral("<ul>"
                                                "<li>휴대폰과 이 컴퓨터가 <b>같은 Wi-Fi</b>에 있어야 합니다.</li>"
                                                "<li>손님용(게스트) Wi-Fi는 기기끼리 연결을 막는 일이 많습니다. 교회나 학교의 다른 Wi-Fi를 써 보세요.</li>"
                                                "<li>Windows에서 방화벽 질문이 나오면 <b>개인 네트워크</b>에서 Kestrel을 허용하세요. 관리자 권한이 필요할 수 있습니다.</li>"
                                                "<li>그래도 안 되면 이 노트북에서 Windows의 <b>모바일 핫스팟</b>을 켜고, 휴대폰을 그 핫스팟에 연결하세요. 주소는 핫스팟의 주소가 됩니다: 방을 닫고 다시 여세요.</li>"
                                                "</ul>"),
                                 QMessageBox::Ok, shownWindow());
    help->setTextFormat(Qt::RichText);
    help->setAttribute(Qt::WA_DeleteOnClose);
    m_asking = true;
    connect(help, &QMessageBox::finished, this, [this] { m_asking = false; });
    help->open();
}

// A CSV file with a byte order mark, so that Excel reads the Hangul.
void ClassStage::saveResults()
{
    const ClassRounds::Phase phase = m_room->rounds().phase();
    if (phase != ClassRounds::Phase::BetweenRounds && phase != ClassRounds::Phase::Over)
        return;
    m_asking = true;
    const QString path = choose_file::inSetsFolder(
        shownWindow(), choose_file::Save, QStringLiteral("결과 저장"), QStringLiteral("CSV 파일 (*.csv)"),
        QStringLiteral("Kestrel 결과 %1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    m_asking = false;
    // An empty path means that no file was chosen; the earlier news then stays as it was.
    if (path.isEmpty() || !m_room)
        return;
    // QSaveFile puts the data in place only at commit(). The chain stops at the first failure and
    // skips the commit, so an older file of the same name stays whole.
    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly) && file.write("\xEF\xBB\xBF") == 3
                       && file.write(m_room->rounds().resultsCsv().toUtf8()) >= 0 && file.commit();
    m_news = saved ? QStringLiteral("결과를 저장했습니다: %1").arg(path) : QStringLiteral("결과를 저장하지 못했습니다: %1").arg(file.errorString());
    if (!saved)
        warning(m_news, shownWindow());
    render();
}

// The timer stops first, so no late drawing follows. The session hears of the closing last, when
// the room is gone.
void ClassStage::close()
{
    m_renderTimer.stop();
    m_board->hide();
    delete std::exchange(m_room, nullptr); // the server stops
    m_session.setClassRoom(GameSession::ClassRoom::Closed);
}
