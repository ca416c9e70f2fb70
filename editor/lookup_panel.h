#pragma once

#include "bible/bible_index.h"
#include "bible/bible_lookup.h"
#include "widgets/font_measurer.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class LookupResultsModel;
class QLabel;
class QLineEdit;
class QMessageBox;
class QModelIndex;
class QTreeView;

// The Bible lookup beside the editor. The Bible is read when the query box is
// first used, off the user-interface thread; each change of the query is
// answered in the results list. Enter in the query box or on a result, or a
// double click, chooses a verse; one that would not fit the game, or one
// that would replace text the user typed, is chosen only after the user agrees.
class LookupPanel : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        QLineEdit *query;
        QTreeView *results;
        QLabel *message;
        QLabel *source;
    };

    LookupPanel(const Controls &controls, QString bibleFolder, QObject *parent);
    ~LookupPanel() override;

    // Null until read, and when it could not be read.
    const bible::BibleIndex *bible() const { return m_bible.get(); }
    void focusQuery();
    // Whether choosing a verse now would replace text the user typed.
    void setTypedTextCheck(std::function<bool()> check) { m_holdsTypedText = std::move(check); }
    // The verses the user keeps: a word search lists them first.
    void setKeptVerses(QList<bible::NamedVerse> verses);
    // The verses shown when the query names several (a list of references, a
    // chapter), in order; else none.
    QList<bible::BibleEntry> namedVerses() const;
    void tell(const QString &text, bool warning = false);

signals:
    void bibleLoaded();
    void answered();
    void verseChosen(const bible::BibleEntry &entry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startLoading();
    void takeLoaded();
    void answer();
    void choose(const QModelIndex &index);
    void chooseOverTypedText(const bible::BibleEntry &entry, const QString &reason);
    void put(const bible::BibleEntry &entry, const QString &reason);
    // Asks, with "no" as the default; onYes runs only on yes, and a no is told.
    void ask(const QString &text, const QString &yes, const QString &no, const QString &reference,
             std::function<void()> onYes);
    void fitColumn(int column, const QStringList &texts);

    Controls m_controls;
    QString m_bibleFolder;
    QFutureWatcher<bible::Loaded> m_loading;
    bool m_loadingStarted = false;
    bool m_loadingDone = false; // the answer taken, not just the thread finished
    std::shared_ptr<const bible::BibleIndex> m_bible;
    QString m_loadProblem;
    FontMeasurer m_measurer;
    LookupResultsModel *m_results;
    QPointer<QMessageBox> m_question;
    std::function<bool()> m_holdsTypedText;
    QList<bible::NamedVerse> m_keptNames;
    QSet<qsizetype> m_kept; // found in the Bible at the first answer after a change
    bool m_keptChanged = false;
    bool m_named = false; // the list shows the verses the query names
};
