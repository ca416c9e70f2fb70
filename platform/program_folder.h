#pragma once

#include <QByteArray>
#include <QString>

// Where the program finds its files. Sounds and fonts are always read from the
// program folder; the two data files live there too when it is writable and
// the platform can name it, else in the user's data folder, seeded once from
// the defaults beside the executable.
namespace program_folder {

inline const QString SelectionFileName = QStringLiteral("Kestrel.QVD");
inline const QString LibraryFileName = QStringLiteral("Bible.QVD");
// Put beside the executable by an installer that installs into a folder the
// user may write (on Windows, for the current user): the data files then live
// in the user's data folder all the same, where a newer version installed
// over this one cannot touch them.
inline const QString InstalledMarkerName = QStringLiteral("Kestrel.installed");

// The folder of the executable. When the platform cannot name it (a path that
// is not valid in the file-name encoding, such as a folder named in code page
// 949 on a UTF-8 system), a path that still reaches it, found by its bytes.
// Empty when the folder cannot be reached at all.
QString path();

// The system's part, in program_folder_<system>.cpp.
// The folder of the executable as the file system names it, in bytes.
QByteArray nativePath();

// A path through which the folder named nativeFolder is read, even when its
// name cannot be held in a QString; empty when the folder cannot be opened.
QString openablePath(const QByteArray &nativeFolder);

// The path of a file in folder; empty when the folder has no name, so that
// nothing is ever looked up in the working directory instead.
QString filePath(const QString &folder, const QString &name);

// The folder with exactly one trailing separator added when it has none.
QString withTrailingSeparator(const QString &folder);

// Whether a file can actually be created in folder; never for a folder without a name.
bool isWritable(const QString &folder);

// Whether the data files live in the program folder itself: it is writable
// and not marked as installed.
bool holdsDataFiles(const QString &folder);

struct DataFolder
{
    QString path;
    QString notice; // what to tell the user, once; empty when all is as usual
};

// The folder that holds the data files, seeding it when it is not the program
// folder. A program folder that cannot be read seeds nothing, and the user is
// told where the verses are kept when that folder is first made, or that
// nothing will be saved when the folder cannot be written.
DataFolder dataFolder(const QString &programFolder, const QString &userDataFolder, bool programFolderHoldsData);

// The same for this program's own folder.
DataFolder dataFolder(const QString &userDataFolder);

// Where files the program can make again (rendered pictures) are kept: a
// "cache" folder beside the program when that holds the data files (a copy
// run from a USB stick leaves nothing on the PC), else userCacheFolder.
QString cacheFolder(const DataFolder &data, const QString &userCacheFolder);

} // namespace program_folder
