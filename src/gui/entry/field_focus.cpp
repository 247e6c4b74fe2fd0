#include "entry/field_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

namespace kelvara {

void selectAllOnEntry(QWidget* box) {
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) QMetaObject::invokeMethod(box, "selectAll");
    });
}

bool leavesBox(const QWidget* box, const QFocusEvent* event) {
    if (event->reason() == Qt::ActiveWindowFocusReason) return false;
    const QWidget* popup = QApplication::activePopupWidget();
    return !(event->reason() == Qt::PopupFocusReason && popup && popup->parentWidget() == box);
}

} // namespace kelvara
