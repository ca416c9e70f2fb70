#include "field_box.h"
#include "field_preview.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

namespace {

bool wouldEdit(const QKeyEvent *key)
{
    const QString text = key->text();
    return (!text.isEmpty() && text.front().isPrint()) || key->key() == Qt::Key_Backspace
        || key->key() == Qt::Key_Delete || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut);
}

QString cutAt(const QString &text, qsizetype length)
{
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        --length; // never half a character
    return text.left(length);
}

} // namespace

FieldBox::FieldBox(QLineEdit *box) : QObject(box), m_box(box)
{
    m_box->installEventFilter(this);
    connect(m_box, &QLineEdit::textEdited, this, [this] { m_typed = true; });
}

void FieldBox::setField(const QString &field)
{
    const QString shown = fieldPreview(field);
    m_whole = shown == field ? QString() : field; // one past the edge, the two are as long
    m_box->setReadOnly(isCut());
    m_box->setToolTip(isCut() ? QStringLiteral("글이 %L1자로 길어서 앞부분만 보입니다. 고치려면 아무 글자나 입력하세요.")
                                    .arg(field.size())
                              : QString());
    m_box->setText(shown);
    m_box->setCursorPosition(0); // the start of a long field, not its end
    m_typed = false;
}

QString FieldBox::field() const
{
    return isCut() ? m_whole : m_box->text();
}

bool FieldBox::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isCut() && wouldEdit(key)) {
            askAboutCutField();
            return true;
        }
        return key->matches(QKeySequence::Paste) && pasteFrom(QClipboard::Clipboard);
    }
    case QEvent::MouseButtonRelease:
        // The X11 selection, pasted by the middle button.
        return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton && !m_box->isReadOnly()
            && QGuiApplication::clipboard()->supportsSelection() && pasteFrom(QClipboard::Selection);
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (m_box->isReadOnly() || !drop->mimeData()->hasText()
            || drop->mimeData()->text().size() <= MaxPastedCharacters)
            return false;
        m_box->setCursorPosition(m_box->cursorPositionAt(drop->position().toPoint()));
        insertBounded(drop->mimeData()->text());
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

void FieldBox::askAboutCutField()
{
    if (m_message)
        return;
    m_message = new QMessageBox(
        QMessageBox::Question, QString(),
        QStringLiteral("이 칸의 글은 %L1자로 너무 길어서 앞의 %L2자만 보입니다. 보이는 부분만 저장되어 나머지를 "
                       "잃는 일이 없도록, 이대로는 고칠 수 없습니다.\n\n"
                       "전체 불러오기: 글 전체를 칸에 넣어 고칩니다. 긴 글은 느릴 수 있습니다.\n"
                       "새로 쓰기: 지금 글을 지우고 새로 씁니다.")
            .arg(m_whole.size())
            .arg(FieldPreviewCharacters),
        QMessageBox::NoButton, m_box->window());
    QPushButton *load = m_message->addButton(QStringLiteral("전체 불러오기"), QMessageBox::AcceptRole);
    QPushButton *rewrite = m_message->addButton(QStringLiteral("새로 쓰기"), QMessageBox::DestructiveRole);
    QPushButton *cancel = m_message->addButton(QStringLiteral("취소"), QMessageBox::RejectRole);
    m_message->setDefaultButton(cancel);
    m_message->setEscapeButton(cancel);
    m_message->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_message, &QMessageBox::buttonClicked, this, [this, load, rewrite](QAbstractButton *button) {
        if (button == load)
            loadWholeField();
        else if (button == rewrite)
            writeNewField();
    });
    m_message->open();
}

void FieldBox::loadWholeField()
{
    const QString whole = std::exchange(m_whole, QString());
    m_box->setReadOnly(false);
    m_box->setToolTip(QString());
    m_box->setText(whole);
    m_box->setCursorPosition(0);
    m_box->setFocus();
}

void FieldBox::writeNewField()
{
    m_whole = QString();
    m_box->setReadOnly(false);
    m_box->setToolTip(QString());
    m_box->clear();
    m_box->setFocus();
}

bool FieldBox::insertBounded(const QString &text)
{
    if (text.size() <= MaxPastedCharacters)
        return false;
    const QString kept = cutAt(text, MaxPastedCharacters);
    m_box->insert(kept);
    m_typed = true;
    if (m_message)
        return true;
    m_message = new QMessageBox(QMessageBox::Information, QString(),
                                QStringLiteral("붙여 넣은 글이 %L1자로 너무 길어서 앞의 %L2자만 넣었습니다.")
                                    .arg(text.size())
                                    .arg(kept.size()),
                                QMessageBox::Ok, m_box->window());
    m_message->setAttribute(Qt::WA_DeleteOnClose);
    m_message->open();
    return true;
}

bool FieldBox::pasteFrom(QClipboard::Mode mode)
{
    if (isCut()) {
        askAboutCutField();
        return true;
    }
    return insertBounded(QGuiApplication::clipboard()->text(mode));
}

// The box's own menu, its paste bounded like the keyboard's. Its paste
// action is the one connected to the box's paste() (by name, as Qt does).
void FieldBox::showContextMenu(const QPoint &globalPosition)
{
    QMenu *menu = m_box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), m_box, SLOT(paste()))) {
            connect(action, &QAction::triggered, this, [this] {
                if (!pasteFrom(QClipboard::Clipboard))
                    m_box->paste();
            });
        }
    }
    menu->popup(globalPosition);
}
