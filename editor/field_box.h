#pragma once

#include <QClipboard>
#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QMessageBox;

// The text box of one field.
// - A field too long to lay out quickly is shown cut (fieldPreview) and kept
//   whole behind the box, which is then read-only: the cut text must never be
//   stored. A try to edit it asks whether to load the whole text into the box
//   or to write a new one.
// - What one paste or drop puts in is bounded: a paste of millions of
//   characters would freeze the editor for minutes. A longer one is cut, and
//   the user is told.
// - It knows whether the user has typed in it since the program last filled it.
class FieldBox : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype MaxPastedCharacters = 10000;

    explicit FieldBox(QLineEdit *box);

    // Shows the field from its start; the box counts as not typed in.
    void setField(const QString &field);
    QString field() const;

    bool isCut() const { return !m_whole.isNull(); }
    bool typed() const { return m_typed; }
    // The typed text is kept elsewhere now (added to the library).
    void markKept() { m_typed = false; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askAboutCutField();
    void loadWholeField();
    void writeNewField();
    // Inserts text as a paste does; false when it is short enough for the box's own paste.
    bool insertBounded(const QString &text);
    bool pasteFrom(QClipboard::Mode mode);
    void showContextMenu(const QPoint &globalPosition);

    QLineEdit *m_box;
    QString m_whole; // the field behind a cut box; null when the box shows all of it
    bool m_typed = false;
    QPointer<QMessageBox> m_message;
};
