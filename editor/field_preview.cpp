#include "field_preview.h"

QString fieldPreview(const QString &field)
{
    if (field.size() <= FieldPreviewCharacters)
        return field;
    qsizetype cut = FieldPreviewCharacters;
    if (field.at(cut - 1).isHighSurrogate())
        --cut; // never half a character
    return field.left(cut) + u'…';
}
