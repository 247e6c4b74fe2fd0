// kelvara-calc's JSON output, with and without the working, on the bundled example and on 300
// seeded random projects, compared with the output recorded in fixtures/recorded_output.txt:
// reworking the calculation or its code lists must not move a single byte of what a user
// sees. The fixture keeps a 64-bit FNV-1a digest of each output line (the lines themselves
// come to megabytes); a differing line is named by its run and project.
//
// After a deliberate change of the output, record it again with
//   KELVARA_RECORD_OUTPUT=1 build/tests/test_cli --gtest_filter='RecordedOutput.*'
// and review the changed lines of the fixture before committing them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "../core/temp_folder.h"
#include "project/crf_format.h"

namespace kelvara {
namespace {

const std::string kProgram = std::string(KELVARA_OUT) + "/kelvara-calc";
const std::string kExamples = KELVARA_EXAMPLES;
const std::string kRefData = std::string(KELVARA_EXAMPLES) + "/../refdata";
const std::string kRecorded = std::string(KELVARA_FIXTURES) + "/recorded_output.txt";
constexpr int kRandomProjects = 300;

// The names of a reference table's CSV file: its first column, quotes removed.
std::vector<std::string> csvNames(const std::string& file) {
    std::ifstream in(kRefData + "/" + file);
    std::vector<std::string> names;
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line[0] == '"')
            names.push_back(line.substr(1, line.find('"', 1) - 1));
        else
            names.push_back(line.substr(0, line.find(',')));
    }
    return names;
}

// Projects of every kind the choice lists allow: mostly sensible numbers, now and then one
// outside every range; names from the tables, unknown ones and "(none)". The generator draws
// only from std::mt19937's fixed sequence, so the projects are the same on every machine.
class RandomProject {
  public:
    explicit RandomProject(unsigned seed)
        : random_(seed), isol_(csvNames("isol.csv")), prod_(csvNames("prod.csv")),
          city_(csvNames("city_world.csv")) {}

    ProjectRecord make() {
        ProjectRecord r = defaultProjectRecord();
        r.roomLayout = pickIndex(lists::layout);
        r.roomConstr = pickIndex(lists::roomConstruction);
        r.wallOrient = pickIndex(lists::orientation);
        r.roomAmb = pickIndex(lists::atmosphere);
        r.hemisphere = pickIndex(lists::hemisphere);
        r.doors = pickIndex(lists::doors);
        r.miscDetailed = static_cast<int16_t>(pick(2));
        r.sanNormOn = static_cast<int16_t>(pick(2));
        r.wallHeight = number(1500, 9000);
        r.wallLength = {0, number(1000, 40000), number(1000, 40000)};
        r.lWallLength = {0, 0, 0, number(500, 30000), number(500, 30000)};
        for (int s = 0; s < kSurfaces; ++s) {
            r.intPos[s] = pickIndex(lists::surfaceType(s));
            r.isolCount[s] = number(0, 4);
            r.intTemp[s] = number(-30, 40);
            r.isolName[s] = fixedText(name(isol_), kIsolNameWidth);
        }
        for (int s = 0; s <= 4; ++s)
            r.glassPercent[s] = number(0, 100);
        for (int b = 1; b < kLoads; ++b) {
            r.refProc[b] = pickIndex(lists::processing);
            r.packMaterial[b] = pickIndex(lists::containerMaterial);
            r.prodWeight[b] = number(0, 50000);
            r.prodTemp[b] = number(-30, 40);
            r.endTemp[b] = number(-35, 20);
            r.packPercent[b] = number(0, 30);
            r.procTime[b] = number(1, 2000);
            r.prodName[b] = fixedText(name(prod_), kProdNameWidth);
        }
        r.roomTemp = number(-35, 15);
        r.roomHum = number(0, 100);
        r.ventRate = number(0, 20);
        r.gasRate = number(0, 500);
        r.gasTemp = number(-10, 40);
        r.roomOxyg = number(0, 21);
        r.miscGains = number(0, 50);
        r.people = number(0, 12);
        r.lights = number(0, 5000);
        r.motors = number(0, 20000);
        r.heaterTemp = number(-5, 30);
        r.groundTemp = number(-5, 25);
        r.doorHeight = number(25, 5000);
        r.doorWidth = number(25, 5000);
        r.openTime = number(0, 1440);
        r.sanNorm = number(0, 60);
        r.safety = number(0, 30);
        r.cityName = fixedText(pick(5) ? name(city_) : std::string(kDefaultCity), kCityNameWidth);
        return r;
    }

  private:
    int pick(uint32_t n) { return static_cast<int>(random_() % n); }
    int16_t pickIndex(const std::vector<std::string>& list) {
        // Now and then a position no list offers, as a damaged file may hold.
        return static_cast<int16_t>(pick(40) == 0 ? list.size() : pick(list.size()));
    }
    // A value from the usual range, or one in twenty anywhere a file could hold it.
    int32_t number(int32_t from, int32_t to) {
        if (pick(20) == 0) return static_cast<int32_t>(random_() % 200001) - 100000;
        return from + pick(static_cast<uint32_t>(to - from + 1));
    }
    std::string name(const std::vector<std::string>& names) {
        switch (pick(8)) {
        case 0:
            return std::string(kNoneEntry);
        case 1:
            return "Not in the table";
        default:
            return names.empty() ? std::string(kNoneEntry) : names[pick(names.size())];
        }
    }

    std::mt19937 random_;
    std::vector<std::string> isol_, prod_, city_;
};

// Standard output and exit status of kelvara-calc run in `folder` on `files`.
std::string runIn(const std::string& folder, const std::string& options,
                  const std::vector<std::string>& files) {
    std::string command = "cd '" + folder + "' && '" + kProgram + "' " + options;
    for (const auto& f : files)
        command += " '" + f + "'";
    command += " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = pclose(pipe);
    return out + "exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "\n";
}

uint64_t fnv1a(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// One line per output line: the run's options, the projects, the line's number and digest.
// Line N of the random projects is random-(N-1).crf; the last line is the exit status.
std::string digests(const std::string& options, const std::string& project, const std::string& output) {
    std::string out;
    std::istringstream in(output);
    int n = 0;
    for (std::string line; std::getline(in, line); ++n) {
        char digest[17];
        std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(fnv1a(line)));
        out += options + " | " + project + " line " + std::to_string(n + 1) + " | " + digest + "\n";
    }
    return out;
}

// The digests of every output line of every run.
std::string currentOutput() {
    test::TempFolder folder;
    RandomProject random(4242);
    std::vector<std::string> files;
    for (int n = 0; n < kRandomProjects; ++n) {
        const std::string name = "random-" + std::to_string(n) + ".crf";
        EXPECT_TRUE(writeProjectFile(folder.file(name), random.make()));
        files.push_back(name);
    }
    std::string all;
    for (const std::string options :
         {"--format json", "--format json --working", "--format json --working --units us"}) {
        all += digests(options, "apple-store.crf", runIn(kExamples, options, {"apple-store.crf"}));
        all += digests(options, "random projects", runIn(folder.path().string(), options, files));
    }
    return all;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(RecordedOutput, JsonOfExampleAndRandomProjectsIsUnchanged) {
    const std::string now = currentOutput();
    if (std::getenv("KELVARA_RECORD_OUTPUT")) {
        std::ofstream(kRecorded, std::ios::binary) << now;
        GTEST_SKIP() << "recorded " << kRecorded;
    }
    std::ifstream in(kRecorded, std::ios::binary);
    ASSERT_TRUE(in) << "no recorded output in " << kRecorded;
    const std::string recorded{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto expected = lines(recorded), actual = lines(now);
    ASSERT_EQ(actual.size(), expected.size());
    int differences = 0;
    for (size_t i = 0; i < actual.size() && differences < 3; ++i)
        if (actual[i] != expected[i]) {
            ++differences;
            ADD_FAILURE() << "line " << i + 1 << " differs\nrecorded: " << expected[i]
                          << "\nnow:      " << actual[i];
        }
}

} // namespace
} // namespace kelvara
