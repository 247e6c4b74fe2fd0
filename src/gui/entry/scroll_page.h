#pragma once
// The body of a document window: its controls scroll rather than being clipped when the
// main window is made smaller than they need, and a control receiving the focus is
// scrolled into view (not when the focus only comes back to it).
#include <QWidget>

namespace kelvara {

// Fills `window` with a scroll area and returns the widget to lay the controls out on,
// kept at the top of the page.
QWidget* makeScrollPage(QWidget* window);

} // namespace kelvara
