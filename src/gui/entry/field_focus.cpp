#include "entry/field_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QPointer>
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

// The window of documents a widget belongs to: its frame in the main window's area, or its
// own top-level window.
const QWidget* documentOf(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(p) || p->isWindow()) return p;
    return nullptr;
}

// Where the focus last came from, kept for the box it went to. The application reports a
// focus change only after the box has its focus-in event, so the box looks at it a moment later.
struct FocusChange {
    QPointer<QWidget> from;
    QPointer<QWidget> to;
};
const FocusChange& lastFocusChange() {
    static FocusChange last;
    static const bool watching = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* from, QWidget* to) {
            last = {from, to};
        });
        return true;
    }();
    (void)watching;
    return last;
}

// Tab moves the focus from box to box inside a window; a frame in the main window's area
// being activated also gives its first box the focus "by Tab". Only the first is the user.
bool tabbedWithinTheWindow(const QWidget* box) {
    const FocusChange& change = lastFocusChange();
    return change.to == box && change.from && documentOf(change.from) == documentOf(box);
}

} // namespace

void EntryFocus::arrived(const QFocusEvent* event) {
    if (entry_ == Entry::Any) {
        if (left_ || !comesBack(event)) selectAllSoon(box_);
    } else if (event->reason() == Qt::MouseFocusReason || event->reason() == Qt::ShortcutFocusReason) {
        selectAllSoon(box_);
    } else if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        lastFocusChange(); // watching from now on
        QWidget* box = box_;
        QTimer::singleShot(0, box, [box] {
            if (box->hasFocus() && tabbedWithinTheWindow(box)) QMetaObject::invokeMethod(box, "selectAll");
        });
    }
    left_ = false;
}

bool EntryFocus::departed(const QFocusEvent* event) {
    const bool leaving = leavesBox(box_, event);
    if (leaving) left_ = true;
    return leaving;
}

} // namespace kelvara
