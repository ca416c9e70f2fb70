#include "fonts.h"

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
    // The first two are the design faces; the Nanum files are our fallbacks.
    // Registering ExtraBold ourselves is what lets a bold request choose it.
    static const char *const files[] = {"h2gtre.ttf", "HMFMPYUN.TTF", "NanumGothic.ttf", "NanumGothicExtraBold.ttf"};
    int added = 0;
    for (const char *file : files) {
        const QString path = appDir + QLatin1String(file);
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
            ++added;
    }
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
