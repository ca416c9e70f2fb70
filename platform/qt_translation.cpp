#include "qt_translation.h"

#include "program_folder.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qt_translation {

QStringList folders(const QString &programFolder)
{
    QStringList found{QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    if (const QString beside = program_folder::filePath(programFolder, QStringLiteral("translations")); !beside.isEmpty())
        found.append(beside);
    return found;
}

bool install(const QStringList &folders)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    for (const QString &folder : folders)
        if (!folder.isEmpty() && translator->load(FileName, folder))
            return QCoreApplication::installTranslator(translator);
    delete translator;
    return false;
}

} // namespace qt_translation
