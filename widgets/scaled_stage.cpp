/*
 * Embeds a fixed-size window in a graphics scene so that it can be shown scaled, or in the middle
 * of a black full screen. present() and prepare() get the window's stage from stageFor(), which
 * builds one when there is none, and arrange() then scales and places it. For factor 1 in a
 * window, release() takes the window out again and the stage closes. m_windowed carries the old
 * place to the next windowed layout, and m_releasing keeps the stage's end from closing the
 * window.
 */
#include "scaled_stage.h"
#include "fixed_window.h"

#include "layout/display_scale.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

const QEvent::Type ScaledStage::ScaleChange = static_cast<QEvent::Type>(QEvent::registerEventType());

ScaledStage::ScaledStage(QWidget *window) : QGraphicsView(new QGraphicsScene), m_window(window)
{
    // The view does not own the scene it is given; as a child, the scene goes with the stage.
    scene()->setParent(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false); // its window decides that
    setWindowFlags(window->windowFlags());
    setWindowTitle(window->windowTitle());
    setWindowIcon(window->windowIcon());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::black);
    setAlignment(Qt::AlignCenter);

    window->move(0, 0);
    m_proxy = scene()->addWidget(window);
    window->installEventFilter(this);
    // The window goes with its stage, and the stage with its window.
    connect(window, &QObject::destroyed, this, &QObject::deleteLater);
}

void ScaledStage::prepare(QWidget *window, qreal factor, bool fullScreen)
{
    // A plain window needs no preparing; a stage that is still there is left for present() to take
    // down.
    if (factor == 1 && !fullScreen)
        return;
    stageFor(window)->arrange(factor, fullScreen, nullptr);
}

void ScaledStage::present(QWidget *window, qreal factor, bool fullScreen, QWidget *over)
{
    if (factor == 1 && !fullScreen) {
        ScaledStage *stage = of(window);
        if (!stage)
            return window->show();
        const std::optional<Windowed> windowed = stage->m_windowed;
        const QRect area = stage->screen() ? stage->screen()->availableGeometry() : stage->geometry();
        window = stage->release();
        if (windowed)
            window->setGeometry(windowed->placedIn(area, window->size()));
        else
            window->move(centredIn(area, window->size(), window));
        window->show();
        window->activateWindow();
        // The window is visible again by now: without m_releasing, set in release(), closeEvent()
        // would close it too.
        stage->close();
        announceScaleChange(window);
        return;
    }
    ScaledStage *stage = stageFor(window);
    // Recorded only on the step from window to full screen: a second full-screen call would record
    // the screen's own rectangle, and a new, still hidden stage has its place from stageFor().
    if (fullScreen && !stage->m_fullScreen && stage->isVisible())
        stage->m_windowed = Windowed::of(stage);
    stage->arrange(factor, fullScreen, over);
    if (fullScreen)
        stage->showFullScreen();
    else
        stage->showNormal();
    stage->activateWindow();
    stage->setFocus();
    window->show();
    // The keys go where they went before, or to the first control that takes them.
    stage->m_proxy->setFocus(window->focusWidget() ? Qt::OtherFocusReason : Qt::TabFocusReason);
    announceScaleChange(window);
}

ScaledStage *ScaledStage::stageFor(QWidget *window)
{
    if (ScaledStage *stage = of(window))
        return stage;
    QScreen *screen = window->screen();
    const std::optional<Windowed> windowed = window->isVisible() ? std::optional(Windowed::of(window)) : std::nullopt;
    // Hidden before the constructor installs the event filter, which would take this Hide for the
    // window's end and queue a close of the stage. The place is read earlier still, as the
    // constructor moves the window to 0, 0.
    window->hide();
    auto *stage = new ScaledStage(window);
    stage->setScreen(screen); // full screen where the window was
    stage->m_windowed = windowed;
    return stage;
}

void ScaledStage::arrange(qreal factor, bool fullScreen, const QWidget *over)
{
    m_fullScreen = fullScreen;
    m_proxy->setScale(factor);
    const QRectF shown = m_proxy->sceneBoundingRect();
    scene()->setSceneRect(shown);
    if (fullScreen) {
        // Lifts the fixed size of an earlier windowed layout, which would keep the stage from
        // filling the screen.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (screen())
            setGeometry(screen()->geometry()); // where no window manager does it
        return;
    }
    const QWidget *anchor = over ? shownWindow(over) : nullptr;
    if (anchor && anchor->windowHandle()) { // kept above it by the window manager
        // windowHandle() is null until the native window exists.
        create();
        windowHandle()->setTransientParent(anchor->windowHandle());
    }
    // Rounded up so that no edge is cut: a width of 175 at factor 1.5 is 262.5, shown in 263.
    setFixedSize(std::ceil(shown.width()), std::ceil(shown.height()));
    // The old place serves once, and is dropped even when an anchor decides the position instead.
    const std::optional<Windowed> windowed = std::exchange(m_windowed, std::nullopt);
    if (anchor)
        move(anchor->geometry().center() - rect().center());
    else if (screen() && windowed)
        setGeometry(windowed->placedIn(screen()->availableGeometry(), size()));
    else if (screen())
        move(centredIn(screen()->availableGeometry(), size(), this));
}

QWidget *ScaledStage::release()
{
    m_releasing = true;
    QWidget *window = m_window;
    window->removeEventFilter(this);
    disconnect(window, &QObject::destroyed, this, nullptr);
    // Makes the window a top-level one again; still embedded, it would be deleted with the proxy.
    m_proxy->setWidget(nullptr);
    window->hide();
    return window;
}

void ScaledStage::announceScaleChange(QWidget *window)
{
    QEvent change(ScaleChange);
    for (QWidget *widget : window->findChildren<QWidget *>())
        QCoreApplication::sendEvent(widget, &change);
    QCoreApplication::sendEvent(window, &change);
}

ScaledStage *ScaledStage::of(const QWidget *widget)
{
    const QGraphicsProxyWidget *proxy = widget ? widget->window()->graphicsProxyWidget() : nullptr;
    if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty())
        return nullptr;
    return qobject_cast<ScaledStage *>(proxy->scene()->views().constFirst());
}

const QWidget *ScaledStage::shownWindow(const QWidget *widget)
{
    if (ScaledStage *stage = of(widget))
        return stage;
    return widget->window();
}

qreal ScaledStage::factorOf(const QWidget *widget)
{
    const ScaledStage *stage = of(widget);
    return stage ? stage->m_proxy->scale() : 1;
}

qreal ScaledStage::factorOver(const QWidget *over, QSize size)
{
    const qreal factor = factorOf(over);
    const QScreen *screen = shownWindow(over)->screen();
    // A factor below 1 is not simply handed on: a smaller window may fit the screen at a larger
    // one.
    if (factor >= 1 || !screen)
        return factor;
    return display_scale::windowFactor(1.0, screen->availableGeometry().size(), expectedFrame(), size);
}

ScaledStage::Windowed ScaledStage::Windowed::of(const QWidget *window)
{
    const QRect inside = window->geometry(), outside = window->frameGeometry();
    return {inside.topLeft(), QMargins(inside.left() - outside.left(), inside.top() - outside.top(),
                                       outside.right() - inside.right(), outside.bottom() - inside.bottom())};
}

// Given as the inside, not with move(): while full screen the window had no
// frame, and Qt would place a frame's corner as if it still had none.
QRect ScaledStage::Windowed::placedIn(const QRect &area, QSize size) const
{
    const QRect framed = QRect(client, size).marginsAdded(frame);
    // right() is the last column inside, hence the + 1: in an area from 0 to 1919, a framed width
    // of 804 may start at 1116 at most. A window wider than the area would put that limit left of
    // the area; max() then holds it at the left edge, as clamp() needs ordered bounds.
    const int x = std::clamp(framed.left(), area.left(), std::max(area.left(), area.right() - framed.width() + 1));
    const int y = std::clamp(framed.top(), area.top(), std::max(area.top(), area.bottom() - framed.height() + 1));
    return QRect(QPoint(x + frame.left(), y + frame.top()), size);
}

void ScaledStage::closeEvent(QCloseEvent *event)
{
    // Closing the stage is closing its window, which may refuse.
    if (!m_releasing && m_window && m_window->isVisible() && !m_window->close())
        return event->ignore();
    QGraphicsView::closeEvent(event);
}

// An embedded window does not see its stage go in or out of full screen, so the stage passes the
// event on.
void ScaledStage::changeEvent(QEvent *event)
{
    QGraphicsView::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_window)
        QCoreApplication::sendEvent(m_window, event);
}

// The close is queued so that the window finishes hiding before its stage starts to go.
bool ScaledStage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowTitleChange)
        setWindowTitle(m_window->windowTitle());
    // The window closed itself, or was hidden: so is the stage.
    if (watched == m_window && event->type() == QEvent::Hide && !m_releasing)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return QGraphicsView::eventFilter(watched, event);
}
