#include "player_stage.h"

#include "platform/fonts.h"
#include "verses/app_state.h"
#include "verses/record_file.h"
#include "widgets/ask.h"
#include "game/widgets/family_board.h"
#include "widgets/scaled_stage.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr std::array<QRgb, players::Looks> LookColours{0xE0452B, 0x2F6FE0, 0x2E9E4A, 0xE3A21A,
                                                       0x8E44C8, 0xE0508E, 0x1FA3A8, 0x7A5230};

// The player's records for the progress page, read without setting a damaged file aside.
VerseRecords recordsOf(const AppState &app, int id)
{
    if (id == app.playerId)
        return app.verseRecords;
    if (app.dataFolder.isEmpty())
        return {};
    return record_file::read(QDir(app.dataFolder).filePath(players::recordFileName(id))).value_or(VerseRecords());
}

} // namespace

PlayerStage::PlayerStage(QWidget &window, AppState &app)
    : QObject(&window), m_window(window), m_app(app), m_board(new FamilyBoard(&window))
{
    m_board->setObjectName(QStringLiteral("FamilyBoard"));
    m_board->setGeometry(window.rect());
    connect(m_board, &FamilyBoard::chosen, this, &PlayerStage::choose);
    connect(m_board, &FamilyBoard::changeRequested, this, &PlayerStage::edit);
    connect(m_board, &FamilyBoard::removeRequested, this, &PlayerStage::remove);
    connect(m_board, &FamilyBoard::addRequested, this, [this] { edit(-1); });
    connect(m_board, &FamilyBoard::progressRequested, this, [this] { openProgress(false); });
    connect(m_board, &FamilyBoard::allRequested, this, [this] { openProgress(true); });
    connect(m_board, &FamilyBoard::closeRequested, this, &PlayerStage::close);
    window.installEventFilter(this);
}

QColor PlayerStage::colourOf(int look)
{
    return QColor::fromRgb(LookColours[std::clamp(look, 0, players::Looks - 1)]);
}

bool PlayerStage::isOpen() const
{
    return m_board->isVisible();
}

void PlayerStage::openChooser()
{
    QList<FamilyBoard::PlayerRow> rows;
    const QDate today = QDate::currentDate();
    for (const players::Player &player : m_app.players.all()) {
        const Progress progress = recordsOf(m_app, player.id).progress(today);
        rows.append({players::shownName(player), colourOf(player.look),
                     progress.learned[0] + progress.learned[1] + progress.learned[2], player.id == m_app.playerId});
    }
    m_board->showChooser(rows, m_app.players.all().size() < players::MaxPlayers && !m_app.dataFolder.isEmpty());
}

void PlayerStage::openProgress(bool everyone)
{
    QList<FamilyBoard::Card> cards;
    const QDate today = QDate::currentDate();
    for (const players::Player &player : m_app.players.all())
        if (everyone || player.id == m_app.playerId)
            cards.append({players::shownName(player), colourOf(player.look), recordsOf(m_app, player.id).progress(today)});
    const QString title = everyone ? QStringLiteral("모두의 진행")
                                   : QStringLiteral("%1 · 진행").arg(cards.value(0).name);
    m_board->showProgress(title, cards, !everyone && m_app.players.all().size() > 1);
}

void PlayerStage::close()
{
    m_board->hide();
}

void PlayerStage::choose(int row)
{
    if (row < 0 || row >= m_app.players.all().size())
        return;
    const int id = m_app.players.all()[row].id;
    close();
    emit chosen(id);
}

// A small dialog for the name and the look; the list is changed when it is accepted.
void PlayerStage::edit(int row)
{
    const bool adding = row < 0;
    const players::Player before = adding ? players::Player{0, QString(), int(m_app.players.all().size()) % players::Looks}
                                          : m_app.players.all().value(row);
    auto *dialog = new QDialog(const_cast<QWidget *>(ScaledStage::shownWindow(&m_window)));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(adding ? QStringLiteral("새 플레이어") : QStringLiteral("플레이어 바꾸기"));
    dialog->setFont(fonts::designFont(QStringLiteral("굴림"), 12));
    auto *form = new QFormLayout(dialog);
    auto *name = new QLineEdit(before.name, dialog);
    name->setMaxLength(players::MaxNameLength);
    name->setPlaceholderText(QStringLiteral("이름"));
    form->addRow(QStringLiteral("이름"), name);
    auto *looks = new QButtonGroup(dialog);
    auto *swatches = new QHBoxLayout;
    for (int look = 0; look < players::Looks; ++look) {
        auto *swatch = new QPushButton(dialog);
        swatch->setCheckable(true);
        swatch->setFixedSize(36, 36);
        swatch->setAccessibleName(QStringLiteral("색 %1").arg(look + 1));
        swatch->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 2px solid white; border-radius: 18px; }"
                                             "QPushButton:checked { border: 4px solid black; }")
                                  .arg(colourOf(look).name()));
        swatch->setChecked(look == before.look);
        looks->addButton(swatch, look);
        swatches->addWidget(swatch);
    }
    form->addRow(QStringLiteral("색"), swatches);
    // The first time a family adds a player, the one who has played so far
    // may be named too; their records stay theirs.
    const players::Player first = m_app.players.all().first();
    QLineEdit *firstName = nullptr;
    if (adding && m_app.players.all().size() == 1 && first.name.isEmpty()) {
        firstName = new QLineEdit(dialog);
        firstName->setObjectName(QStringLiteral("firstPlayerName"));
        firstName->setMaxLength(players::MaxNameLength);
        firstName->setPlaceholderText(players::shownName(first));
        form->addRow(new QLabel(QStringLiteral("지금까지 한 %1의 이름도 정할 수 있습니다 (기록은 그대로):")
                                    .arg(players::shownName(first)),
                                dialog));
        form->addRow(QStringLiteral("이름"), firstName);
    }
    auto *problem = new QLabel(dialog);
    problem->setStyleSheet(QStringLiteral("color: rgb(200, 40, 20);"));
    problem->hide(); // until a name is refused
    form->addRow(problem);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(adding ? QStringLiteral("추가") : QStringLiteral("바꾸기"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog, name, firstName, first, looks, problem, adding, before] {
        QString whyNot;
        const bool firstNamed = !firstName || firstName->text().trimmed().isEmpty()
                                || players::changePlayer(m_app, first.id, firstName->text(), first.look, &whyNot);
        const bool done = firstNamed
                          && (adding ? players::addPlayer(m_app, name->text(), looks->checkedId(), &whyNot).has_value()
                                     : players::changePlayer(m_app, before.id, name->text(), looks->checkedId(), &whyNot));
        if (!done) {
            problem->setText(whyNot);
            problem->show();
            return;
        }
        dialog->accept();
        emit changed();
        openChooser();
    });
    connect(dialog, &QDialog::finished, this, [this] { m_busy = false; });
    m_busy = true;
    dialog->open();
}

void PlayerStage::remove(int row)
{
    if (row < 0 || row >= m_app.players.all().size())
        return;
    const players::Player player = m_app.players.all()[row];
    m_busy = true;
    ask(const_cast<QWidget *>(ScaledStage::shownWindow(&m_window)),
        QStringLiteral("'%1'을(를) 플레이어 목록에서 뺄까요?\n기록은 지우지 않고 따로 보관합니다.").arg(players::shownName(player)),
        QStringLiteral("빼기"), QStringLiteral("그대로 두기"),
        [this, player] {
            m_busy = false;
            const bool wasPlaying = player.id == m_app.playerId;
            QString keptAs, whyNot;
            if (!players::removePlayer(m_app, player.id, &keptAs, &whyNot)) {
                QMessageBox::warning(const_cast<QWidget *>(ScaledStage::shownWindow(&m_window)), QString(),
                                     QStringLiteral("플레이어를 빼지 못했습니다: %1").arg(whyNot));
                return;
            }
            emit changed();
            if (wasPlaying)
                emit chosen(m_app.playerId);
            openChooser();
        },
        [this] { m_busy = false; });
}

bool PlayerStage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window || !isOpen() || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->isAutoRepeat() || m_busy)
        return true;
    const int k = key->key();
    if (m_board->page() == FamilyBoard::Page::Chooser && k >= Qt::Key_1 && k <= Qt::Key_9)
        choose(k - Qt::Key_1);
    else if (k == Qt::Key_G)
        openProgress(false);
    else if (k == Qt::Key_A && m_app.players.all().size() > 1)
        openProgress(true);
    else if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter)
        close();
    else if (k == Qt::Key_F11 || k == Qt::Key_M)
        return false; // full screen and sound stay the window's
    return true; // nothing else reaches the game under the board
}
