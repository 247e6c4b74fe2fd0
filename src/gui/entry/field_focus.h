#pragma once
// What every entry box does with the focus: select its whole text on entry, and tell a real
// leaving from the focus merely passing to a message box, a dialog or the box's own menu.
class QFocusEvent;
class QWidget;

namespace kelvara {

// Selects the box's whole text once a click that placed the cursor is done.
void selectAllOnEntry(QWidget* box);
// True when losing the focus means the user left the box.
bool leavesBox(const QWidget* box, const QFocusEvent* event);

} // namespace kelvara
