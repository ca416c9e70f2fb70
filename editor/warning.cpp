#include "warning.h"

#include <QMessageBox>

QMessageBox *warning(const QString &text, QWidget *parent)
{
    auto *message = new QMessageBox(QMessageBox::Warning, QString(), text, QMessageBox::Ok, parent);
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
    return message;
}
