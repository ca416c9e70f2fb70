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

} // namespace verse_record
