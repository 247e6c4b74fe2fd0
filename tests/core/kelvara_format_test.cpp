// The .kelvara project file: every .crf project survives the trip through it byte for byte,
// and damaged or hostile files are refused or warned about, never trusted.
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>

#include "project/crf_format.h"
#include "project/crf_losses.h"
#include "project/document.h"
#include "project/kelvara_format.h"
#include "temp_folder.h"

namespace kelvara {
namespace {

using test::TempFolder;

// Each byte is drawn evenly from 0 to 255, over the whole fixed-size ProjectBytes.
ProjectBytes randomBytes(std::mt19937& random) {
    ProjectBytes bytes;
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(byte(random));
    return bytes;
}

// Any 1266 bytes, damaged lists, C1 controls, zero bytes and all, come back unchanged.
TEST(KelvaraFormatTest, CrfProjectsSurviveTheTripByteForByte) {
    // The fixed seed makes every run test the same 300 random projects.
    std::mt19937 random(20261213);
    std::vector<ProjectBytes> projects{encodeProject(defaultProjectRecord())};
    for (int i = 0; i < 300; ++i)
        projects.push_back(randomBytes(random));
    for (const auto& bytes : projects) {
        // Each project goes crf bytes to record to .kelvara text with empty extras, then is read
        // back. It must give the same bytes, and writing it again must give the same text.
        const std::string text = encodeKelvara(decodeProject(bytes), {});
        auto back = decodeKelvara(text, "p.kelvara");
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(back->warning, "");
        // Byte equality means even random junk in text fields has to survive the text form.
        EXPECT_EQ(encodeProject(back->record), bytes);
        EXPECT_EQ(encodeKelvara(back->record, back->extras), text);
    }
}

// Checks that the text is readable by hand: UTF-8 names, list choices written as their names,
// booleans, and escaped line breaks.
TEST(KelvaraFormatTest, NewProjectReadsAsPeopleWriteIt) {
    ProjectRecord r = defaultProjectRecord();
    r.cityName = "Zürich";
    // Position 6 set to 3 is expected to appear as the list text "External (heater)".
    r.intPos[6] = 3;
    // The CR LF has to be written as \r\n inside the JSON string and come back as the same two
    // bytes.
    r.customerInfo = "Cold store Łódź, line 1\r\nline 2";
    const std::string text = encodeKelvara(r, {});
    for (const char* expected :
         {"\"format\": \"kelvara-project\"", "\"version\": 1", "\"wall_height_mm\": 2000",
          "\"city\": \"Zürich\"", "\"type\": \"External (heater)\"", "\"service_gains_detailed\": true",
          "\"insulation\": \"(none)\"", "\"customer\": \"Cold store Łódź, line 1\\r\\nline 2\"",
          "\"extras\": {}"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    auto back = decodeKelvara(text, "p.kelvara");
    ASSERT_TRUE(back);
    // trimmedText is needed because the read-back note is padded to its fixed width, just as
    // cityName is padded to kCityNameWidth below.
    EXPECT_EQ(trimmedText(back->record.customerInfo), "Cold store Łódź, line 1\r\nline 2");
    EXPECT_EQ(back->record.cityName, fixedText("Zürich", kCityNameWidth));
}

// Edits the text of a new project, replacing only the first place where from occurs.
std::string withEdit(const std::string& from, const std::string& to) {
    std::string text = encodeKelvara(defaultProjectRecord(), {});
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// A file that is no project, or one from elsewhere: refused with a message that says why.
TEST(KelvaraFormatTest, HostileFilesAreRefusedWithAReason) {
    // 100000 open brackets lie far beyond the 32-level limit. The reader must refuse the file on
    // depth rather than descend that far.
    const std::string deep =
        "{\"format\": \"kelvara-project\", \"version\": 1, \"x\": " + std::string(100000, '[') +
        std::string(100000, ']') + "}";
    // Unknown keys beside the 22 of "regime", up to `total` keys in that object.
    auto regimeOf = [](int total, const std::string& last) {
        std::string keys;
        // Keys k22 to k(total-1) are added, so with the 22 known keys the regime object holds
        // exactly total keys.
        for (int i = 22; i < total; ++i)
            keys += ", \"k" + std::to_string(i) + "\": 0";
        return withEdit("\"people\": 0", "\"people\": 0" + keys + last);
    };
    // 1000 keys is still accepted. The 978 unknown keys give a warning that names 20 of them,
    // starting with k22, and sums up the rest as "and 958 more".
    auto full = decodeKelvara(regimeOf(1000, ""), "p.kelvara");
    ASSERT_TRUE(full) << full.error();
    EXPECT_NE(full.value().warning.find("regime.k22\n"), std::string::npos) << full.value().warning;
    EXPECT_NE(full.value().warning.find("and 958 more"), std::string::npos);
    // Messages are matched as substrings. The 999-key case shows a duplicate is still caught late,
    // at the 1000th key. A float version that is whole counts as that number, so 2.0 reads as
    // newer while 0.0 and 1.5 are refused.
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"endless keys", regimeOf(1001, ""), "an object holds more than 1000 keys, far more than any project needs"},
        {"late duplicate key", regimeOf(999, ", \"k500\": 1"), "the key \"k500\" appears twice in one object"},
        {"not JSON", "{\n  \"format\": \"kelvara-project\",\n  \"version\": 1,\n  oops\n}",
         "p.kelvara is not a readable Kelvara project: line 4, column 3: syntax error"},
        {"NaN text", withEdit("\"people\": 0", "\"people\": NaN"), "invalid literal"},
        {"empty", "", "line 1, column 1"},
        {"an array", "[1, 2]", "it holds no JSON object"},
        {"another format", "{\"format\": \"spreadsheet\", \"version\": 1}",
         "p.kelvara is not a Kelvara project: it lacks \"format\": \"kelvara-project\""},
        {"newer version", withEdit("\"version\": 1", "\"version\": 2"),
         "p.kelvara was written by a newer Kelvara (project file version 2); this one reads version 1."},
        {"no version", withEdit("\"version\": 1,", ""), "its \"version\" is not a whole number from 1"},
        {"a fraction of a version", withEdit("\"version\": 1", "\"version\": 1.5"),
         "its \"version\" is not a whole number from 1"},
        {"version naught", withEdit("\"version\": 1", "\"version\": 0.0"),
         "its \"version\" is not a whole number from 1"},
        {"a newer version as a float", withEdit("\"version\": 1", "\"version\": 2.0"),
         "written by a newer Kelvara (project file version 2)"},
        {"duplicate key", withEdit("\"people\": 0", "\"people\": 0, \"people\": 9"),
         "the key \"people\" appears twice in one object"},
        {"deep nesting", deep, "its values nest more than 32 deep"},
        {"bad UTF-8", withEdit("\"city\": \"(default", "\"city\": \"\xff(default"), "invalid string"},
    };
    for (const auto& c : cases) {
        auto read = decodeKelvara(c.text, "p.kelvara");
        // A refused file gives an error, not a record with a warning.
        ASSERT_FALSE(read) << c.what;
        EXPECT_NE(read.error().find(c.message), std::string::npos) << c.what << ": " << read.error();
    }
}

// A file with a few things wrong is read with the new-project values in their place, and one
// warning lists them all.
TEST(KelvaraFormatTest, WrongMissingAndUnknownKeysAreWarnedOnce) {
    // Each case edits a new project. The check confirms which value was taken: the file's own, or
    // the new-project value put in its place.
    struct Case {
        const char* what;
        std::string from, to;
        std::string warning;
        // In the "too few loads" case the file's loads[0] fills prodWeight[1], since the record's
        // loads start at position 1.
        std::function<bool(const ProjectRecord&)> check;
    } cases[] = {
        {"missing key", "\"people\": 0,", "",
         "missing; they take the values of a new project:\n  regime.people",
         [](const ProjectRecord& r) { return r.people == 0; }},
        {"missing group", "\"notes\": {", "\"note\": {",
         "missing;"
         " they take the values of a new project:\n  notes\nThese keys are not known; they are left out:\n  "
         "note",
         [](const ProjectRecord& r) { return trimmedText(r.customerInfo).empty(); }},
        {"unknown key", "\"people\": 0", "\"people\": 4, \"pets\": 2",
         "not known; they are left out:\n  regime.pets",
         [](const ProjectRecord& r) { return r.people == 4; }},
        {"text for a number", "\"people\": 0", "\"people\": \"five\"",
         "regime.people holds \"five\"; a whole number from -2147483648 to 2147483647 is expected",
         [](const ProjectRecord& r) { return r.people == 0; }},
        {"fraction", "\"wall_height_mm\": 2000", "\"wall_height_mm\": 2500.5",
         "room.wall_height_mm holds 2500.5; a whole number",
         [](const ProjectRecord& r) { return r.wallHeight == 2000; }},
        {"beyond 32 bits", "\"lights_w\": 0", "\"lights_w\": 1e300", "regime.lights_w holds 1e+300",
         [](const ProjectRecord& r) { return r.lights == 0; }},
        {"unknown list text", "\"doors\": \"(none)\"", "\"doors\": \"Revolving\"",
         "regime.doors holds \"Revolving\"; one of \"(none)\", \"Open Doors With No Protection\"",
         [](const ProjectRecord& r) { return r.doors == 0; }},
        {"too few loads", "\"loads\": [", "\"loads\": [{\"mass_kg\": 5}, {}, {}, {}, {}, {}, {}, {}, {}, ",
         "loads[0].product", [](const ProjectRecord& r) { return r.prodWeight[1] == 5; }},
        {"extras key on an empty extras", "\"extras\": {}", "\"extras\": {\"run_time_h\": 16}",
         "not known; they are left out:\n  extras.run_time_h", [](const ProjectRecord&) { return true; }},
    };
    for (const auto& c : cases) {
        auto read = decodeKelvara(withEdit(c.from, c.to), "p.kelvara");
        ASSERT_TRUE(read) << c.what << ": " << read.error();
        // rfind at position 0 checks that the warning starts with the file name on a line of its
        // own.
        EXPECT_EQ(read->warning.rfind("p.kelvara\n", 0), 0u) << c.what;
        EXPECT_NE(read->warning.find(c.warning), std::string::npos) << c.what << ":\n" << read->warning;
        EXPECT_TRUE(c.check(read->record)) << c.what;
    }
}

// Rows the window has no place for are told when the file is read, never left out unsaid:
// a ninth load, an eleventh machine.
TEST(KelvaraFormatTest, RowsBeyondWhatTheWindowHoldsAreTold) {
    // Builds count machine rows M1, M2 and so on, with power 100 W times their number, all running
    // 8 hours.
    auto machines = [](int count) {
        std::string rows;
        for (int i = 1; i <= count; ++i)
            rows += std::string(i > 1 ? ", " : "") + "{\"name\": \"M" + std::to_string(i) +
                    "\", \"power_w\": " + std::to_string(100 * i) + ", \"hours_per_24h\": 8}";
        return withEdit("\"extras\": {}", "\"extras\": {\"equipment\": [" + rows + "]}");
    };
    std::string nineLoads = encodeKelvara(defaultProjectRecord(), {});
    // first lands just after the 10 characters of "loads": [ and end just after the first closing
    // brace. This copies the first load object on the assumption that it holds no nested object.
    const size_t first = nineLoads.find("\"loads\": [") + 10, end = nineLoads.find('}', first) + 1;
    // Putting the copy and a comma in front of the original makes nine loads, one more than the
    // window holds.
    nineLoads.insert(first, nineLoads.substr(first, end - first) + ",");
    struct Case {
        const char* what;
        std::string text;
        std::string warning; // empty: none
    } cases[] = {
        {"ten machines", machines(10), ""},
        {"eleven machines", machines(11),
         "p.kelvara\nThese rows are more than the window holds; they are left out:\n  extras.equipment[10]"},
        {"twelve machines", machines(12),
         "p.kelvara\nThese rows are more than the window holds; they are left out:\n  extras.equipment[10]\n  "
         "extras.equipment[11]"},
        {"nine loads", nineLoads,
         "p.kelvara\nThese rows are more than the window holds; they are left out:\n  loads[8]"},
    };
    for (const auto& c : cases) {
        auto read = decodeKelvara(c.text, "p.kelvara");
        ASSERT_TRUE(read) << c.what << ": " << read.error();
        EXPECT_EQ(read->warning, c.warning) << c.what;
        // Only files with a tenth machine go on to check the rows kept. The nine-loads file has no
        // "M10" and skips this.
        if (c.text.find("M10") == std::string::npos) continue;
        // The rows that fit are kept as they are.
        EXPECT_EQ(read->extras.equipment[0], (EquipmentItem{"M1", 100, 8})) << c.what;
        EXPECT_EQ(read->extras.equipment[9], (EquipmentItem{"M10", 1000, 8})) << c.what;
    }
}

// Scripts write what is natural to them: whole floats, list positions, a BOM.
TEST(KelvaraFormatTest, ScriptWrittenValuesAreTaken) {
    // The three bytes are the UTF-8 byte order mark. 3000.0 is a whole float, so it is taken
    // without a warning.
    auto read = decodeKelvara(
        "\xEF\xBB\xBF" + withEdit("\"wall_height_mm\": 2000", "\"wall_height_mm\": 3000.0"), "p.kelvara");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->record.wallHeight, 3000);
    EXPECT_EQ(read->warning, "");
    read = decodeKelvara(withEdit("\"version\": 1", "\"version\": 1.0"), "p.kelvara");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->warning, "");
    read = decodeKelvara(withEdit("\"type\": \"Internal\",", "\"type\": 9,"), "p.kelvara");
    ASSERT_TRUE(read);
    // The bare list position goes straight into intPos[5]; the first "type": "Internal" in the
    // text belongs to that element.
    EXPECT_EQ(read->record.intPos[5], 9); // told when shown, as for a .crf file
}

TEST(KelvaraFormatTest, FilesLargerThanAnyProjectAreNotParsed) {
    TempFolder folder;
    const std::string path = folder.file("huge.kelvara");
    // 2 << 20 is 2097152 bytes of padding, twice the 1024 KiB limit, so the file is refused before
    // it is parsed.
    std::ofstream(path) << "{\"format\": \"kelvara-project\", \"version\": 1, \"pad\": \""
                        << std::string(2 << 20, 'x') << "\"}";
    auto read = readKelvaraFile(path);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find("larger than 1024 KiB"), std::string::npos) << read.error();
}

// The document picks the file type by the extension, keeps names whole in .kelvara and
// writes through a symbolic link.
TEST(KelvaraFormatTest, DocumentSavesAndOpensByExtension) {
    TempFolder folder;
    Document d;
    d.record.people = 7;
    d.record.prodName[3] = "Smoked salmon fillets, vacuum packed";
    d.currentFileName = folder.file("real.kelvara");
    // SaveProject and LoadProject give a false result when they succeed.
    ASSERT_FALSE(SaveProject(d));
    // The link's target is relative, so it points to real.kelvara in the same folder. The
    // upper-case extension must still choose the .kelvara format.
    std::filesystem::create_symlink("real.kelvara", folder.file("link.KELVARA"));
    d.currentFileName = folder.file("link.KELVARA");
    d.record.people = 8;
    ASSERT_FALSE(SaveProject(d));
    // The link is still a link after saving, and the reread value 8 below shows the write reached
    // real.kelvara.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.KELVARA")));

    Document opened;
    opened.currentFileName = folder.file("real.kelvara");
    // The "stale" text checks that a clean load clears the warning and does not leave it alone.
    std::string warning = "stale";
    ASSERT_FALSE(LoadProject(opened, &warning));
    EXPECT_EQ(warning, "");
    EXPECT_EQ(opened.record.people, 8);
    EXPECT_EQ(opened.record.prodName[3], "Smoked salmon fillets, vacuum packed");
    // The full 36-character name is kept in .kelvara, but lostInCrf reports that a .crf file would
    // cut it to 25 characters.
    EXPECT_EQ(lostInCrf(opened.record, opened.extras),
              std::vector<std::string>{
                  "the product of load 3 \"Smoked salmon fillets, vacuum packed\" (cut to 25 characters)"});
    std::ofstream(folder.file("broken.kelvara")) << "{";
    opened.currentFileName = folder.file("broken.kelvara");
    // A file that fails to read leaves the document untitled, holding a new project.
    EXPECT_TRUE(LoadProject(opened));
    EXPECT_TRUE(opened.untitled());
    EXPECT_EQ(opened.record, defaultProjectRecord());
}

TEST(KelvaraFormatTest, WhatACrfFileCannotHold) {
    ProjectRecord r = defaultProjectRecord();
    EXPECT_TRUE(lostInCrf(r, {}).empty());
    // ü is in Windows-1252, so a .crf file keeps this name and nothing is reported.
    r.cityName = fixedText("Zürich", kCityNameWidth); // in Windows-1252
    r.isolName[0] = fixedText("PUR panel", kIsolNameWidth);
    EXPECT_TRUE(lostInCrf(r, {}).empty());
    // Ω is not in Windows-1252, so this note is the single loss reported.
    r.projectInfo = "Store for Ωmega Foods";
    const auto lost = lostInCrf(r, {});
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0],
              "the note Project Info \"Store for Ωmega Foods\" (characters Windows-1252 lacks become \"?\")");
}

} // namespace
} // namespace kelvara
