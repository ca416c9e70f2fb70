#include "editor/chbible_input.h"
#include "verses/app_state.h"
#include "verses/library_file.h"
#include "verses/text_codec.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

QByteArray cp949(const QString &text)
{
    return text_codec::encodeForFile(text);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A game window stand-in, the two data files in a fresh folder, and the editor
// opened on one box the way a right press on it does.
struct Session
{
    QTemporaryDir dir;
    AppState app;
    QWidget game;
    QPointer<CHBible_Input> editor;

    Session()
    {
        app.libraryFilePath = dir.filePath(QStringLiteral("Bible.QVD"));
        app.selectionFilePath = dir.filePath(QStringLiteral("Kestrel.QVD"));
    }

    CHBible_Input *open(int slot)
    {
        app.Edit_Slot = static_cast<int16_t>(slot);
        editor = new CHBible_Input(app, &game);
        editor->show();
        QApplication::setActiveWindow(editor);
        return editor;
    }

    template <typename T = QWidget>
    T *control(const char *name) const
    {
        T *widget = editor->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    QLineEdit *box(const char *name) const { return control<QLineEdit>(name); }
    QTreeView *list() const { return control<QTreeView>("L1"); }
    void click(const char *button) const { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }

    void clickRow(int row) const
    {
        const QRect cell = list()->visualRect(list()->model()->index(row, 2));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QStringList boxes() const
    {
        return {box("Qa_con")->text(), box("qa_bible")->text(), box("qa_jang")->text(), box("qa_jul")->text()};
    }

    void setBoxes(const QStringList &fields) const
    {
        box("Qa_con")->setText(fields[0]);
        box("qa_bible")->setText(fields[1]);
        box("qa_jang")->setText(fields[2]);
        box("qa_jul")->setText(fields[3]);
    }

    // The list's rows as shown: number, book, chapter, verse, text.
    QList<QStringList> rows() const
    {
        const QAbstractItemModel *model = list()->model();
        QList<QStringList> result;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            result << cells;
        }
        return result;
    }

    QStringList tableRow(int row) const
    {
        QStringList cells;
        for (int c = 0; c < VerseTable::Columns; ++c)
            cells << app.Verse_Table.cell(row, c).value_or(QStringLiteral("<out of range>"));
        return cells;
    }

    bool closed() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return editor.isNull();
    }
};

const QByteArray threeEntries = "a;b;c;d;\r\ne;f;g;h;\r\ni;j;k;l;\r\n";

} // namespace

class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    // The caption names the box counted from 1; the boxes start with that box's verse.
    void opensOnTheBoxItWasOpenedFor_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("caption");
        QTest::newRow("fourth box") << 3 << "4번 데이타 설정창";
        QTest::newRow("first box") << 0 << "1번 데이타 설정창";
        QTest::newRow("tenth box") << 9 << "10번 데이타 설정창";
    }
    void opensOnTheBoxItWasOpenedFor()
    {
        QFETCH(int, slot);
        QFETCH(QString, caption);
        Session s;
        const QStringList verse = {"태초에 하나님이", "창세기", "1", "1"};
        for (int c = 0; c < 4; ++c)
            s.app.Verse_Table.setCell(slot, c, verse[c]);
        s.open(slot);
        QCOMPARE(s.editor->windowTitle(), caption);
        QCOMPARE(s.boxes(), verse);
        QVERIFY(!s.game.isEnabled());
    }

    void theListShowsTheLibraryInFiveColumns()
    {
        Session s;
        writeFile(s.app.libraryFilePath, cp949("태초에;창세기;1;1;\r\n\r\n하나님이;요한복음;3;16;\r\n"));
        s.open(0);
        QCOMPARE(s.rows(), (QList<QStringList>{{"0000", "창세기", "1", "1", "태초에"},
                                               {"0001", "요한복음", "3", "16", "하나님이"}}));
        const QAbstractItemModel *model = s.list()->model();
        QStringList headers;
        QList<int> widths;
        for (int c = 0; c < model->columnCount(); ++c) {
            headers << model->headerData(c, Qt::Horizontal).toString();
            widths << s.list()->header()->sectionSize(c);
        }
        QCOMPARE(headers, (QStringList{"번호", "성경제목", "장", "절", "성경내용"}));
        QCOMPARE(widths, (QList<int>{0, 117, 37, 37, 320}));
    }

    // The first column is zero wide: a click on any other cell must still select the row.
    void clickingARowCopiesItIntoTheBoxes()
    {
        Session s;
        writeFile(s.app.libraryFilePath, threeEntries);
        s.open(0);
        s.clickRow(1);
        QCOMPARE(s.boxes(), (QStringList{"e", "f", "g", "h"}));
        QCOMPARE(s.list()->selectionModel()->selectedRows().size(), 1);
    }

    void modifyAndDeleteActOnTheClickedEntryOnly()
    {
        Session s;
        writeFile(s.app.libraryFilePath, threeEntries);
        s.open(0);
        s.setBoxes({"text", "book", "7", "8"});
        s.click("Command4");
        s.click("Command5");
        QCOMPARE(s.rows().size(), 3); // nothing chosen yet: nothing changes

        s.clickRow(1);
        s.box("qa_jang")->setText(QStringLiteral("99"));
        s.click("Command4");
        QCOMPARE(s.rows()[1], (QStringList{"0001", "f", "99", "h", "e"}));

        s.click("Command5");
        QCOMPARE(s.rows(), (QList<QStringList>{{"0000", "b", "c", "d", "a"}, {"0002", "j", "k", "l", "i"}}));
        QCOMPARE(s.boxes(), (QStringList{"e", "f", "99", "h"}));
        s.click("Command5"); // the deleted entry was the chosen one; no other takes its place
        QCOMPARE(s.rows().size(), 2);
    }

    // Numbers follow the count before the addition, not the last number shown.
    void addedEntriesAreNumberedFromTheCount()
    {
        Session s;
        writeFile(s.app.libraryFilePath, threeEntries);
        s.open(0);
        s.setBoxes({"text", "book", "7", "8"});
        s.click("Command3");
        s.click("Command3");
        QCOMPARE(s.rows().mid(3), (QList<QStringList>{{"0004", "book", "7", "8", "text"},
                                                     {"0005", "book", "7", "8", "text"}}));
        QCOMPARE(s.boxes(), (QStringList{"text", "book", "7", "8"}));
        QVERIFY(s.list()->selectionModel()->selectedRows().isEmpty());
    }

    void deleteOnAnEmptyListDoesNothing()
    {
        Session s;
        s.open(0);
        s.click("Command5");
        QVERIFY(s.rows().isEmpty());
        QVERIFY(s.editor->isVisible());
        QVERIFY(!s.game.isEnabled());
    }

    void selectWithEmptyBoxesEmptiesTheRow()
    {
        Session s;
        s.app.Verse_Table.setCell(0, 0, QStringLiteral("kept"));
        for (int c = 0; c < 4; ++c)
            s.app.Verse_Table.setCell(2, c, QStringLiteral("old"));
        s.open(2);
        s.setBoxes({"", "", "", ""});
        s.click("Command2");
        QCOMPARE(s.tableRow(2), QStringList(4, QString()));
        QCOMPARE(fileBytes(s.app.selectionFilePath), "kept;;;;\r\n" + QByteArray(";;;;\r\n").repeated(9));
        QCOMPARE(fileBytes(s.app.libraryFilePath), QByteArray()); // the first close creates the library
        QVERIFY(s.game.isEnabled());
        QVERIFY(s.closed());
    }

    // Select takes the boxes as they stand, whether or not they are in the library.
    void selectStoresTheBoxesAndSavesBothFiles()
    {
        Session s;
        writeFile(s.app.libraryFilePath, threeEntries);
        s.open(4);
        s.clickRow(2);
        s.box("qa_jul")->setText(QStringLiteral("똠"));
        s.click("Command2");
        QCOMPARE(s.tableRow(4), (QStringList{"i", "j", "k", "똠"}));
        QCOMPARE(fileBytes(s.app.selectionFilePath).split('\n').at(4), cp949("i;j;k;똠;\r"));
        QCOMPARE(fileBytes(s.app.libraryFilePath), threeEntries);
    }

    void cancelKeepsAdditionsAndTheBoxVerse()
    {
        Session s;
        const QStringList verse = {"old verse", "old book", "1", "2"};
        for (int c = 0; c < 4; ++c)
            s.app.Verse_Table.setCell(5, c, verse[c]);
        s.open(5);
        s.setBoxes({"첫째", "책", "1", "1"});
        s.click("Command3");
        s.setBoxes({"둘째", "책", "1", "2"});
        s.click("Command3");
        s.click("Command1");
        QVERIFY(s.closed());
        QCOMPARE(s.tableRow(5), verse);
        QVERIFY(!QFile::exists(s.app.selectionFilePath));

        s.open(5);
        QCOMPARE(s.rows(), (QList<QStringList>{{"0000", "책", "1", "1", "첫째"}, {"0001", "책", "1", "2", "둘째"}}));
        QCOMPARE(s.boxes(), verse);
    }

    // Every way out gives the game window back exactly once and saves the library.
    void everyWayOutEnablesTheGameWindow_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("select") << "select";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("window manager close") << "close";
    }
    void everyWayOutEnablesTheGameWindow()
    {
        QFETCH(QString, way);
        Session s;
        s.open(1);
        QVERIFY(!s.game.isEnabled());
        s.setBoxes({"new", "b", "c", "d"});
        s.click("Command3");
        int enabledChanges = 0;
        s.game.installEventFilter(new EnabledChangeCounter(&enabledChanges, &s.game));
        if (way == "select")
            s.click("Command2");
        else if (way == "cancel")
            s.click("Command1");
        else if (way == "escape")
            QTest::keyClick(s.box("qa_jang"), Qt::Key_Escape);
        else
            s.editor->close();
        QVERIFY(s.closed());
        QVERIFY(s.game.isEnabled());
        QCOMPARE(enabledChanges, 1);
        QCOMPARE(fileBytes(s.app.libraryFilePath), "new;b;c;d;\r\n");
        QCOMPARE(s.tableRow(1)[0], way == "select" ? "new" : "");
    }

    // The input method shows the syllable being typed before it belongs to the
    // text; many drop it when a button takes focus, and the last syllable is lost.
    void theSyllableBeingComposedIsKept_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("add clicked with the mouse") << "add by mouse";
        QTest::newRow("add clicked without moving focus") << "add in place";
        QTest::newRow("select clicked with the mouse") << "select by mouse";
        QTest::newRow("dropped by the input method after focus moved") << "dropped";
    }
    void theSyllableBeingComposedIsKept()
    {
        QFETCH(QString, how);
        Session s;
        s.open(0);
        QLineEdit *text = s.box("Qa_con");
        text->setText(QStringLiteral("하나"));
        text->setFocus();
        QVERIFY(text->hasFocus());
        QInputMethodEvent composing(QStringLiteral("님"), {});
        QCoreApplication::sendEvent(text, &composing);
        QCOMPARE(text->text(), QStringLiteral("하나"));

        if (how == "add by mouse") {
            s.click("Command3");
        } else if (how == "add in place") {
            s.control<QPushButton>("Command3")->click();
        } else if (how == "select by mouse") {
            s.click("Command2");
            QCOMPARE(s.tableRow(0)[0], QStringLiteral("하나님"));
            return;
        } else {
            s.box("qa_bible")->setFocus();
            QInputMethodEvent dropped;
            QCoreApplication::sendEvent(text, &dropped);
        }
        QCOMPARE(text->text(), QStringLiteral("하나님"));
        if (how != "dropped")
            QCOMPARE(s.rows().last()[4], QStringLiteral("하나님"));
    }

    // Erasing the composition with Backspace clears it without a commit; that must stay erased.
    void aCompositionErasedByTheUserStaysErased()
    {
        Session s;
        s.open(0);
        QLineEdit *text = s.box("Qa_con");
        text->setFocus();
        QInputMethodEvent composing(QStringLiteral("ㄴ"), {});
        QCoreApplication::sendEvent(text, &composing);
        QInputMethodEvent erased;
        QCoreApplication::sendEvent(text, &erased);
        s.click("Command3");
        QCOMPARE(text->text(), QString());
        QCOMPARE(s.rows().last()[4], QString());
    }

    // Bad library files: the editor opens, shows what the reader makes of them,
    // and changes nothing on disk while it is open.
    void badLibraryFilesOpenAndStayUntouched_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("entries");
        QByteArray junk(300000, '\0');
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = static_cast<char>((i * 7919 + i / 13) % 256);
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("binary with NUL bytes") << junk << -1;
        QTest::newRow("10 MB line") << QByteArray(10 << 20, '\xB0') + ";b;c;d;\r\n" << 1;
        QTest::newRow("100,000 lines") << QByteArray("가;나;다;라;\r\n").repeated(100000) << 100000;
        QTest::newRow("UTF-16, NULs after CR and LF make two more lines")
            << QByteArray("\xFF\xFE" "a\0;\0b\0;\0\r\0\n\0", 14) << 3;
    }
    void badLibraryFilesOpenAndStayUntouched()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, entries);
        Session s;
        writeFile(s.app.libraryFilePath, file);
        s.open(0);
        (void)s.editor->grab(); // draws the list, long lines included
        if (entries >= 0)
            QCOMPARE(s.list()->model()->rowCount(), entries);
        QCOMPARE(fileBytes(s.app.libraryFilePath), file);
    }

    // Entries past 32,767 are all shown and all written back.
    void moreThan32767EntriesAreShownAndSaved()
    {
        Session s;
        QByteArray file;
        for (int i = 0; i < 33000; ++i)
            file += cp949(QStringLiteral("구절 %1;책;%2;%3;\r\n").arg(i).arg(i % 150).arg(i % 176));
        writeFile(s.app.libraryFilePath, file);
        s.open(0);
        QCOMPARE(s.list()->model()->rowCount(), 33000);
        QCOMPARE(s.rows().last(), (QStringList{"2999", "책", "149", "87", "구절 32999"}));
        s.click("Command1");
        QCOMPARE(fileBytes(s.app.libraryFilePath), file);
    }

    void theWindowIsAFixedDialogWithoutFrameButtons()
    {
        Session s;
        s.open(0);
        const Qt::WindowFlags flags = s.editor->windowFlags();
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
        QCOMPARE(s.editor->size(), QSize(552, 468));
        QCOMPARE(s.editor->minimumSize(), s.editor->maximumSize());
        QCOMPARE(s.editor->grab().toImage().pixelColor(4, 300), QColor(255, 192, 128));
    }

    void tabMovesThroughTheBoxesButtonsAndList()
    {
        Session s;
        s.open(0);
        QStringList order;
        QWidget *widget = s.box("Qa_con");
        do {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(s.editor))
                order << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != s.box("Qa_con"));
        QCOMPARE(order, (QStringList{"Qa_con", "qa_bible", "qa_jang", "qa_jul", "Command3", "Command4", "Command5",
                                     "Command2", "Command1", "L1"}));
    }

    // Where controls overlap, the list lies over the entry area and the buttons over their strip.
    void overlappingControlsStackAsDesigned_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("control");
        QTest::newRow("list over the entry area") << QPoint(100, 285) << "L1";
        QTest::newRow("button over the orange strip") << QPoint(52, 432) << "Command3";
        QTest::newRow("chapter box over its label") << QPoint(16 + 0 + 312, 280 + 16 + 70) << "qa_jang";
    }
    void overlappingControlsStackAsDesigned()
    {
        QFETCH(QPoint, point);
        QFETCH(QString, control);
        Session s;
        s.open(0);
        QWidget *widget = s.editor->childAt(point);
        while (widget && widget->objectName() != control && widget != s.editor)
            widget = widget->parentWidget();
        QVERIFY2(widget && widget->objectName() == control, qPrintable(s.editor->childAt(point)->objectName()));
    }

private:
    class EnabledChangeCounter : public QObject
    {
    public:
        EnabledChangeCounter(int *count, QObject *parent) : QObject(parent), m_count(count) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::EnabledChange)
                ++*m_count;
            return false;
        }

    private:
        int *m_count;
    };
};

QTEST_MAIN(TestEditor)
#include "test_editor.moc"
