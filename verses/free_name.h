#pragma once

#include <QString>

// Names beside a file for a copy of it that must not overwrite another.
namespace free_name {

inline constexpr int NamesTried = 99;

// "<path><suffix>" for n = 1, then "<path><suffix>-2" ...
QString numbered(const QString &path, const QString &suffix, int n);
// The first numbered name that is free; empty when none is.
QString first(const QString &path, const QString &suffix);
// The first free "<path>.<word>-<date and time>", numbered as above.
QString aside(const QString &path, const QString &word);

} // namespace free_name
