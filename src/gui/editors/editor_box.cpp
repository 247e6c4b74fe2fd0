#include "editor_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>

namespace kelvara {

EditorBox::EditorBox(const QString& objectName, QWidget* parent) : QLineEdit(parent) {
    setObjectName(objectName);
    connect(this, &QLineEdit::textEdited, this, [this] {
        edited_ = true;
        emit recordsChanged();
    });
}

void EditorBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After a mouse click QLineEdit places the cursor; select once the click is done.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) selectAll();
    });
}

void EditorBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A message box or the Find Record dialog taking over is not leaving the box; nor is
    // the box's own context menu.
    if (event->reason() == Qt::ActiveWindowFocusReason) return;
    if (event->reason() == Qt::PopupFocusReason && QApplication::activePopupWidget() &&
        QApplication::activePopupWidget()->parentWidget() == this)
        return;
    leave();
}

void finishEditorBox(QWidget* window) {
    if (auto* box = qobject_cast<EditorBox*>(window->focusWidget())) box->leave();
}

} // namespace kelvara
