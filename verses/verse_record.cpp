#include "verse_record.h"

namespace verse_record {

QStringList split(const QString &line)
{
    if (line.isEmpty())
        return {};
    return line.split(u';');
}

void appendTo(QString &text, const Fields &fields)
{
    for (const QString &field : fields) {
        text += field;
        text += u';';
    }
    text += QLatin1String("\r\n");
}

QString storable(QString field)
{
    // Each replace leaves the string alone (no copy) when it finds nothing.
    field.replace(QLatin1String("\r\n"), QLatin1String(" "));
    field.replace(u';', u'\uFF1B');
    for (const QChar lineBreak : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        field.replace(lineBreak, u' ');
    return field;
}

} // namespace verse_record
