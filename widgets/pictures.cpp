#include "pictures.h"
#include "scaled_stage.h"

#include "verses/line_reader.h"

#include <QColor>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QSvgRenderer>
#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <optional>

namespace pictures {
namespace {

struct Design
{
    QSize size;
    QColor plain; // shown when the picture itself is missing
    bool opaque = false; // no pixel shows through: held at three bytes a pixel, not four
};

const QHash<QString, Design> &designs()
{
    static const QHash<QString, Design> table = {
        {QStringLiteral("playfield"), {{1024, 768}, QColor(1, 204, 0), true}},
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
        {QStringLiteral("star_one"), {{22, 22}, QColor(Qt::transparent)}},
        {QStringLiteral("star_two"), {{28, 22}, QColor(Qt::transparent)}},
        {QStringLiteral("star_three"), {{28, 22}, QColor(Qt::transparent)}},
        {QStringLiteral("contest_board"), {{1024, 768}, QColor(11, 42, 107)}},
    };
    return table;
}

struct Cache
{
    QString folder; // none: nothing kept
    QByteArray programStamp;
    std::function<void()> beforeRendering; // run once, on the main thread
    std::atomic<bool> readyToRender = true;
};

Cache &cache()
{
    static Cache instance; // set before any rendering starts
    return instance;
}

// The kept rendering of a picture: named by the picture, its size in pixels
// and a key that changes with its drawing and with the program (whose fonts
// the drawings' words use).
QString keptFileName(const QString &name, QSize pixels, const QByteArray &drawing)
{
    QCryptographicHash key(QCryptographicHash::Sha1);
    key.addData(drawing);
    key.addData(cache().programStamp);
    return QStringLiteral("%1-%2x%3-%4.png")
        .arg(name)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(QString::fromLatin1(key.result().toHex().left(16)));
}

// Keeps one rendering per picture and size: an earlier one of another
// drawing or program goes.
void keep(const QImage &image, const QString &path)
{
    const QFileInfo kept(path);
    QDir folder = kept.dir();
    if (!folder.mkpath(QStringLiteral(".")))
        return;
    const QString sameSize = kept.fileName().left(kept.fileName().lastIndexOf(QLatin1Char('-')) + 1) + QLatin1Char('*');
    for (const QString &earlier : folder.entryList({sameSize}, QDir::Files))
        folder.remove(earlier);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG", 90)) // quick to write, small enough
        file.commit();
}

// The drawing rendered to fill pixels; its plain colour without a drawing.
QImage rendered(const QByteArray &drawing, QSize pixels, QColor plain)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(plain);
    if (drawing.isEmpty())
        return image;
    QSvgRenderer renderer(drawing);
    if (renderer.isValid()) {
        image.fill(Qt::transparent);
        // In device pixels, the ratio set after: a painter scales by a ratio below 1 as by 1.
        QPainter painter(&image);
        renderer.render(&painter, QRectF(image.rect()));
    }
    return image;
}

struct Source
{
    Design design;
    QSize pixels;
    QByteArray drawing;
    QString keptPath; // none when nothing is kept
};

Source sourceOf(const QString &name, qreal devicePixelRatio)
{
    Source source{designs().value(name), {}, {}, {}};
    source.pixels = source.design.size * devicePixelRatio;
    QFile file(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (file.open(QIODevice::ReadOnly))
        source.drawing = file.readAll();
    if (!cache().folder.isEmpty() && !source.drawing.isEmpty())
        source.keptPath = QDir(cache().folder).filePath(keptFileName(name, source.pixels, source.drawing));
    return source;
}

// The kept rendering when it is a regular file no bigger than such a picture
// can be: anything else (a pipe would hold the read for ever) is rendered again.
QImage readKept(const QString &path, QSize pixels)
{
    QFile file(path);
    const qint64 bound = qint64(pixels.width()) * pixels.height() * 4 + 64 * 1024;
    if (path.isEmpty() || !openDataFile(file) || file.size() > bound)
        return {};
    // Decoded from the file as it is read: no copy of the file in memory.
    // Only as PNG, which Qt reads itself: guessing the format would load
    // every image format plugin to ask it.
    QImageReader reader(&file, "PNG");
    reader.setAutoDetectImageFormat(false);
    QImage image;
    if (reader.size() != pixels || !reader.read(&image))
        return {};
    return image;
}

struct Rendering
{
    QImage image; // none when it is not kept and rendering waits for the main thread to get ready
    QString keepAs; // where a picture rendered rather than read is to be kept
};

// An opaque picture without its alpha channel. Copied row by row on the
// calling thread: Qt converts a picture this big on a pool of threads of
// its own, which it would start for this alone.
QImage compacted(const QImage &image, const Design &design)
{
    if (!design.opaque || image.isNull())
        return image;
    const bool rgb32 = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage pixels = rgb32 ? image : image.convertToFormat(QImage::Format_RGB32); // as read or rendered, already
    QImage compact(pixels.size(), QImage::Format_RGB888);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        uchar *to = compact.scanLine(y);
        for (int x = 0; x < pixels.width(); ++x, to += 3) {
            to[0] = uchar(qRed(from[x]));
            to[1] = uchar(qGreen(from[x]));
            to[2] = uchar(qBlue(from[x]));
        }
    }
    return compact;
}

// The picture as kept; no image when it is not kept or does not read. Safe on any thread.
Rendering readImage(const Source &source, qreal devicePixelRatio)
{
    Rendering rendering{compacted(readKept(source.keptPath, source.pixels), source.design), {}};
    rendering.image.setDevicePixelRatio(devicePixelRatio);
    return rendering;
}

// The picture as kept, or else rendered. Safe on any thread: keeping, which
// writes files, is left to the main thread.
Rendering renderImage(const QString &name, qreal devicePixelRatio)
{
    const Source source = sourceOf(name, devicePixelRatio);
    Rendering rendering = readImage(source, devicePixelRatio);
    if (rendering.image.isNull() && cache().readyToRender) {
        rendering.image = compacted(rendered(source.drawing, source.pixels, source.design.plain), source.design);
        rendering.image.setDevicePixelRatio(devicePixelRatio);
        rendering.keepAs = source.keptPath;
    }
    return rendering;
}

void getReadyToRender()
{
    if (const std::function<void()> prepare = std::exchange(cache().beforeRendering, {})) {
        prepare();
        cache().readyToRender = true;
    }
}

// What renders ahead, by picture and ratio; touched by the main thread only.
std::map<std::pair<QString, qreal>, std::future<Rendering>> &renderedAhead()
{
    static std::map<std::pair<QString, qreal>, std::future<Rendering>> instance;
    return instance;
}

template <typename Task>
void startAhead(const QString &name, qreal devicePixelRatio, Task task)
{
    if (!renderedAhead().contains({name, devicePixelRatio}))
        renderedAhead()[{name, devicePixelRatio}] = std::async(std::launch::async, std::move(task));
}

} // namespace

QSize designSize(const QString &name)
{
    return designs().value(name).size;
}

void keepRenderedIn(const QString &folder, std::function<void()> beforeRendering)
{
    cache().folder = folder;
    cache().readyToRender = !beforeRendering;
    cache().beforeRendering = std::move(beforeRendering);
    cache().programStamp =
        QByteArray::number(QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toMSecsSinceEpoch());
}

void renderAhead(const QStringList &names, qreal devicePixelRatio)
{
    const bool allKept = std::all_of(names.begin(), names.end(), [&](const QString &name) {
        return QFile::exists(sourceOf(name, devicePixelRatio).keptPath);
    });
    if (!allKept)
        getReadyToRender();
    for (const QString &name : names)
        startAhead(name, devicePixelRatio, [name, devicePixelRatio] { return renderImage(name, devicePixelRatio); });
}

void readAhead(const QStringList &names, qreal devicePixelRatio)
{
    for (const QString &name : names) {
        // A kept file that does not read gives no image: render() then renders it itself.
        if (const Source source = sourceOf(name, devicePixelRatio); QFile::exists(source.keptPath))
            startAhead(name, devicePixelRatio, [source, devicePixelRatio] { return readImage(source, devicePixelRatio); });
    }
}

qreal ratioFor(const QWidget &widget)
{
    if (const ScaledStage *stage = ScaledStage::of(&widget))
        return stage->devicePixelRatioF() * ScaledStage::factorOf(&widget);
    return widget.devicePixelRatioF();
}

QPixmap render(const QString &name, qreal devicePixelRatio)
{
    return QPixmap::fromImage(renderAsImage(name, devicePixelRatio));
}

QImage renderAsImage(const QString &name, qreal devicePixelRatio)
{
    std::optional<Rendering> aheadRendering;
    if (const auto found = renderedAhead().find({name, devicePixelRatio}); found != renderedAhead().end()) {
        aheadRendering = found->second.get();
        renderedAhead().erase(found);
    }
    Rendering rendering = aheadRendering ? *std::move(aheadRendering) : renderImage(name, devicePixelRatio);
    if (rendering.image.isNull()) {
        getReadyToRender();
        rendering = renderImage(name, devicePixelRatio);
    }
    if (!rendering.keepAs.isEmpty())
        keep(rendering.image, rendering.keepAs);
    return std::move(rendering.image);
}

QCursor handCursor()
{
    const qreal ratio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1;
    const QPixmap hand = render(QStringLiteral("hand_cursor"), ratio);
    return hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 6, 0);
}

} // namespace pictures
