#pragma once
// What a screen reader says for a control: the caption of its row and, in a window of
// columns, the heading of its column ("Length, Wall 3").
#include <QString>
#include <QWidget>

namespace kelvara {

inline void setSpokenName(QWidget* control, const QString& caption, const QString& column = {}) {
    control->setAccessibleName(column.isEmpty() ? caption : caption + QStringLiteral(", ") + column);
}

} // namespace kelvara
