#include "editor_number.h"

#include <QLocale>
#include <cmath>

#include "units/units.h"

namespace kelvara {

double ParseEditorNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    if (ok && std::isfinite(value)) return value;
    return readLeadingNumber(text.toStdString()).value_or(0);
}

char editorDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 0x80 ? point.at(0).toLatin1() : '.';
}

} // namespace kelvara
