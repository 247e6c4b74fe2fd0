#include "report/cell_label.h"

#include <QMouseEvent>
#include <QPainter>

namespace kelvara {

CellLabel::CellLabel(const QString& objectName, Role role, QWidget* parent) : QLabel(parent), role_(role) {
    setObjectName(objectName);
    // Names from files and the database are shown as they are written, never as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setContentsMargins(1, 1, 1, 1); // the border
}

void CellLabel::setRole(Role role) {
    role_ = role;
    update();
}

void CellLabel::setJoined(bool joined) {
    joined_ = joined;
    setContentsMargins(joined ? 0 : 1, 1, 1, 1);
}

void CellLabel::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        const QRect r = rect();
        painter.fillRect(r, palette().color(role_ == Role::Caption ? QPalette::Button : QPalette::Base));
        // The grid lines as one-pixel fills: the same pixels as lines, for a fraction of the work.
        const QColor line = palette().color(QPalette::Shadow);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), line);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), line);
        if (!joined_) painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), line);
    }
    QLabel::paintEvent(event);
}

QSize CellLabel::sizeHint() const {
    if (!measured_.isValid() || measuredText_ != text()) {
        const QFontMetrics metrics = fontMetrics();
        measuredText_ = text();
        measured_ = {metrics.horizontalAdvance(measuredText_), metrics.height()};
    }
    const QMargins border = contentsMargins();
    return measured_.grownBy(border);
}

QSize CellLabel::minimumSizeHint() const {
    return sizeHint();
}

void CellLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) measured_ = QSize();
    QLabel::changeEvent(event);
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
