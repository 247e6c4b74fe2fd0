#include <climits>
#include <gtest/gtest.h>

#include "views/refresh_record.h"

namespace kelvara {
namespace {

// Lists that were never filled offer their top entry only: enough for the wall lengths.
struct RefreshWallLengths : ::testing::Test {
    ReferenceDatabase database{"never-opened.mdb"};
    PickListSource isol{database, ReferenceTable::Isol};
    PickListSource prod{database, ReferenceTable::Prod};
    PickListSource city{database, ReferenceTable::City};

    ProjectRecord refreshed(ProjectRecord r) {
        EXPECT_TRUE(refreshRecord(r, UnitSystem::International, isol, prod, city).ok());
        return r;
    }
};

TEST_F(RefreshWallLengths, ADerivedLengthThatDoesNotFitFailsTheFieldBeingWritten) {
    struct Row {
        int16_t layout;
        int32_t wall1, wall3;
        int32_t endWall1, endWall3;
    };
    const Row rows[] = {
        // L-shaped: wall 1 is written first, against the file's wall 3.
        {1, 4000, 1500, 4000, 1500},
        {1, 4000, INT_MIN, 0, 0},  // wall 1 fails, then wall 3 against that 0
        {1, INT_MAX, -10, 0, -10}, // wall 1 fails; 0 less -10 fits
        {1, -2000000000, 2000000000, 0, 2000000000},
        // Rectangular: wall 3 takes wall 1, so nothing is ever derived but 0.
        {0, INT_MAX, INT_MIN, INT_MAX, INT_MAX},
    };
    for (const Row& row : rows) {
        ProjectRecord r = defaultProjectRecord();
        r.roomLayout = row.layout;
        r.wallLength[1] = row.wall1;
        r.lWallLength[3] = row.wall3;
        const ProjectRecord out = refreshed(r);
        EXPECT_EQ(out.wallLength[1], row.endWall1) << row.wall1 << " " << row.wall3;
        EXPECT_EQ(out.lWallLength[3], row.endWall3) << row.wall1 << " " << row.wall3;
    }
}

} // namespace
} // namespace kelvara
