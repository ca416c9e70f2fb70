#pragma once

#include <QString>
#include <QStringList>

// Qt's own texts (the buttons of message boxes, the menus of text boxes) in
// Korean, as the rest of the program, whatever the system's language.
namespace qt_translation {

inline const QString FileName = QStringLiteral("qtbase_ko.qm");

// Where the file is looked for, in order: Qt's translations folder, then the
// folder "translations" beside the executable (the Windows package carries it
// there, its Qt having none).
QStringList folders(const QString &programFolder);

// Installs the first of the folders' files into the application. False, and
// Qt's texts stay English, when none can be loaded.
bool install(const QStringList &folders);

} // namespace qt_translation
