// kelvara-calc over projects of several rooms: every room and then the facility, in any mix
// with one-room projects; gathering projects as rooms and splitting a facility into .crf
// files keeps every room's figures.
#include <gtest/gtest.h>


#include "calc_run.h"
#include "facility/facility_file.h"
#include "project/crf_format.h"

namespace kelvara {
namespace {

const std::string kExample = std::string(KELVARA_EXAMPLES) + "/apple-store.crf";

using test::CalcRun;

std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

CalcRun calc(const test::TempFolder& dir, const std::vector<std::string>& args) {
    std::string arguments;
    for (const auto& arg : args)
        arguments.append(" ").append(quoted(arg));
    return test::runCalc(arguments, dir);
}

ProjectRecord roomAt(int32_t temp, int32_t lengthMm) {
    auto read = readProjectFile(kExample);
    ProjectRecord r = read.value();
    r.roomTemp = temp;
    r.wallLength = {0, lengthMm, lengthMm};
    r.lWallLength = {0, 0, 0, lengthMm, lengthMm}; // its L without a cut-out corner
    return r;
}

// A chill room and a freezer sharing wall 2 / wall 4, and a dock the chill room's wall 1 borders.
Facility store() {
    Facility f;
    f.rooms = {{"Chill room", roomAt(2, 12000), {}, "Chill"}, {"Freezer", roomAt(-25, 12000), {}, "Frozen"}};
    f.spaces = {{"Dock", 10, 70}};
    f.links = {{"Chill room", LinkedPart::Surface, 2, Beyond::Room, "Freezer", {}},
               {"Freezer", LinkedPart::Surface, 4, Beyond::Room, "Chill room", {}},
               {"Chill room", LinkedPart::Surface, 1, Beyond::Space, "Dock", {}}};
    f.groups = {{"Chill", -5, 0.85}, {"Frozen", -31, 1.0}};
    return f;
}

// The JSON objects of the rooms, without the members naming their file and room.
std::vector<std::string> roomFigures(const std::string& json) {
    std::vector<std::string> rooms;
    std::istringstream lines(json);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"file\":", 0) != 0) continue;
        const size_t figures = line.find(",\"gains\":");
        rooms.push_back(line.substr(figures));
    }
    return rooms;
}

TEST(FacilityCalcTest, EveryRoomThenTheFacilityInAnyMixWithOneRoomProjects) {
    test::TempFolder dir;
    const std::string file = dir.file("store.kelvara");
    ASSERT_TRUE(writeFacilityFile(file, store()).ok());
    const CalcRun alone = calc(dir, {kExample});
    const CalcRun mixed = calc(dir, {kExample, file, kExample});
    EXPECT_EQ(mixed.status, 0) << mixed.err;
    EXPECT_EQ(mixed.out.substr(0, alone.out.size()), alone.out); // a one-room project as today
    EXPECT_EQ(mixed.out.substr(mixed.out.size() - alone.out.size()), alone.out);
    EXPECT_NE(mixed.out.find("Project: " + file + "\nRoom: Chill room\n"), std::string::npos);
    EXPECT_NE(mixed.out.find("Project: " + file + "\nRoom: Freezer\n"), std::string::npos);
    EXPECT_NE(mixed.out.find("Facility: " + file), std::string::npos);
    EXPECT_NE(mixed.out.find("  wall 2 of Chill room → the room Freezer\n"), std::string::npos) << mixed.out;

    const CalcRun json = calc(dir, {"--format", "json", file});
    EXPECT_NE(json.out.find("\"room\":\"Freezer\""), std::string::npos);
    EXPECT_NE(json.out.find("{\"facility\":"), std::string::npos);
    EXPECT_NE(json.out.find("\"Diversity\":\"0.85\""), std::string::npos);
    const CalcRun csv = calc(dir, {"--format", "csv", file});
    EXPECT_NE(csv.out.find(file + "#Freezer,gain,"), std::string::npos);
    EXPECT_NE(csv.out.find(file + ",facility group,Chill,Diversity,0.85,,0"), std::string::npos);
    EXPECT_NE(csv.out.find(file + ",facility total,,Rooms,2,,0"), std::string::npos);
}

TEST(FacilityCalcTest, ChecksAreShownAndWarnedOf) {
    test::TempFolder dir;
    Facility f = store();
    f.links.erase(f.links.begin() + 1); // the freezer's side of the partition
    const std::string file = dir.file("one-way.kelvara");
    ASSERT_TRUE(writeFacilityFile(file, f).ok());
    const CalcRun run = calc(dir, {file});
    EXPECT_EQ(run.status, 2);
    const std::string says =
        "wall 2 of Chill room borders Freezer, but no surface of Freezer borders Chill room.";
    EXPECT_NE(run.out.find("Checks\n  " + says), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
}

TEST(FacilityCalcTest, SplittingIntoCrfAndGatheringAgainKeepsEveryRoomsFigures) {
    test::TempFolder dir;
    const std::string file = dir.file("store.kelvara");
    ASSERT_TRUE(writeFacilityFile(file, store()).ok());
    const CalcRun before = calc(dir, {"--format", "json", file});
    ASSERT_EQ(before.status, 0) << before.err;

    const CalcRun refused = calc(dir, {"--convert", "crf", "--output-dir", dir.file("crf"), file});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("the suction groups: Chill, Frozen"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out, "");

    const CalcRun split = calc(dir, {"--convert", "crf", "--force", "--output-dir", dir.file("crf"), file});
    EXPECT_EQ(split.out,
              dir.file("crf/store - Chill room.crf") + "\n" + dir.file("crf/store - Freezer.crf") + "\n");
    const CalcRun gathered =
        calc(dir, {"--convert", "kelvara", "--facility", "again.kelvara", "--output-dir", dir.file("crf"),
                   dir.file("crf/store - Chill room.crf"), dir.file("crf/store - Freezer.crf")});
    EXPECT_EQ(gathered.status, 0) << gathered.err;
    const CalcRun after = calc(dir, {"--format", "json", dir.file("crf/again.kelvara")});
    EXPECT_EQ(roomFigures(after.out), roomFigures(before.out));
    EXPECT_EQ(roomFigures(before.out).size(), 2u);
    EXPECT_NE(after.out.find("\"room\":\"store - Freezer\""), std::string::npos);
}

TEST(FacilityCalcTest, RoomFileNamesThatWouldClashAreRefused) {
    test::TempFolder dir;
    Facility f;
    f.rooms = {{"A/B", roomAt(2, 10000), {}, ""}, {"A_B", roomAt(4, 10000), {}, ""}};
    const std::string file = dir.file("clash.kelvara");
    ASSERT_TRUE(writeFacilityFile(file, f).ok());
    const CalcRun run = calc(dir, {"--convert", "crf", "--output-dir", dir.path().string(), file});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, dir.file("clash - A_B.crf") + "\n");
    EXPECT_NE(run.err.find("room A_B\nNot converted: " + dir.file("clash - A_B.crf") +
                           " is the name of another room's file."),
              std::string::npos)
        << run.err;
}

TEST(FacilityCalcTest, AHostileFacilityGetsAClearMessageAndANewProjectsResults) {
    test::TempFolder dir;
    std::string rooms;
    for (int i = 0; i < 10000; ++i)
        rooms += std::string(i ? "," : "") + "{\"name\": \"R\"}";
    std::ofstream(dir.file("huge.kelvara"))
        << R"({"format": "kelvara-project", "version": 2, "rooms": [)" << rooms << "]}";
    const CalcRun run = calc(dir, {dir.file("huge.kelvara")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("it holds 10000 rooms, and a project holds at most 1000"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.rfind("Project: " + dir.file("huge.kelvara") + "\n", 0), 0u);
}

} // namespace
} // namespace kelvara
