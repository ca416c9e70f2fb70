#include "line_reader.h"

#include <QFile>
#include <QFileInfo>

bool openDataFile(QFile &file)
{
    return QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly);
}
