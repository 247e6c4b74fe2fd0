#include "sheet_typesetting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <iterator>
#include <vector>

namespace kelvara {

namespace {

constexpr double kSheetPoints = 7.5; // the sheet's type, as the report template sets it
constexpr std::string_view kMinus = "\u2212";
constexpr std::string_view kWordJoiner = "\u2060";

bool isWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
}

// The subscript's letters from `at`: letters and digits, a comma only between them.
size_t subscriptEnd(std::string_view s, size_t at) {
    size_t end = at;
    while (end < s.size() &&
           (isWordByte(s[end]) || (s[end] == ',' && end + 1 < s.size() && isWordByte(s[end + 1]))))
        ++end;
    return end;
}

// The bracket closing the one at `open`, or npos.
size_t closingBracket(std::string_view s, size_t open) {
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == '(') ++depth;
        if (s[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

struct Typeset {
    std::string html, plain;
};

// `breaks`: the blanks where the line may break, by their place in `s`; every other blank
// holds. Without `raise` a power keeps its "^".
void typeset(std::string_view s, Typeset& out, const std::vector<size_t>& breaks = {}, bool raise = true) {
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '_' && i > 0 && i + 1 < s.size() && isWordByte(s[i + 1])) {
            const size_t end = subscriptEnd(s, i + 1);
            const std::string_view letters = s.substr(i + 1, end - i - 1);
            // An index pair ("b,1") is one subscript: no line may break after its comma.
            out.html += "<sub>";
            for (char letter : letters) {
                out.html += letter;
                if (letter == ',') out.html += kWordJoiner;
            }
            out.html += "</sub>";
            out.plain += letters;
            i = end;
        } else if (c == '^' && raise && i + 1 < s.size()) {
            std::string_view raised;
            size_t end;
            if (s[i + 1] == '(' && (end = closingBracket(s, i + 1)) != std::string_view::npos) {
                raised = s.substr(i + 2, end - i - 2);
                ++end;
            } else {
                end = i + 1;
                while (end < s.size() && isWordByte(s[end]))
                    ++end;
                raised = s.substr(i + 1, end - i - 1);
            }
            Typeset inner;
            typeset(raised, inner);
            // Joined to what follows: the line never breaks where the raised type ends.
            out.html += "<sup>" + inner.html + "</sup>" + std::string(kWordJoiner);
            out.plain += inner.plain;
            i = end;
        } else if (c == '-') {
            out.html += kMinus;
            out.plain += kMinus;
            ++i;
        } else if (c == ' ') {
            out.html += std::find(breaks.begin(), breaks.end(), i) != breaks.end() ? " " : "&nbsp;";
            out.plain += ' ';
            ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] != ' ') {
            // "W/(m²·K)": a line may break after a solidus; not inside a unit.
            out.html += '/';
            out.html += kWordJoiner;
            out.plain += c;
            ++i;
        } else {
            if (c == '<')
                out.html += "&lt;";
            else if (c == '>')
                out.html += "&gt;";
            else if (c == '&')
                out.html += "&amp;";
            else
                out.html += c;
            out.plain += c;
            ++i;
        }
    }
}

// A blank where a too wide part of an equation may break, and how readily: before a plus or
// minus sign first, then before a times or division sign, then after a comma; the outer
// brackets before the inner ones.
struct BreakPoint {
    size_t blank;
    int rank;
};

std::vector<BreakPoint> breakPoints(std::string_view s) {
    constexpr std::string_view kOperators[] = {"+", "-", "\u00D7", "/", ","};
    std::vector<BreakPoint> points;
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '^' && i + 1 < s.size() && s[i + 1] == '(') {
            // A raised group is set whole.
            const size_t end = closingBracket(s, i + 1);
            if (end == std::string_view::npos) break;
            i = end;
        } else if (s[i] == '(') {
            ++depth;
        } else if (s[i] == ')') {
            --depth;
        } else if (s[i] == ' ') {
            for (size_t kind = 0; kind < std::size(kOperators); ++kind) {
                const std::string_view op = kOperators[kind];
                const bool comma = op == ",";
                // "a + b": the blank before the sign; "f(a, b)": the blank after the comma.
                const size_t at = comma ? i - 1 : i + 1;
                if (at < s.size() && s.compare(at, op.size(), op) == 0 &&
                    (comma || (at + op.size() < s.size() && s[at + op.size()] == ' ')))
                    points.push_back({i, depth * 3 + (kind < 2 ? 0 : kind < 4 ? 1 : 2)});
            }
        }
    }
    return points;
}

QFont sheetFont() {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kSheetPoints);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

std::string typesetHtml(std::string_view markup) {
    Typeset out;
    typeset(markup, out);
    return out.html;
}

std::string typesetPlain(std::string_view markup) {
    Typeset out;
    typeset(markup, out);
    return out.plain;
}

double sheetTextPoints(std::string_view markup) {
    const QFontMetricsF metrics(sheetFont());
    return metrics.horizontalAdvance(QString::fromStdString(typesetPlain(markup))) * 72.0 / metrics.fontDpi();
}

namespace {

// The equation's parts: symbol, formula, numbers, and the value with its unit (and the value
// in American units), which are one part and never apart.
std::vector<std::string> equationParts(const SheetLine& line) {
    std::string result = line.value;
    if (!line.unit.empty()) result += " " + line.unit;
    if (!line.alsoShown.empty()) result += " (" + line.alsoShown + ")";
    std::vector<std::string> parts{line.symbol};
    for (const std::string* part : {&line.formula, &line.substituted})
        if (!part->empty()) parts.push_back(*part);
    parts.push_back(result);
    return parts;
}

// The line of numbers is what a checker types into a calculator: its powers keep "^".
bool raises(const SheetLine& line, const std::string& part) {
    return line.substituted.empty() || part != line.substituted;
}

// The blanks of `shown` where the line may break so that no piece between them is wider than
// `widthPoints`: the most readily broken first, as few kinds as will do.
std::vector<size_t> breaksToFit(const std::string& shown, double widthPoints) {
    if (widthPoints <= 0 || sheetTextPoints(shown) <= widthPoints) return {};
    const std::vector<BreakPoint> points = breakPoints(shown);
    int highest = 0;
    for (const BreakPoint& point : points)
        highest = std::max(highest, point.rank);
    std::vector<size_t> breaks;
    for (int rank = 0; rank <= highest; ++rank) {
        breaks.clear();
        for (const BreakPoint& point : points)
            if (point.rank <= rank) breaks.push_back(point.blank);
        double widest = 0;
        size_t from = 0;
        for (size_t at : breaks) {
            widest = std::max(widest, sheetTextPoints(std::string_view(shown).substr(from, at - from)));
            from = at + 1;
        }
        widest = std::max(widest, sheetTextPoints(std::string_view(shown).substr(from)));
        if (widest <= widthPoints) break;
    }
    return breaks;
}

} // namespace

std::string equationHtml(const SheetLine& line, double widthPoints) {
    const std::vector<std::string> parts = equationParts(line);
    std::string html;
    for (size_t i = 0; i < parts.size(); ++i) {
        Typeset part;
        const std::string shown = i == 0 ? parts[i] : "= " + parts[i];
        typeset(shown, part, breaksToFit(shown, widthPoints), raises(line, parts[i]));
        // The blank before "=" is the equation's break point.
        html += (i == 0 ? "" : " ") + part.html;
    }
    return html;
}

std::string equationPlain(const SheetLine& line) {
    const std::vector<std::string> parts = equationParts(line);
    std::string plain;
    for (size_t i = 0; i < parts.size(); ++i) {
        Typeset part;
        typeset(parts[i], part, {}, raises(line, parts[i]));
        plain += (i == 0 ? "" : " = ") + part.plain;
    }
    return plain;
}

} // namespace kelvara
