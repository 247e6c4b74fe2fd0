#include "project/project_record.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(ProjectRecord, NewProjectDefaults) {
    const ProjectRecord r = defaultProjectRecord();
    EXPECT_EQ(lists::textAt(lists::orientation, r.wallOrient), "North");
    EXPECT_EQ(lists::textAt(lists::layout, r.roomLayout), "Rectangular");
    EXPECT_EQ(lists::textAt(lists::roomConstruction, r.roomConstr), "Light");
    EXPECT_EQ(lists::textAt(lists::atmosphere, r.roomAmb), "Ambient Air Atmosphere");
    EXPECT_EQ(lists::textAt(lists::hemisphere, r.hemisphere), "Northern Hemisphere");
    EXPECT_EQ(lists::textAt(lists::doors, r.doors), "(none)");
    for (int s = 0; s < kSurfaces; ++s) {
        EXPECT_EQ(r.intPos[s], 0) << s;
        EXPECT_EQ(r.isolName[s], fixedText("(none)", 20)) << s;
        EXPECT_EQ(r.isolCount[s], 1) << s;
        EXPECT_EQ(r.intTemp[s], 0) << s;
    }
    for (int s = 0; s <= 4; ++s)
        EXPECT_EQ(r.glassPercent[s], 80) << s;
    for (int b = 1; b < kLoads; ++b) {
        EXPECT_EQ(r.prodName[b], fixedText("(none)", 25)) << b;
        EXPECT_EQ(lists::textAt(lists::processing, r.refProc[b]), "Cooling/Freezing (24 hrs)") << b;
        EXPECT_EQ(lists::textAt(lists::containerMaterial, r.packMaterial[b]), "(none)") << b;
        EXPECT_EQ(r.prodWeight[b], 1) << b;
        EXPECT_EQ(r.packPercent[b], 1) << b;
        EXPECT_EQ(r.procTime[b], 1) << b;
        EXPECT_EQ(r.prodTemp[b], 0) << b;
        EXPECT_EQ(r.endTemp[b], 0) << b;
    }
    EXPECT_EQ(r.wallHeight, 2000);
    EXPECT_EQ(r.wallLength[1], 2000);
    EXPECT_EQ(r.wallLength[2], 2000);
    EXPECT_EQ(r.lWallLength[3], 1000);
    EXPECT_EQ(r.lWallLength[4], 1000);
    EXPECT_EQ(r.roomTemp, 0);
    EXPECT_EQ(r.roomHum, 90);
    EXPECT_EQ(r.roomOxyg, 10);
    EXPECT_EQ(r.miscDetailed, 1);
    EXPECT_EQ(r.sanNormOn, 0);
    EXPECT_EQ(r.sanNorm, 20);
    EXPECT_EQ(r.safety, 0);
    EXPECT_EQ(r.heaterTemp, 2);
    EXPECT_EQ(r.doorHeight, 25); // not 2500, although no door is chosen
    EXPECT_EQ(r.doorWidth, 25);
    EXPECT_EQ(r.openTime, 1);
    EXPECT_EQ(r.cityName, fixedText("(default parameters)", 30));
    EXPECT_EQ(r.customerInfo, std::string(255, ' '));
    EXPECT_EQ(r.projectInfo, std::string(255, ' '));
}

struct FixedCase {
    std::string text;
    int width;
    std::string expected;
};

TEST(ProjectRecord, FixedLengthTextsArePaddedOrCut) {
    const FixedCase cases[] = {
        {"Polystyrene foam 25kg", kIsolNameWidth, "Polystyrene foam 25k"},
        {std::string(26, 'p'), kProdNameWidth, std::string(25, 'p')},
        {std::string(31, 'c'), kCityNameWidth, std::string(30, 'c')},
        {std::string(256, 'n'), kNoteWidth, std::string(255, 'n')},
        {"Cork", kIsolNameWidth, "Cork                "},
        {"", 5, "     "},
        // A character is one character however many UTF-8 bytes it takes.
        {"Cr\u00E8me br\u00FBl\u00E9e glac\u00E9e extras", kProdNameWidth,
         "Cr\u00E8me br\u00FBl\u00E9e glac\u00E9e extra"},
        {"\u00C5ngstr\u00F6m", 10, "\u00C5ngstr\u00F6m  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixedText(c.text, c.width), c.expected) << c.text;
}

TEST(ProjectRecord, TrimmedTextDropsOnlyTrailingBlanks) {
    EXPECT_EQ(trimmedText("  Oslo   "), "  Oslo");
    EXPECT_EQ(trimmedText(std::string(30, ' ')), "");
    EXPECT_EQ(trimmedText(fixedText("(none)", 20)), "(none)");
}

TEST(ProjectRecord, CodeListsBySurface) {
    EXPECT_EQ(lists::textAt(lists::surfaceType(0), 0), "Internal (opaque)");
    EXPECT_EQ(lists::textAt(lists::surfaceType(4), 6), "External (glass)");
    EXPECT_EQ(lists::textAt(lists::surfaceType(5), 0), "Internal");
    EXPECT_EQ(lists::textAt(lists::surfaceType(5), 5), "External (attic)");
    EXPECT_EQ(lists::textAt(lists::surfaceType(6), 3), "External (heater)");
    EXPECT_EQ(lists::textAt(lists::surfaceType(6), 4), "");
    EXPECT_EQ(lists::textAt(lists::doors, 8), "Open Doors With Vestibule (Walls 5 & 6)");
    EXPECT_EQ(lists::textAt(lists::doors, -1), "");
}

} // namespace
} // namespace kelvara
