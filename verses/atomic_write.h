#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with bytes, or leaves it exactly as it was. On
// failure whyNot, when given, receives the reason in words for the user.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *whyNot = nullptr);
