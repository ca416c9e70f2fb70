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
#include "preedit_keeper.h"
#include "verses/app_state.h"
#include "verses/backup_file.h"
#include "verses/players.h"
#include "verses/box_filling.h"
#include "verses/line_reader.h"
#include "verses/selection_file.h"
#include "verses/verse_set_file.h"
#include "verses/verse_table.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QWindow>

namespace {

constexpr int TwipsPerPixel = 15;

void setItemFields(LibraryItem &item, const verse_record::Fields &fields)
{
    item.columns[LibraryItem::Text] = fields[VerseTable::Text];
    item.columns[LibraryItem::Book] = fields[VerseTable::Book];
    item.columns[LibraryItem::Chapter] = fields[VerseTable::Chapter];
    item.columns[LibraryItem::Verse] = fields[VerseTable::Verse];
}

QString notSavedText(const QString &path, const QString &reason)
{
    return QStringLiteral("구절을 저장하지 못했습니다: %1 (%2)").arg(QDir::toNativeSeparators(path), reason);
}

QMessageBox *warning(const QString &text, QWidget *parent)
{
    auto *message = new QMessageBox(QMessageBox::Warning, QString(), text, QMessageBox::Ok, parent);
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
    return message;
}

const QString SetFilter = QStringLiteral("구절 모음 (*.%1)").arg(QLatin1String(verse_set_file::Suffix));
const QString BackupFilter = QStringLiteral("Kestrel 백업 (*.%1)").arg(QLatin1String(backup_file::Suffix));

const QString SetFolderKey = QStringLiteral("sets/folder");

// Where the last set or back-up was saved or opened; else the documents folder, or home.
QString lastFolder()
{
    const QString last = QSettings().value(SetFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

enum class Choose { Open, Save };

// A file chosen in a dialog that opens in the last folder, which it then
// becomes; empty when cancelled. name: the name offered for a save.
QString chooseFile(QWidget *parent, Choose how, const QString &title, const QString &filter, const QString &name = {})
{
    const QString path = how == Choose::Open
                             ? QFileDialog::getOpenFileName(parent, title, lastFolder(), filter)
                             : QFileDialog::getSaveFileName(parent, title, QDir(lastFolder()).filePath(name), filter);
    if (!path.isEmpty())
        QSettings().setValue(SetFolderKey, QFileInfo(path).absolutePath());
    return path;
}

} // namespace

CHBible_Input::CHBible_Input(AppState &app, QWidget *mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_app(app),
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
    m_preedit = new PreeditKeeper({m_ui->Qa_con, m_ui->qa_bible, m_ui->qa_jang, m_ui->qa_jul}, this);
    m_boxes = {new FieldBox(m_ui->Qa_con), new FieldBox(m_ui->qa_bible), new FieldBox(m_ui->qa_jang),
               new FieldBox(m_ui->qa_jul)};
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
    m_lookup->setTypedTextCheck([this] { return boxesHoldTypedText(); });
    connect(m_ui->lookupQuery, &QLineEdit::textChanged, this, &CHBible_Input::filterLibrary);
    connect(m_lookup, &LookupPanel::bibleLoaded, this, &CHBible_Input::filterLibrary);
    connect(m_library, &QAbstractItemModel::modelReset, this, &CHBible_Input::tellKeptVerses);
    connect(m_library, &QAbstractItemModel::rowsInserted, this, &CHBible_Input::tellKeptVerses);
    connect(m_library, &QAbstractItemModel::rowsRemoved, this, &CHBible_Input::tellKeptVerses);
    connect(m_library, &QAbstractItemModel::dataChanged, this, &CHBible_Input::tellKeptVerses);
    connect(m_ui->fillBoxes, &QPushButton::clicked, this, &CHBible_Input::fillFromLookup);
    connect(m_lookup, &LookupPanel::answered, this,
            [this] { m_ui->fillBoxes->setVisible(!m_lookup->namedVerses().isEmpty()); });
    auto *setMenu = new QMenu(m_ui->setButton);
    setMenu->addAction(QStringLiteral("구절 모음 열기…"), this, &CHBible_Input::chooseSetToOpen);
    setMenu->addAction(QStringLiteral("구절 모음 저장…"), this, &CHBible_Input::chooseSetToSave);
    setMenu->addSeparator();
    setMenu->addAction(QStringLiteral("백업 저장…"), this, &CHBible_Input::chooseBackupToSave);
    setMenu->addAction(QStringLiteral("백업 불러오기…"), this, &CHBible_Input::chooseBackupToRestore);
    m_ui->setButton->setMenu(setMenu);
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
    for (int column = 0; column < VerseTable::Columns; ++column) {
        if (const auto cell = m_app.Verse_Table.cell(m_app.Edit_Slot, column))
            m_boxes[column]->setField(*cell);
    }
}

void CHBible_Input::Form_Resize()
{
    if (const auto number = checked16::add(m_app.Edit_Slot, 1))
        setWindowTitle(QString::number(*number) + QStringLiteral("번 데이타 설정창"));
}

void CHBible_Input::Load_All_Data()
{
    m_library->setItems({});
    std::optional<LibraryItems> items = readLibraryFile(m_app.libraryFilePath, &m_libraryCut);
    if (!items)
        m_libraryNotWritable = QStringLiteral("파일을 읽을 수 없어서 덮어쓰지 않았습니다");
    else if (m_libraryCut)
        m_libraryNotWritable = QStringLiteral("파일이 너무 커서 일부만 읽었으므로 덮어쓰지 않았습니다");
    if (QFileInfo::exists(m_app.libraryFilePath))
        m_savedLibrary = items.value_or(LibraryItems());
    m_library->setItems(items.value_or(LibraryItems()));
}

// Writes the library when it differs from the file, or when there is no file
// yet. False when it could not be written; m_saveFailure then says why.
bool CHBible_Input::Save_TData()
{
    const LibraryItems &items = m_library->items();
    if (items == m_savedLibrary)
        return true;
    QString reason = m_libraryNotWritable;
    if (reason.isEmpty() && writeLibraryFile(items, m_app.libraryFilePath, &reason)) {
        m_savedLibrary = items;
        return true;
    }
    m_saveFailure = notSavedText(m_app.libraryFilePath, reason);
    return false;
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
    for (const LibraryItem &item : m_library->items()) {
        kept.append({item.columns[LibraryItem::Book], item.columns[LibraryItem::Chapter],
                     item.columns[LibraryItem::Verse]});
    }
    m_lookup->setKeptVerses(std::move(kept));
}

void CHBible_Input::takeLookedUpVerse(const bible::BibleEntry &entry)
{
    m_preedit->commitAll();
    showFields({entry.text, entry.book, entry.chapter, entry.verse});
}

// The four fields as they will be kept; a box whose field changes on the way
// shows the kept form, so the user sees what is stored.
verse_record::Fields CHBible_Input::takeBoxes()
{
    verse_record::Fields fields;
    for (int column = 0; column < VerseTable::Columns; ++column) {
        const QString field = m_boxes[column]->field();
        fields[column] = verse_record::storable(field);
        if (fields[column] != field)
            m_boxes[column]->setField(fields[column]);
    }
    return fields;
}

void CHBible_Input::showFields(const verse_record::Fields &fields)
{
    for (int column = 0; column < VerseTable::Columns; ++column)
        m_boxes[column]->setField(fields[column]);
}

// Text the user typed that is neither in the library nor chosen yet.
bool CHBible_Input::boxesHoldTypedText()
{
    m_preedit->commitAll();
    return std::any_of(m_boxes.begin(), m_boxes.end(), [](const FieldBox *box) { return box->typed(); });
}

// The selection file was there but could not be read at start-up: the verse
// is kept for this run only, and the user hears of it once.
void CHBible_Input::tellSelectionNotSaved()
{
    if (m_app.toldSelectionNotSaved)
        return;
    m_app.toldSelectionNotSaved = true;
    warning(QStringLiteral("파일을 읽을 수 없어서 선택한 구절을 저장하지 못했습니다: %1")
                .arg(QDir::toNativeSeparators(m_app.selectionFilePath)),
            m_mainWindow);
}

void CHBible_Input::tellSaveFailure()
{
    warning(m_saveFailure + QStringLiteral("\n\n입력한 내용은 이 창에 그대로 있습니다."), this);
}

// Only the first entries of a library bigger than is read are shown; the file
// is left as it is, the rest of it included.
void CHBible_Input::tellLibraryCut()
{
    warning(QStringLiteral("구절 목록 파일이 너무 커서 앞의 구절 %L1개만 읽었습니다: %2\n"
                           "파일의 나머지를 잃지 않도록 이 창에서 바꾼 목록은 저장하지 않습니다.")
                .arg(m_library->rowCount())
                .arg(QDir::toNativeSeparators(m_app.libraryFilePath)),
            this);
}

// Leaving while the library cannot be saved loses what was done to it: only
// when the user says so.
void CHBible_Input::askToCloseWithoutSaving()
{
    auto *question = new QMessageBox(QMessageBox::Warning, QString(),
                                     m_saveFailure + QStringLiteral("\n\n저장하지 않고 닫으면 이 창에서 바꾼 구절 목록은 "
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
    m_preedit->commitAll();
    const std::optional<int> row = currentRow();
    if (!row)
        return;
    const auto &columns = m_library->item(*row).columns;
    showFields({columns[LibraryItem::Text], columns[LibraryItem::Book], columns[LibraryItem::Chapter],
                columns[LibraryItem::Verse]});
}

// Cancel: the library keeps what was done to it; the verse box keeps its verse.
void CHBible_Input::Command1_Click()
{
    m_preedit->commitAll();
    if (!Save_TData())
        return askToCloseWithoutSaving();
    closeNow();
}

// Select: the boxes as they stand become the verse of the box. A save that
// fails keeps the editor open with the boxes as they are, and the box keeps
// its old verse.
void CHBible_Input::Command2_Click()
{
    m_preedit->commitAll();
    const verse_record::Fields fields = takeBoxes();
    verse_record::Fields old;
    for (int column = 0; column < VerseTable::Columns; ++column) {
        old[column] = m_app.Verse_Table.cell(m_app.Edit_Slot, column).value_or(QString());
        m_app.Verse_Table.setCell(m_app.Edit_Slot, column, fields[column]);
    }
    QString reason;
    if (!m_app.selectionFileReadable) {
        tellSelectionNotSaved();
    } else if (!writeSelectionFile(m_app.Verse_Table, m_app.selectionFilePath, &reason)) {
        for (int column = 0; column < VerseTable::Columns; ++column)
            m_app.Verse_Table.setCell(m_app.Edit_Slot, column, old[column]);
        m_saveFailure = notSavedText(m_app.selectionFilePath, reason);
        return tellSaveFailure();
    }
    if (!Save_TData())
        return tellSaveFailure();
    emit verseSelected(m_app.Edit_Slot);
    closeNow();
}

// Add: numbered from the count before the addition, so after a load of
// "0000".."0002" the first addition is "0004".
void CHBible_Input::Command3_Click()
{
    m_preedit->commitAll();
    LibraryItem item;
    item.columns[LibraryItem::Number] = libraryItemNumber(m_library->rowCount() + 1);
    setItemFields(item, takeBoxes());
    m_library->appendItem(item);
    for (FieldBox *box : m_boxes)
        box->markKept();
}

void CHBible_Input::Command4_Click()
{
    m_preedit->commitAll();
    const std::optional<int> row = currentRow();
    if (!row)
        return;
    LibraryItem item = m_library->item(*row);
    setItemFields(item, takeBoxes());
    m_library->setItem(*row, item);
    for (FieldBox *box : m_boxes)
        box->markKept();
}

void CHBible_Input::Command5_Click()
{
    m_preedit->commitAll();
    const std::optional<int> row = currentRow();
    if (!row)
        return;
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

void CHBible_Input::chooseSetToOpen()
{
    if (const QString path = chooseFile(this, Choose::Open, QStringLiteral("구절 모음 열기"), SetFilter); !path.isEmpty())
        openSetFile(path);
}

void CHBible_Input::chooseSetToSave()
{
    const QString path
        = chooseFile(this, Choose::Save, QStringLiteral("구절 모음 저장"), SetFilter, QStringLiteral("구절 모음"));
    if (!path.isEmpty())
        saveSetFile(verse_set_file::withSuffix(path));
}

void CHBible_Input::chooseBackupToSave()
{
    const QString name = QStringLiteral("Kestrel 백업 %1").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    if (const QString path = chooseFile(this, Choose::Save, QStringLiteral("백업 저장"), BackupFilter, name); !path.isEmpty())
        saveBackup(backup_file::withSuffix(path));
}

void CHBible_Input::chooseBackupToRestore()
{
    if (const QString path = chooseFile(this, Choose::Open, QStringLiteral("백업 불러오기"), BackupFilter); !path.isEmpty())
        restoreBackup(path);
}

QStringList CHBible_Input::dataFiles() const
{
    return QStringList{m_app.selectionFilePath, m_app.libraryFilePath} + players::files(m_app);
}

bool CHBible_Input::saveBackup(const QString &path)
{
    m_preedit->commitAll();
    if (!Save_TData()) {
        tellSaveFailure();
        return false;
    }
    m_app.recordWriter.wait(); // the records file as the game last saved it
    QString reason;
    const std::optional<QList<backup_file::File>> files = backup_file::collect(dataFiles(), &reason);
    if (!files || !backup_file::save(*files, path, &reason)) {
        warning(QStringLiteral("백업을 저장하지 못했습니다: %1 (%2)").arg(QDir::toNativeSeparators(path), reason), this);
        return false;
    }
    m_lookup->tell(QStringLiteral("백업을 저장했습니다: %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void CHBible_Input::restoreBackup(const QString &path)
{
    const backup_file::Read read = backup_file::read(path, dataFiles(), &players::isRecordFileName);
    if (!read.files) {
        warning(QStringLiteral("%1: %2").arg(read.problem, QDir::toNativeSeparators(path)), this);
        return;
    }
    ask(this,
        QStringLiteral("백업 '%1'을 불러오면 상자의 구절, 구절 목록과 기록이 모두 백업의 것으로 바뀝니다.\n"
                       "지금의 파일은 옆에 따로 보관합니다.\n불러올까요?")
            .arg(QFileInfo(path).completeBaseName()),
        QStringLiteral("불러오기"), QStringLiteral("그대로 두기"), [this, files = *read.files] {
        m_app.recordWriter.wait(); // no earlier save may land over the restored records
        QStringList keptAside;
        QString reason;
        const bool restored = backup_file::restore(files, &keptAside, &reason);
        reloadData();
        emit dataRestored();
        if (!restored) {
            warning(QStringLiteral("백업을 다 불러오지 못했습니다: %1").arg(reason), this);
            return;
        }
        m_lookup->tell(QStringLiteral("백업을 불러왔습니다.") + (keptAside.isEmpty() ? QString()
                                                     : QStringLiteral(" 바뀌기 전의 파일은 이름 끝에 '.before-restore-'가 붙어 있습니다.")));
    });
}

// The boxes, the library and the records as the files now hold them.
void CHBible_Input::reloadData()
{
    VerseTable table;
    m_app.selectionFileReadable = Load_Data_All(table, m_app.selectionFilePath);
    m_app.Verse_Table = table;
    players::loadAll(m_app, m_app.playerId);
    m_savedLibrary.reset();
    m_libraryNotWritable.clear();
    Set_Data();
    tellKeptVerses();
}

void CHBible_Input::openSetFile(const QString &path)
{
    const verse_set_file::Read read = verse_set_file::read(path);
    if (!read.verses) {
        warning(QStringLiteral("%1: %2").arg(read.problem, QDir::toNativeSeparators(path)), this);
        return;
    }
    offerToFill(*read.verses, QStringLiteral("구절 모음 '%1'").arg(QFileInfo(path).completeBaseName()));
}

bool CHBible_Input::saveSetFile(const QString &path)
{
    QString reason;
    const QList<verse_record::Fields> &rest = m_app.versesPastTheBoxes;
    if (!verse_set_file::write(m_app.Verse_Table, rest, path, &reason)) {
        warning(QStringLiteral("구절 모음을 저장하지 못했습니다: %1 (%2)").arg(QDir::toNativeSeparators(path), reason), this);
        return false;
    }
    m_lookup->tell(QStringLiteral("구절 모음을 저장했습니다: %1").arg(QDir::toNativeSeparators(path))
                   + (rest.isEmpty() ? QString()
                                     : QStringLiteral(" (상자의 구절 %1개와 그다음 구절 %2개)").arg(VerseTable::BoxRows).arg(rest.size())));
    return true;
}

// "10개는 상자에, 3개는 구절 목록에": where a list longer than the boxes goes.
QString CHBible_Input::whereTheVersesGo(qsizetype count)
{
    return QStringLiteral("%1개는 상자에, %2개는 구절 목록에").arg(VerseTable::BoxRows).arg(count - VerseTable::BoxRows);
}

void CHBible_Input::offerToFill(const QList<verse_record::Fields> &verses, const QString &what)
{
    m_preedit->commitAll();
    const box_filling::Plan plan = box_filling::plan(m_app.Verse_Table, m_library->items(), verses);
    const bool typed = boxesHoldTypedText();
    if (plan.replaced.isEmpty() && !typed)
        return fill(verses, what);
    QStringList lines{what + u':'};
    if (verses.size() > VerseTable::BoxRows)
        lines << whereTheVersesGo(verses.size()) + QStringLiteral(" 넣습니다.");
    if (!plan.replaced.isEmpty())
        lines << QStringLiteral("%1의 구절이 바뀝니다. 바뀌는 구절은 구절 목록에 남겨 둡니다.").arg(box_filling::boxNames(plan.replaced));
    if (typed)
        lines << QStringLiteral("칸에 입력하고 아직 추가하거나 선택하지 않은 글은 지워집니다.");
    lines << QStringLiteral("넣을까요?");
    ask(this, lines.join(u'\n'), QStringLiteral("바꿔 넣기"), QStringLiteral("그대로 두기"),
        [this, verses, what] { fill(verses, what); });
}

// Planned again: the boxes may have changed while the question was open. The
// library is written first, so that a replaced verse is never lost.
void CHBible_Input::fill(const QList<verse_record::Fields> &verses, const QString &what)
{
    const box_filling::Plan plan = box_filling::plan(m_app.Verse_Table, m_library->items(), verses);
    const LibraryItems before = m_library->items();
    if (plan.library != before) {
        m_library->setItems(plan.library);
        if (!Save_TData()) {
            m_library->setItems(before);
            return tellSaveFailure();
        }
    }
    QString reason;
    if (!m_app.selectionFileReadable) {
        tellSelectionNotSaved();
    } else if (!writeSelectionFile(plan.table, m_app.selectionFilePath, &reason)) {
        m_saveFailure = notSavedText(m_app.selectionFilePath, reason);
        return tellSaveFailure();
    }
    m_app.Verse_Table = plan.table;
    m_app.versesPastTheBoxes.clear();
    for (qsizetype i = VerseTable::BoxRows; i < verses.size(); ++i) {
        verse_record::Fields &kept = m_app.versesPastTheBoxes.emplace_back();
        for (int column = 0; column < VerseTable::Columns; ++column)
            kept[column] = verse_record::storable(verses[i][column]);
    }
    for (int column = 0; column < VerseTable::Columns; ++column)
        m_boxes[column]->setField(m_app.Verse_Table.cell(m_app.Edit_Slot, column).value_or(QString()));
    tellKeptVerses();

    QStringList told{verses.size() > VerseTable::BoxRows
                         ? QStringLiteral("%1: %2 넣었습니다.").arg(what, whereTheVersesGo(verses.size()))
                         : QStringLiteral("%1: 1–%2번 상자에 넣었습니다.").arg(what).arg(verses.size())};
    if (!plan.replaced.isEmpty())
        told << QStringLiteral("바뀐 구절은 구절 목록에 있습니다.");
    for (const QList<int> &shared : box_filling::sharedVerses(plan.table))
        told << QStringLiteral("같은 구절이 %1에 있어 기록과 별을 함께 씁니다.").arg(box_filling::boxNames(shared));
    m_lookup->tell(told.join(u' '));
}

void CHBible_Input::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_captionSet) {
        m_captionSet = true;
        m_lookup->focusQuery(); // a reference typed at once is looked up
        Form_Resize();
        if (m_libraryCut)
            tellLibraryCut();
    }
}

// Any way out but the two buttons (Esc, the window manager's close) acts as cancel.
void CHBible_Input::closeEvent(QCloseEvent *event)
{
    if (!m_closeHandled) {
        m_preedit->commitAll();
        if (!Save_TData()) {
            event->ignore();
            return askToCloseWithoutSaving();
        }
        m_closeHandled = true;
        Main_Renew();
    }
    QWidget::closeEvent(event);
}
