#pragma once
// A tooltip that shows its text as it is. A tooltip whose first line looks like a tag is
// read as markup, and tips made of names from files and the database (equipment, products)
// must never be: the text goes escaped, lines and spaces kept.
#include <QString>

namespace kelvara {

QString plainTip(const QString& text);

} // namespace kelvara
