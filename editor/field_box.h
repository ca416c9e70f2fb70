#pragma once

#include <QString>

class QLineEdit;

// The text box of one field. A field too long to lay out quickly is shown
// cut (fieldPreview) and kept whole behind the box until the user changes
// the box; from then on the field is what the box shows.
class FieldBox
{
public:
    FieldBox() = default;
    explicit FieldBox(QLineEdit *box) : m_box(box) {}

    void setField(const QString &field);
    QString field() const;

private:
    QLineEdit *m_box = nullptr;
    QString m_whole; // the field behind a cut box; null when the box shows all of it
    QString m_shown; // the cut text the box was given
};
