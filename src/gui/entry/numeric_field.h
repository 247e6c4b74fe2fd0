#pragma once
// The one behaviour of every numeric entry field: select all on entering, store into the
// record on every change of the text, limit and reformat on leaving or on Enter.
#include <QLineEdit>
#include <functional>

#include "entry/field_focus.h"
#include "project/input_fields.h"
#include "project/session.h"

namespace kelvara {

class NumericField : public QLineEdit {
    Q_OBJECT
  public:
    NumericField(Session& session, const InputField& input, QWidget* parent = nullptr);

    // Runs after every successful store; returning false counts as a failure of the
    // field (an overflow while computing a derived value): the text is emptied.
    void setSideEffect(std::function<bool()> effect) { sideEffect_ = std::move(effect); }
    const InputField& input() const { return input_; }

    // Writes the shown text of the stored value and runs the change behaviour even when
    // the text looks the same, as bringing the windows in line with a project requires.
    void showStored();
    // Sets a text and runs the change behaviour, whether or not the text differs.
    void setTextAndStore(const QString& text);
    // The leave behaviour: limit to the range and cross bound, show with the suffix, store.
    void leave();
    // Runs the leave behaviour where the focus stays, and selects the text, so that what is
    // typed next replaces the value rather than running on from it.
    void finish();

  signals:
    // On leaving, the value kept is not what was typed: the note says what was typed and what is used.
    void corrected(const QString& note);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void change();
    // What it is, its unit and its range in the units shown.
    void explain();

    Session& session_;
    const InputField& input_;
    std::function<bool()> sideEffect_;
    EntryFocus focus_{this};
};

// Makes the field being edited (if any) run its leave behaviour and select its text again,
// so a command never sees a value that skipped its range and typing after it replaces the
// value. Every menu and toolbar command runs this first.
void finishFieldBeingEdited();

} // namespace kelvara
