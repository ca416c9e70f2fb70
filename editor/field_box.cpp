#include "field_box.h"
#include "field_preview.h"

#include <QLineEdit>

void FieldBox::setField(const QString &field)
{
    const QString shown = fieldPreview(field);
    m_whole = shown.size() == field.size() ? QString() : field;
    m_box->setText(shown);
    m_shown = m_box->text();
}

QString FieldBox::field() const
{
    const QString shown = m_box->text();
    return !m_whole.isNull() && shown == m_shown ? m_whole : shown;
}
