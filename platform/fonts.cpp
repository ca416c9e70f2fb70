#include "fonts.h"

#include "program_folder.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QWidget>

namespace fonts {
namespace {

struct Fallback
{
    QString family;
    QFont::Weight weight;
};

// Design faces and the faces that stand in for them.
const QHash<QString, Fallback> &fallbacks()
{
    static const QHash<QString, Fallback> table = {
        {QStringLiteral("HY견고딕"), {QStringLiteral("NanumGothic"), QFont::ExtraBold}},
        {QStringLiteral("굴림"), {QStringLiteral("NanumGothic"), QFont::Normal}},
    };
    return table;
}

} // namespace

int registerFontFiles(const QString &appDir)
{
    const auto addIfThere = [&](const char *file) {
        const QString path = program_folder::filePath(appDir, QLatin1String(file));
        return QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0 ? 1 : 0;
    };
    int added = addIfThere("h2gtre.ttf") + addIfThere("HMFMPYUN.TTF");
    // Our fallback faces travel in the program folder for systems without them.
    // Registering a file makes the font system scan all of it, so an installed
    // copy is preferred.
    if (!QFontDatabase::hasFamily(QStringLiteral("NanumGothic")))
        added += addIfThere("NanumGothic.ttf") + addIfThere("NanumGothicExtraBold.ttf");
    return added;
}

QFont designFont(const QString &face, qreal pointSize, bool bold)
{
    QFont font;
    font.setPointSizeF(pointSize);
    const auto fallback = fallbacks().constFind(face);
    if (fallback == fallbacks().constEnd() || QFontDatabase::hasFamily(face)) {
        font.setFamilies({face});
        font.setBold(bold);
        return font;
    }
    font.setFamilies({fallback->family});
    font.setWeight(bold ? std::max(fallback->weight, QFont::Bold) : fallback->weight);
    return font;
}

void applyDesignFonts(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        const QVariant face = widget->property("face");
        if (face.isValid())
            widget->setFont(designFont(face.toString(), widget->property("points").toReal(),
                                       widget->property("bold").toBool()));
    }
}

} // namespace fonts
