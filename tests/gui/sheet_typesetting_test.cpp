// The calculation sheet's equations as the report sets them: sub- and superscripts, minus
// signs, and break points only before an "=".
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "sheet_typesetting.h"

namespace kelvara {
namespace {

const std::string kMinus = "\u2212";

TEST(SheetTypesetting, MarkupBecomesTypeAndReadsOnAsPlainText) {
    struct Case {
        std::string markup, html, plain;
    };
    for (const Case& c : std::vector<Case>{
             {"R_se", "R<sub>se</sub>", "Rse"},
             {"p_s,r", "p<sub>s,\u2060r</sub>", "ps,r"},
             {"min(x_o, x_s,v)", "min(x<sub>o</sub>,&nbsp;x<sub>s,\u2060v</sub>)", "min(xo, xs,v)"},
             {"H^1.5", "H<sup>1.5</sup>\u2060", "H1.5"},
             {"(a / b)^(1 / 3)", "(a&nbsp;/&nbsp;b)<sup>1&nbsp;/&nbsp;3</sup>\u2060", "(a / b)1 / 3"},
             {"100\u00B710^(11.53\u00B7log10(140 + t_r) - 23.9591)",
              "100\u00B710<sup>11.53\u00B7log10(140&nbsp;+&nbsp;t<sub>r</sub>)&nbsp;" + kMinus +
                  "&nbsp;23.9591</sup>\u2060",
              "100\u00B71011.53\u00B7log10(140 + tr) " + kMinus + " 23.9591"},
             {"t_b - t_r", "t<sub>b</sub>&nbsp;" + kMinus + "&nbsp;t<sub>r</sub>", "tb " + kMinus + " tr"},
             {"-5.0 \u00B0C", kMinus + "5.0&nbsp;\u00B0C", kMinus + "5.0 \u00B0C"},
             // A unit's solidus is joined to what follows it: no line breaks there.
             {"W/(m\u00B2\u00B7K)", "W/\u2060(m\u00B2\u00B7K)", "W/(m\u00B2\u00B7K)"},
             {"a < b & c", "a&nbsp;&lt;&nbsp;b&nbsp;&amp;&nbsp;c", "a < b & c"},
             {"x_", "x_", "x_"}, // nothing to lower
         }) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(typesetHtml(c.markup), c.html);
        EXPECT_EQ(typesetPlain(c.markup), c.plain);
    }
}

// The blanks an equation may break at: the number of ordinary blanks, the rest being
// non-breaking; and each ordinary blank stands before an "=".
int breakPoints(const std::string& html) {
    int count = 0;
    for (size_t at = html.find(' '); at != std::string::npos; at = html.find(' ', at + 1)) {
        EXPECT_EQ(html.compare(at + 1, 1, "="), 0) << html.substr(at);
        ++count;
    }
    return count;
}

TEST(SheetTypesetting, AnEquationBreaksOnlyBeforeItsEqualsSignsAndKeepsItsUnit) {
    const SheetLine u{"U-value",
                      "U",
                      "1 / (R_si + R_ins + R_c + R_se)",
                      "1 / (0.1100 + 5.4545 + 0.0500 + 0.0400)",
                      "0.1768",
                      "W/(m\u00B2\u00B7K)",
                      ""};
    const std::string html = equationHtml(u, 200);
    EXPECT_EQ(breakPoints(html), 3);
    EXPECT_NE(html.find("R<sub>si</sub>"), std::string::npos) << html;
    EXPECT_NE(html.find("0.1768&nbsp;W/\u2060(m\u00B2\u00B7K)"), std::string::npos) << html; // never apart

    const SheetLine input{"Room temperature", "t_r", "", "", "-5.0", "\u00B0C", ""};
    EXPECT_EQ(equationHtml(input), "t<sub>r</sub> =&nbsp;" + kMinus + "5.0&nbsp;\u00B0C");

    const SheetLine american{
        "Through Wall 1", "Q", "U\u00B7A\u00B7\u0394T", "0.1768 \u00D7 54.000 \u00D7 31.0",
        "296.0",          "W", "1010.0 BTU/h"};
    EXPECT_NE(equationHtml(american).find("296.0&nbsp;W&nbsp;(1010.0&nbsp;BTU/\u2060h)"), std::string::npos);
}

// A power is raised in the symbols; in the line of numbers, which a checker types into a
// calculator, it keeps its "^". The text read from the page follows the type.
TEST(SheetTypesetting, PowersAreRaisedInSymbolsAndKeptInNumbers) {
    const SheetLine flow{"Air flow through the open door",
                         "q_d",
                         "3.6\u00B7H^1.5\u00B7W",
                         "3.6 \u00D7 3000^1.5 \u00D7 2500",
                         "1480.6",
                         "m\u00B3/h",
                         ""};
    const std::string html = equationHtml(flow);
    EXPECT_NE(html.find("H<sup>1.5</sup>"), std::string::npos) << html;
    EXPECT_NE(html.find("3000^1.5"), std::string::npos) << html;
    EXPECT_EQ(equationPlain(flow),
              "qd = 3.6\u00B7H1.5\u00B7W = 3.6 \u00D7 3000^1.5 \u00D7 2500 = 1480.6 m\u00B3/h");
}

// A part of an equation too wide for its column on its own may break before its outermost
// plus and minus signs as well, never inside brackets; one that fits keeps them whole.
TEST(SheetTypesetting, APartWiderThanItsColumnBreaksBeforeItsOutermostSigns) {
    const SheetLine density{"Room air density",
                            "\u03C1",
                            "101325 / 9.80665 / (29.27\u00B7(t_r + 273)) - 0.0129\u00B7\u03C6_r / "
                            "100\u00B7p_s,r / 9.80665 / (t_r + 273)",
                            "101325 / 9.80665 / (29.27 \u00D7 (2.0 + 273)) - 0.0129 \u00D7 90 / 100 \u00D7 "
                            "705.3 / 9.80665 / (2.0 + 273)",
                            "1.2830",
                            "kg/m\u00B3",
                            ""};
    ASSERT_GT(sheetTextPoints(density.substituted), 150);
    const std::string narrow = equationHtml(density, 150);
    EXPECT_NE(narrow.find(") " + kMinus + "&nbsp;0.0129"), std::string::npos) << narrow;
    EXPECT_EQ(narrow.find("(2.0 +"), std::string::npos) << narrow; // inside brackets: never
    EXPECT_EQ(breakPoints(equationHtml(density, 1000)), 3);
    EXPECT_EQ(breakPoints(equationHtml(density)), 3);
}

} // namespace
} // namespace kelvara
