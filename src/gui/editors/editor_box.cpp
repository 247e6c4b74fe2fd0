#include "editor_box.h"

#include <QFocusEvent>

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
    focus_.arrived(event);
}

void EditorBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (focus_.departed(event)) leave();
}

void finishEditorBox(QWidget* window) {
    if (auto* box = qobject_cast<EditorBox*>(window->focusWidget())) box->leave();
}

} // namespace kelvara
