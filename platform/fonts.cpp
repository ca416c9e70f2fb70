#include "fonts.h"

#include "program_folder.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <cmath>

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

// Windows names the ExtraBold file as a family of its own: asked for by
// weight, the regular face would be made bold, wider than the design. Empty
// when the family holds the style. Decided once: the database lists the style
// under the family too once that face is loaded, and the next line must not
// come out in another face than the first.
QString extraBoldFamily(const QString &family)
{
    static QHash<QString, QString> decided;
    if (const auto known = decided.constFind(family); known != decided.constEnd())
        return *known;
    if (!QFontDatabase::hasFamily(family))
        return {}; // not registered yet
    static const QString extraBoldStyle = QStringLiteral("ExtraBold");
    QString own;
    if (!QFontDatabase::styles(family).contains(extraBoldStyle)) {
        for (const QString &named : {family + u' ' + extraBoldStyle, family + extraBoldStyle}) {
            if (QFontDatabase::hasFamily(named)) {
                own = named;
                break;
            }
        }
    }
    decided.insert(family, own);
    return own;
}

} // namespace

int registerPictureFaces(const QString &appDir)
{
#ifdef Q_OS_WIN
    // The faces named in the pictures and the files beside the program that hold them.
    static const QList<QPair<QString, QStringList>> faces = {
        {QStringLiteral("NanumGothic"), {QStringLiteral("NanumGothic.ttf"), QStringLiteral("NanumGothicExtraBold.ttf")}},
        {QStringLiteral("Nanum Pen Script"), {QStringLiteral("NanumPen.ttf")}},
        {QStringLiteral("DejaVu Sans"), {QStringLiteral("DejaVuSans-Bold.ttf")}},
        {QStringLiteral("DejaVu Serif"), {QStringLiteral("DejaVuSerif-Bold.ttf")}},
    };
    int added = 0;
    for (const auto &[family, files] : faces) {
        if (QFontDatabase::hasFamily(family))
            continue;
        for (const QString &file : files) {
            const QString path = program_folder::filePath(appDir, file);
            added += QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0 ? 1 : 0;
        }
    }
    return added;
#else
    // The system's font packages hold them; asking would load the font
    // database here, ahead of the pictures rendering on the other cores.
    Q_UNUSED(appDir);
    return 0;
#endif
}

int registerFontFiles(const QString &appDir)
{
    static bool registered = false; // a message before the splash may have asked already
    if (std::exchange(registered, true))
        return 0;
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
    const QFont::Weight weight = bold ? std::max(fallback->weight, QFont::Bold) : fallback->weight;
    if (weight >= QFont::ExtraBold) {
        if (const QString family = extraBoldFamily(fallback->family); !family.isEmpty()) {
            font.setFamilies({family});
            return font;
        }
    }
    font.setFamilies({fallback->family});
    font.setWeight(weight);
    return font;
}

void useInterfaceFaceEverywhere()
{
    QApplication::setFont(designFont(QStringLiteral("굴림"), QApplication::font().pointSizeF()));
}

QFont fittedToWidth(QFont font, const QString &text, qreal width)
{
    const auto advance = [&font, &text] { return QFontMetricsF(font).horizontalAdvance(text); };
    const qreal natural = advance();
    if (natural <= width || width <= 0)
        return font;
    // Stretch and size scale the advance nearly in proportion; the loops take
    // up what rounding leaves.
    int stretch = std::max<int>(QFont::SemiCondensed, std::floor(100 * width / natural));
    font.setStretch(stretch);
    while (advance() > width && stretch > QFont::SemiCondensed)
        font.setStretch(--stretch);
    if (const qreal narrowed = advance(); narrowed > width)
        font.setPointSizeF(std::floor(4 * font.pointSizeF() * width / narrowed) / 4);
    while (advance() > width && font.pointSizeF() > 1)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

void applyDesignFonts(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        const QVariant face = widget->property("face");
        if (!face.isValid())
            continue;
        QFont font = designFont(face.toString(), widget->property("points").toReal(), widget->property("bold").toBool());
        // A line of a fixed width, measured in the face it is drawn in: a
        // face that stands in, wider than the design's, is narrowed to fit.
        const auto *label = qobject_cast<const QLabel *>(widget);
        if (label && !label->wordWrap() && !label->text().contains(u'\n') && !label->property("autoSize").toBool())
            font = fittedToWidth(font, label->text(), label->contentsRect().width() - 4);
        widget->setFont(font);
    }
}

} // namespace fonts
