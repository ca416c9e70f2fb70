#pragma once

#include <QList>
#include <QObject>

class CaptionLabel;
class FontMeasurer;
class GameRules;
class QScrollArea;
class QWidget;
class VerseLines;
namespace Ui { class FrmMain; }

// The two panels over the field: the verse panel, in its seven lines or
// fitted in smaller type, and the score panel with the verse's record.
class SidePanels : public QObject
{
    Q_OBJECT

public:
    SidePanels(Ui::FrmMain &ui, QWidget &window, const FontMeasurer &measurer);

    void render(const GameRules &rules);
    // The panels' places in a window of the design size.
    void place(int windowWidth);

signals:
    // A click on the fitted verse, which closes the panel as anywhere on it.
    void versePanelClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void renderVersePanel(const GameRules &rules);
    void renderScorePanel(const GameRules &rules);

    Ui::FrmMain &m_ui;
    const FontMeasurer &m_measurer;
    QList<CaptionLabel *> Label2;
    QScrollArea *m_versePanelText; // the verse fitted to the panel
    VerseLines *m_verseLines;
};
