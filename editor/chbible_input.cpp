#include "chbible_input.h"
#include "ui_chbible_input.h"

#include "field_box.h"
#include "layout/checked16.h"
#include "widgets/ask.h"
#include "widgets/fixed_window.h"
#include "widgets/scaled_stage.h"
#include "library_filter.h"
#include "library_model.h"
#include "lookup_panel.h"
#include "platform/fonts.h"
#include "set_and_backup_menu.h"
#include "verse_boxes.h"
#include "verses/app_state.h"
#include "verses/box_filling.h"
#include "verses/verse_table.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>

namespace {

constexpr int TwipsPerPixel = 15;

} // namespace

CHBible_Input::CHBible_Input(AppState &app, QWidget *mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_app(app), m_editing(app),
      m_mainWindow(mainWindow), m_ui(std::make_unique<Ui::CHBible_Input>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    setUpFixedWindow(*this, size(), m_mainWindow ? m_mainWindow->screen() : nullptr);
    fonts::applyDesignFonts(this);
    // Every book name shows whole; the widest are 데살로니가전서 and 데살로니가후서.
    QLineEdit *book = m_ui->qa_bible;
    const QMargins margins = book->textMargins() + QMargins(4, 0, 4, 0); // the frame and the text's own margin
    book->setFont(fonts::fittedToWidth(book->font(), QStringLiteral("데살로니가후서"),
                                       book->width() - margins.left() - margins.right()));
    // Only the window is orange: the lists, headers included, keep the system's colours.
    for (QTreeView *list : {m_ui->L1, m_ui->lookupResults}) {
        QPalette listColours = list->palette();
        listColours.setColor(QPalette::Window, QApplication::palette(list).color(QPalette::Window));
        list->setPalette(listColours);
    }

    m_library = new LibraryModel(this);
    m_filter = new LibraryFilter(this);
    m_filter->setSourceModel(m_library);
    m_ui->L1->setModel(m_filter);
    m_verseBoxes = new VerseBoxes({m_ui->Qa_con, m_ui->qa_bible, m_ui->qa_jang, m_ui->qa_jul}, this);
    new FieldBox(m_ui->lookupQuery); // a paste bounded as in the other boxes

    connect(m_ui->L1, &QAbstractItemView::clicked, this, &CHBible_Input::L1_Click);
    connect(m_ui->Command1, &QPushButton::clicked, this, &CHBible_Input::Command1_Click);
    connect(m_ui->Command2, &QPushButton::clicked, this, &CHBible_Input::Command2_Click);
    connect(m_ui->Command3, &QPushButton::clicked, this, &CHBible_Input::Command3_Click);
    connect(m_ui->Command4, &QPushButton::clicked, this, &CHBible_Input::Command4_Click);
    connect(m_ui->Command5, &QPushButton::clicked, this, &CHBible_Input::Command5_Click);
    // The lookup is reached with Ctrl+F or the mouse: Tab keeps to the editor's own controls.
    m_lookup = new LookupPanel({m_ui->lookupQuery, m_ui->lookupResults, m_ui->lookupMessage, m_ui->lookupSource},
                               m_app.App_Dir, this);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, m_lookup, &LookupPanel::focusQuery);
    connect(m_lookup, &LookupPanel::verseChosen, this, &CHBible_Input::takeLookedUpVerse);
    m_lookup->setTypedTextCheck([this] { return m_verseBoxes->holdTypedText(); });
    connect(m_ui->lookupQuery, &QLineEdit::textChanged, this, &CHBible_Input::filterLibrary);
    connect(m_lookup, &LookupPanel::bibleLoaded, this, &CHBible_Input::filterLibrary);
    connect(m_library, &QAbstractItemModel::modelReset, this, &CHBible_Input::tellKeptVerses);
    connect(m_library, &QAbstractItemModel::rowsInserted, this, &CHBible_Input::tellKeptVerses);
    connect(m_library, &QAbstractItemModel::rowsRemoved, this, &CHBible_Input::tellKeptVerses);
    connect(m_library, &QAbstractItemModel::dataChanged, this, &CHBible_Input::tellKeptVerses);
    connect(m_ui->fillBoxes, &QPushButton::clicked, this, &CHBible_Input::fillFromLookup);
    connect(m_lookup, &LookupPanel::answered, this,
            [this] { m_ui->fillBoxes->setVisible(!m_lookup->namedVerses().isEmpty()); });
    m_setMenu = new SetAndBackupMenu(m_ui->setButton, m_app, m_editing, {this, m_lookup, m_verseBoxes});
    connect(m_setMenu, &SetAndBackupMenu::versesOffered, this, &CHBible_Input::offerToFill);
    connect(m_setMenu, &SetAndBackupMenu::librarySaveFailed, this, &CHBible_Input::tellSaveFailure);
    connect(m_setMenu, &SetAndBackupMenu::restored, this, &CHBible_Input::showReloadedData);
    // Esc closes like any other way out that is not a button: as cancel.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    Form_Load();

    // Kept above the game window by the window manager.
    if (m_mainWindow && ScaledStage::shownWindow(m_mainWindow)->windowHandle()) {
        create();
        windowHandle()->setTransientParent(ScaledStage::shownWindow(m_mainWindow)->windowHandle());
    }
}

CHBible_Input::~CHBible_Input() = default;

void CHBible_Input::Form_Load()
{
    Set_L1();
    Main_Cls();
    Set_Data();
}

void CHBible_Input::Set_L1()
{
    m_library->setHeaders({});
    QHeaderView *header = m_ui->L1->header();
    // Widths in twips, from a hundredth of the list's width in twips.
    const std::optional<int16_t> w = checked16::fit(m_ui->L1->width() * TwipsPerPixel / 100);
    const std::pair<QString, int> columns[] = {
        {QStringLiteral("번호"), 0},
        {QStringLiteral("성경제목"), 22},
        {QStringLiteral("장"), 7},
        {QStringLiteral("절"), 7},
        {QStringLiteral("성경내용"), 60},
    };
    QStringList headers;
    for (const auto &[title, share] : columns)
        headers << title;
    m_library->setHeaders(headers);
    for (int i = 0; i < headers.size(); ++i) {
        if (const auto twips = w ? checked16::mul(columns[i].second, *w) : std::nullopt)
            header->resizeSection(i, *twips / TwipsPerPixel);
    }
    // The report view itself (one row per entry, whole rows selected, no
    // tree lines, no editing in place) is set in the design.
}

void CHBible_Input::Main_Cls()
{
    if (m_mainWindow)
        m_mainWindow->setEnabled(false);
}

void CHBible_Input::Set_Data()
{
    Load_All_Data();
    m_verseBoxes->show(m_editing.boxVerse());
}

void CHBible_Input::Form_Resize()
{
    if (const auto number = checked16::add(m_app.Edit_Slot, 1))
        setWindowTitle(QString::number(*number) + QStringLiteral("번 데이타 설정창"));
}

void CHBible_Input::Load_All_Data()
{
    m_editing.loadLibrary();
    m_library->setItems(m_editing.library());
}

void CHBible_Input::Main_Renew()
{
    if (m_mainRenewed)
        return;
    m_mainRenewed = true;
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    emit closed();
}

std::optional<int> CHBible_Input::currentRow() const
{
    const QModelIndexList rows = m_ui->L1->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return m_filter->mapToSource(rows.first()).row();
}

void CHBible_Input::filterLibrary()
{
    m_filter->setQuery(m_ui->lookupQuery->text(), m_lookup->bible());
}

// The verses of the ten boxes and the library, which the lookup lists first.
void CHBible_Input::tellKeptVerses()
{
    QList<bible::NamedVerse> kept;
    for (int row = 0; row < VerseTable::BoxRows; ++row) {
        const auto cell = [&](int column) { return m_app.Verse_Table.cell(row, column).value_or(QString()); };
        kept.append({cell(VerseTable::Book), cell(VerseTable::Chapter), cell(VerseTable::Verse)});
    }
    for (const LibraryItem &item : m_editing.library()) {
        kept.append({item.columns[LibraryItem::Book], item.columns[LibraryItem::Chapter],
                     item.columns[LibraryItem::Verse]});
    }
    m_lookup->setKeptVerses(std::move(kept));
}

void CHBible_Input::takeLookedUpVerse(const bible::BibleEntry &entry)
{
    m_verseBoxes->commit();
    m_verseBoxes->show({entry.text, entry.book, entry.chapter, entry.verse});
}

// Told over the game window: it is about the game's boxes, not this editor.
void CHBible_Input::tellNotice(const VerseEditing::Result &result)
{
    if (!result.notice.isEmpty())
        warning(result.notice, m_mainWindow);
}

void CHBible_Input::tellSaveFailure(const QString &message)
{
    warning(message + QStringLiteral("\n\n입력한 내용은 이 창에 그대로 있습니다."), this);
}

// Leaving while the library cannot be saved loses what was done to it: only
// when the user says so.
void CHBible_Input::askToCloseWithoutSaving(const QString &message)
{
    auto *question = new QMessageBox(QMessageBox::Warning, QString(),
                                     message + QStringLiteral("\n\n저장하지 않고 닫으면 이 창에서 바꾼 구절 목록은 "
                                                              "사라집니다."),
                                     QMessageBox::NoButton, this);
    QPushButton *stay = question->addButton(QStringLiteral("닫지 않기"), QMessageBox::RejectRole);
    QPushButton *leave = question->addButton(QStringLiteral("저장하지 않고 닫기"), QMessageBox::DestructiveRole);
    question->setDefaultButton(stay);
    question->setEscapeButton(stay);
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QMessageBox::buttonClicked, this, [this, leave](QAbstractButton *button) {
        if (button == leave)
            closeNow();
    });
    question->open();
}

void CHBible_Input::closeNow()
{
    m_closeHandled = true;
    Main_Renew();
    close();
}

void CHBible_Input::L1_Click()
{
    m_verseBoxes->commit();
    const std::optional<int> row = currentRow();
    if (!row)
        return;
    const auto &columns = m_editing.library().at(*row).columns;
    m_verseBoxes->show({columns[LibraryItem::Text], columns[LibraryItem::Book], columns[LibraryItem::Chapter],
                        columns[LibraryItem::Verse]});
}

// Cancel: the library keeps what was done to it; the verse box keeps its verse.
void CHBible_Input::Command1_Click()
{
    m_verseBoxes->commit();
    if (const VerseEditing::Result saved = m_editing.saveLibrary(); !saved.ok)
        return askToCloseWithoutSaving(saved.message);
    closeNow();
}

// Select: the boxes as they stand become the verse of the box. A save that
// fails keeps the editor open with the boxes as they are.
void CHBible_Input::Command2_Click()
{
    m_verseBoxes->commit();
    const VerseEditing::Result selected = m_editing.select(m_verseBoxes->take());
    tellNotice(selected);
    if (!selected.ok)
        return tellSaveFailure(selected.message);
    emit verseSelected(m_app.Edit_Slot);
    closeNow();
}

// Add: the boxes as a new entry at the end of the library.
void CHBible_Input::Command3_Click()
{
    m_verseBoxes->commit();
    m_editing.addEntry(m_verseBoxes->take());
    m_library->appendItem(m_editing.library().last());
    m_verseBoxes->markKept();
}

void CHBible_Input::Command4_Click()
{
    m_verseBoxes->commit();
    const std::optional<int> row = currentRow();
    if (!row)
        return;
    m_editing.changeEntry(*row, m_verseBoxes->take());
    m_library->setItem(*row, m_editing.library().at(*row));
    m_verseBoxes->markKept();
}

void CHBible_Input::Command5_Click()
{
    m_verseBoxes->commit();
    const std::optional<int> row = currentRow();
    if (!row)
        return;
    m_editing.removeEntry(*row);
    m_library->removeRows(*row, 1);
    // The view would choose a neighbour; a second click must not delete it unseen.
    m_ui->L1->selectionModel()->clearSelection();
}

void CHBible_Input::fillFromLookup()
{
    QList<verse_record::Fields> verses;
    for (const bible::BibleEntry &entry : m_lookup->namedVerses())
        verses.append({entry.text, entry.book, entry.chapter, entry.verse});
    if (!verses.isEmpty())
        offerToFill(verses, QStringLiteral("찾은 구절 %1개").arg(verses.size()));
}

void CHBible_Input::openSetFile(const QString &path)
{
    m_setMenu->openSetFile(path);
}

bool CHBible_Input::saveSetFile(const QString &path)
{
    return m_setMenu->saveSetFile(path);
}

bool CHBible_Input::saveBackup(const QString &path)
{
    return m_setMenu->saveBackup(path);
}

void CHBible_Input::restoreBackup(const QString &path)
{
    m_setMenu->restoreBackup(path);
}

// After a restore: the library and the box's verse as the files now hold them.
void CHBible_Input::showReloadedData()
{
    m_library->setItems(m_editing.library());
    m_verseBoxes->show(m_editing.boxVerse());
    tellKeptVerses();
    emit dataRestored();
}

void CHBible_Input::offerToFill(const QList<verse_record::Fields> &verses, const QString &what)
{
    m_verseBoxes->commit();
    const box_filling::Plan plan = m_editing.planFill(verses);
    const bool typed = m_verseBoxes->holdTypedText();
    if (plan.replaced.isEmpty() && !typed)
        return fill(verses, what);
    QStringList lines{what + u':'};
    if (verses.size() > VerseTable::BoxRows)
        lines << box_filling::whereTheVersesGo(verses.size()) + QStringLiteral(" 넣습니다.");
    if (!plan.replaced.isEmpty())
        lines << QStringLiteral("%1의 구절이 바뀝니다. 바뀌는 구절은 구절 목록에 남겨 둡니다.").arg(box_filling::boxNames(plan.replaced));
    if (typed)
        lines << QStringLiteral("칸에 입력하고 아직 추가하거나 선택하지 않은 글은 지워집니다.");
    lines << QStringLiteral("넣을까요?");
    ask(this, lines.join(u'\n'), QStringLiteral("바꿔 넣기"), QStringLiteral("그대로 두기"),
        [this, verses, what] { fill(verses, what); });
}

void CHBible_Input::fill(const QList<verse_record::Fields> &verses, const QString &what)
{
    const VerseEditing::Filled filled = m_editing.fill(verses, what);
    if (filled.libraryChanged)
        m_library->setItems(m_editing.library());
    tellNotice(filled);
    if (!filled.ok)
        return tellSaveFailure(filled.message);
    m_verseBoxes->show(m_editing.boxVerse());
    tellKeptVerses();
    m_lookup->tell(filled.message);
}

void CHBible_Input::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_captionSet) {
        m_captionSet = true;
        m_lookup->focusQuery(); // a reference typed at once is looked up
        Form_Resize();
        if (const QString cut = m_editing.libraryCutNotice(); !cut.isEmpty())
            warning(cut, this);
    }
}

// Any way out but the two buttons (Esc, the window manager's close) acts as cancel.
void CHBible_Input::closeEvent(QCloseEvent *event)
{
    if (!m_closeHandled) {
        m_verseBoxes->commit();
        if (const VerseEditing::Result saved = m_editing.saveLibrary(); !saved.ok) {
            event->ignore();
            return askToCloseWithoutSaving(saved.message);
        }
        m_closeHandled = true;
        Main_Renew();
    }
    QWidget::closeEvent(event);
}
