#include "pictures.h"
#include "scaled_stage.h"

#include <QColor>
#include <QImage>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <future>
#include <map>
#include <optional>

namespace pictures {
namespace {

struct Design
{
    QSize size;
    QColor plain; // shown when the picture itself is missing
};

const QHash<QString, Design> &designs()
{
    static const QHash<QString, Design> table = {
        {QStringLiteral("playfield"), {{1024, 768}, QColor(1, 204, 0)}},
        {QStringLiteral("score_panel"), {{1024, 768}, QColor(255, 230, 240)}},
        {QStringLiteral("verse_panel"), {{800, 730}, QColor(255, 255, 255)}},
        {QStringLiteral("tile_field"), {{479, 449}, QColor(0, 208, 0)}},
        {QStringLiteral("target"), {{546, 78}, QColor(1, 204, 0)}},
        {QStringLiteral("archer0"), {{70, 160}, QColor(1, 204, 0)}},
        {QStringLiteral("archer1"), {{70, 160}, QColor(1, 204, 0)}},
        {QStringLiteral("arrow"), {{15, 100}, QColor(1, 204, 0)}},
        {QStringLiteral("shoot_button"), {{76, 96}, QColor(230, 80, 30)}},
        {QStringLiteral("clock_frame"), {{300, 54}, QColor(255, 255, 255)}},
        {QStringLiteral("level_frame"), {{210, 54}, QColor(255, 255, 255)}},
        {QStringLiteral("btn_score"), {{175, 55}, QColor(170, 230, 150)}},
        {QStringLiteral("btn_start"), {{173, 58}, QColor(255, 190, 60)}},
        {QStringLiteral("btn_verse"), {{110, 55}, QColor(255, 150, 40)}},
        {QStringLiteral("btn_exit"), {{175, 59}, QColor(70, 110, 220)}},
        {QStringLiteral("splash_title"), {{640, 480}, QColor(255, 250, 235)}},
        {QStringLiteral("icon"), {{48, 48}, QColor(Qt::transparent)}},
        {QStringLiteral("sound_off"), {{36, 36}, QColor(Qt::transparent)}},
        {QStringLiteral("hand_cursor"), {{32, 32}, QColor(Qt::transparent)}},
        {QStringLiteral("star_one"), {{34, 34}, QColor(Qt::transparent)}},
        {QStringLiteral("star_two"), {{55, 44}, QColor(Qt::transparent)}},
        {QStringLiteral("star_three"), {{55, 44}, QColor(Qt::transparent)}},
        {QStringLiteral("contest_board"), {{1024, 768}, QColor(11, 42, 107)}},
    };
    return table;
}

QImage renderImage(const QString &name, qreal devicePixelRatio)
{
    const Design design = designs().value(name);
    QImage image(design.size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(design.plain);
    const QString source = QStringLiteral(":/pictures/%1.svg").arg(name);
    if (QFile::exists(source)) {
        QSvgRenderer renderer(source);
        if (renderer.isValid()) {
            image.fill(Qt::transparent);
            // In device pixels, the ratio set after: a painter scales by a ratio below 1 as by 1.
            QPainter painter(&image);
            renderer.render(&painter, QRectF(image.rect()));
        }
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

struct RenderedAhead
{
    qreal devicePixelRatio = 1;
    std::map<QString, std::future<QImage>> images; // touched by the main thread only
};

std::optional<RenderedAhead> &renderedAhead()
{
    static std::optional<RenderedAhead> instance;
    return instance;
}

} // namespace

QSize designSize(const QString &name)
{
    return designs().value(name).size;
}

void renderAhead(const QStringList &names, qreal devicePixelRatio)
{
    RenderedAhead &ahead = renderedAhead().emplace();
    ahead.devicePixelRatio = devicePixelRatio;
    for (const QString &name : names)
        ahead.images[name] = std::async(std::launch::async, renderImage, name, devicePixelRatio);
}

qreal ratioFor(const QWidget &widget)
{
    if (const ScaledStage *stage = ScaledStage::of(&widget))
        return stage->devicePixelRatioF() * ScaledStage::factorOf(&widget);
    return widget.devicePixelRatioF();
}

QPixmap render(const QString &name, qreal devicePixelRatio)
{
    if (std::optional<RenderedAhead> &ahead = renderedAhead(); ahead && ahead->devicePixelRatio == devicePixelRatio) {
        if (const auto found = ahead->images.find(name); found != ahead->images.end()) {
            QImage image = found->second.get();
            ahead->images.erase(found);
            return QPixmap::fromImage(std::move(image));
        }
    }
    return QPixmap::fromImage(renderImage(name, devicePixelRatio));
}

QCursor handCursor()
{
    const qreal ratio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1;
    const QPixmap hand = render(QStringLiteral("hand_cursor"), ratio);
    return hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 6, 0);
}

} // namespace pictures
