#pragma once

#include <QString>

// Laying out text lays out all of it, and a field of a damaged file can be
// megabytes long. The list and the text boxes show at most this many
// characters of a field, followed by "…" when there is more.
inline constexpr qsizetype FieldPreviewCharacters = 1000;

QString fieldPreview(const QString &field);
