#include "field_view.h"

#include "play/game_rules.h"
#include "ui_frm_main.h"

#include "game/widgets/field_sign.h"
#include "widgets/caption_label.h"
#include "widgets/picture_box.h"
#include "widgets/pictures.h"
#include "widgets/shape.h"

#include <QLabel>

namespace {

// Where the target box, the arrow and the archer move.
constexpr QRect PlayField(14, 14, 494, 618);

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

QRect pixels(const GameRules::Control &control)
{
    return QRectF(control.Left, control.Top, control.Width, control.Height).toRect();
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

FieldView::FieldView(Ui::FrmMain &ui, QWidget &window)
    : QObject(&window), m_ui(ui), m_pauseSign(new FieldSign(&window)), m_noticeSign(new FieldSign(&window)),
      m_soundOffSign(new QLabel(&window))
{
    makeTiles();

    // Signs over the field and its controls, under the side panels.
    m_pauseSign->setObjectName(QStringLiteral("PauseSign"));
    m_pauseSign->setText(QStringLiteral("잠시 멈춤"), {QStringLiteral("클릭하거나 P 키를 누르면 계속합니다")});
    m_noticeSign->setObjectName(QStringLiteral("NoticeSign"));
    for (FieldSign *sign : {m_pauseSign, m_noticeSign}) {
        sign->setGeometry(PlayField);
        sign->stackUnder(ui.Picture4);
        sign->hide();
    }
    connect(m_pauseSign, &FieldSign::clicked, this, &FieldView::pauseSignClicked);
    connect(m_noticeSign, &FieldSign::clicked, this, &FieldView::noticeClicked);

    // A small sign in the field's top right corner while the sound is off.
    m_soundOffSign->setObjectName(QStringLiteral("SoundOff"));
    m_soundOffSign->setGeometry(QRect(QPoint(0, 0), pictures::designSize(QStringLiteral("sound_off")))
                                    .translated(PlayField.topRight() + QPoint(-42, 6)));
    m_soundOffSign->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_soundOffSign->stackUnder(ui.Picture4);
}

// The 50 word tiles: a green body holding a white face and the word in front.
void FieldView::makeTiles()
{
    const QCursor hand = pictures::handCursor();
    for (int i = 0; i < GameRules::TileCount; ++i) {
        auto *body = new PictureBox(m_ui.Picture1);
        body->setObjectName(QStringLiteral("R_cmd_%1").arg(i));
        body->setBackColor(QColor(0, 208, 0));
        body->hide();
        auto *face = new Shape(body);
        face->setObjectName(QStringLiteral("R_Shape_%1").arg(i));
        face->setBorderColor(QColor(0, 0, 255));
        face->setFillColor(Qt::white);
        face->move(4, 4);
        face->setBorderWidth(1);
        face->setRounded(true);
        face->setFilled(true);
        auto *word = new CaptionLabel(body);
        word->setObjectName(QStringLiteral("R_Label_%1").arg(i));
        word->setAlignment(Qt::AlignCenter);
        word->setCursor(hand);
        word->setProperty("face", QStringLiteral("HY견고딕"));
        word->setProperty("points", 24.0);
        word->setAutoSize(true);
        word->move(6, 6);
        R_cmd.append(body);
        R_Shape.append(face);
        R_Label.append(word);
    }
}

void FieldView::renderPictures(qreal ratio)
{
    if (ratio != m_picturesRatio) {
        m_picturesRatio = ratio;
        m_soundOffSign->setPixmap(pictures::render(QStringLiteral("sound_off"), ratio));
    }
    m_paintedArcherFrame = -1; // its box may have been cleared for another size
}

void FieldView::showSoundOff(bool off)
{
    m_soundOffSign->setVisible(off);
}

void FieldView::render(const GameRules &r)
{
    Ui::FrmMain &ui = m_ui;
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
    m_pauseSign->setVisible(r.Paused);
    renderTiles(r);
    renderNotice(r);
}

void FieldView::renderTiles(const GameRules &r)
{
    for (int i = 0; i < GameRules::TileCount; ++i) {
        const GameRules::Tile &tile = r.tiles[i];
        if (!tile.R_cmd.Visible) {
            R_cmd[i]->setVisible(false);
            continue;
        }
        R_Label[i]->setCaption(tile.caption);
        setTextColor(R_Label[i], wordColor(tile.color));
        R_Label[i]->setVisible(!r.wordHidden(i)); // the face stays, its word hidden
        // A wrong word's face turns red too, so that a hidden word's tile flashes.
        const QColor face = tile.color == GameRules::WordColor::Red ? QColor(255, 170, 170) : QColor(Qt::white);
        if (R_Shape[i]->fillColor() != face)
            R_Shape[i]->setFillColor(face);
        R_Shape[i]->resize(tile.shapeSize.toSize());
        R_cmd[i]->setGeometry(pixels(tile.R_cmd));
        R_cmd[i]->setVisible(true);
    }
}

void FieldView::renderNotice(const GameRules &r)
{
    m_noticeSign->setVisible(r.notice.has_value());
    if (r.notice && r.notice->serial != m_shownNotice) {
        m_shownNotice = r.notice->serial;
        m_noticeSign->setText(r.notice->heading, r.notice->lines);
    }
}
