#pragma once
// The calculation sheet set as equations are set by hand. The sheet's texts carry a small
// markup, which this turns into type:
//   R_se, p_s,r   a subscript: the letters and digits after "_" (a comma between them too)
//   t^2, x^(1 / 3) a superscript: the number or word after "^", or its bracketed group
//                  (the brackets dropped, the raised type groups it)
//   -              a minus sign, in formulas and numbers alike
// An equation breaks only before one of its "=" signs, and its value keeps its unit on its
// line; the paragraph around it indents what runs on. In an equation's line of numbers, what
// a checker types into a calculator, a power keeps its "^".
#include <string>
#include <string_view>

#include "views/calculation_sheet.h"

namespace kelvara {

// A text of the sheet as HTML: escaped, with its sub- and superscripts and minus signs, and
// blanks that never break the line.
std::string typesetHtml(std::string_view markup);
// The same text as a reader copies it from the page: the raised and lowered letters in line.
std::string typesetPlain(std::string_view markup);

// A line's "symbol = formula = numbers = value unit" as HTML whose only break points lie
// before its "=" signs. A part too wide for `widthPoints` on its own (0: any width will do)
// may also break before its outermost + and − signs, and where that is not enough before its
// outermost × and / signs and after its commas, then one bracket further in, and so on.
std::string equationHtml(const SheetLine& line, double widthPoints = 0);

// The equation as a reader copies it from the page.
std::string equationPlain(const SheetLine& line);

// The width of a text of the sheet in points, in the sheet's type.
double sheetTextPoints(std::string_view markup);

} // namespace kelvara
