#include "widgets/pictures.h"
#include "special_files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A pixmap's pixels cannot be read directly, hence the QImage. Its size() and pixelColor() count
// device pixels: star_one, 22 by 22 by design, is 44 by 44 here at ratio 2.
QImage picture(const QString &name, qreal ratio = 1)
{
    return pictures::render(name, ratio).toImage();
}

// Compared exactly, with no tolerance, so the pictures must paint this very colour at the points
// tested; a gradient or a smoothed edge there would fail.
const QColor FieldGreen(1, 204, 0);

// A range rather than one colour, so that shading within a numeral still passes. White fails on
// blue (255 is not below 110), and FieldGreen fails on red (1 is not above 200).
bool isGold(const QColor &c)
{
    return c.red() > 200 && c.green() > 140 && c.blue() < 110;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureRendersAtItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // The sizes are written out rather than asked of designSize, because designSize is itself
        // compared with them. A picture that changes its size must be changed here too.
        const QList<std::pair<const char *, QSize>> designs = {
            {"playfield", {1024, 768}}, {"score_panel", {1024, 768}}, {"verse_panel", {800, 730}},
            {"tile_field", {479, 449}}, {"target", {546, 78}},         {"archer0", {70, 160}},
            {"archer1", {70, 160}},     {"arrow", {15, 100}},          {"shoot_button", {76, 96}},
            {"clock_frame", {300, 54}}, {"btn_score", {175, 55}},      {"btn_start", {173, 58}},
            {"btn_verse", {110, 55}},   {"btn_exit", {175, 59}},       {"splash_title", {640, 480}},
            {"icon", {48, 48}},         {"hand_cursor", {32, 32}},     {"sound_off", {36, 36}},
            {"star_one", {22, 22}},     {"star_two", {28, 22}},       {"star_three", {28, 22}},
            {"level_frame", {210, 54}}, {"contest_board", {1024, 768}},
        };
        for (const auto &[name, size] : designs)
            QTest::newRow(name) << QString(name) << size;
    }
    // At the screen's pixel ratio, so that high-DPI screens get crisp pictures.
    void everyPictureRendersAtItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QCOMPARE(pictures::designSize(name), size);
        QCOMPARE(picture(name).size(), size);
        // Twice the pixels each way, while the device independent size below stays that of the
        // design: a layout that goes by the latter does not move when the screen's ratio changes.
        QCOMPARE(picture(name, 2).size(), size * 2);
        QCOMPARE(pictures::render(name, 2).deviceIndependentSize(), QSizeF(size));
        QVERIFY2(picture(name).pixelColor(size.width() / 2, size.height() / 2) != QColor(Qt::black), "not drawn");
    }

    // Below the design size the whole picture is drawn smaller, not its top
    // left corner cut out: the lower strip keeps its colours.
    void aPictureBelowTheDesignSizeIsWhole_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("0.5") << 0.5;
        QTest::newRow("0.666") << 0.666;
        QTest::newRow("0.885") << 0.885;
    }
    void aPictureBelowTheDesignSizeIsWhole()
    {
        QFETCH(qreal, ratio);
        // Gives the mean red and green of the bottom tenth of the rows, in whole numbers. For 768
        // rows it starts at row 691; at ratio 0.5, with 384 rows, at row 345. A corner cut out at
        // that ratio would thus average rows 345 to 383 of the design instead of its last ones.
        const auto lowerStripColour = [](const QImage &image) {
            qint64 red = 0, green = 0, count = 0;
            for (int y = image.height() * 9 / 10; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x, ++count) {
                    red += image.pixelColor(x, y).red();
                    green += image.pixelColor(x, y).green();
                }
            }
            return std::pair(red / count, green / count);
        };
        const QImage small = picture(QStringLiteral("playfield"), ratio);
        // toSize rounds each side by itself: 0.885 gives 906.24 by 679.68, so 906 by 680 pixels.
        QCOMPARE(small.size(), (QSizeF(1024, 768) * ratio).toSize());
        const auto [red, green] = lowerStripColour(small);
        const auto [designRed, designGreen] = lowerStripColour(picture(QStringLiteral("playfield")));
        // Drawing smaller blends neighbouring pixels, so the means need not be equal; a difference
        // of up to 11 in 255 passes.
        QVERIFY2(std::abs(red - designRed) < 12 && std::abs(green - designGreen) < 12,
                 qPrintable(QStringLiteral("%1,%2 against %3,%4").arg(red).arg(green).arg(designRed).arg(designGreen)));
    }

    // The play field covers every pixel at each size it is shown at, with no
    // see-through seam where two of its shapes meet between pixels: it is
    // held without an alpha channel, three bytes a pixel.
    void thePlayFieldIsOpaqueAtEverySize_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {0.5, 0.885, 1.0, 1.25, 1.40625, 2.0})
            QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
    }
    void thePlayFieldIsOpaqueAtEverySize()
    {
        QFETCH(qreal, ratio);
        QFile drawing(QStringLiteral(":/pictures/playfield.svg"));
        QVERIFY(drawing.open(QIODevice::ReadOnly));
        QSvgRenderer renderer(drawing.readAll());
        QImage image((QSizeF(1024, 768) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(image.rect()));
        painter.end();
        int seeThrough = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seeThrough += qAlpha(image.pixel(x, y)) < 255;
        QCOMPARE(seeThrough, 0);
        const QImage held = pictures::renderAsImage(QStringLiteral("playfield"), ratio);
        QCOMPARE(held.format(), QImage::Format_RGB888);
        QCOMPARE(held.size(), image.size());
    }

    // The bow area's pictures blend into the grass.
    void bowAreaPicturesStandOnFieldGreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("point");
        QTest::newRow("target") << "target" << QPoint(300, 40);
        QTest::newRow("archer at rest") << "archer0" << QPoint(2, 2);
        QTest::newRow("archer drawing") << "archer1" << QPoint(2, 2);
        QTest::newRow("arrow") << "arrow" << QPoint(1, 50);
        QTest::newRow("shoot button") << "shoot_button" << QPoint(1, 1);
        // The play field itself is held to the same colour as the pictures laid on it. Changing
        // the grass in one of them alone would show as a box around the archer, the arrow or the
        // button.
        QTest::newRow("grass of the play field") << "playfield" << QPoint(500, 300);
    }
    void bowAreaPicturesStandOnFieldGreen()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, point);
        QCOMPARE(picture(name).pixelColor(point), FieldGreen);
    }

    // The flying arrow continues the arrow on the string: shafts on column 39 of
    // the archer and columns 5 to 9 of the arrow, tips at the rows the game uses.
    void theArrowsLineUp()
    {
        const QImage rest = picture("archer0");
        const QImage drawn = picture("archer1");
        const QImage arrow = picture("arrow");
        // At rest the arrow on the string reaches up to row 0 of the archer's picture. Drawn, row
        // 41 is still grass and row 42 is covered, so the tip then stands 42 rows lower.
        QVERIFY(rest.pixelColor(39, 0) != FieldGreen);
        QVERIFY(rest.pixelColor(39, 30) != FieldGreen);
        QCOMPARE(drawn.pixelColor(39, 41), FieldGreen);
        QVERIFY(drawn.pixelColor(39, 42) != FieldGreen);
        QVERIFY(arrow.pixelColor(7, 0) != FieldGreen);
        // The five columns must be covered and the columns on both sides, 4 and 10, must be grass:
        // this pins the shaft's width as well as its place.
        for (int x = 5; x <= 9; ++x)
            QVERIFY2(arrow.pixelColor(x, 50) != FieldGreen, qPrintable(QString::number(x)));
        QCOMPARE(arrow.pixelColor(4, 50), FieldGreen);
        QCOMPARE(arrow.pixelColor(10, 50), FieldGreen);
    }

    // The numerals 1 to 10 lie under the ten verse boxes.
    void theNumeralsAreGoldUnderTheVerseBoxes()
    {
        const QImage field = picture("playfield");
        // The steps between the columns are uneven because each must hit a stroke of its numeral,
        // not a gap in it. A numeral that is moved or gets another shape needs a new column here.
        for (const int x : {61, 153, 245, 343, 437, 533, 625, 719, 813, 933})
            QVERIFY2(isGold(field.pixelColor(x, 708)), qPrintable(QString::number(x)));
    }

    // The texts written over the panels lie on white.
    void panelTextsLieOnWhite_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("area");
        QTest::newRow("score in the speech bubble") << "score_panel" << QRect(600, 300, 300, 100);
        QTest::newRow("verse lines in the cloud") << "verse_panel" << QRect(192, 286, 464, 330);
        QTest::newRow("clock text in its frame") << "clock_frame" << QRect(20, 20, 120, 14);
    }
    void panelTextsLieOnWhite()
    {
        QFETCH(QString, name);
        QFETCH(QRect, area);
        const QImage image = picture(name);
        // A grid of points ten apart, not every pixel. QRect's right() and bottom() are the last
        // column and row inside, hence <=: the clock's area is tested on rows 20 and 30 and
        // columns 20 to 130, which makes 24 points.
        for (int y = area.top(); y <= area.bottom(); y += 10)
            for (int x = area.left(); x <= area.right(); x += 10)
                QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
    }

    // A different green from FieldGreen, close as the two are: (0, 208, 0) against (1, 204, 0).
    // Neither can stand in for the other in an exact comparison.
    void theTileFieldIsTheTilesGreen()
    {
        QCOMPARE(picture("tile_field").pixelColor(0, 0), QColor(0, 208, 0));
    }

    void theIconAndCursorAreTransparentAroundTheirShapes()
    {
        QCOMPARE(picture("icon").pixelColor(0, 47).alpha(), 0);
        const QImage hand = picture("hand_cursor");
        QCOMPARE(hand.pixelColor(6, 0), QColor(Qt::black)); // the fingertip is the hot spot
        QCOMPARE(hand.pixelColor(31, 0).alpha(), 0);
        // The same point as the black pixel above: if the hand is redrawn with its fingertip
        // elsewhere, the hot spot has to move with it, or clicks land beside the finger.
        QCOMPARE(pictures::handCursor().hotSpot(), QPoint(6, 0));
    }

    // A rendering is kept as a file that the next start reads; a kept file
    // that does not read, or is of another size, is rendered and kept anew;
    // an earlier rendering of the same size goes.
    void renderingsAreKeptForTheNextStart()
    {
        QTemporaryDir folder;
        const QDir kept(folder.path());
        pictures::keepRenderedIn(folder.path());
        // A failed check returns from the function at once, so a guard and not a last line resets
        // the folder. It is declared after the temporary folder and therefore runs before that is
        // deleted.
        const auto cleanup = qScopeGuard([] { pictures::keepRenderedIn(QString()); });
        // Two files from before: this one has the size about to be rendered and must go; the copy
        // is named for 44 by 44, the size at ratio 2, and must stay, since another screen may
        // still use it.
        QFile stale(kept.filePath("star_one-22x22-0000000000000000.png"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        const QString otherSize = kept.filePath("star_one-44x44-0000000000000000.png");
        QFile::copy(stale.fileName(), otherSize);

        // Both sides are brought to one format, because QImage's comparison takes the format into
        // account and a PNG read back may have another one than the rendering.
        const QImage drawn = picture("star_one").convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QStringList files = kept.entryList({"star_one-22x22-*.png"});
        QCOMPARE(files.size(), 1);
        QVERIFY(QFile::exists(otherSize));
        QCOMPARE(QImage(kept.filePath(files.first())).convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);

        // What is kept is what is shown.
        QImage marked(22, 22, QImage::Format_ARGB32);
        // A red image of the right size takes the rendering's place. Getting red back shows that
        // the picture came from the file and was neither drawn again nor held in memory.
        marked.fill(Qt::red);
        QVERIFY(marked.save(kept.filePath(files.first())));
        QCOMPARE(picture("star_one").pixelColor(11, 11), QColor(Qt::red));

        const QList<QByteArray> unfit = {"not a picture", {}};
        for (const QByteArray &bytes : unfit) {
            QFile file(kept.filePath(files.first()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
            // This call has to come before the size check below: asking for the picture is what
            // replaces the unfit file, under the same name.
            QCOMPARE(picture("star_one").convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
            QCOMPARE(QImage(kept.filePath(files.first())).size(), QSize(22, 22));
        }
        // A PNG that reads well but is 20 by 20, under a name that says 22 by 22: reading without
        // an error is not enough, the size must fit too.
        QVERIFY(QImage(22, 22, QImage::Format_ARGB32).scaled(20, 20).save(kept.filePath(files.first())));
        QCOMPARE(picture("star_one").convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
    }

    // A kept file that is no regular file is never read (a pipe would hold
    // the start for ever): the picture is rendered again.
    void aKeptPictureThatIsNoRegularFileIsRenderedAgain_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"pipe", "endless", "folder"})
            QTest::newRow(kind) << QString(kind);
    }
    void aKeptPictureThatIsNoRegularFileIsRenderedAgain()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QDir kept(folder.path());
        pictures::keepRenderedIn(folder.path());
        const auto cleanup = qScopeGuard([] { pictures::keepRenderedIn(QString()); });
        const QImage drawn = picture("star_one").convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The first rendering is made only to learn the name render looks for, as the special file
        // must have exactly that name. Had nothing been kept, value(0) gives an empty name and the
        // removal below fails the test.
        const QString path = kept.filePath(kept.entryList({"star_one-22x22-*.png"}).value(0));
        QVERIFY(QFile::remove(path));
        if (!makeSpecialFile(path, kind))
            QSKIP("this system cannot make one");
        // For a pipe, a wrong attempt to read shows as a test that hangs here, not as a failed
        // comparison.
        QCOMPARE(picture("star_one").convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
    }

    // What rendering needs (the faces of the drawings' words) is got ready
    // once, before the first picture that is not kept, and not for kept ones.
    // Reading ahead only reads: a kept picture comes from its file, one that
    // is not kept or does not read is rendered by render() itself, after the
    // rendering was got ready, never on the reading thread.
    void readingAheadOnlyReadsWhatIsKept()
    {
        QTemporaryDir folder;
        const QDir kept(folder.path());
        int readied = 0;
        pictures::keepRenderedIn(folder.path(), [&] { ++readied; });
        const auto cleanup = qScopeGuard([] { pictures::keepRenderedIn(QString()); });
        pictures::readAhead({"star_one"}, 1); // nothing kept: nothing started
        const QImage drawn = picture("star_one").convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(readied, 1);

        const QString file = kept.filePath(kept.entryList({"star_one-22x22-*.png"}).value(0));
        QImage marked(22, 22, QImage::Format_ARGB32);
        marked.fill(Qt::red);
        QVERIFY(marked.save(file));
        pictures::readAhead({"star_one"}, 1);
        QCOMPARE(picture("star_one").pixelColor(11, 11), QColor(Qt::red));

        pictures::keepRenderedIn(folder.path(), [&] { ++readied; });
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a picture");
        damaged.close();
        pictures::readAhead({"star_one"}, 1);
        QCOMPARE(picture("star_one").convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
        QCOMPARE(readied, 2);
    }

    // What rendering needs (the faces of the drawings' words) is got ready
    // once, before the first picture that is not kept, and not for kept ones.
    void renderingIsGotReadyForOnlyWhenAPictureIsNotKept()
    {
        QTemporaryDir folder;
        const QDir kept(folder.path());
        pictures::keepRenderedIn(folder.path());
        const auto cleanup = qScopeGuard([] { pictures::keepRenderedIn(QString()); });
        picture("star_two");
        QList<QStringList> keptWhenReadied; // the files there at each call
        // Setting the folder again also arms the callback again, so it can be called once more
        // after each keepWatching().
        const auto keepWatching = [&] {
            pictures::keepRenderedIn(folder.path(), [&] { keptWhenReadied.append(kept.entryList(QDir::Files)); });
        };
        keepWatching();
        picture("star_two");
        pictures::renderAhead({"star_two"}, 1);
        picture("star_two");
        QCOMPARE(keptWhenReadied.size(), 0);

        picture("star_three");
        picture("star_one");
        // Two pictures were not kept, yet there is one call. The list it saw holds star_two alone,
        // so it came before star_three was written.
        QCOMPARE(keptWhenReadied.size(), 1);
        QCOMPARE(keptWhenReadied.first().size(), 1);
        QVERIFY(keptWhenReadied.first().first().startsWith("star_two-"));

        keepWatching();
        pictures::renderAhead({"star_two", "tile_field"}, 1);
        // The second call comes from tile_field; star_two is kept. The count is read before
        // picture() is used again, so renderAhead itself must have made the call by the time it
        // returns.
        QCOMPARE(keptWhenReadied.size(), 2);
        QCOMPARE(picture("tile_field").pixelColor(0, 0), QColor(0, 208, 0));
        QVERIFY(!kept.entryList({"tile_field-*"}).isEmpty());
    }
};

// Pixmaps and cursors need a GUI application object, which this macro makes before the tests run.
QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
