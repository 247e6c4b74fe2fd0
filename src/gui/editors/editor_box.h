#pragma once
// A text box of a reference editor: it selects its whole text when it takes the focus, runs
// its leave step when the focus goes elsewhere in the window, and carries the edited mark
// that decides whether saving the record writes it.
#include <QLineEdit>

#include "entry/field_focus.h"

namespace kelvara {

class EditorBox : public QLineEdit {
    Q_OBJECT
  public:
    EditorBox(const QString& objectName, QWidget* parent);

    // Set when the user changes the text (or the editor puts in a text that must be
    // saved); cleared whenever a record is displayed.
    bool edited() const { return edited_; }
    void setEdited(bool edited) { edited_ = edited; }

    // What leaving the box does to its text.
    virtual void leave() = 0;

  signals:
    // A change that counts as a change of the table (RecordsChanged).
    void recordsChanged();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool edited_ = false;
    EntryFocus focus_{this};
};

// Runs the leave step of the box that holds the focus in `window`, if a box does: the
// keyboard and the close box end an editor without moving the focus.
void finishEditorBox(QWidget* window);

} // namespace kelvara
