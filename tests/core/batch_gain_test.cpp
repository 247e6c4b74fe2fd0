/*
 * Checks BatchHeatGain, which splits the heat of cooling or storing one batch of goods into
 * product, respiration and container shares. fruitBatch fills one load slot of the sample cold
 * room with 1000 kg of cherries packed in wood making up 10 % of the mass, and kFruit supplies the
 * product properties passed alongside. Cases vary the temperatures, the processing choice, the
 * atmosphere and the container material, and check both the figures and the mark on a final
 * temperature below the room.
 */
#include "calc/batch_gain.h"

#include <gtest/gtest.h>

#include "sample_projects.h"

namespace kelvara {
namespace {

using test::coldRoom;
using test::pos;

// 1000 kg of a fruit freezing at -1.5 °C, with 80 % water and a little respiration.
const ProductProps kFruit{80, -1.5, 3.6, 1.9, 0.02, 0.1};

// Fills only the given slot, so the slot number passed to BatchHeatGain must be the same one.
ProjectRecord fruitBatch(int load, int entering, int final,
                         const char* processing = "Cooling/Freezing (24 hrs)") {
    ProjectRecord r = coldRoom();
    r.prodName[load] = fixedText("Cherries", kProdNameWidth);
    r.prodWeight[load] = 1000;
    r.prodTemp[load] = entering;
    r.endTemp[load] = final;
    r.refProc[load] = pos(lists::processing, processing);
    r.packMaterial[load] = pos(lists::containerMaterial, "Wood");
    r.packPercent[load] = 10;
    return r;
}

TEST(BatchHeatGain, FreezingBatchSplitsIntoProductRespirationAndContainers) {
    // Slots 1, 6, 7 and 8 give the same figures: the slot only selects which fields are read.
    for (int load : {1, 6, 7, 8}) {
        const BatchGain g = BatchHeatGain(fruitBatch(load, 20, -18), kFruit, load);
        EXPECT_NEAR(g.total - g.respiration - g.container, 4003.70, 0.005) << load;
        EXPECT_NEAR(g.respiration, 22.103, 0.0005) << load;
        // The container share is 38 K × 1000 kg × 2.5 for wood × 10 % / 86.4, the 24-hour divisor
        // (24 × 3.6), which gives 109.954.
        EXPECT_NEAR(g.container, 109.954, 0.0005) << load;
        EXPECT_NEAR(g.total, 4135.75, 0.005) << load;
    }
}

TEST(BatchHeatGain, FinalTemperatureBelowRoomIsMarked) {
    struct Case {
        int roomTemp;
        bool marked;
    } cases[] = {{0, true}, {-17, true}, {-18, false}, {-20, false}};
    for (const auto& c : cases) {
        ProjectRecord r = fruitBatch(3, 20, -18);
        r.roomTemp = c.roomTemp;
        EXPECT_EQ(BatchHeatGain(r, kFruit, 3).finalBelowRoom, c.marked) << c.roomTemp;
    }
}

struct ProductCase {
    int entering;
    int final;
    const char* processing;
    double productWatts;
};

TEST(BatchHeatGain, ProductShareByWhereTheFreezingPointLies) {
    const ProductCase cases[] = {
        {20, -18, "Cooling/Freezing (24 hrs)", 4003.70}, // freezes on the way
        {-5, -20, "Cooling/Freezing (24 hrs)", 769.17},  // enters frozen
        {20, 2, "Cooling/Freezing (1 hr)", 18000},       // stays above freezing
        {20, 2, "Cooling/Freezing (24 hrs)", 750},
    };
    for (const auto& c : cases) {
        const BatchGain g = BatchHeatGain(fruitBatch(1, c.entering, c.final, c.processing), kFruit, 1);
        EXPECT_NEAR(g.total - g.respiration - g.container, c.productWatts, 0.005)
            << c.entering << " -> " << c.final << " " << c.processing;
    }
}

TEST(BatchHeatGain, TimedProcessingOfAnHourEqualsTheHourChoice) {
    ProjectRecord timed = fruitBatch(2, 20, -18, "Cooling/Freezing (time)");
    // Processing time is in minutes, so 60 must match the 1-hour choice.
    timed.procTime[2] = 60;
    const BatchGain a = BatchHeatGain(timed, kFruit, 2);
    const BatchGain b = BatchHeatGain(fruitBatch(2, 20, -18, "Cooling/Freezing (1 hr)"), kFruit, 2);
    EXPECT_NEAR(a.total, b.total, 1e-9);
    EXPECT_NEAR(a.container, b.container, 1e-9);
}

TEST(BatchHeatGain, StorageInControlledAtmosphereRespiresOnly) {
    ProjectRecord r = fruitBatch(1, 20, -18, "Storage");
    r.roomAmb = pos(lists::atmosphere, "Modified Gas Atmosphere");
    r.roomOxyg = 5;
    const BatchGain g = BatchHeatGain(r, kFruit, 1);
    // 4.762 ≈ 20 × 5 / 21: respiration scales with oxygen against 21 %. Storage has no cooling and
    // no container share, and its final temperature is never marked.
    EXPECT_NEAR(g.total, 4.762, 0.0005);
    EXPECT_EQ(g.respiration, g.total);
    EXPECT_EQ(g.container, 0);
    EXPECT_FALSE(g.finalBelowRoom);

    r.roomAmb = pos(lists::atmosphere, "Ambient Air Atmosphere"); // 21 % oxygen
    EXPECT_NEAR(BatchHeatGain(r, kFruit, 1).total, 20, 1e-9);
}

TEST(BatchHeatGain, NothingToCoolContributesNothing) {
    // A final temperature equal to or above the entering one gives nothing, not even respiration.
    for (int final : {20, 25}) {
        const BatchGain g = BatchHeatGain(fruitBatch(4, 20, final), kFruit, 4);
        EXPECT_EQ(g.total, 0) << final;
        EXPECT_EQ(g.respiration, 0) << final;
        EXPECT_EQ(g.container, 0) << final;
        EXPECT_FALSE(g.finalBelowRoom) << final;
    }
}

TEST(BatchHeatGain, NoContainerAndNoRespirationLeaveTheProductShare) {
    ProjectRecord r = fruitBatch(5, 20, 2);
    r.packMaterial[5] = pos(lists::containerMaterial, "(none)");
    ProductProps inert = kFruit;
    // A zero respiration heat removes the respiration share, and no container removes the
    // container share, leaving the 750 W of product cooling.
    inert.respsh = 0;
    const BatchGain g = BatchHeatGain(r, inert, 5);
    EXPECT_EQ(g.container, 0);
    EXPECT_EQ(g.respiration, 0);
    EXPECT_NEAR(g.total, 750, 1e-9);
}

TEST(BatchHeatGain, ContainerMaterials) {
    const std::pair<const char*, double> materials[] = {
        {"Wood", 2.5},  {"Paper", 1.3}, {"Glass", 0.84},       {"Aluminum", 0.9},
        {"Steel", 0.5}, {"Tin", 0.23},  {"Polyethylene", 2.3}, {"(none)", 0}};
    for (const auto& [material, heat] : materials) {
        ProjectRecord r = fruitBatch(1, 20, 2, "Cooling/Freezing (1 hr)");
        r.packMaterial[1] = pos(lists::containerMaterial, material);
        r.packPercent[1] = 50;
        // 18 K × 1000 kg × container heat × 50 %, over the one-hour divisor of 3.6.
        EXPECT_NEAR(BatchHeatGain(r, kFruit, 1).container, 18 * 1000 * heat * 0.5 / 3.6, 1e-9) << material;
    }
}

TEST(BatchHeatGain, EmptyBatchIsZero) {
    ProjectRecord r = fruitBatch(1, 20, -18);
    // A product name equal to the none entry makes the slot empty.
    r.prodName[1] = fixedText(kNoneEntry, kProdNameWidth);
    const BatchGain g = BatchHeatGain(r, kFruit, 1);
    EXPECT_EQ(g.total, 0);
    EXPECT_FALSE(g.finalBelowRoom);
}

} // namespace
} // namespace kelvara
