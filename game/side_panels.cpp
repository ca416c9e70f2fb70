#include "side_panels.h"

#include "play/game_rules.h"
#include "ui_frm_main.h"

#include "game/widgets/verse_lines.h"
#include "platform/fonts.h"
#include "widgets/caption_label.h"
#include "widgets/font_measurer.h"

#include <QMouseEvent>
#include <QScrollArea>

namespace {

// How far the record's lines move up when the panel shows no score above them.
constexpr int RecordLinesRaise = 110;

} // namespace

SidePanels::SidePanels(Ui::FrmMain &ui, QWidget &window, const FontMeasurer &measurer)
    : QObject(&window), m_ui(ui), m_measurer(measurer), m_versePanelText(new QScrollArea(ui.Picture4)),
      m_verseLines(new VerseLines)
{
    // The record around the score: a click there closes the panel, as anywhere on it.
    for (QWidget *line : {ui.Label_ScoreVerse, ui.Label_BestScore, ui.Label_Completed, ui.Label_TimeLeft,
                          ui.Label_Level, ui.Label_AllLevels})
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int i = 0; i < GameRules::PanelLines; ++i)
        Label2.append(window.findChild<CaptionLabel *>(QStringLiteral("Label2_%1").arg(i)));

    // A verse the panel's seven lines do not hold, in smaller type over its
    // cloud; a click on it closes the panel, as anywhere on the panel.
    m_versePanelText->setObjectName(QStringLiteral("VersePanelText"));
    m_versePanelText->setGeometry(verse_panel::FittedArea.toRect());
    m_versePanelText->setFrameShape(QFrame::NoFrame);
    m_versePanelText->setWidgetResizable(true);
    m_versePanelText->setAutoFillBackground(false);
    m_versePanelText->viewport()->setAutoFillBackground(false);
    m_verseLines->setObjectName(QStringLiteral("VersePanelLines"));
    QPalette purple = m_verseLines->palette();
    purple.setColor(QPalette::WindowText, QColor(128, 0, 128));
    m_verseLines->setPalette(purple);
    m_verseLines->installEventFilter(this);
    m_versePanelText->setWidget(m_verseLines);
    m_verseLines->setAutoFillBackground(false); // the cloud shows through
    m_versePanelText->hide();
}

void SidePanels::place(int windowWidth)
{
    m_ui.Picture4->move((windowWidth - m_ui.Picture4->width()) / 2, 8);
    m_ui.Pic_Score->move(0, 0);
}

bool SidePanels::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_verseLines && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit versePanelClicked();
    return QObject::eventFilter(watched, event);
}

void SidePanels::render(const GameRules &rules)
{
    m_ui.Picture4->setVisible(rules.Picture4_Visible);
    m_ui.Pic_Score->setVisible(rules.Pic_Score_Visible);
    renderVersePanel(rules);
    renderScorePanel(rules);
}

// The seven lines, or the verse fitted to the panel when they do not hold it.
void SidePanels::renderVersePanel(const GameRules &rules)
{
    m_ui.Label_PanelLevel->setText(rules.Label_PanelLevel);
    const verse_panel::Fitted &fitted = rules.VersePanel;
    for (int i = 0; i < GameRules::PanelLines; ++i) {
        Label2[i]->setText(rules.Label2[i]);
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
void SidePanels::renderScorePanel(const GameRules &r)
{
    Ui::FrmMain &ui = m_ui;
    ui.Label1->setText(r.Label1);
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
