#include "bible/bible_index.h"
#include "bible/book_table.h"
#include "editor/chbible_input.h"
#include "editor/field_box.h"
#include "editor/field_preview.h"
#include "editor/lookup_results_model.h"
#include "verses/line_reader.h"
#include "verses/app_state.h"
#include "verses/library_file.h"
#include "verses/library_file.h"
#include "verses/record_file.h"
#include "verses/selection_file.h"
#include "verses/text_codec.h"
#include "file_bytes.h"
#include "save_faults.h"
#include "special_files.h"
#include "write_only_file.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

QByteArray cp949(const QString &text)
{
    return text_codec::encodeForFile(text);
}

// Types as a keyboard does: ASCII as key presses, anything else (Hangul,
// U+FEFF) committed by the input method one character at a time.
void typeInto(QLineEdit *box, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(box, &commit);
        }
    }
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
        app.App_Dir = QCoreApplication::applicationDirPath() + u'/'; // the shipped Bible text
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

    // Where each box's cursor stands: a box the editor fills shows its start.
    QList<int> cursors() const
    {
        QList<int> positions;
        for (const char *name : {"Qa_con", "qa_bible", "qa_jang", "qa_jul"})
            positions.append(box(name)->cursorPosition());
        return positions;
    }

    void setBoxes(const QStringList &fields) const
    {
        box("Qa_con")->setText(fields[0]);
        box("qa_bible")->setText(fields[1]);
        box("qa_jang")->setText(fields[2]);
        box("qa_jul")->setText(fields[3]);
    }

    // Empties each box, then types, pastes or sets (as the editor does with
    // text from a file) the field into it.
    void enterBoxes(const QStringList &fields, const QString &how) const
    {
        const char *names[] = {"Qa_con", "qa_bible", "qa_jang", "qa_jul"};
        for (int i = 0; i < 4; ++i) {
            QLineEdit *box = this->box(names[i]);
            box->clear();
            if (how == "type") {
                typeInto(box, fields[i]);
            } else if (how == "paste") {
                QGuiApplication::clipboard()->setText(fields[i]);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                box->setText(fields[i]);
            }
        }
    }

    QLineEdit *query() const { return box("lookupQuery"); }
    QTreeView *results() const { return control<QTreeView>("lookupResults"); }
    QString message() const { return control<QLabel>("lookupMessage")->text(); }

    // Ctrl+F, then the query typed; returns once the Bible has been read and
    // has answered (or, when it cannot be read, has said why).
    void lookUp(const QString &text) const
    {
        QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), query());
        query()->clear();
        typeInto(query(), text);
        QTRY_VERIFY_WITH_TIMEOUT(results()->model()->rowCount() > 0 || !message().endsWith(u'…'), 30000);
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

    // Row `row` as the selection file on disk gives it back.
    QStringList fileRow(int row) const
    {
        VerseTable table;
        Load_Data_All(table, app.selectionFilePath);
        QStringList cells;
        for (int c = 0; c < VerseTable::Columns; ++c)
            cells << table.cell(row, c).value_or(QString());
        return cells;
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

// Verse, book, chapter, verse number of an entry as the list shows it.
QStringList entryFields(const QStringList &row)
{
    return {row[4], row[1], row[2], row[3]};
}

QStringList libraryFileEntry(const QString &path, int entry)
{
    const auto items = readLibraryFile(path);
    if (!items || entry >= items->size())
        return {};
    const auto &c = items->at(entry).columns;
    return {c[LibraryItem::Text], c[LibraryItem::Book], c[LibraryItem::Chapter], c[LibraryItem::Verse]};
}

// Clicks the message's button with that text; false when it has none.
bool answer(QMessageBox *message, const QString &text)
{
    const QList<QAbstractButton *> buttons = message->buttons();
    const auto button = std::find_if(buttons.begin(), buttons.end(), [&](QAbstractButton *b) { return b->text() == text; });
    if (button == buttons.end())
        return false;
    (*button)->click();
    return true;
}

QList<QMessageBox *> shownMessages()
{
    QList<QMessageBox *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *message = qobject_cast<QMessageBox *>(window); message && message->isVisible())
            shown << message;
    }
    return shown;
}

} // namespace

class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    // A message left open by a failed case must not answer for the next one.
    void cleanup()
    {
        for (QMessageBox *message : shownMessages())
            delete message;
    }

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
        QVERIFY(writeFile(s.app.libraryFilePath, cp949("태초에;창세기;1;1;\r\n\r\n하나님이;요한복음;3;16;\r\n")));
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
        QVERIFY(writeFile(s.app.libraryFilePath, threeEntries));
        s.open(0);
        s.clickRow(1);
        QCOMPARE(s.boxes(), (QStringList{"e", "f", "g", "h"}));
        QCOMPARE(s.cursors(), QList<int>(4, 0));
        QCOMPARE(s.list()->selectionModel()->selectedRows().size(), 1);
    }

    void modifyAndDeleteActOnTheClickedEntryOnly()
    {
        Session s;
        QVERIFY(writeFile(s.app.libraryFilePath, threeEntries));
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
        QVERIFY(writeFile(s.app.libraryFilePath, threeEntries));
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
        QCOMPARE(readFile(s.app.selectionFilePath), "kept;;;;\r\n" + QByteArray(";;;;\r\n").repeated(9));
        QCOMPARE(readFile(s.app.libraryFilePath), QByteArray()); // the first close creates the library
        QVERIFY(s.game.isEnabled());
        QVERIFY(s.closed());
    }

    // Select takes the boxes as they stand, whether or not they are in the library.
    void selectStoresTheBoxesAndSavesBothFiles()
    {
        Session s;
        QVERIFY(writeFile(s.app.libraryFilePath, threeEntries));
        s.open(4);
        s.clickRow(2);
        s.box("qa_jul")->setText(QStringLiteral("똠"));
        s.click("Command2");
        QCOMPARE(s.tableRow(4), (QStringList{"i", "j", "k", "똠"}));
        QCOMPARE(readFile(s.app.selectionFilePath).split('\n').at(4), cp949("i;j;k;똠;\r"));
        QCOMPARE(readFile(s.app.libraryFilePath), threeEntries);
    }

    // Whatever leaves the boxes comes back from both files field for field.
    // A ";" would split the record and a line break would end it: they are
    // kept as the full-width "；" and one space, and the boxes show that.
    void typedTextComesBackAsTheBoxesShowIt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("entered");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("; typed in the verse")
            << "type" << QStringList{"Love is patient; love is kind", "고린도전서", "13", "4"}
            << QStringList{"Love is patient； love is kind", "고린도전서", "13", "4"};
        QTest::newRow("; typed in every box") << "type" << QStringList{"가;나", "시;편", ";23", "1;"}
                                              << QStringList{"가；나", "시；편", "；23", "1；"};
        QTest::newRow("LF pasted") << "paste" << QStringList{"line one\nline two", "시편", "23", "1"}
                                   << QStringList{"line one line two", "시편", "23", "1"};
        QTest::newRow("CR LF pasted") << "paste" << QStringList{"하나\r\n둘", "책\r\n", "\r\n1", "2"}
                                      << QStringList{"하나 둘", "책 ", " 1", "2"};
        QTest::newRow("CR pasted") << "paste" << QStringList{"one\rtwo", "b", "c", "d"}
                                   << QStringList{"one two", "b", "c", "d"};
        QTest::newRow("each of two line breaks is a space")
            << "paste" << QStringList{"a\n\nb", "b", "c", "\r\r\n"} << QStringList{"a  b", "b", "c", "  "};
        QTest::newRow("Unicode line and paragraph separators pasted")
            << "paste" << QStringList{"a\u2028b\u2029c", "b", "c", "d"} << QStringList{"a b c", "b", "c", "d"};
        QTest::newRow("; and a line break set as from a file")
            << "set" << QStringList{"a;b\nc", "책", "1", "2"} << QStringList{"a；b c", "책", "1", "2"};
        QTest::newRow("English text with the book 창")
            << "type" << QStringList{"In the beginning God created the heaven and the earth", "창", "1", "1"}
            << QStringList{"In the beginning God created the heaven and the earth", "창", "1", "1"};
        // From a char string QString drops a leading U+FEFF itself.
        const QStringList byteOrderMarks = {u"\uFEFF말씀"_s, u"\uFEFFbook"_s, u"1"_s, u"\uFEFF"_s};
        QTest::newRow("fields starting with U+FEFF") << "type" << byteOrderMarks << byteOrderMarks;
    }
    void typedTextComesBackAsTheBoxesShowIt()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, entered);
        QFETCH(QStringList, kept);
        Session s;
        for (int r = 0; r < VerseTable::BoxRows; ++r)
            s.app.Verse_Table.setCell(r, 0, QStringLiteral("verse %1").arg(r));
        s.open(0);

        s.enterBoxes(entered, how);
        s.click("Command3"); // add
        QCOMPARE(s.boxes(), kept);
        QCOMPARE(entryFields(s.rows().last()), kept);

        s.clickRow(0);
        s.enterBoxes(entered, how);
        s.click("Command4"); // modify
        QCOMPARE(s.boxes(), kept);
        QCOMPARE(entryFields(s.rows().first()), kept);

        s.enterBoxes(entered, how);
        s.click("Command2"); // select
        QCOMPARE(s.boxes(), kept);
        QCOMPARE(s.tableRow(0), kept);
        QCOMPARE(s.fileRow(0), kept);
        QCOMPARE(s.fileRow(3), (QStringList{"verse 3", "", "", ""}));
        QCOMPARE(libraryFileEntry(s.app.libraryFilePath, 0), kept);
    }

    // A field is shown cut once it is longer than the preview, however near
    // the edge: one character over, the preview ("…" included) is as long as
    // the field, and was once taken for it; a pair cut at the edge likewise.
    void aFieldJustPastThePreviewIsShownCutAndKeptWhole_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("cut");
        const QString edge = QStringLiteral("가").repeated(FieldPreviewCharacters);
        QTest::newRow("exactly the preview") << edge << false;
        QTest::newRow("one over") << edge + QStringLiteral("나") << true;
        QTest::newRow("two over") << edge + QStringLiteral("나다") << true;
        QTest::newRow("a pair across the edge")
            << QStringLiteral("가").repeated(FieldPreviewCharacters - 1) + QStringLiteral("😀") << true;
    }
    void aFieldJustPastThePreviewIsShownCutAndKeptWhole()
    {
        QFETCH(QString, field);
        QFETCH(bool, cut);
        QLineEdit line;
        FieldBox box(&line);
        box.setField(field);
        QCOMPARE(line.isReadOnly(), cut);
        QCOMPARE(line.text().endsWith(u'…'), cut);
        QVERIFY(box.field() == field);
    }

    // A library or selection entry of megabytes (a damaged file, a paste)
    // would take seconds to lay out: the box shows it cut, with a mark. The
    // cut text must never be stored: the box is read-only, a key typed into it
    // asks whether to load the whole text or write a new one, and whatever the
    // answer the whole field or the user's new text is kept, never the preview.
    void aCutFieldIsKeptWholeAndNeverStoredAsItsPreview_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("repeats");  // of a 20-character sentence
        QTest::addColumn<QString>("answer"); // to the question a typed key asks; empty: nothing typed
        QTest::addColumn<QString>("typed");  // at the end of the box, once it can be edited
        QTest::addColumn<bool>("keepsWhole");
        for (const QString from : {"library", "selection"}) {
            const QByteArray tag = from.toLatin1() + ", ";
            QTest::newRow(tag + "10 MB, untouched") << from << 290000 << "" << "" << true;
            QTest::newRow(tag + "10 MB, typed into, cancelled") << from << 290000 << "취소" << "" << true;
            QTest::newRow(tag + "whole loaded and typed on") << from << 60 << "전체 불러오기" << " 아멘" << true;
            QTest::newRow(tag + "written anew") << from << 60 << "새로 쓰기" << "아멘" << false;
        }
    }
    void aCutFieldIsKeptWholeAndNeverStoredAsItsPreview()
    {
        QFETCH(QString, from);
        QFETCH(int, repeats);
        QFETCH(QString, answer);
        QFETCH(QString, typed);
        QFETCH(bool, keepsWhole);
        Session s;
        const QString huge = QStringLiteral("태초에 하나님이 천지를 창조하시니라 ").repeated(repeats);
        const QByteArray library = cp949(huge + QStringLiteral(";창세기;1;1;\r\n"));
        QVERIFY(writeFile(s.app.libraryFilePath, library));
        if (from == "selection") {
            s.app.Verse_Table.setCell(0, 0, huge);
            s.app.Verse_Table.setCell(0, 1, QStringLiteral("창세기"));
        }
        s.open(0);
        const QString listed = s.rows().first()[4];
        QVERIFY2(listed.size() < 2000 && listed.endsWith(u'…') && huge.startsWith(listed.chopped(1)),
                 qPrintable(listed.right(20)));
        if (from == "library")
            s.clickRow(0);
        QLineEdit *text = s.box("Qa_con");
        const QString shown = text->text();
        QVERIFY2(shown.size() < 2000 && shown.endsWith(u'…') && huge.startsWith(shown.chopped(1)),
                 qPrintable(shown.right(20)));
        QVERIFY(text->isReadOnly());
        QCOMPARE(s.box("qa_bible")->text(), QStringLiteral("창세기"));

        if (!answer.isEmpty()) {
            text->setFocus();
            QTest::keyClick(text, Qt::Key_A);
            QCOMPARE(text->text(), shown);
            const QList<QMessageBox *> asked = shownMessages();
            QCOMPARE(asked.size(), 1);
            QVERIFY(asked[0]->text().contains(QStringLiteral("%L1자").arg(huge.size())));
            QVERIFY(::answer(asked[0], answer));
            QCOMPARE(text->isReadOnly(), answer == "취소");
            text->end(false);
            typeInto(text, typed);
        }
        const QString expected = (keepsWhole ? huge : QString()) + typed;
        s.click("Command2");
        QVERIFY(s.closed());
        QVERIFY2(s.tableRow(0)[0] == expected, qPrintable(QString::number(s.tableRow(0)[0].size())));
        const QStringList written = s.fileRow(0);
        QVERIFY2(written[0] == expected, qPrintable(QString::number(written[0].size())));
        QCOMPARE(written[1], QStringLiteral("창세기"));
        QVERIFY(readFile(s.app.libraryFilePath) == library);
    }

    // One paste takes at most so many characters: millions would freeze the
    // editor for minutes. A longer one is cut, never in half a character, and
    // the user is told; a shorter one goes in whole, as always.
    void aHugePasteIsCutWithAMessage_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("how");
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("Ctrl+V, short") << "Qa_con" << "ctrl+v" << FieldBox::MaxPastedCharacters;
        QTest::newRow("Ctrl+V, huge") << "Qa_con" << "ctrl+v" << qsizetype(3'000'000);
        QTest::newRow("Shift+Insert, huge") << "Qa_con" << "shift+insert" << qsizetype(3'000'000);
        QTest::newRow("context menu, huge") << "Qa_con" << "menu" << qsizetype(3'000'000);
        QTest::newRow("context menu, short") << "Qa_con" << "menu" << qsizetype(5);
        QTest::newRow("lookup, Ctrl+V, huge") << "lookupQuery" << "ctrl+v" << qsizetype(40'000);
        QTest::newRow("lookup, context menu, huge") << "lookupQuery" << "menu" << qsizetype(40'000);
    }
    void aHugePasteIsCutWithAMessage()
    {
        QFETCH(QString, box);
        QFETCH(QString, how);
        QFETCH(qsizetype, length);
        Session s;
        s.open(0);
        QLineEdit *text = s.box(qPrintable(box));
        text->setText(QStringLiteral("앞"));
        text->setFocus();
        // A character outside the basic plane straddles the bound.
        QString pasted = QStringLiteral("가").repeated(FieldBox::MaxPastedCharacters - 1) + QStringLiteral("😀");
        pasted = (pasted + QStringLiteral("나").repeated(length)).left(length);
        QGuiApplication::clipboard()->setText(pasted);
        if (how == "ctrl+v") {
            QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        } else if (how == "shift+insert") {
            QTest::keyClick(text, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(5, 5), text->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(text, &press);
            QMenu *menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
            const QList<QAction *> actions = menu->actions();
            const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction *action) {
                return action->text().startsWith(QStringLiteral("&Paste"));
            });
            QVERIFY(paste != actions.end());
            (*paste)->trigger();
            menu->close();
        }
        const bool cut = length > FieldBox::MaxPastedCharacters;
        const QString expected = QStringLiteral("앞") + (cut ? pasted.left(FieldBox::MaxPastedCharacters - 1) : pasted);
        QVERIFY2(text->text() == expected, qPrintable(QString::number(text->text().size())));
        const QList<QMessageBox *> told = shownMessages();
        QCOMPARE(told.size(), cut ? 1 : 0);
        if (cut)
            QVERIFY(told[0]->text().contains(QStringLiteral("%L1자").arg(length)));
    }

    // Library files that are not regular files (a pipe would block the
    // opening for ever, /dev/zero would fill the memory) open as an unreadable
    // library: empty, and never written over.
    void aSpecialLibraryFileOpensEmptyAndIsNeverWritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to /dev/zero") << "endless";
    }
    void aSpecialLibraryFileOpensEmptyAndIsNeverWritten()
    {
        QFETCH(QString, kind);
        Session s;
        if (!makeSpecialFile(s.app.libraryFilePath, kind))
            QSKIP("cannot make that here");
        s.open(0);
        QVERIFY(s.rows().isEmpty());
        s.setBoxes({"구절", "책", "1", "1"});
        s.click("Command3");
        s.click("Command2");
        QVERIFY(!s.closed());
        const QList<QMessageBox *> told = shownMessages();
        QCOMPARE(told.size(), 1);
        QVERIFY(told[0]->text().contains(QStringLiteral("덮어쓰지 않았습니다")));
        QVERIFY(!QFileInfo(s.app.libraryFilePath).isFile());
    }

    // Of a library bigger than any of ours only the entries before the bound
    // are shown; the user is told, and the file, its rest included, stays.
    void aLibraryBeyondTheBoundIsShownInPartAndKept()
    {
        Session s;
        {
            QFile file(s.app.libraryFilePath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("a;b;c;d;\r\n") > 0);
            QVERIFY(file.resize(MaxDataFileBytes + 100)); // sparse
        }
        s.open(0);
        const QList<QMessageBox *> told = shownMessages();
        QCOMPARE(told.size(), 1);
        QVERIFY(told[0]->text().contains(QStringLiteral("앞의 구절 1개만")));
        told[0]->accept();
        QCOMPARE(s.rows().size(), 1);
        s.clickRow(0);
        s.click("Command5"); // delete
        s.click("Command1");
        QVERIFY(!s.closed());
        QCOMPARE(QFileInfo(s.app.libraryFilePath).size(), MaxDataFileBytes + 100);
    }

    // A selection file that is there but could not be read at start-up is
    // never written: its verses would be lost. The chosen verse still serves
    // for this run, and the user is told once.
    void anUnreadableSelectionFileIsNotWrittenOver()
    {
        Session s;
        const QByteArray verses = cp949(QStringLiteral("옛 구절;시편;23;1;\r\n")).repeated(10);
        {
            WriteOnlyFile file(s.app.selectionFilePath, verses);
            if (!file.isUnreadable())
                QSKIP("this user reads files of mode 0200");
            s.app.selectionFileReadable = Load_Data_All(s.app.Verse_Table, s.app.selectionFilePath); // as at start-up
            s.open(3);
            s.setBoxes({"새 구절", "요한복음", "3", "16"});
            s.click("Command2");
        }
        QVERIFY(s.closed());
        QCOMPARE(s.tableRow(3), (QStringList{"새 구절", "요한복음", "3", "16"}));
        QCOMPARE(readFile(s.app.selectionFilePath), verses);

        const QList<QMessageBox *> messages = shownMessages();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0]->text().contains(QDir::toNativeSeparators(s.app.selectionFilePath)));
        QVERIFY(messages[0]->isEnabled());
        messages[0]->accept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        s.open(4);
        s.click("Command2");
        QVERIFY(s.closed());
        QVERIFY(shownMessages().isEmpty());
        QCOMPARE(readFile(s.app.selectionFilePath), verses);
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

    // Every save the user asks for works or says, in Korean, what failed and
    // where. The editor then stays open with the text as typed, the box keeps
    // its verse, and once the fault is mended select saves it all.
    void aFailedSaveIsToldAndKeepsTheEditorOpen_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("failing"); // the file the message names
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only folder") << "folder" << "Kestrel.QVD" << "쓰기 권한이 없습니다";
        QTest::newRow("read-only selection file") << "selection file" << "Kestrel.QVD" << "읽기 전용 파일입니다";
        QTest::newRow("read-only library file") << "library file" << "Bible.QVD" << "읽기 전용 파일입니다";
        QTest::newRow("full disk") << "full disk" << "Kestrel.QVD" << "디스크 공간이 부족합니다";
        QTest::newRow("file-size limit") << "size limit" << "Kestrel.QVD" << "파일 크기 제한을 넘었습니다";
    }
    void aFailedSaveIsToldAndKeepsTheEditorOpen()
    {
        QFETCH(QString, fault);
        QFETCH(QString, failing);
        QFETCH(QString, reason);
#ifdef Q_OS_WIN
        // A folder's read-only mark stops no writes there, and nothing caps the size of a process's files.
        if (fault == "folder" || fault == "size limit")
            QSKIP("Windows cannot make this fault");
#endif
        Session s;
        const auto everyone = QFile::Permissions(0x7777);
        QFile::setPermissions(s.dir.path(), everyone);
        const QString data = s.dir.filePath("data");
        std::optional<FullDisk> disk;
        if (fault == "full disk") {
            disk.emplace(data);
            if (!disk->isSet())
                QSKIP("no right to mount a file system here");
        } else {
            QVERIFY(QDir().mkpath(data));
            QFile::setPermissions(data, everyone);
        }
        s.app.selectionFilePath = QDir(data).filePath("Kestrel.QVD");
        s.app.libraryFilePath = QDir(data).filePath("Bible.QVD");
        const QByteArray oldSelection = cp949(QStringLiteral("옛 구절;시편;23;1;\r\n")).repeated(10);
        QVERIFY(writeFile(s.app.selectionFilePath, oldSelection));
        QVERIFY(writeFile(s.app.libraryFilePath, threeEntries));
        const QString failingPath = QDir(data).filePath(failing);
        Load_Data_All(s.app.Verse_Table, s.app.selectionFilePath);
        const QStringList oldVerse = s.tableRow(3);
        const QStringList typed = {"새 구절을 씁니다", "요한복음", "3", "16"};
        {
            std::optional<AsOrdinaryUser> ordinary;
            std::optional<FileSizeLimit> limit;
            if (fault == "full disk") {
                disk->fill();
            } else if (fault == "size limit") {
                limit.emplace(64);
                QVERIFY(limit->isSet());
            } else {
                for (const QString &path : {s.app.selectionFilePath, s.app.libraryFilePath})
                    QFile::setPermissions(path, QFile::Permissions(0x6666));
                if (fault == "folder")
                    QFile::setPermissions(data, QFile::Permissions(0x5555));
                else
                    QFile::setPermissions(failingPath, QFile::Permissions(0x4444));
                ordinary.emplace();
            }
            s.open(3);
            s.enterBoxes(typed, "type");
            s.click("Command3"); // add
            s.click("Command2"); // select
            QVERIFY(!s.closed());
            const QList<QMessageBox *> told = shownMessages();
            QCOMPARE(told.size(), 1);
            const QString expected = QStringLiteral("구절을 저장하지 못했습니다: %1 (%2)")
                                         .arg(QDir::toNativeSeparators(failingPath), reason);
            QVERIFY2(told[0]->text().startsWith(expected), qPrintable(told[0]->text()));
            told[0]->accept();
        }
        QCOMPARE(s.boxes(), typed);
        QVERIFY(!s.game.isEnabled());
        QCOMPARE(readFile(s.app.libraryFilePath), threeEntries);
        if (failing == "Kestrel.QVD") {
            QCOMPARE(s.tableRow(3), oldVerse);
            QCOMPARE(readFile(s.app.selectionFilePath), oldSelection);
        }

        QFile::setPermissions(data, everyone);
        QFile::setPermissions(failingPath, QFile::Permissions(0x6666));
        QFile::remove(QDir(data).filePath("filler"));
        s.click("Command2");
        QVERIFY(s.closed());
        QVERIFY(shownMessages().isEmpty());
        QCOMPARE(s.fileRow(3), typed);
        QCOMPARE(libraryFileEntry(s.app.libraryFilePath, 3), typed);
    }

    // Leaving by cancel when the library cannot be saved loses what was done
    // to it: only when the user says so, and "stay" is the default.
    void aCancelThatCannotSaveAsksBeforeLosingTheChanges_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("stays") << false;
        QTest::newRow("leaves without saving") << true;
    }
    void aCancelThatCannotSaveAsksBeforeLosingTheChanges()
    {
        QFETCH(bool, leave);
        Session s;
        QVERIFY(writeFile(s.app.libraryFilePath, threeEntries));
        QFile::setPermissions(s.app.libraryFilePath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(s.dir.path(), QFile::Permissions(0x7777));
        AsOrdinaryUser ordinary;
        s.open(2);
        s.setBoxes({"더한 구절", "책", "1", "1"});
        s.click("Command3");
        QTest::keyClick(s.box("qa_jang"), Qt::Key_Escape);
        QVERIFY(!s.closed());
        const QList<QMessageBox *> asked = shownMessages();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0]->text().contains(QDir::toNativeSeparators(s.app.libraryFilePath)));
        QCOMPARE(asked[0]->defaultButton()->text(), QStringLiteral("닫지 않기"));
        QVERIFY(answer(asked[0], leave ? QStringLiteral("저장하지 않고 닫기") : QStringLiteral("닫지 않기")));
        QCOMPARE(s.closed(), leave);
        QCOMPARE(s.game.isEnabled(), leave);
        if (!leave)
            QCOMPARE(s.rows().size(), 4);
        QCOMPARE(readFile(s.app.libraryFilePath), threeEntries);
    }

    // The library file is written only when the list changed (or there is no
    // file yet): a way out that changed nothing leaves it byte for byte, blank
    // lines and all, so one copy of the program cannot write another's
    // additions away.
    void aWayOutWithoutChangesLeavesTheLibraryFileAlone_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("select") << "select";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("Esc") << "escape";
    }
    void aWayOutWithoutChangesLeavesTheLibraryFileAlone()
    {
        QFETCH(QString, way);
        Session s;
        const QByteArray library = "a;b;c;d;\n\n   \r\ne;f;g;h;";
        QVERIFY(writeFile(s.app.libraryFilePath, library));
        s.open(0);
        s.clickRow(1);
        if (way == "select")
            s.click("Command2");
        else if (way == "cancel")
            s.click("Command1");
        else
            QTest::keyClick(s.box("qa_jang"), Qt::Key_Escape);
        QVERIFY(s.closed());
        QCOMPARE(readFile(s.app.libraryFilePath), library);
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
        QCOMPARE(readFile(s.app.libraryFilePath), "new;b;c;d;\r\n");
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
        for (unsigned i = 0; i < junk.size(); ++i)
            junk[i] = static_cast<char>((i * 7919u + i / 13) % 256);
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
        QVERIFY(writeFile(s.app.libraryFilePath, file));
        s.open(0);
        (void)s.editor->grab(); // draws the list, long lines included
        if (entries >= 0)
            QCOMPARE(s.list()->model()->rowCount(), entries);
        QCOMPARE(readFile(s.app.libraryFilePath), file);
    }

    // Entries past 32,767 are all shown and all written back.
    void moreThan32767EntriesAreShownAndSaved()
    {
        Session s;
        QByteArray file;
        for (int i = 0; i < 33000; ++i)
            file += cp949(QStringLiteral("구절 %1;책;%2;%3;\r\n").arg(i).arg(i % 150).arg(i % 176));
        QVERIFY(writeFile(s.app.libraryFilePath, file));
        s.open(0);
        QCOMPARE(s.list()->model()->rowCount(), 33000);
        QCOMPARE(s.rows().last(), (QStringList{"2999", "책", "149", "87", "구절 32999"}));
        s.click("Command1");
        QCOMPARE(readFile(s.app.libraryFilePath), file);
    }

    void theWindowIsAFixedDialogWithoutFrameButtons()
    {
        Session s;
        s.open(0);
        const Qt::WindowFlags flags = s.editor->windowFlags();
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
        QCOMPARE(s.editor->size(), QSize(920, 468)); // the lookup to the right of the written controls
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


    // A looked-up verse goes into the four boxes as the data hold it, and
    // select stores it like a typed one: in code page 949.
    void aLookedUpVerseIsSelectedLikeATypedOne()
    {
        Session s;
        s.open(3);
        s.lookUp(QStringLiteral("jhn 3:16"));
        QTest::keyClick(s.query(), Qt::Key_Return);
        const QStringList john316 = {"하나님이 세상을 이처럼 사랑하사 독생자를 주셨으니 이는 저를 믿는 자마다 멸망치 않고 영생을 얻게 하려 하심이니라",
                                     "요한복음", "3", "16"};
        QCOMPARE(s.boxes(), john316);
        QVERIFY(s.message().contains("요한복음 3장 16절"));
        QCOMPARE(s.control<QLabel>("lookupSource")->text(), "성경전서 개역한글판, 대한성서공회");

        s.click("Command2");
        VerseTable expected;
        for (int c = 0; c < VerseTable::Columns; ++c)
            expected.setCell(3, c, john316[c]);
        const QString written = s.dir.filePath(QStringLiteral("expected.QVD"));
        QVERIFY(writeSelectionFile(expected, written));
        QCOMPARE(readFile(s.app.selectionFilePath), readFile(written));
        QVERIFY(readFile(s.app.selectionFilePath).contains(cp949(john316.join(u';'))));
    }

    // Up and Down in the query box move through the results; Enter, Enter on
    // the list or a double click chooses.
    void theChosenResultFillsTheBoxes_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("reference");
        QTest::newRow("first of a chapter") << "시 23" << 0 << "enter" << QStringList{"시편", "23", "1"};
        QTest::newRow("down twice") << "시 23" << 2 << "enter" << QStringList{"시편", "23", "3"};
        QTest::newRow("down then up") << "시 23" << -1 << "enter" << QStringList{"시편", "23", "1"};
        QTest::newRow("enter on the list") << "시 23" << 1 << "list enter" << QStringList{"시편", "23", "2"};
        QTest::newRow("double click") << "시 23" << 3 << "double click" << QStringList{"시편", "23", "4"};
        QTest::newRow("a range") << "잠 3:5-6" << 0 << "enter" << QStringList{"잠언", "3", "5-6"};
        QTest::newRow("words") << "사랑은 오래 참고" << 0 << "enter" << QStringList{"고린도전서", "13", "4"};
    }
    void theChosenResultFillsTheBoxes()
    {
        QFETCH(QString, query);
        QFETCH(int, downs);
        QFETCH(QString, how);
        QFETCH(QStringList, reference);
        Session s;
        s.open(0);
        s.lookUp(query);
        if (downs < 0) {
            QTest::keyClick(s.query(), Qt::Key_Down);
            QTest::keyClick(s.query(), Qt::Key_Up);
        }
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(s.query(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), s.query());
        if (how == "enter") {
            QTest::keyClick(s.query(), Qt::Key_Return);
        } else if (how == "list enter") {
            s.results()->setFocus();
            QTest::keyClick(s.results(), Qt::Key_Return);
        } else {
            const QRect cell = s.results()->visualRect(s.results()->currentIndex());
            QTest::mouseClick(s.results()->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(s.results()->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QCOMPARE(s.boxes().mid(1), reference);
        QVERIFY(!s.boxes()[0].isEmpty());
        QCOMPARE(s.cursors(), QList<int>(4, 0));
    }

    // A verse the game cannot show whole goes into the boxes only when the user agrees.
    void aVerseTooLongForTheGameIsChosenOnlyWhenAgreed_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void aVerseTooLongForTheGameIsChosenOnlyWhenAgreed()
    {
        QFETCH(bool, agree);
        Session s;
        const QStringList before = {"태초에", "창세기", "1", "1"};
        for (int c = 0; c < 4; ++c)
            s.app.Verse_Table.setCell(0, c, before[c]);
        s.open(0);
        s.lookUp(QStringLiteral("렘 32:3")); // 68 words
        QCOMPARE(s.results()->model()->index(0, LookupResultsModel::Tiles).data().toString(), "너무 김");
        QTest::keyClick(s.query(), Qt::Key_Return);
        QCOMPARE(s.boxes(), before);
        const QList<QMessageBox *> asked = shownMessages();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0]->text().contains("50개를 넘어"));
        QVERIFY(!asked[0]->text().contains("구절 보기")); // the verse panel holds it whole
        // Each line reads whole: none is wrapped at the message's width.
        const QLabel *text = asked[0]->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(text);
        for (const QString &line : asked[0]->text().split(u'\n'))
            QVERIFY2(text->fontMetrics().horizontalAdvance(line) <= text->contentsRect().width(), qPrintable(line));
        asked[0]->button(agree ? QMessageBox::Yes : QMessageBox::No)->click();
        QCOMPARE(s.boxes().mid(1), agree ? (QStringList{"예레미야", "32", "3"}) : before.mid(1));
        QCOMPARE(s.message().contains("넘어"), agree);
    }

    // A verse too long even for the verse panel's smallest type says so too.
    void aVerseTooLongForTheVersePanelSaysSo()
    {
        Session s;
        s.open(0);
        s.lookUp(QStringLiteral("시 119:1-40"));
        QTest::keyClick(s.query(), Qt::Key_Return);
        const QList<QMessageBox *> asked = shownMessages();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0]->text().contains("구절 보기에서도 내려 보아야 끝까지 보입니다"));
        asked[0]->button(QMessageBox::No)->click();
    }

    // The book box shows every book name of the Bible whole: moving the
    // cursor to a name's end scrolls nothing.
    void everyBookNameShowsWhole()
    {
        QFile books(QDir(QCoreApplication::applicationDirPath()).filePath(bible::BooksFileName));
        QVERIFY(books.open(QIODevice::ReadOnly));
        qsizetype badLine = 0;
        const std::optional<bible::BookTable> table = bible::BookTable::parse(books.readAll(), badLine);
        QVERIFY(table && table->size() == 66);
        Session s;
        s.open(0);
        QLineEdit *box = s.box("qa_bible");
        for (int i = 0; i < table->size(); ++i) {
            const QString name = table->book(i).name;
            box->setText(name);
            // The box scrolls to its cursor when it paints.
            box->setCursorPosition(0);
            box->grab();
            const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            box->setCursorPosition(name.size());
            box->grab();
            const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            QVERIFY2(end - start == box->fontMetrics().horizontalAdvance(name), qPrintable(name));
        }
    }

    // At the editor's own size each result shows its whole reference, the
    // words found, and the tiles or "너무 김"; near matches are told.
    void theLookupListShowsWholeReferencesAndTheWordsFound_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("reference"); // of the first result
        QTest::addColumn<QString>("words");     // found in its text
        QTest::addColumn<QString>("tiles");
        QTest::addColumn<QString>("message");
        QTest::newRow("words late in the verse") << "아브람아 두려워 말라" << "창 15:1" << "아브람아 두려워 말라" << "22"
                                                 << "1개 구절";
        QTest::newRow("a long book name") << "범사에 감사하라" << "살전 5:18" << "범사에 감사하라" << "13" << "1개 구절";
        QTest::newRow("too long for the game") << "렘 32:3" << "렘 32:3" << "" << "너무 김" << "1개 구절";
        QTest::newRow("one word differs") << "하나님이 세상을 이렇게 사랑하사" << "요 3:16" << "세상을" << "19"
                                          << "낱말이 다 들어 있는 구절은 없습니다. 낱말 4개 중 3개가 든 구절 1개를 보입니다";
    }
    void theLookupListShowsWholeReferencesAndTheWordsFound()
    {
        QFETCH(QString, query);
        QFETCH(QString, reference);
        QFETCH(QString, words);
        QFETCH(QString, tiles);
        QFETCH(QString, message);
        Session s;
        s.open(0);
        s.lookUp(query);
        QCOMPARE(s.message(), message);
        QTreeView *list = s.results();
        const auto fitsWhole = [&](int column, const QString &text, bool bold = false) {
            QFont font = list->font();
            font.setBold(bold);
            const QModelIndex cell = list->model()->index(0, column);
            return QFontMetrics(font).horizontalAdvance(text) <= list->visualRect(cell).width() - 6;
        };
        const QString shown = list->model()->index(0, LookupResultsModel::Text).data().toString();
        QCOMPARE(list->model()->index(0, LookupResultsModel::Reference).data().toString(), reference);
        QVERIFY(fitsWhole(LookupResultsModel::Reference, reference));
        QVERIFY2(shown.contains(words), qPrintable(shown));
        QVERIFY2(fitsWhole(LookupResultsModel::Text, shown.left(shown.indexOf(words) + words.size()), true), qPrintable(shown));
        QCOMPARE(list->model()->index(0, LookupResultsModel::Tiles).data().toString(), tiles);
        QVERIFY(fitsWhole(LookupResultsModel::Tiles, tiles));
    }

    // The verses of the ten boxes and of the library come first in a word
    // search, an entry added in this editor too.
    void aWordSearchListsTheUsersOwnVersesFirst()
    {
        Session s;
        const QStringList box = {"...", "여호수아", "1", "9"};
        for (int c = 0; c < 4; ++c)
            s.app.Verse_Table.setCell(5, c, box[c]);
        QVERIFY(writeFile(s.app.libraryFilePath, cp949("두려워 말라;이사야;41;10;\r\n")));
        s.open(0);
        const auto firstResults = [&] {
            QStringList references;
            for (int row = 0; row < 3; ++row)
                references << s.results()->model()->index(row, LookupResultsModel::Reference).data().toString();
            return references;
        };
        s.lookUp(QStringLiteral("두려워 말라"));
        QCOMPARE(firstResults().mid(0, 2), (QStringList{"사 41:10", "수 1:9"}));
        QVERIFY(!firstResults().contains("창 15:1"));

        s.setBoxes({"아브람아 두려워 말라", "창세기", "15", "1"});
        s.click("Command3");
        s.lookUp(QStringLiteral("두려워 말라"));
        QCOMPARE(firstResults(), (QStringList{"사 41:10", "창 15:1", "수 1:9"})); // beginning, phrase, the rest
    }

    // Enter in the lookup must not throw away a verse typed by hand: while
    // the boxes hold typed text not yet added or selected, it asks, and
    // keeping is the default. Text the program put there, or text added to
    // the library, is replaced without a question.
    void aLookupOverTypedTextAsksFirst_data()
    {
        QTest::addColumn<QString>("before"); // how the boxes got their text
        QTest::addColumn<QString>("answer"); // empty: no question expected
        QTest::newRow("typed, kept") << "typed" << "그대로 두기";
        QTest::newRow("typed, replaced") << "typed" << "지우고 넣기";
        QTest::newRow("typed and added") << "added" << "";
        QTest::newRow("the box's own verse") << "opened" << "";
    }
    void aLookupOverTypedTextAsksFirst()
    {
        QFETCH(QString, before);
        QFETCH(QString, answer);
        Session s;
        const QStringList mine = {"손으로 쓴 구절", "시편", "1", "1"};
        for (int c = 0; c < 4; ++c)
            s.app.Verse_Table.setCell(0, c, mine[c]);
        s.open(0);
        if (before != "opened")
            s.enterBoxes(mine, "type");
        if (before == "added")
            s.click("Command3");
        s.lookUp(QStringLiteral("jhn 3:16"));
        QTest::keyClick(s.query(), Qt::Key_Return);
        const QList<QMessageBox *> asked = shownMessages();
        QCOMPARE(asked.size(), answer.isEmpty() ? 0 : 1);
        bool replaced = true;
        if (!answer.isEmpty()) {
            QVERIFY(asked[0]->text().contains(QStringLiteral("요한복음 3장 16절을")));
            QCOMPARE(asked[0]->defaultButton()->text(), QStringLiteral("그대로 두기"));
            QVERIFY(::answer(asked[0], answer));
            replaced = answer == "지우고 넣기";
        }
        QCOMPARE(s.boxes(), replaced ? (QStringList{s.boxes()[0], "요한복음", "3", "16"}) : mine);
        QVERIFY(s.boxes()[0].startsWith(replaced ? QStringLiteral("하나님이") : QStringLiteral("손으로")));
    }

    // The library list shows the entries the query names, with or without the Bible.
    void theLibraryListFollowsTheQuery_data()
    {
        QTest::addColumn<bool>("withBible");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown"); // the entries' numbers
        for (const bool withBible : {true, false}) {
            const QByteArray tag = withBible ? "" : " (no Bible)";
            QTest::newRow("short name" + tag) << withBible << "요 3:16" << QStringList{"0001"};
            QTest::newRow("chapter and verse words" + tag) << withBible << "요한복음 3장 16절" << QStringList{"0001"};
            QTest::newRow("a chapter" + tag) << withBible << "요 3" << QStringList{"0001", "0003"};
            QTest::newRow("words" + tag) << withBible << "사랑 세상" << QStringList{"0001"};
            QTest::newRow("a word" + tag) << withBible << "사랑" << QStringList{"0001", "0003"};
            QTest::newRow("nothing" + tag) << withBible << "없는말" << QStringList{};
            QTest::newRow("cleared" + tag) << withBible << "" << QStringList{"0000", "0001", "0002", "0003"};
            QTest::newRow("spacing ignored" + tag) << withBible << "여호와는나의 목자" << QStringList{"0002"};
        }
        QTest::newRow("a list of references") << true << "요 3:16; 시 23:1" << QStringList{"0001", "0002"};
        QTest::newRow("English name") << true << "john 3:16" << QStringList{"0001"};
        QTest::newRow("range") << true << "시 23:1-2" << QStringList{"0002"};
        QTest::newRow("English name (no Bible)") << false << "john 3:16" << QStringList{};
    }
    void theLibraryListFollowsTheQuery()
    {
        QFETCH(bool, withBible);
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        Session s;
        if (!withBible)
            s.app.App_Dir = s.dir.path() + u'/';
        QVERIFY(writeFile(s.app.libraryFilePath, cp949("태초에;창세기;1;1;\r\n"
                                               "하나님이 세상을 이처럼 사랑하사;요한복음;3;16;\r\n"
                                               "여호와는 나의 목자시니;시편;23;1;\r\n"
                                               "서로 사랑하라;요한복음;3;1;\r\n")));
        s.open(0);
        s.lookUp(query.isEmpty() ? QStringLiteral("x") : query);
        if (query.isEmpty())
            s.query()->clear();
        QStringList numbers;
        for (const QStringList &row : s.rows())
            numbers << row[0];
        QCOMPARE(numbers, shown);
    }

    // Modify and delete on a filtered list change the chosen entry, and the
    // file keeps every entry in its order.
    void modifyAndDeleteOnAFilteredListActOnTheChosenEntry()
    {
        Session s;
        QVERIFY(writeFile(s.app.libraryFilePath, cp949("a;창세기;1;1;\r\nb;요한복음;3;16;\r\nc;시편;23;1;\r\nd;요한복음;1;1;\r\n")));
        s.open(0);
        s.lookUp(QStringLiteral("요한복음"));
        QCOMPARE(s.rows().size(), 2);
        s.clickRow(1);
        QCOMPARE(s.boxes(), (QStringList{"d", "요한복음", "1", "1"}));
        s.box("qa_jang")->setText(QStringLiteral("99"));
        s.click("Command4");
        s.clickRow(0);
        QCOMPARE(s.boxes(), (QStringList{"b", "요한복음", "3", "16"}));
        s.click("Command5");
        s.query()->clear();
        QCOMPARE(s.rows(), (QList<QStringList>{{"0000", "창세기", "1", "1", "a"},
                                               {"0002", "시편", "23", "1", "c"},
                                               {"0003", "요한복음", "99", "1", "d"}}));
        s.click("Command1");
        QCOMPARE(readFile(s.app.libraryFilePath),
                 cp949("a;창세기;1;1;\r\nc;시편;23;1;\r\nd;요한복음;99;1;\r\n"));
    }

    // Without the Bible the lookup says why, and the editor works as without a lookup.
    void aMissingBibleIsToldAndTheEditorWorksOn()
    {
        Session s;
        s.app.App_Dir = s.dir.path() + u'/';
        QVERIFY(writeFile(s.app.libraryFilePath, threeEntries));
        s.open(2);
        s.lookUp(QStringLiteral("요 3:16"));
        QCOMPARE(s.results()->model()->rowCount(), 0);
        QCOMPARE(s.message(), bible::loadBible(s.app.App_Dir).problem);
        QVERIFY(!s.message().isEmpty());
        QTest::keyClick(s.query(), Qt::Key_Return); // nothing to choose
        s.query()->clear();
        s.setBoxes({"text", "book", "7", "8"});
        s.click("Command3");
        s.click("Command2");
        QCOMPARE(s.fileRow(2), (QStringList{"text", "book", "7", "8"}));
        QCOMPARE(readFile(s.app.libraryFilePath), threeEntries + "text;book;7;8;\r\n");
    }

    // A list of references fills the boxes from box 1 in the order listed;
    // past the tenth the verses go into the library. Replacing verses asks
    // first, and the replaced ones stay in the library, once each.
    void aListLookedUpFillsTheBoxesInOrder_data()
    {
        QTest::addColumn<int>("held"); // boxes holding a verse of their own before, from box 1
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("answer"); // empty: no question expected
        QTest::addColumn<QStringList>("boxes");   // each box's reference after, up to the last filled
        QTest::addColumn<QStringList>("library"); // the references added to the library file
        QTest::newRow("into empty boxes") << 0 << "요 3:16; 롬 8:28" << ""
                                          << QStringList{"요한복음 3:16", "로마서 8:28", " :"} << QStringList{};
        QTest::newRow("replacing, agreed") << 2 << "요 3:16\n롬 8:28\n빌 4:13" << "바꿔 넣기"
                                           << QStringList{"요한복음 3:16", "로마서 8:28", "빌립보서 4:13"}
                                           << QStringList{"옛책 1:1", "옛책 1:2"};
        QTest::newRow("replacing, declined") << 2 << "요 3:16, 롬 8:28, 빌 4:13" << "그대로 두기"
                                             << QStringList{"옛책 1:1", "옛책 1:2", " :"} << QStringList{};
        QTest::newRow("a replaced verse the library holds is not added again")
            << 3 << "요 3:16; 롬 8:28; 빌 4:13" << "바꿔 넣기"
            << QStringList{"요한복음 3:16", "로마서 8:28", "빌립보서 4:13"} << QStringList{"옛책 1:1", "옛책 1:2"};
        QTest::newRow("past the tenth")
            << 0 << "시 23, 24" << ""
            << QStringList{"시편 23:1", "시편 23:2", "시편 23:3", "시편 23:4", "시편 23:5", "시편 23:6", "시편 24:1",
                           "시편 24:2", "시편 24:3", "시편 24:4"}
            << QStringList{"시편 24:5", "시편 24:6", "시편 24:7", "시편 24:8", "시편 24:9", "시편 24:10"};
    }
    void aListLookedUpFillsTheBoxesInOrder()
    {
        QFETCH(int, held);
        QFETCH(QString, list);
        QFETCH(QString, answer);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, library);
        Session s;
        const QByteArray libraryBefore = cp949("옛 구절 3;옛책;1;3;\r\n");
        QVERIFY(writeFile(s.app.libraryFilePath, libraryBefore));
        for (int box = 0; box < held; ++box) {
            const QStringList verse{QStringLiteral("옛 구절 %1").arg(box + 1), "옛책", "1", QString::number(box + 1)};
            for (int c = 0; c < 4; ++c)
                s.app.Verse_Table.setCell(box, c, verse[c]);
        }
        s.open(0);
        s.query()->setText(list); // as pasted: line breaks kept
        QTRY_VERIFY_WITH_TIMEOUT(s.control<QPushButton>("fillBoxes")->isVisible(), 30000);
        s.click("fillBoxes");
        const QList<QMessageBox *> asked = shownMessages();
        if (!answer.isEmpty()) {
            QCOMPARE(asked.size(), 1);
            QStringList replaced;
            for (int box = 1; box <= held; ++box)
                replaced << QString::number(box);
            QVERIFY2(asked[0]->text().contains(replaced.join(QStringLiteral(", ")) + QStringLiteral("번 상자의 구절이 바뀝니다")),
                     qPrintable(asked[0]->text()));
            QCOMPARE(asked[0]->defaultButton()->text(), QStringLiteral("그대로 두기"));
            QVERIFY(::answer(asked[0], answer));
        }
        QStringList after;
        for (int box = 0; box < boxes.size(); ++box) {
            const QStringList row = s.tableRow(box);
            after << QStringLiteral("%1 %2:%3").arg(row[1], row[2], row[3]);
            QCOMPARE(s.fileRow(box), (answer == "그대로 두기" ? QStringList{"", "", "", ""} : row));
        }
        QCOMPARE(after, boxes);
        QStringList added;
        const LibraryItems items = readLibraryFile(s.app.libraryFilePath).value_or(LibraryItems());
        for (qsizetype i = 1; i < items.size(); ++i) {
            const auto &c = items[i].columns;
            added << QStringLiteral("%1 %2:%3").arg(c[LibraryItem::Book], c[LibraryItem::Chapter], c[LibraryItem::Verse]);
        }
        QCOMPARE(added, library);
        QVERIFY(readFile(s.app.libraryFilePath).startsWith(libraryBefore));
        QCOMPARE(s.boxes().mid(1), s.tableRow(0).mid(1)); // the editor's own box shows its new verse
    }

    // A set saved from the boxes holds the selection file's own bytes, and
    // opened again puts them back into the boxes; an older selection file
    // opens as a set.
    void aSetFileRoundTripsThroughTheBoxes()
    {
        Session s;
        const QStringList verses[] = {{"하나님이 세상을 이처럼 사랑하사", "요한복음", "3", "16"},
                                      {"항상 기뻐하라", "데살로니가전서", "5", "16"}};
        for (int box : {0, 9})
            for (int c = 0; c < 4; ++c)
                s.app.Verse_Table.setCell(box, c, verses[box == 0 ? 0 : 1][c]);
        const VerseTable saved = s.app.Verse_Table;
        s.open(0);
        const QString set = s.dir.filePath(QStringLiteral("2027년 1분기 요절.kvset"));
        QVERIFY(s.editor->saveSetFile(set));
        QCOMPARE(readFile(set), selectionFileBytes(saved));
        QVERIFY(readFile(set).contains(cp949(QStringLiteral("데살로니가전서"))));

        s.app.Verse_Table = VerseTable();
        s.editor->openSetFile(set);
        QVERIFY(shownMessages().isEmpty()); // nothing replaced: nothing asked
        QVERIFY2(s.message().contains(QStringLiteral("1–10번 상자에 넣었습니다")), qPrintable(s.message()));
        QCOMPARE(s.app.Verse_Table, saved);
        QCOMPARE(readFile(s.app.selectionFilePath), readFile(set));

        const QString older = s.dir.filePath(QStringLiteral("Kestrel.QVD.old"));
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Kestrel.QVD"), older)); // as shipped
        cleanup();
        s.editor->openSetFile(older);
        QList<QMessageBox *> asked = shownMessages();
        QCOMPARE(asked.size(), 1);
        QVERIFY(::answer(asked[0], QStringLiteral("바꿔 넣기")));
        VerseTable fromOlder;
        Load_Data_All(fromOlder, older);
        QCOMPARE(s.app.Verse_Table, fromOlder);
        QCOMPARE(libraryFileEntry(s.app.libraryFilePath, 0), verses[0]); // the replaced verses are kept
        QCOMPARE(libraryFileEntry(s.app.libraryFilePath, 1), verses[1]);
    }

    // A set keeps every verse of the list filled in, in order: the boxes'
    // ten as the selection file has them (all an older Kestrel reads), then
    // the rest. Opened on another PC, the ten fill the boxes, the rest go
    // into the library, and the question says how many go where.
    void aSetKeepsAListLongerThanTheBoxes()
    {
        QStringList list;
        for (int verse = 1; verse <= 6; ++verse)
            list << QStringLiteral("시편 23:%1").arg(verse);
        for (int verse = 1; verse <= 7; ++verse)
            list << QStringLiteral("시편 24:%1").arg(verse);
        Session from;
        from.open(0);
        from.query()->setText(list.join(u'\n'));
        QTRY_VERIFY_WITH_TIMEOUT(from.control<QPushButton>("fillBoxes")->isVisible(), 30000);
        from.click("fillBoxes");
        QVERIFY(shownMessages().isEmpty());
        QVERIFY2(from.message().contains(QStringLiteral("10개는 상자에, 3개는 구절 목록에 넣었습니다")), qPrintable(from.message()));
        const QString set = from.dir.filePath(QStringLiteral("시편 23-24편.kvset"));
        QVERIFY(from.editor->saveSetFile(set));
        const QByteArray bytes = readFile(set);
        QCOMPARE(bytes.count("\r\n"), 13);
        QVERIFY(bytes.startsWith(selectionFileBytes(from.app.Verse_Table)));
        VerseTable asAnOlderKestrelReadsIt;
        QVERIFY(Load_Data_All(asAnOlderKestrelReadsIt, set));
        QCOMPARE(asAnOlderKestrelReadsIt, from.app.Verse_Table);

        Session to;
        for (int c = 0; c < 4; ++c)
            to.app.Verse_Table.setCell(0, c, QStringLiteral("옛 구절"));
        to.open(0);
        to.editor->openSetFile(set);
        const QList<QMessageBox *> asked = shownMessages();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0]->text().contains(QStringLiteral("10개는 상자에, 3개는 구절 목록에")), qPrintable(asked[0]->text()));
        QVERIFY(::answer(asked[0], QStringLiteral("바꿔 넣기")));
        QCOMPARE(to.app.Verse_Table, from.app.Verse_Table);
        QStringList library;
        for (const QStringList &row : to.rows())
            library << QStringLiteral("%1 %2:%3").arg(row[1], row[2], row[3]);
        for (const QString reference : {"시편 24:5", "시편 24:6", "시편 24:7", "옛 구절 옛 구절:옛 구절"})
            QVERIFY2(library.contains(reference), qPrintable(library.join(", ")));
        const QString again = to.dir.filePath(QStringLiteral("again.kvset"));
        QVERIFY(to.editor->saveSetFile(again));
        QCOMPARE(readFile(again), bytes); // handed on whole
    }

    // What cannot be a set is refused with a message; the boxes and both files stay.
    void aBadSetFileIsRefusedAndTheBoxesStay_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::addColumn<QString>("problem");
        QTest::newRow("missing") << QByteArray() << "구절 모음 파일을 열 수 없습니다";
        QTest::newRow("binary") << QByteArray("a;b;c;d;\r\n\0\x01\x02;;;;\r\n", 18) << "구절 모음 파일이 아닙니다";
        QTest::newRow("not verse records") << QByteArray("hello\r\nworld\r\n") << "구절 모음 파일이 아닙니다";
        QTest::newRow("huge") << QByteArray(2 << 20, 'a').append(";;;;\r\n") << "파일이 너무 큽니다";
    }
    void aBadSetFileIsRefusedAndTheBoxesStay()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        Session s;
        for (int c = 0; c < 4; ++c)
            s.app.Verse_Table.setCell(0, c, QStringLiteral("mine"));
        const VerseTable before = s.app.Verse_Table;
        const QString set = s.dir.filePath(QStringLiteral("bad.kvset"));
        if (!bytes.isEmpty())
            QVERIFY(writeFile(set, bytes));
        s.open(0);
        s.editor->openSetFile(set);
        const QList<QMessageBox *> told = shownMessages();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0]->text().contains(problem), qPrintable(told[0]->text()));
        QCOMPARE(s.app.Verse_Table, before);
        QVERIFY(!QFileInfo::exists(s.app.selectionFilePath));
        QVERIFY(!QFileInfo::exists(s.app.libraryFilePath));
    }

    // The editor opens with the cursor in the lookup: a reference typed at
    // once, then Enter, puts its verse into the boxes.
    void aReferenceTypedAtOnceIsLookedUp()
    {
        Session s;
        s.open(0);
        QTRY_COMPARE(QApplication::focusWidget(), s.query());
        typeInto(s.query(), QStringLiteral("롬 8:28"));
        QTRY_VERIFY_WITH_TIMEOUT(s.results()->model()->rowCount() > 0, 30000);
        QTest::keyClick(s.query(), Qt::Key_Return);
        QCOMPARE(s.boxes().mid(1), (QStringList{"로마서", "8", "28"}));
        QVERIFY(s.boxes()[0].startsWith(QStringLiteral("우리가 알거니와")));
    }

    // A back-up of one install, restored into another, gives the same files
    // byte for byte, the library's unsaved changes included; the boxes and
    // the records follow at once, and each file replaced is kept aside.
    void aBackupRestoredElsewhereGivesTheSameFiles()
    {
        Session from;
        from.app.recordFilePath = from.dir.filePath(QStringLiteral("Kestrel.records"));
        QVERIFY(writeFile(from.app.selectionFilePath, cp949("하나;책;1;1;\r\n") + QByteArray(";;;;\r\n").repeated(9)));
        QVERIFY(writeFile(from.app.libraryFilePath, threeEntries));
        VerseRecords records;
        records.gameCompleted({"하나", "책", "1", "1"}, 40, 10, 3, QDate(2026, 3, 1));
        QVERIFY(record_file::save(records, from.app.recordFilePath));
        Load_Data_All(from.app.Verse_Table, from.app.selectionFilePath);
        from.open(0);
        from.setBoxes({"넷", "책", "2", "2"});
        from.click("Command3"); // added, not saved yet
        const QString backup = from.dir.filePath(QStringLiteral("우리 집.kbackup"));
        QVERIFY(from.editor->saveBackup(backup));

        Session to;
        to.app.recordFilePath = to.dir.filePath(QStringLiteral("Kestrel.records"));
        const QByteArray replaced = cp949("바뀔 구절;책;9;9;\r\n");
        QVERIFY(writeFile(to.app.selectionFilePath, replaced));
        to.open(0);
        to.editor->restoreBackup(backup);
        const QList<QMessageBox *> asked = shownMessages();
        QCOMPARE(asked.size(), 1);
        QVERIFY(::answer(asked[0], QStringLiteral("불러오기")));
        for (const char *name : {"Kestrel.QVD", "Bible.QVD", "Kestrel.records"})
            QCOMPARE(readFile(to.dir.filePath(name)), readFile(from.dir.filePath(name)));
        QCOMPARE(to.tableRow(0), (QStringList{"하나", "책", "1", "1"}));
        QCOMPARE(to.app.verseRecords.highestLevelCompleted({"하나", "책", "1", "1"}), 3);
        QCOMPARE(to.rows().size(), 4);
        QCOMPARE(to.boxes(), (QStringList{"하나", "책", "1", "1"}));
        const QStringList aside = QDir(to.dir.path()).entryList({QStringLiteral("Kestrel.QVD.before-restore-*")});
        QCOMPARE(aside.size(), 1); // the file replaced, kept
        QCOMPARE(readFile(to.dir.filePath(aside.first())), replaced);
    }

    // What cannot be restored is refused with a message: the files, the boxes
    // and the records stay as they are; declined, nothing changes either.
    void aBadBackupIsRefusedAndNothingChanges_data()
    {
        QTest::addColumn<QByteArray>("backup");
        QTest::addColumn<QString>("told"); // empty: a question, declined
        const QByteArray good = R"({"format": "kestrel-backup", "version": 1, "files": {"Kestrel.QVD": "YTtiO2M7ZDsNCg==", "Bible.QVD": null}})";
        QTest::newRow("declined") << good << "";
        QTest::newRow("not JSON") << QByteArray("hello") << "Kestrel 백업 파일이 아니거나 손상되었습니다";
        QTest::newRow("cut short") << good.left(good.size() / 2) << "Kestrel 백업 파일이 아니거나 손상되었습니다";
        QTest::newRow("a later version") << QByteArray(good).replace("\"version\": 1", "\"version\": 3")
                                         << "더 새로운 Kestrel에서 만든 백업입니다";
        QTest::newRow("another format") << QByteArray(good).replace("kestrel-backup", "other") << "Kestrel 백업 파일이 아니거나";
        QTest::newRow("bad base64") << QByteArray(good).replace("YTtiO2M7ZDsNCg==", "!!!") << "백업 파일이 손상되었습니다";
        QTest::newRow("a checksum that does not match")
            << QByteArray(good).replace("\"version\": 1", "\"version\": 2")
                   .replace("}}", R"(}, "sha256": {"Kestrel.QVD": "00", "Bible.QVD": null}})")
            << "백업 파일이 손상되었습니다";
        QTest::newRow("files not an object")
            << QByteArray(R"({"format": "kestrel-backup", "version": 1, "files": ["Kestrel.QVD"]})") << "백업 파일이 손상되었습니다";
    }
    void aBadBackupIsRefusedAndNothingChanges()
    {
        QFETCH(QByteArray, backup);
        QFETCH(QString, told);
        Session s;
        s.app.recordFilePath = s.dir.filePath(QStringLiteral("Kestrel.records"));
        const QByteArray selection = cp949("내 구절;책;1;1;\r\n");
        QVERIFY(writeFile(s.app.selectionFilePath, selection));
        QVERIFY(writeFile(s.app.libraryFilePath, threeEntries));
        QVERIFY(writeFile(s.app.recordFilePath, "{}"));
        Load_Data_All(s.app.Verse_Table, s.app.selectionFilePath);
        const VerseTable before = s.app.Verse_Table;
        const QString path = s.dir.filePath(QStringLiteral("bad.kbackup"));
        QVERIFY(writeFile(path, backup));
        s.open(0);
        s.editor->restoreBackup(path);
        const QList<QMessageBox *> shown = shownMessages();
        QCOMPARE(shown.size(), 1);
        if (told.isEmpty())
            QVERIFY(::answer(shown[0], QStringLiteral("그대로 두기")));
        else
            QVERIFY2(shown[0]->text().contains(told), qPrintable(shown[0]->text()));
        QCOMPARE(readFile(s.app.selectionFilePath), selection);
        QCOMPARE(readFile(s.app.libraryFilePath), threeEntries);
        QCOMPARE(readFile(s.app.recordFilePath), QByteArray("{}"));
        QCOMPARE(s.app.Verse_Table, before);
        QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files).size(), 4); // nothing kept aside either
    }

    // 선택하기 tells the game window which box took a verse.
    void selectingTellsWhichBoxTookTheVerse()
    {
        Session s;
        s.open(6);
        QSignalSpy selected(s.editor.data(), &CHBible_Input::verseSelected);
        s.setBoxes({"text", "book", "1", "2"});
        s.click("Command2");
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().first().toInt(), 6);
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
