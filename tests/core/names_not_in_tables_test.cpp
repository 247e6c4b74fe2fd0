// Names a project holds that its reference tables lack are told on opening, by the input's
// caption, before showing the project puts the top entry in their place.
#include <functional>
#include <gtest/gtest.h>

#include "refdb_fixtures.h"
#include "views/names_not_in_tables.h"
#include "views/refresh_record.h"

namespace kelvara {
namespace {

class NamesNotInTablesTest : public test::SampleListsTest {};

TEST_F(NamesNotInTablesTest, EachNameTheTableLacksIsToldWithItsInputAndTheEntryUsed) {
    struct Case {
        const char* what;
        std::function<void(ProjectRecord&)> change;
        std::string lines; // empty: nothing to tell
    } cases[] = {
        {"a new project", [](ProjectRecord&) {}, ""},
        {"names the tables hold", [](ProjectRecord& r) {
             r.isolName[1] = fixedText("PIR panel", kIsolNameWidth);
             r.prodName[8] = fixedText("Beef, lean", kProdNameWidth);
             r.cityName = "Oslo, Norway"; // unpadded, as a .kelvara file may hold it
         }, ""},
        {"blank names", [](ProjectRecord& r) {
             r.isolName[6] = fixedText("", kIsolNameWidth);
             r.prodName[1] = "";
         }, ""},
        {"a product", [](ProjectRecord& r) { r.prodName[2] = fixedText("Unobtainium", kProdNameWidth); },
         "\n  Product, Load 2: \"Unobtainium\" is not in the reference database; \"(none)\" is used"},
        {"another letter case", [](ProjectRecord& r) { r.prodName[1] = fixedText("apples", kProdNameWidth); },
         "\n  Product, Load 1: \"apples\" is not in the reference database; \"(none)\" is used"},
        {"one of each, in window order", [](ProjectRecord& r) {
             r.cityName = fixedText("Atlantis", kCityNameWidth);
             r.prodName[8] = fixedText("Ambrosia", kProdNameWidth);
             r.isolName[6] = fixedText("Aerogel", kIsolNameWidth);
             r.isolName[0] = fixedText("Straw", kIsolNameWidth);
             r.isolName[1] = fixedText("Felt", kIsolNameWidth);
         },
         "\n  Insulation, Wall 1: \"Felt\" is not in the reference database; \"(none)\" is used"
         "\n  Insulation, Walls 5 & 6: \"Straw\" is not in the reference database; \"(none)\" is used"
         "\n  Insulation, Floor: \"Aerogel\" is not in the reference database; \"(none)\" is used"
         "\n  Product, Load 8: \"Ambrosia\" is not in the reference database; \"(none)\" is used"
         "\n  City: \"Atlantis\" is not in the reference database; \"(default parameters)\" is used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectRecord r = defaultProjectRecord();
        c.change(r);
        const auto told = namesNotInTables("p.crf", r, isol, prod, city);
        EXPECT_EQ(told.value_or(""), c.lines.empty() ? "" : "p.crf" + c.lines);
        // What is told is what showing the project does.
        ProjectRecord shown = r;
        ASSERT_TRUE(refreshRecord(shown, UnitSystem::International, isol, prod, city));
        for (int load = 1; load < kLoads; ++load)
            if (c.lines.find("Load " + std::to_string(load) + ":") != std::string::npos) {
                EXPECT_EQ(trimmedText(shown.prodName[load]), "(none)");
            }
    }
}

// A table that could not be read keeps the names as they are: nothing is told about them.
TEST_F(NamesNotInTablesTest, ATableThatCouldNotBeReadIsLeftAlone) {
    PickListSource unread{db, ReferenceTable::Prod};
    ProjectRecord r = defaultProjectRecord();
    r.prodName[2] = fixedText("Unobtainium", kProdNameWidth);
    EXPECT_EQ(namesNotInTables("p.crf", r, isol, unread, city), std::nullopt);
}

} // namespace
} // namespace kelvara
