// kelvara-calc --format pdf over a cold store: the summary page with the rooms, the suction
// group's sum and diversity and the totals, then each room's report with its name in the page
// header; --sections choosing the summary and the rooms; and a project of one room printed
// exactly as it always was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "calc_run.h"
#include "facility/facility_file.h"
#include "project/crf_format.h"

namespace kelvara {
namespace {

const std::string kExample = std::string(KELVARA_EXAMPLES) + "/apple-store.crf";
// The pages of the example's report as printed before a project could hold several rooms.
const std::string kOneRoomReports = std::string(KELVARA_FIXTURES) + "/one_room_reports.txt";

std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

test::CalcRun calc(const test::TempFolder& dir, const std::vector<std::string>& args) {
    std::string arguments;
    for (const auto& arg : args)
        arguments.append(" ").append(quoted(arg));
    return test::runCalc(arguments, dir);
}

// The pages of a PDF as pdftotext lays them out, every run of blanks made one.
std::vector<std::string> pdfPages(const std::string& pdf, const char* mode = "-layout") {
    test::TempFolder dir;
    const std::string text = dir.file("text");
    const std::string command = std::string("pdftotext ") + mode + " " + quoted(pdf) + " " + quoted(text);
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> pages(1);
    for (char c : test::slurp(text)) {
        if (c == '\f')
            pages.emplace_back();
        else if (!(c == ' ' && !pages.back().empty() && pages.back().back() == ' '))
            pages.back() += c;
    }
    if (pages.back().empty()) pages.pop_back();
    return pages;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

ProjectRecord example(int32_t temp, int32_t lengthMm) {
    ProjectRecord r = readProjectFile(kExample).value();
    r.roomTemp = temp;
    r.wallLength = {0, lengthMm, lengthMm};
    r.lWallLength = {0, 0, 0, lengthMm, lengthMm};
    return r;
}

// A chill room and a freezer sharing a partition (wall 2 / wall 4), an anteroom whose door by
// traffic opens into the loading dock, all three on one suction group of diversity 0.85. The
// chill room's name holds a comma, which --sections escapes.
Facility coldStore() {
    Facility f;
    f.rooms = {{"Chill room, east", example(2, 12000), {}, "Plant"},
               {"Freezer", example(-25, 12000), {}, "Plant"},
               {"Anteroom", example(5, 4000), {}, "Plant"}};
    f.rooms[2].extras.doorTraffic = true;
    f.rooms[2].extras.doorOpenings = 200;
    f.spaces = {{"Dock", 10, 70}};
    f.links = {{"Chill room, east", LinkedPart::Surface, 2, Beyond::Room, "Freezer", {}},
               {"Freezer", LinkedPart::Surface, 4, Beyond::Room, "Chill room, east", {}},
               {"Anteroom", LinkedPart::Door, 0, Beyond::Space, "Dock", {}}};
    f.groups = {{"Plant", -32, 0.85}};
    return f;
}

// The words of a line of the laid-out text that starts with `start`.
std::vector<std::string> lineWords(const std::string& page, const std::string& start) {
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line.compare(first, start.size(), start) != 0) continue;
        std::istringstream in(line.substr(first + start.size()));
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        return words;
    }
    return {};
}

TEST(FacilityPdfTest, TheSummaryComesFirstThenEachRoomNamedInItsPageHeader) {
    test::TempFolder dir;
    const std::string file = dir.file("store.kelvara");
    ASSERT_TRUE(writeFacilityFile(file, coldStore()).ok());
    struct Case {
        std::string units, capacityUnit, freezerSetPoint;
    } cases[] = {{"si", "kW", "-25.0"}, {"us", "tons", "-13.0"}};
    for (const Case& c : cases) {
        const std::string folder = dir.file(c.units);
        const test::CalcRun run =
            calc(dir, {"--format", "pdf", "--units", c.units, "--output-dir", folder, file});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, folder + "/store.pdf\n");
        const auto pages = pdfPages(folder + "/store.pdf");
        ASSERT_GT(pages.size(), 4u);

        const std::string& summary = pages[0];
        EXPECT_TRUE(has(summary, "Facility Summary")) << summary;
        EXPECT_FALSE(has(summary, "Room: ")) << summary;
        for (const char* shown :
             {"Chill room", "Freezer", "Anteroom", "Dock", "Suction Groups", "Facility Totals",
              "By Suction Group", "By Room", "Links", "Calculated by", "Checked by"})
            EXPECT_TRUE(has(summary, shown)) << c.units << ": " << shown;
        EXPECT_TRUE(has(summary, "(" + c.capacityUnit + ")")) << summary;
        EXPECT_EQ(lineWords(summary, "Freezer ").at(0), c.freezerSetPoint) << summary;
        // The group's row: rooms, sum, diversity, required capacity, evaporating temperature.
        const auto group = lineWords(summary, "Plant ");
        ASSERT_EQ(group.size(), 5u) << summary;
        EXPECT_EQ(group[0], "3");
        EXPECT_EQ(group[2], "0.85");
        EXPECT_NEAR(std::stod(group[3]), 0.85 * std::stod(group[1]), 0.1); // both rounded as printed
        // The facility's capacity is the group's, the diversity applied.
        EXPECT_TRUE(has(summary, "Required Capacity " + group[3] + " " + c.capacityUnit)) << summary;
        EXPECT_TRUE(has(summary, "\nRooms 3 ")) << summary;
        EXPECT_TRUE(has(summary, "door 1 the space Dock")) << summary;

        // Every other page is a room's, the rooms in their order, each page naming its room.
        std::vector<std::string> order;
        for (size_t p = 1; p < pages.size(); ++p) {
            const size_t at = pages[p].find("Room: ");
            ASSERT_NE(at, std::string::npos) << "page " << p + 1;
            const std::string room = pages[p].substr(at + 6, pages[p].find('\n', at) - at - 6);
            if (order.empty() || order.back() != room) {
                order.push_back(room);
                EXPECT_TRUE(has(pages[p], "Refrigeration Heat Load")) << room;
                EXPECT_TRUE(has(pages[p], c.units == "si" ? "Heat Gain (Watts)" : "Heat Gain (BTU/h)"))
                    << room;
            }
            EXPECT_TRUE(has(pages[p], "store.kelvara")) << "page " << p + 1;
        }
        EXPECT_EQ(order, (std::vector<std::string>{"Chill room, east", "Freezer", "Anteroom"}));
        // Pages are numbered through the whole report.
        const std::string last =
            "Page " + std::to_string(pages.size()) + " of " + std::to_string(pages.size());
        EXPECT_TRUE(has(pages.back(), last)) << pages.back();
    }
}

TEST(FacilityPdfTest, SectionsChooseTheSummaryAndTheRooms) {
    test::TempFolder dir;
    const std::string file = dir.file("store.kelvara");
    ASSERT_TRUE(writeFacilityFile(file, coldStore()).ok());
    struct Case {
        std::string sections;
        bool summary;
        std::vector<std::string> rooms;
        size_t roomPages; // 0: more than one page each
    } cases[] = {
        {"summary", true, {}, 0},
        {"room=Freezer", false, {"Freezer"}, 0},
        {"report,room=Anteroom,summary", true, {"Anteroom"}, 1},
        {"room=Freezer,room=Chill room\\, east,report", false, {"Chill room, east", "Freezer"}, 1},
    };
    for (const Case& c : cases) {
        const std::string folder = dir.file("out");
        std::filesystem::remove_all(folder);
        const test::CalcRun run =
            calc(dir, {"--format", "pdf", "--sections", c.sections, "--output-dir", folder, file});
        ASSERT_EQ(run.status, 0) << c.sections << ": " << run.err;
        const auto pages = pdfPages(folder + "/store.pdf");
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(has(pages[0], "Facility Summary"), c.summary) << c.sections;
        std::vector<std::string> rooms;
        size_t roomPages = 0;
        for (const std::string& page : pages) {
            const size_t at = page.find("Room: ");
            if (at == std::string::npos) continue;
            ++roomPages;
            const std::string room = page.substr(at + 6, page.find('\n', at) - at - 6);
            if (rooms.empty() || rooms.back() != room) rooms.push_back(room);
        }
        EXPECT_EQ(rooms, c.rooms) << c.sections;
        if (c.roomPages) {
            EXPECT_EQ(roomPages, c.roomPages * c.rooms.size()) << c.sections;
        }
        if (c.rooms.empty()) {
            EXPECT_EQ(pages.size(), 1u) << c.sections;
        }
    }

    // A room the project lacks is told; with nothing left to print, no report is written.
    const std::string folder = dir.file("none");
    const test::CalcRun typo =
        calc(dir, {"--format", "pdf", "--sections", "room=Frezer", "--output-dir", folder, file});
    EXPECT_EQ(typo.status, 2);
    EXPECT_TRUE(has(typo.err, file + " has no room named Frezer to print.")) << typo.err;
    EXPECT_TRUE(has(typo.err, "No report for " + file)) << typo.err;
    EXPECT_EQ(typo.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder + "/store.pdf"));
}

// The text of a one-room report, its date taken out, as the fixture records it.
std::string recordedText(const std::string& pdf) {
    std::string text;
    const auto pages = pdfPages(pdf, "-raw");
    for (size_t p = 0; p < pages.size(); ++p) {
        std::istringstream lines(pages[p]);
        for (std::string line; std::getline(lines, line);)
            text += (line.size() == 10 && line[4] == '-' && line[7] == '-' ? "DATE" : line) + "\n";
        text += "-- page " + std::to_string(p + 1) + " --\n";
    }
    return text;
}

TEST(FacilityPdfTest, AOneRoomProjectIsPrintedAsItAlwaysWas) {
    test::TempFolder dir;
    const std::string kelvara = dir.file("kelvara/apple-store.kelvara");
    ASSERT_EQ(calc(dir, {"--convert", "kelvara", "--output-dir", dir.file("kelvara"), kExample}).status, 0);
    std::string now;
    for (const auto& [units, project] : {std::pair{"si", kExample}, {"us", kExample}, {"si", kelvara}}) {
        const std::string folder = dir.file(std::string("pdf-") + units + std::to_string(now.size()));
        const test::CalcRun run =
            calc(dir, {"--format", "pdf", "--units", units, "--output-dir", folder, project});
        ASSERT_EQ(run.status, 0) << run.err;
        now += std::string("=== ") + std::filesystem::path(project).filename().string() + " " + units + "\n" +
               recordedText(folder + "/apple-store.pdf");
    }
    if (std::getenv("KELVARA_RECORD_OUTPUT")) std::ofstream(kOneRoomReports, std::ios::binary) << now;
    EXPECT_EQ(now, test::slurp(kOneRoomReports));
}

} // namespace
} // namespace kelvara
