#include "field_controls.h"

#include "play/game_rules.h"
#include "player_stage.h"
#include "ui_frm_main.h"

#include "platform/fonts.h"
#include "verses/app_state.h"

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

FieldControls::FieldControls(Ui::FrmMain &ui, const AppState &app, QObject *parent)
    : QObject(parent), m_ui(ui), m_app(app)
{
    ui.Label_Player->stackUnder(ui.Img_Power); // the archer walks over it
}

// The stand-in for the clock's design face can be wider than the label. The
// text is centred, and the time buttons cover the label's right end.
void FieldControls::fitClockText()
{
    CaptionLabel *clock = m_ui.Label_T;
    const QRectF label = clock->geometry();
    const qreal clear = std::min(label.width(), 2 * (m_ui.Command3->x() - label.center().x()));
    const QString widest = widestClockText(QFontMetricsF(clock->font()));
    clock->setFont(fonts::fittedToWidth(clock->font(), widest, clear));
}

void FieldControls::render(const GameRules &r)
{
    Ui::FrmMain &ui = m_ui;
    ui.Label_T->setText(r.Label_T);
    ui.Label_T->setToolTip(r.clockFitsVerse() ? QStringLiteral("구절 길이에 맞춘 시간입니다. ▲ ▼로 바꿀 수 있습니다") : QString());
    renderPlayer();
    if (ui.Combo1->currentIndex() != r.Combo1_ListIndex && r.Combo1_ListIndex >= 0)
        ui.Combo1->setCurrentIndex(r.Combo1_ListIndex);
    ui.ComboLevel->setCurrentIndex(int(r.level) - 1);
    ui.ComboLevel->setEnabled(!r.running());
}

// The name of the one playing near the level list, in their colour, when there is a choice.
void FieldControls::renderPlayer()
{
    const players::Player *player = m_app.players.find(m_app.playerId);
    CaptionLabel *badge = m_ui.Label_Player;
    badge->setVisible(player && m_app.players.all().size() > 1);
    if (!player)
        return;
    badge->setText(players::shownName(*player));
    badge->setStyleSheet(QStringLiteral("color: white; background-color: %1; border: 2px solid rgb(255, 226, 122); border-radius: 14px;")
                             .arg(PlayerStage::colourOf(player->look).name()));
}
