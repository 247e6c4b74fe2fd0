#include "services/plain_tip.h"

#include <QTextDocument>

namespace kelvara {

QString plainTip(const QString& text) {
    if (text.isEmpty()) return text; // no tip at all
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

} // namespace kelvara
