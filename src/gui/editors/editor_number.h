#pragma once
// Numbers in the boxes of the reference editors, read and written the way the user's
// regional settings write them.
#include <QString>

namespace kelvara {

// ParseEditorNumber: the text as a number of the user's locale (decimal separator, digit
// grouping, sign, exponent); failing that, the number it begins with, read with a point as
// decimal separator ("12abc" gives 12, "abc" and "" give 0); a number too large for a real
// gives 0.
double ParseEditorNumber(const QString& text);

// The decimal separator of the user's locale, as the editors write their numbers.
char editorDecimalSeparator();

} // namespace kelvara
