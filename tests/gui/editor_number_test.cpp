// Numbers typed into the reference editors: the user's locale first, then the number the
// text begins with.
#include <QLocale>
#include <gtest/gtest.h>

#include "editors/editor_number.h"

namespace kelvara {
namespace {

// The default locale for one test, put back afterwards.
struct LocaleForTest {
    explicit LocaleForTest(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleForTest() { QLocale::setDefault(previous); }
    QLocale previous;
};

TEST(EditorNumberTest, ReadsTheLocalesNumberElseTheLeadingNumber) {
    const struct {
        QLocale::Language language;
        const char* text;
        double value;
    } cases[] = {
        {QLocale::C, "12abc", 12},
        {QLocale::C, "", 0},
        {QLocale::C, "abc", 0},
        {QLocale::C, "-1.5e2", -150},
        {QLocale::C, " 1 2.5", 12.5}, // blanks are ignored anywhere in a leading number
        {QLocale::C, "1e999", 0},     // too large for a real
        {QLocale::English, "1,000.5", 1000.5},
        {QLocale::German, "0,025", 0.025},
        {QLocale::German, "1.000", 1000},
        {QLocale::German, "0.5", 0.5}, // not a German number: read with a point
    };
    for (const auto& c : cases) {
        LocaleForTest locale{QLocale(c.language)};
        EXPECT_DOUBLE_EQ(ParseEditorNumber(QString::fromUtf8(c.text)), c.value)
            << QLocale::languageToString(c.language).toStdString() << " \"" << c.text << "\"";
    }
    LocaleForTest german{QLocale(QLocale::German)};
    EXPECT_EQ(editorDecimalSeparator(), ',');
}

} // namespace
} // namespace kelvara
