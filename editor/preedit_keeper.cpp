#include "preedit_keeper.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>

PreeditKeeper::PreeditKeeper(const QList<QLineEdit *> &boxes, QObject *parent) : QObject(parent), m_boxes(boxes)
{
    for (QLineEdit *box : m_boxes)
        box->installEventFilter(this);
}

void PreeditKeeper::commitAll()
{
    QGuiApplication::inputMethod()->commit();
    for (QLineEdit *box : m_boxes)
        commitTo(box);
}

void PreeditKeeper::commitTo(QLineEdit *box)
{
    const QString pending = m_pending.take(box);
    if (pending.isEmpty())
        return;
    QInputMethodEvent commit;
    commit.setCommitString(pending);
    QCoreApplication::sendEvent(box, &commit);
}

bool PreeditKeeper::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return false;
    if (event->type() == QEvent::InputMethod) {
        auto *input = static_cast<QInputMethodEvent *>(event);
        if (!input->preeditString().isEmpty()) {
            m_pending.insert(box, input->preeditString());
        } else {
            const QString pending = m_pending.take(box);
            // A composition cleared without a commit while the box has focus
            // was erased by the user; once focus has gone, it was dropped.
            if (!pending.isEmpty() && input->commitString().isEmpty() && !box->hasFocus())
                input->setCommitString(pending);
        }
    } else if (event->type() == QEvent::FocusOut) {
        // The input method was asked to commit just before focus moved to
        // another control; what it left behind is committed here, before the
        // box forgets it. Leaving the window or opening a context menu keeps
        // the composition going.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            commitTo(box);
    }
    return false;
}
