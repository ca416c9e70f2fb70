#pragma once

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

// Asks a question over parent with yes and no as its buttons' words, no the
// default; onYes runs on yes, onNo on anything else. It does not block: the
// question deletes itself when answered.
void ask(QWidget *parent, const QString &text, const QString &yes, const QString &no, std::function<void()> onYes,
         std::function<void()> onNo = {});

// Tells text over parent with an OK button, as a warning. It does not block:
// the message deletes itself when closed.
QMessageBox *warning(const QString &text, QWidget *parent);
