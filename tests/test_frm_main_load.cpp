/*
 * Builds the real game window and checks how it stands before play begins: starting values,
 * control geometry and visibility, stacking order, tile set-up, and fonts large and narrow enough
 * for their labels. Each test makes its own AppState and passes it to a new FrmMain, so no window
 * or game state carries over between tests. The state is declared first and therefore outlives the
 * window using it. Controls are found by object name, so a renamed control stops the run. Some
 * tests show the window first, because their result depends on it being on screen.
 */
#include "game/frm_main.h"
#include "layout/tile_layout.h"
#include "widgets/caption_label.h"
#include "widgets/picture_box.h"
#include "widgets/shape.h"
#include "platform/fonts.h"
#include "verses/app_state.h"

#include <QApplication>
#include <QComboBox>
#include <QScopeGuard>
#include <QLabel>
#include <QTest>

class TestFrmMainLoad : public QObject
{
    Q_OBJECT

    template <typename T>
    T *control(QWidget &window, const QString &name)
    {
        // The search covers all descendants and matches both name and type, so a control with the
        // right name but another class also gives null.
        T *widget = window.findChild<T *>(name);
        // qFatal ends the whole test program. QVERIFY could not be used here, since on failure it
        // returns without a value and this function must return a pointer.
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

private slots:
    void theStateAfterLoadIsReady()
    {
        AppState app;
        // A score other than zero is set before the window is built, so the check for 0 below
        // proves that building the window resets it.
        app.Score = 99;
        FrmMain window(app);
        QCOMPARE(window.rules().Game_State, QStringLiteral("no"));
        QCOMPARE(window.rules().Time_Limit, 60);
        QCOMPARE(window.rules().Time_Left, 60);
        QCOMPARE(app.Score, 0);
        QCOMPARE(control<QComboBox>(window, "Combo1")->currentText(), QStringLiteral("30Km"));
        QCOMPARE(control<QComboBox>(window, "Combo1")->count(), 3);
        // At load the minutes have one digit; after a verse box click the play tests expect 01:00
        // in the same label.
        QCOMPARE(control<CaptionLabel>(window, "Label_T")->text(), QStringLiteral("1:00"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Kestrel"));
        QCOMPARE(window.size(), QSize(1024, 768));
    }

    // Each geometry is x, y, width and height relative to the control's own parent, not to the
    // window. Visible means really on screen, so a control inside a hidden parent counts as false.
    void controlsStandWhereTheDesignPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("visible");
        QTest::newRow("target box") << "Pic_CMD" << QRect(94, 168, 207, 43) << true;
        QTest::newRow("archer") << "Pic_Men" << QRect(230, 462, 70, 160) << false;
        QTest::newRow("arrow") << "Pic_Arrow" << QRect(262, 468, 15, 100) << false;
        QTest::newRow("shoot button") << "Img_Power" << QRect(310, 522, 76, 96) << false;
        QTest::newRow("tile field") << "Picture1" << QRect(514, 36, 479, 449) << true;
        QTest::newRow("first verse box") << "GBox_0" << QRect(24, 672, 75, 73) << true;
        QTest::newRow("last verse box is wider") << "GBox_9" << QRect(888, 672, 91, 73) << true;
        QTest::newRow("clock text") << "Label_T" << QRect(516, 574, 129, 45) << true;
        // Centred in the 1024 wide window: (1024 - 802) / 2 = 111.
        QTest::newRow("verse panel, centred 8 below the top") << "Picture4" << QRect(111, 8, 802, 732) << false;
        // From the corner it reaches 4 pixels past the 1024 by 768 window in both directions.
        QTest::newRow("score panel covers the window") << "Pic_Score" << QRect(0, 0, 1028, 772) << false;
        QTest::newRow("target face") << "Shape_CMD" << QRect(2, 2, 153, 39) << false;
    }
    void controlsStandWhereTheDesignPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, visible);
        AppState app;
        FrmMain window(app);
        // Without this every isVisible() would be false, and the rows that expect true would fail.
        window.show();
        QWidget *widget = control<QWidget>(window, name);
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(widget->isVisible(), visible);
    }

    // Whether a looked-up verse fits is judged against the field this window shows.
    void theTileFieldIsTheSizeTheLayoutAssumes()
    {
        AppState app;
        FrmMain window(app);
        // The tile field row above expects 479 by 449 for the same control, so a change of
        // FieldSize has to be matched there too.
        QCOMPARE(QSizeF(control<QWidget>(window, "Picture1")->size()), tile_layout::FieldSize);
    }

    // Later siblings are drawn over earlier ones.
    void stackingPutsTheRightControlInFront_data()
    {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::newRow("clock text over its frame") << "Label_T" << "Image5";
        QTest::newRow("target word over its face") << "Label_CMD" << "Shape_CMD";
        QTest::newRow("score panel over the verse panel") << "Pic_Score" << "Picture4";
        QTest::newRow("verse panel over the tile field") << "Picture4" << "Picture1";
        QTest::newRow("panel cover over the lines") << "Label8" << "Label2_6";
        QTest::newRow("picture boxes over labels") << "Pic_CMD" << "Label_T";
    }
    void stackingPutsTheRightControlInFront()
    {
        QFETCH(QString, front);
        QFETCH(QString, back);
        AppState app;
        FrmMain window(app);
        QWidget *frontWidget = control<QWidget>(window, front);
        QWidget *backWidget = control<QWidget>(window, back);
        // The order check needs a shared parent: a back control from elsewhere would get index -1
        // from indexOf, and any front control would then pass.
        QCOMPARE(frontWidget->parentWidget(), backWidget->parentWidget());
        const QObjectList siblings = frontWidget->parentWidget()->children();
        // Qt keeps child widgets in stacking order, the topmost last, so the higher index is the
        // one drawn in front.
        QVERIFY(siblings.indexOf(frontWidget) > siblings.indexOf(backWidget));
    }

    void everyTileIsPreparedAndHidden()
    {
        AppState app;
        FrmMain window(app);
        for (int i = 0; i < 50; ++i) {
            auto *body = control<PictureBox>(window, QStringLiteral("R_cmd_%1").arg(i));
            auto *face = control<Shape>(window, QStringLiteral("R_Shape_%1").arg(i));
            auto *word = control<CaptionLabel>(window, QStringLiteral("R_Label_%1").arg(i));
            // The window is not shown here, so isVisible() would be false for any tile; isHidden()
            // tells whether the tile itself was hidden.
            QVERIFY(body->isHidden());
            QCOMPARE(body->parentWidget()->objectName(), QStringLiteral("Picture1"));
            QVERIFY(face->rounded() && face->filled() && face->borderWidth() == 1);
            QVERIFY(word->autoSize());
            QCOMPARE(word->font().pointSizeF(), 24.0);
        }
    }

    // The design faces fall back to Korean faces that can show Hangul.
    void designFacesShowHangul()
    {
        AppState app;
        FrmMain window(app);
        for (const char *name : {"Label_T", "Label1", "R_Label_0", "Combo1"}) {
            const QFont font = control<QWidget>(window, name)->font();
            // One Hangul syllable serves as the probe, and the control's name is the failure
            // message because the loop covers several controls.
            QVERIFY2(QFontMetrics(font).inFontUcs4(U'말'), name);
        }
        // Bold by weight, or (on Windows) an ExtraBold file named as a family of its own.
        const QFontInfo title(control<QWidget>(window, "Label1")->font());
        // QFontInfo describes the font the system matched, whereas QFont holds only what was asked
        // for.
        QVERIFY2(title.weight() >= QFont::Bold || title.family().endsWith(QLatin1String("ExtraBold")), qPrintable(title.family()));
    }

    // Every text of the game window, in its own face, stays at 9 points or
    // more on the screen when the game is shown at 0.6 of its size.
    void noTextIsBelowNinePointsAtSixTenths()
    {
        AppState app;
        FrmMain window(app);
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            const auto *label = qobject_cast<QLabel *>(widget);
            // A label counts only when it has text; a combo box counts whatever its current entry.
            const bool showsText = (label && !label->text().isEmpty()) || qobject_cast<QComboBox *>(widget);
            if (!showsText)
                continue;
            // The face may be recorded on the parent instead. findChildren returns only
            // descendants of the window, so parentWidget() is not null here.
            QVERIFY2(widget->property("face").isValid() || widget->parentWidget()->property("face").isValid(),
                     qPrintable(widget->objectName() + " has no face of the game's"));
            // The smallest size that passes is 9 / 0.6 = 15 points; 14 points would give 8.4. A
            // font sized in pixels reports -1 and fails as well.
            QVERIFY2(widget->font().pointSizeF() * 0.6 >= 9,
                     qPrintable(QStringLiteral("%1: %2 pt").arg(widget->objectName()).arg(widget->font().pointSizeF())));
        }
    }

    // Every line of a fixed width (the links under the field among them)
    // fits its label in the face it is drawn in, whatever face stands in.
    void everyFixedLineFitsItsLabel()
    {
        AppState app;
        FrmMain window(app);
        for (const QLabel *label : window.findChildren<QLabel *>()) {
            // Left out are labels that size themselves and texts that wrap or hold line breaks,
            // for which a single-line width says nothing.
            if (!label->property("face").isValid() || label->property("autoSize").toBool() || label->wordWrap()
                || label->text().isEmpty() || label->text().contains(u'\n'))
                continue;
            const qreal advance = QFontMetricsF(label->font()).horizontalAdvance(label->text());
            QVERIFY2(advance <= label->contentsRect().width(),
                     qPrintable(QStringLiteral("%1: %2 in %3").arg(label->objectName()).arg(advance).arg(label->contentsRect().width())));
        }
    }

    // The stand-in face at 36 points is wider than the clock label: every time
    // the clock can show fits inside it, clear of the time buttons over its
    // right end, in the same face.
    void everyClockTextFitsTheLabel()
    {
        AppState app;
        FrmMain window(app);
        window.show();
        auto *clock = control<CaptionLabel>(window, "Label_T");
        const QFontMetricsF metrics(clock->font());
        qreal widest = 0;
        // All 6000 texts from 00:00 to 99:59 are measured, since digits need not be equally wide
        // in the face that stands in.
        for (int minutes = 0; minutes < 100; ++minutes)
            for (int seconds = 0; seconds < 60; ++seconds)
                widest = std::max(widest, metrics.horizontalAdvance(QString::asprintf("%02d:%02d", minutes, seconds)));
        QVERIFY2(widest <= clock->contentsRect().width(), qPrintable(QString::number(widest)));
        // Reckoned for centred text: with the label at x 516 and 129 wide the centre is 580.5, so
        // a text 120 wide would end at 640.5. QRectF keeps the half pixel that QRect would drop.
        const qreal right = QRectF(clock->geometry()).center().x() + widest / 2;
        // The two positions can be compared only while the label and Command3 have the same
        // parent.
        QVERIFY2(right <= control<QWidget>(window, "Command3")->x(), qPrintable(QString::number(right)));
        QCOMPARE(QFontInfo(clock->font()).family(), fonts::designFont(QStringLiteral("굴림"), 36).family());
    }

    // Every line of a design face is asked for in the same font, wherever it
    // stands in the window: the first one must not decide differently from
    // the rest once that face is loaded.
    void aDesignFaceIsOneFontThroughTheWindow()
    {
        const QFont before = QApplication::font();
        // The application font is shared by all tests in the program. The guard puts it back even
        // when a failed check leaves the function early.
        const auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
        fonts::useInterfaceFaceEverywhere(); // as the game starts
        AppState app;
        FrmMain window(app);
        QHash<QString, QPair<QStringList, int>> asked; // face and boldness -> families and weight
        for (const QWidget *widget : window.findChildren<QWidget *>()) {
            const QVariant face = widget->property("face");
            if (!face.isValid())
                continue;
            // Bold and regular uses of a face are kept apart, as in "굴림" and "굴림/bold", because
            // their weights may rightly differ.
            const QString design = face.toString() + QLatin1String(widget->property("bold").toBool() ? "/bold" : "");
            // Size is left out, so one face used at several sizes still counts as the same font.
            const QPair<QStringList, int> font{widget->font().families(), widget->font().weight()};
            const auto first = asked.constFind(design);
            // The first widget with a face sets the standard, and later ones are compared with it.
            if (first == asked.constEnd())
                asked.insert(design, font);
            else
                QVERIFY2(*first == font, qPrintable(QStringLiteral("%1: %2 %3 against %4 %5")
                                                        .arg(widget->objectName(), font.first.join(u','))
                                                        .arg(font.second)
                                                        .arg(first->first.join(u','))
                                                        .arg(first->second)));
        }
        // Guards against an empty pass: if no widget carried the face property, the loop would
        // have compared nothing.
        QVERIFY(asked.contains(QStringLiteral("HY견고딕")));
    }
};

QTEST_MAIN(TestFrmMainLoad)
#include "test_frm_main_load.moc"
