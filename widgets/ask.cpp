/*
 * Shows message boxes that return to the caller at once; an answer arrives later through the
 * callbacks.
 */
#include "ask.h"

#include <QMessageBox>
#include <QPushButton>

void ask(QWidget *parent, const QString &text, const QString &yes, const QString &no, std::function<void()> onYes,
         std::function<void()> onNo)
{
    auto *question = new QMessageBox(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No, parent);
    question->button(QMessageBox::Yes)->setText(yes);
    question->button(QMessageBox::No)->setText(no);
    question->setDefaultButton(QMessageBox::No);
    // The box frees itself on closing, so a pointer to it, such as the one warning() returns, must
    // not be used after that.
    question->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(question, &QMessageBox::finished, question,
                     [onYes = std::move(onYes), onNo = std::move(onNo)](int button) {
                         // Closing the box without choosing Yes counts as no. onNo may be empty,
                         // but onYes is called unchecked and must hold a function.
                         if (button == QMessageBox::Yes)
                             onYes();
                         else if (onNo)
                             onNo();
                     });
    question->open();
}

QMessageBox *warning(const QString &text, QWidget *parent)
{
    auto *message = new QMessageBox(QMessageBox::Warning, QString(), text, QMessageBox::Ok, parent);
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
    return message;
}
