#include "frm_main.h"
#include "ui_frm_main.h"

#include "editor/chbible_input.h"
#include "platform/fonts.h"
#include "verses/app_state.h"
#include "widgets/pictures.h"

#include <QPainter>
#include <QScreen>

namespace {
constexpr int TileCount = 50;
constexpr int VerseBoxCount = 10;
} // namespace

FrmMain::FrmMain(AppState &app, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_app(app), m_rules(app), m_ui(std::make_unique<Ui::FrmMain>())
{
    m_ui->setupUi(this);
    setFixedSize(1024, 768);
    setWindowIcon(QIcon(pictures::render(QStringLiteral("icon"), devicePixelRatioF())));
    m_background = pictures::render(QStringLiteral("playfield"), devicePixelRatioF());

    for (int i = 0; i < VerseBoxCount; ++i) {
        GBox.append(findChild<CaptionLabel *>(QStringLiteral("GBox_%1").arg(i)));
        connect(GBox[i], &CaptionLabel::pressed, this, [this, i](Qt::MouseButton button) { GBox_MouseDown(i, button); });
    }

    for (QTimer *timer : {&Timer1, &Timer2, &Timer3})
        timer->setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(1000);
    Timer2.setInterval(50);
    Timer3.setInterval(50);

    for (int i = 0; i < TileCount; ++i) {
        auto *body = new PictureBox(m_ui->Picture1);
        body->setObjectName(QStringLiteral("R_cmd_%1").arg(i));
        body->hide();
        auto *face = new Shape(body);
        face->setObjectName(QStringLiteral("R_Shape_%1").arg(i));
        auto *word = new CaptionLabel(body);
        word->setObjectName(QStringLiteral("R_Label_%1").arg(i));
        word->setAlignment(Qt::AlignCenter);
        word->setCursor(Qt::PointingHandCursor);
        word->setProperty("face", QStringLiteral("HY견고딕"));
        R_cmd.append(body);
        R_Shape.append(face);
        R_Label.append(word);
    }

    Form_Load();
    fonts::applyDesignFonts(this);

    // Centre on the screen ourselves: without a window manager nothing else will.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

FrmMain::~FrmMain() = default;

void FrmMain::Form_Load()
{
    m_rules.Form_Load();
    Set_Init();
    render();
}

void FrmMain::Set_Init()
{
    for (int i = 0; i < TileCount; ++i) {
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
    m_app.Edit_Slot = static_cast<int16_t>(Index);
    (new CHBible_Input(m_app, this))->show();
}

void FrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Form_Resize();
}

void FrmMain::paintEvent(QPaintEvent *)
{
    QPainter(this).drawPixmap(0, 0, m_background);
}

void FrmMain::render()
{
    const GameRules &r = m_rules;
    Ui::FrmMain &ui = *m_ui;
    ui.Label_T->setText(r.Label_T);
    if (ui.Combo1->currentIndex() != r.Combo1_ListIndex)
        ui.Combo1->setCurrentIndex(r.Combo1_ListIndex);
    ui.Picture4->setVisible(r.Picture4_Visible);
    ui.Pic_Score->setVisible(r.Pic_Score_Visible);
    ui.Pic_CMD->setVisible(r.Pic_CMD_Visible);
    ui.Label_CMD->setVisible(r.Label_CMD_Visible);
    ui.Shape_CMD->setVisible(r.Shape_CMD_Visible);
    ui.Pic_Men->setVisible(r.Pic_Men_Visible);
    ui.Pic_Arrow->setVisible(r.Pic_Arrow_Visible);
    ui.Img_Power->setVisible(r.Img_Power_Visible);
    for (auto [timer, enabled] : {std::pair{&Timer1, r.Timer1_Enabled}, {&Timer2, r.Timer2_Enabled}, {&Timer3, r.Timer3_Enabled}}) {
        if (enabled && !timer->isActive())
            timer->start();
        else if (!enabled)
            timer->stop();
    }
}
