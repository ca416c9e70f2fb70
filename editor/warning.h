#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// Tells text over parent with an OK button. It does not block: the message
// deletes itself when closed.
QMessageBox *warning(const QString &text, QWidget *parent);
