#include "entry/field_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

namespace kelvara {

namespace {

// The focus comes back from a menu popup, a message box, a dialog or another program, to
// the box that had it before.
bool comesBack(const QFocusEvent* event) {
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
}

// True when losing the focus means the user left the box.
bool leavesBox(const QWidget* box, const QFocusEvent* event) {
    if (event->reason() == Qt::ActiveWindowFocusReason) return false;
    if (event->reason() != Qt::PopupFocusReason) return true;
    // Only the box's own context menu keeps it (a multi-line box may hang it on its
    // viewport); a menu of the menu bar finishes the field before it drops down.
    const QWidget* popup = QApplication::activePopupWidget();
    const QWidget* owner = popup ? popup->parentWidget() : nullptr;
    return !(owner && (owner == box || box->isAncestorOf(owner)));
}

// Selects the box's whole text once a click that placed the cursor is done.
void selectAllSoon(QWidget* box) {
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) QMetaObject::invokeMethod(box, "selectAll");
    });
}

} // namespace

void EntryFocus::arrived(const QFocusEvent* event) {
    if (left_ || !comesBack(event)) selectAllSoon(box_);
    left_ = false;
}

bool EntryFocus::departed(const QFocusEvent* event) {
    const bool leaving = leavesBox(box_, event);
    if (leaving) left_ = true;
    return leaving;
}

} // namespace kelvara
