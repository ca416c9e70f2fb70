#pragma once

#include <QString>

// Where the program finds its files. Sounds and fonts are always read from the
// program folder; the two data files live there too unless it is not writable
// (an installed copy), in which case they live in the user's data folder,
// seeded once from the defaults beside the executable.
namespace program_folder {

inline const QString SelectionFileName = QStringLiteral("Kestrel.QVD");
inline const QString LibraryFileName = QStringLiteral("Bible.QVD");

// The folder of the executable.
QString path();

// The folder with exactly one trailing separator added when it has none.
QString withTrailingSeparator(const QString &folder);

// Whether a file can actually be created in folder.
bool isWritable(const QString &folder);

// The folder that holds the data files, seeding it when it is not the program folder.
QString dataFolder(const QString &programFolder, const QString &userDataFolder, bool programFolderWritable);

} // namespace program_folder
