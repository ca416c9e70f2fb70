#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with bytes, or leaves it exactly as it was.
bool writeFileAtomically(const QString &path, const QByteArray &bytes);
