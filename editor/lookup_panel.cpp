#include "lookup_panel.h"

#include "found_text_delegate.h"
#include "lookup_results_model.h"

#include "layout/verse_panel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {

const QString LoadingText = QStringLiteral("성경 본문을 읽는 중입니다…");

// How many verses the list shows, and when none holds every word, that it shows the nearest.
QString shownMessage(const bible::LookupAnswer &answer, qsizetype shown)
{
    if (!answer.near()) {
        return answer.found > shown ? QStringLiteral("%1개 중 %2개를 보입니다").arg(answer.found).arg(shown)
                                    : QStringLiteral("%1개 구절").arg(shown);
    }
    const QString verses = answer.found > shown ? QStringLiteral("%1개 중 %2개").arg(answer.found).arg(shown)
                                                : QStringLiteral("%1개").arg(shown);
    return QStringLiteral("낱말이 다 들어 있는 구절은 없습니다. 낱말 %1개 중 %2개가 든 구절 %3를 보입니다")
        .arg(answer.words)
        .arg(answer.held)
        .arg(verses);
}

} // namespace

LookupPanel::LookupPanel(const Controls &controls, QString bibleFolder, QObject *parent)
    : QObject(parent), m_controls(controls), m_bibleFolder(std::move(bibleFolder)),
      m_results(new LookupResultsModel(m_measurer, this))
{
    m_controls.results->setModel(m_results);
    m_controls.results->setItemDelegateForColumn(LookupResultsModel::Text, new FoundTextDelegate(m_controls.results));
    // The reference and the tiles whole; the text takes the rest, and its
    // part shown follows the room it has. Widths are measured here, not by the
    // view, which would lay out every row's tiles to measure them.
    QHeaderView *header = m_controls.results->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(LookupResultsModel::Text, QHeaderView::Stretch);
    fitColumn(LookupResultsModel::Tiles, {QStringLiteral("너무 김"), QStringLiteral("000")});
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        if (section != LookupResultsModel::Text)
            return;
        QFont bold = m_controls.results->font(); // as the words found are drawn: the widest
        bold.setBold(true);
        m_results->setExcerptLength((width - 8) / QFontMetrics(bold).horizontalAdvance(u'가'));
    });
    m_controls.source->setText(bible::SourceNotice);

    m_controls.query->installEventFilter(this);
    m_controls.results->installEventFilter(this);
    connect(m_controls.query, &QLineEdit::textChanged, this, &LookupPanel::answer);
    connect(m_controls.query, &QLineEdit::returnPressed, this, [this] {
        const QModelIndex current = m_controls.results->currentIndex();
        choose(current.isValid() ? current : m_results->index(0, 0));
    });
    connect(m_controls.results, &QAbstractItemView::doubleClicked, this, &LookupPanel::choose);
    connect(&m_loading, &QFutureWatcher<bible::Loaded>::finished, this, &LookupPanel::takeLoaded);
}

// A read still running finishes on its own; its result is dropped.
LookupPanel::~LookupPanel() = default;

void LookupPanel::focusQuery()
{
    m_controls.query->setFocus(Qt::ShortcutFocusReason);
    m_controls.query->selectAll();
}

bool LookupPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_controls.query && event->type() == QEvent::FocusIn) {
        startLoading();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Up and Down in the query box move through the results.
        if (watched == m_controls.query
            && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
            QCoreApplication::sendEvent(m_controls.results, event);
            return true;
        }
        if (watched == m_controls.results && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            choose(m_controls.results->currentIndex());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void LookupPanel::startLoading()
{
    if (m_loadingStarted)
        return;
    m_loadingStarted = true;
    if (m_controls.message->text().isEmpty())
        tell(LoadingText);
    m_loading.setFuture(QtConcurrent::run(bible::loadBible, m_bibleFolder));
}

void LookupPanel::takeLoaded()
{
    bible::Loaded loaded = m_loading.result();
    m_bible = std::move(loaded.bible);
    m_loadProblem = loaded.problem;
    m_loadingDone = true;
    if (m_bible)
        emit bibleLoaded();
    // Something told meanwhile (what a verse set put into the boxes) stays until a query.
    const QString shown = m_controls.message->text();
    if (!m_controls.query->text().isEmpty() || shown.isEmpty() || shown == LoadingText)
        answer();
}

void LookupPanel::answer()
{
    if (!m_loadingStarted) // text set without the box being focused
        startLoading();
    m_named = false;
    if (!m_bible) {
        m_results->setEntries({});
        if (m_loadingDone)
            tell(m_loadProblem, true);
        emit answered();
        return;
    }
    if (m_keptChanged) {
        m_keptChanged = false;
        m_kept = bible::namedVerses(*m_bible, m_keptNames);
    }
    bible::LookupAnswer answer = bible::lookup(*m_bible, m_controls.query->text(), m_kept);
    const qsizetype shown = answer.entries.size();
    const QString nearMatch = answer.near() ? QStringLiteral("찾는 낱말 %1개 중 %2개만 들어 있습니다").arg(answer.words).arg(answer.held)
                                            : QString();
    QStringList references;
    for (const bible::BibleEntry &entry : std::as_const(answer.entries))
        references << bible::shortReference(entry);
    fitColumn(LookupResultsModel::Reference, references);
    m_results->setEntries(std::move(answer.entries), nearMatch);
    m_named = answer.named;
    if (shown == 0) {
        tell(answer.problem);
        emit answered();
        return;
    }
    m_controls.results->setCurrentIndex(m_results->index(0, 0));
    if (answer.note.isEmpty())
        tell(shownMessage(answer, shown));
    else
        tell(shownMessage(answer, shown) + QStringLiteral(" · ") + answer.note, true);
    emit answered();
}

QList<bible::BibleEntry> LookupPanel::namedVerses() const
{
    return m_named && m_results->rowCount() > 1 ? m_results->entries() : QList<bible::BibleEntry>();
}

// Wide enough for its title and each of texts.
void LookupPanel::fitColumn(int column, const QStringList &texts)
{
    const QTreeView *list = m_controls.results;
    QFont italic = list->font(); // as near matches show their references
    italic.setItalic(true);
    const QFontMetrics upright(list->font());
    const QFontMetrics slanted(italic);
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max({widest, upright.horizontalAdvance(text), slanted.horizontalAdvance(text)});
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 4;
    list->header()->resizeSection(column, std::max(list->header()->sectionSizeHint(column), widest + margins));
}

void LookupPanel::setKeptVerses(QList<bible::NamedVerse> verses)
{
    m_keptNames = std::move(verses);
    m_keptChanged = true;
}

void LookupPanel::choose(const QModelIndex &index)
{
    if (!index.isValid() || m_question)
        return;
    const int row = index.row();
    const bible::BibleEntry entry = m_results->entry(row);
    const QString reason = unfitReason(m_results->fit(row), entry.tiles);
    if (reason.isEmpty())
        return chooseOverTypedText(entry, reason);
    const QString reference = tile_layout::verseReference(entry.book, entry.chapter, entry.verse);
    // Only a verse too long for the tiles can be too long for the verse panel.
    const bool panelScrolls
        = verse_panel::layOut(tile_layout::tileText(entry.text, reference), reference, m_measurer).fitted.scrolls;
    // One sentence a line, short enough for the message's width: a long one
    // would wrap mid-sentence.
    ask(QStringLiteral("%1\n%2.\n%3그래도 칸에 넣을까요?")
            .arg(reference, reason, panelScrolls ? QStringLiteral("구절 보기에서도 내려 보아야 끝까지 보입니다.\n") : QString()),
        QString(), QString(), reference,
        [this, entry, reason] { chooseOverTypedText(entry, reason); });
}

void LookupPanel::chooseOverTypedText(const bible::BibleEntry &entry, const QString &reason)
{
    if (!m_holdsTypedText || !m_holdsTypedText())
        return put(entry, reason);
    const QString reference = tile_layout::verseReference(entry.book, entry.chapter, entry.verse);
    ask(QStringLiteral("칸에 입력한 글을 아직 추가하거나 선택하지 않았습니다.\n입력한 글을 지우고 %1을 넣을까요?")
            .arg(reference),
        QStringLiteral("지우고 넣기"), QStringLiteral("그대로 두기"), reference,
        [this, entry, reason] { put(entry, reason); });
}

void LookupPanel::put(const bible::BibleEntry &entry, const QString &reason)
{
    emit verseChosen(entry);
    const QString reference = tile_layout::verseReference(entry.book, entry.chapter, entry.verse);
    if (reason.isEmpty())
        tell(QStringLiteral("%1: 칸에 넣었습니다").arg(reference));
    else
        tell(QStringLiteral("%1: 칸에 넣었지만 %2").arg(reference, reason), true);
}

void LookupPanel::ask(const QString &text, const QString &yes, const QString &no, const QString &reference,
                      std::function<void()> onYes)
{
    m_question = new QMessageBox(QMessageBox::Warning, QString(), text, QMessageBox::Yes | QMessageBox::No,
                                 m_controls.query->window());
    if (!yes.isEmpty())
        m_question->button(QMessageBox::Yes)->setText(yes);
    if (!no.isEmpty())
        m_question->button(QMessageBox::No)->setText(no);
    m_question->setDefaultButton(QMessageBox::No);
    m_question->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_question, &QMessageBox::finished, this, [this, reference, onYes = std::move(onYes)](int button) {
        if (button == QMessageBox::Yes)
            onYes();
        else
            tell(QStringLiteral("%1: 넣지 않았습니다").arg(reference));
    });
    m_question->open();
}

void LookupPanel::tell(const QString &text, bool warning)
{
    m_controls.message->setText(text);
    m_controls.message->setToolTip(text); // a long one is cut in the label
    m_controls.message->setStyleSheet(warning ? QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;") : QString());
}
