#include "bible/bible_index.h"
#include "bible/book_table.h"
#include "widgets/font_measurer.h"
#include "layout/tile_layout.h"
#include "layout/verse_panel.h"
#include "platform/fonts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

namespace {

// Every character of a panel line is 20 wide.
class PanelMeasurer : public CaptionMeasurer
{
public:
    QSizeF captionSize(CaptionFont, const QString &caption) const override { return {20.0 * caption.size(), 30}; }
};

verse_panel::Layout layOut(const QString &text, const QString &reference, const CaptionMeasurer &measurer)
{
    return verse_panel::layOut(tile_layout::tileText(text, reference), reference, measurer);
}

// What a reader sees of the verse: its words and the reference, in order.
QStringList wordsShown(const verse_panel::Layout &layout)
{
    const QStringList lines = layout.fitted.lines.isEmpty()
                                  ? QStringList(layout.written.begin(), layout.written.end())
                                  : layout.fitted.lines;
    return lines.join(u' ').split(u' ', Qt::SkipEmptyParts);
}

QStringList wordsOf(const QString &text, const QString &reference)
{
    return (text + QStringLiteral(" (") + reference + u')').split(u' ', Qt::SkipEmptyParts);
}

// Where the reader can see a line: inside its label, or inside the fitted area
// at the fitted type, unless it is one word wider than the area.
QString firstLineOutside(const verse_panel::Layout &layout, const CaptionMeasurer &measurer)
{
    const auto width = [&](const QString &line) { return measurer.captionSize(CaptionFont::PanelLine, line).width(); };
    for (const QString &line : layout.written)
        if (layout.fitted.lines.isEmpty() && width(line) > verse_panel::LabelWidth)
            return line;
    const double scale = layout.fitted.points / verse_panel::DesignPoints;
    for (const QString &line : layout.fitted.lines)
        if (line.contains(u' ') && width(line) * scale > verse_panel::FittedArea.width())
            return line;
    return {};
}

} // namespace

class TestVersePanel : public QObject
{
    Q_OBJECT

private slots:
    // The seven lines stay as they are while they hold the verse; otherwise the
    // whole verse is set in smaller type, and scrolls only past the smallest.
    void theWholeVerseIsShown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("written");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("scrolls");
        const QString word = QStringLiteral("가나다라마바사아자");
        QTest::newRow("seven lines hold it") << QStringList(7, word).join(u' ') << true << 21.75 << false;
        // The seventh line's text and the reference are wider than the label.
        QTest::newRow("seven lines, the last too wide with the reference")
            << QStringList(6, word).join(u' ') + u' ' + QStringList(2, word.left(8)).join(u' ') << false << 21.75 << false;
        QTest::newRow("an eighth line") << QStringList(8, word).join(u' ') << false << 21.75 << false;
        // Three words a line and the reference on a line of its own: eleven
        // lines, 430 high only at 19.5 points (39 a line).
        QTest::newRow("eleven lines take smaller type") << QStringList(30, word).join(u' ') << false << 19.5 << false;
        QTest::newRow("too long even at the smallest type") << QStringList(200, word).join(u' ') << false << 15.0 << true;
    }
    void theWholeVerseIsShown()
    {
        QFETCH(QString, text);
        QFETCH(bool, written);
        QFETCH(double, points);
        QFETCH(bool, scrolls);
        const PanelMeasurer measurer;
        const QString reference = QStringLiteral("욥 1장 1절");
        const verse_panel::Layout layout = layOut(text, reference, measurer);
        QCOMPARE(layout.fitted.lines.isEmpty(), written);
        QCOMPARE(layout.fitted.points, points);
        QCOMPARE(layout.fitted.scrolls, scrolls);
        QCOMPARE(wordsShown(layout), wordsOf(text, reference));
        QCOMPARE(firstLineOutside(layout, measurer), QString());
        if (!scrolls)
            QVERIFY(layout.fitted.lines.size() * verse_panel::LinePitchPerPoint * points
                    <= verse_panel::FittedArea.height());
    }

    // The fitted lines keep the reference whole and last.
    void theReferenceEndsTheFittedText()
    {
        const PanelMeasurer measurer;
        const verse_panel::Layout layout
            = layOut(QStringList(40, QStringLiteral("가나다")).join(u' '), QStringLiteral("데살로니가전서 5장 18절"), measurer);
        QVERIFY(!layout.fitted.lines.isEmpty());
        QVERIFY(layout.fitted.lines.last().endsWith(QStringLiteral("(데살로니가전서 5장 18절)")));
    }

    // Every verse of the shipped Bible, in the program's own font, is shown
    // whole without scrolling.
    void everyVerseOfTheBibleIsShownWhole()
    {
        fonts::registerFontFiles(QCoreApplication::applicationDirPath());
        const bible::Loaded loaded = bible::loadBible(QCoreApplication::applicationDirPath());
        QVERIFY2(loaded.bible, qPrintable(loaded.problem));
        const bible::BibleIndex &bible = *loaded.bible;
        const FontMeasurer measurer;
        int fitted = 0;
        for (qsizetype i = 0; i < bible.verseCount(); ++i) {
            const bible::BibleIndex::Verse &v = bible.verse(i);
            const QString text = bible.text(i).toString();
            const QString reference = tile_layout::verseReference(bible.books().book(v.book).name,
                                                                  QString::number(v.chapter), QString::number(v.verse));
            const verse_panel::Layout layout = layOut(text, reference, measurer);
            const QString where = reference + QStringLiteral(": ");
            QVERIFY2(!layout.fitted.scrolls, qPrintable(where + text));
            QVERIFY2(wordsShown(layout) == wordsOf(text, reference), qPrintable(where + text));
            const QString outside = firstLineOutside(layout, measurer);
            QVERIFY2(outside.isEmpty(), qPrintable(where + outside));
            fitted += !layout.fitted.lines.isEmpty();
        }
        // Long verses are common enough that the seven lines must not be all.
        QVERIFY(fitted > 0);
    }
};

QTEST_MAIN(TestVersePanel)
#include "test_verse_panel.moc"
