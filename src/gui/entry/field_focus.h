#pragma once
// What every entry box does with the focus: select its whole text when the user enters it,
// keep the cursor and selection when the focus only comes back to it (from the box's own
// context menu, a message box, another window or another program), and tell a real leaving
// from the focus merely passing to one of those for a while.
class QFocusEvent;
class QWidget;

namespace kelvara {

class EntryFocus {
  public:
    // When the whole text is selected: on any entry (a one-line box, whose text a typed
    // number replaces), or only when the user moves into the box with Tab, the mouse or a
    // shortcut (a note, whose text is too much to lose to a key pressed after a message box
    // or after the window was brought back).
    enum class Entry { Any, ByUser };
    explicit EntryFocus(QWidget* box, Entry entry = Entry::Any) : box_(box), entry_(entry) {}

    // On every focus arrival: selects the whole text when the user enters the box, or when
    // the box ran its leave step while the focus was away (its text was rewritten).
    void arrived(const QFocusEvent* event);
    // On every focus loss: true when the user left the box, which then runs its leave step.
    bool departed(const QFocusEvent* event);

  private:
    QWidget* box_;
    Entry entry_;
    bool left_ = true; // the box was left since the focus was last in it
};

} // namespace kelvara
