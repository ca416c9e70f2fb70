#include "verse_record.h"

namespace verse_record {

QStringList split(const QString &line)
{
    if (line.isEmpty())
        return {};
    return line.split(u';');
}

QString join(const Fields &fields)
{
    QString line;
    for (const QString &field : fields)
        line += field + u';';
    return line + QStringLiteral("\r\n");
}

} // namespace verse_record
