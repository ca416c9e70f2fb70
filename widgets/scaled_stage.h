#pragma once

#include <QEvent>
#include <QGraphicsView>
#include <QMargins>
#include <QPointer>
#include <optional>

class QGraphicsProxyWidget;

// A window that shows one of our fixed-size windows at a factor of its design
// size. The window's widgets draw themselves at that size, so text stays
// sharp, and pictures render for the stage (see pictures::ratioFor); clicks
// and keys reach the widget under them as usual. Full screen, the window sits
// in the middle of black bars.
class ScaledStage : public QGraphicsView
{
    Q_OBJECT

public:
    // Shows window at factor times its size, full screen or as a window of
    // that size centred over `over` (or its screen). Factor 1 in a window
    // shows it as a plain window of its own again. Out of full screen, the
    // window comes back where it was before, within the screen's work area.
    static void present(QWidget *window, qreal factor, bool fullScreen, QWidget *over = nullptr);
    // Puts window on its stage at that factor, still hidden, so that what it
    // renders for its size can be rendered before it is shown.
    static void prepare(QWidget *window, qreal factor, bool fullScreen);

    // The stage showing widget's window, if there is one.
    static ScaledStage *of(const QWidget *widget);
    // The window the user sees widget in: its stage, or its own window.
    static const QWidget *shownWindow(const QWidget *widget);
    // The factor widget is shown at: its stage's, or 1.
    static qreal factorOf(const QWidget *widget);
    // The factor for a window of that size opened over `over`: the same as
    // over's when that is 1 or more; below it, the largest up to 1 at which
    // the window fits the screen, so that its text stays as readable as it can.
    static qreal factorOver(const QWidget *over, QSize size);

    // Sent to a window and each of its widgets when the factor it is shown at
    // changes: what they rendered for the old one is to be rendered again.
    static const QEvent::Type ScaleChange;

    bool isFullScreenStage() const { return m_fullScreen; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScaledStage(QWidget *window);
    static ScaledStage *stageFor(QWidget *window);
    void arrange(qreal factor, bool fullScreen, const QWidget *over);
    QWidget *release();
    static void announceScaleChange(QWidget *window);

    QGraphicsProxyWidget *m_proxy = nullptr;
    QPointer<QWidget> m_window;
    bool m_fullScreen = false;
    bool m_releasing = false;
    // Where a window stood before full screen, and its frame.
    struct Windowed
    {
        QPoint client;
        QMargins frame;
        static Windowed of(const QWidget *window);
        // Its inside there again, the frame kept within area.
        QRect placedIn(const QRect &area, QSize size) const;
    };
    std::optional<Windowed> m_windowed;
};
