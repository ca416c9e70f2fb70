#pragma once

#include <QString>

// Where the program finds its files. Sounds and fonts are always read from the
// program folder; the two data files live there too unless it is not writable
// (an installed copy), in which case they live in the user's data folder,
// seeded once from the defaults beside the executable.
namespace program_folder {

inline const QString SelectionFileName = QStringLiteral("Kestrel.QVD");
inline const QString LibraryFileName = QStringLiteral("Bible.QVD");

// The folder of the executable; empty when the platform cannot name it (a path
// that is not valid in the file-name encoding, such as a folder named in code
// page 949 on a UTF-8 system).
QString path();

// The path of a file in folder; empty when the folder has no name, so that
// nothing is ever looked up in the working directory instead.
QString filePath(const QString &folder, const QString &name);

// The folder with exactly one trailing separator added when it has none.
QString withTrailingSeparator(const QString &folder);

// Whether a file can actually be created in folder; never for a folder without a name.
bool isWritable(const QString &folder);

// The folder that holds the data files, seeding it when it is not the program
// folder. A program folder without a name holds no data and seeds nothing.
QString dataFolder(const QString &programFolder, const QString &userDataFolder, bool programFolderWritable);

} // namespace program_folder
