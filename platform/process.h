#pragma once

#include <QtGlobal>

// Another process by its number: a running copy of this program that no
// longer answers, for the user to end.
namespace process {

// Whether the process runs a program file of this program's name.
bool runsThisProgram(qint64 pid);
// Ends it at once and waits a few seconds for it to be gone; true once it is.
bool end(qint64 pid);

} // namespace process
