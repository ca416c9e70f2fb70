/*
 * Adds stars and a review sign under each verse box and reports clicks on any of the three as the
 * box's index. GBox, m_marks and m_reviewSigns run in parallel, so one index means the same box in
 * each. The pictures come from renderPictures(), which must run before renderMarks() can show
 * stars and again when the ratio changes. The chosen box takes a separate path: render() notes it
 * and asks for a repaint, and paintGlow() draws from that note.
 */
#include "verse_box_row.h"

#include "play/game_rules.h"
#include "ui_frm_main.h"

#include "widgets/caption_label.h"
#include "widgets/pictures.h"

#include <QPainter>

VerseBoxRow::VerseBoxRow(Ui::FrmMain &ui, QWidget &window) : QObject(&window), m_ui(ui), m_window(window)
{
    // The boxes GBox_0 to GBox_9 must already exist in the window and stand in their final places,
    // because the marks are positioned from their geometry here.
    for (int i = 0; i < Boxes; ++i)
        GBox.append(window.findChild<CaptionLabel *>(QStringLiteral("GBox_%1").arg(i)));
    // A box's marks lie in the strip under its numeral, at the window's foot,
    // so that the numeral stays whole: the stars at the left, the review sign
    // at the right. A click on them is a click on the box.
    for (CaptionLabel *box : GBox) {
        const int stripTop = box->y() + box->height();
        auto *mark = new CaptionLabel(&window);
        mark->setObjectName(box->objectName() + QStringLiteral("_Mark"));
        mark->setCursor(box->cursor());
        mark->move(box->x() + 2, stripTop);
        mark->hide();
        m_marks.append(mark);
        auto *review = new CaptionLabel(&window);
        review->setText(QStringLiteral("복습"));
        review->setObjectName(box->objectName() + QStringLiteral("_Review"));
        review->setCursor(box->cursor());
        review->setAlignment(Qt::AlignCenter);
        review->setStyleSheet(QStringLiteral("color: white; background-color: rgb(200, 60, 20); border-radius: 8px;"));
        review->setContentsMargins(0, 0, 0, 0);
        review->setProperty("face", QStringLiteral("HY견고딕"));
        review->setProperty("points", 15);
        constexpr int ReviewWidth = 44;
        // The sign ends one pixel inside the box's right edge: a box at x 100 and 60 wide puts it
        // at 115. Its height is what remains down to the window's foot.
        review->setGeometry(box->x() + box->width() - ReviewWidth - 1, stripTop, ReviewWidth, window.height() - stripTop);
        review->hide();
        m_reviewSigns.append(review);
    }
    for (int i = 0; i < Boxes; ++i) {
        for (CaptionLabel *part : {GBox[i], m_marks[i], m_reviewSigns[i]}) {
            // The index is captured by value, so each connection keeps its own box number.
            connect(part, &CaptionLabel::clicked, this, [this, i] { emit clicked(i); });
            connect(part, &CaptionLabel::pressed, this, [this, i](Qt::MouseButton button) { emit pressed(i, button); });
        }
    }
}

void VerseBoxRow::renderPictures(qreal ratio)
{
    m_star = pictures::render(QStringLiteral("star_one"), ratio);
    m_twoStars = pictures::render(QStringLiteral("star_two"), ratio);
    m_threeStars = pictures::render(QStringLiteral("star_three"), ratio);
    // The old pictures are dropped here, and the marks stay empty until renderMarks() gives them
    // the new ones.
    for (CaptionLabel *mark : m_marks)
        mark->clear();
}

// Under each box its stars and review sign; over the field how many verses are due.
void VerseBoxRow::renderMarks(const GameRules &rules)
{
    const int due = rules.versesDueForReview();
    m_ui.Label_Review->setText(QStringLiteral("복습할 구절 %1").arg(due));
    m_ui.Label_Review->setVisible(due > 0);
    for (int i = 0; i < Boxes; ++i) {
        CaptionLabel *mark = m_marks[i];
        m_reviewSigns[i]->setVisible(rules.dueForReview(i));
        const GameRules::BoxMark kind = rules.boxMark(i);
        if (kind == GameRules::BoxMark::None) {
            mark->hide();
            continue;
        }
        // Any kind other than None, Star and TwoStars falls to three stars, so a new kind needs
        // its own branch.
        const QPixmap &picture = kind == GameRules::BoxMark::Star       ? m_star
                                 : kind == GameRules::BoxMark::TwoStars ? m_twoStars
                                                                        : m_threeStars;
        // Copies of a pixmap share its cache key, so an unchanged mark is not set and resized
        // again. The size is in logical pixels: 40 pixels at ratio 2 make 20.
        if (mark->pixmap().cacheKey() != picture.cacheKey()) {
            mark->setPixmap(picture);
            mark->resize(picture.deviceIndependentSize().toSize());
        }
        mark->show();
    }
}

void VerseBoxRow::render(const GameRules &rules)
{
    // The whole window is repainted, which removes the glow around the old box as well as drawing
    // the new one.
    if (rules.chosenBox() != m_markedBox) {
        m_markedBox = rules.chosenBox();
        m_window.update();
    }
}

void VerseBoxRow::paintGlow(QPainter &painter) const
{
    // No box is chosen.
    if (m_markedBox < 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(GBox[m_markedBox]->geometry()).adjusted(-2, -4, 2, 2);
    // From wide and faint to narrow and strong: ring 4 is 8 wide with alpha 70, ring 1 is 2 wide
    // with alpha 190. The other order would cover the bright core. The painter must have no brush,
    // or the box would be filled.
    for (int ring = 4; ring >= 1; --ring) {
        painter.setPen(QPen(QColor(255, 240, 120, 70 + 40 * (4 - ring)), 2.0 * ring));
        painter.drawRoundedRect(box, 14, 14);
    }
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRoundedRect(box, 14, 14);
}
