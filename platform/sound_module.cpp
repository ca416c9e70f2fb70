// The library the game loads with its first sound (see LazySound): its one entry.
#include "sound.h"

extern "C" Q_DECL_EXPORT GameSound *kestrel_make_sound(const QString &programFolder)
{
    return new Sound(programFolder);
}
