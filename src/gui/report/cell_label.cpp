#include "report/cell_label.h"

#include <QMouseEvent>

namespace kelvara {

CellLabel::CellLabel(const QString& objectName, Role role, QWidget* parent) : QLabel(parent) {
    setObjectName(objectName);
    setAlignment(Qt::AlignCenter);
    // The window's style sheet draws captions on button face and values on window colour.
    setProperty("cell", role == Role::Caption ? "caption" : "value");
}

void CellLabel::setBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void CellLabel::setUnderline(bool underline) {
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
}

void CellLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    emit pressed();
}

void CellLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    emit released();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

} // namespace kelvara
