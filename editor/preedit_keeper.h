#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QLineEdit;

// Korean is typed through an input method: the syllable being composed is
// shown in a text box but is not part of its text until the input method
// commits it. Many input methods drop that syllable when focus moves to a
// button or when asked to commit; this keeps it, so that what the user sees in
// a box is what the editor reads.
class PreeditKeeper : public QObject
{
    Q_OBJECT

public:
    PreeditKeeper(const QList<QLineEdit *> &boxes, QObject *parent);

    // Call before reading or replacing the boxes.
    void commitAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commitTo(QLineEdit *box);

    QList<QLineEdit *> m_boxes;
    QHash<QObject *, QString> m_pending; // composition shown in a box, not yet in its text
};
