#include "project/crf_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

#include "full_project.h"
#include "project/windows1252.h"
#include "temp_folder.h"

namespace kelvara {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

int32_t le(const ProjectBytes& b, size_t offset, int width) {
    uint32_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= static_cast<uint32_t>(b[offset + i]) << (8 * i);
    return width == 2 ? static_cast<int16_t>(v) : static_cast<int32_t>(v);
}

std::string bytesAt(const ProjectBytes& b, size_t offset, size_t width) {
    return std::string(reinterpret_cast<const char*>(b.data()) + offset, width);
}

TEST(CrfFormat, NewProjectLayout) {
    const ProjectBytes b = encodeProject(defaultProjectRecord());
    EXPECT_EQ(bytesAt(b, 42, 4), std::string("\xD0\x07\x00\x00", 4));
    EXPECT_EQ(bytesAt(b, 448, 30), "(default parameters)          ");
    EXPECT_EQ(bytesAt(b, 558, 510), std::string(510, ' ')); // both notes
}

struct NumberAt {
    size_t offset;
    int width;
    int32_t value;
    const char* field;
};

TEST(CrfFormat, EveryFieldAtItsOffset) {
    const ProjectBytes b = encodeProject(test::fullProject());
    const NumberAt numbers[] = {
        {0, 2, 2, "roomConstr"},
        {2, 2, 7, "wallOrient"},
        {4, 2, 1, "roomAmb"},
        {6, 2, 1, "intPos(1)"},
        {16, 2, 3, "intPos(6)"},
        {18, 2, 3, "refProc(1)"},
        {28, 2, 1, "refProc(6)"},
        {30, 2, 7, "packMaterial(1)"},
        {40, 2, 2, "packMaterial(6)"},
        {42, 4, 3210, "wallHeight"},
        {46, 4, -25, "roomTemp"},
        {50, 4, 75, "roomHum"},
        {54, 4, 4, "ventRate"},
        {58, 4, 12, "gasRate"},
        {62, 4, -3, "gasTemp"},
        {66, 4, 3, "roomOxyg"},
        {70, 4, 15, "miscGains"},
        {74, 4, 12000, "wallLength(1)"},
        {78, 4, 9000, "wallLength(2)"},
        {82, 4, 2, "isolCount(1)"},
        {102, 4, 7, "isolCount(6)"},
        {106, 4, -30, "intTemp(1)"},
        {126, 4, 20, "intTemp(6)"},
        {130, 4, 100, "prodWeight(1)"},
        {150, 4, 600, "prodWeight(6)"},
        {154, 4, 20, "prodTemp(1)"},
        {174, 4, 25, "prodTemp(6)"},
        {478, 2, 0, "miscDetailed"},
        {480, 2, 5, "doors"},
        {482, 4, 3, "people"},
        {486, 4, 450, "lights"},
        {490, 4, 2200, "motors"},
        {494, 4, -18, "endTemp(1)"},
        {514, 4, -13, "endTemp(6)"},
        {518, 4, 5, "packPercent(1)"},
        {538, 4, 10, "packPercent(6)"},
        {542, 4, 10, "glassPercent(1)"},
        {554, 4, 40, "glassPercent(4)"},
        {1068, 2, 1, "roomLayout"},
        {1070, 2, 6, "intPosL"},
        {1072, 2, 1, "hemisphere"},
        {1074, 2, 1, "sanNormOn"},
        {1076, 2, 3, "refProcExt(7)"},
        {1078, 2, 2, "refProcExt(8)"},
        {1080, 2, 1, "packMaterialExt(7)"},
        {1082, 2, 7, "packMaterialExt(8)"},
        {1084, 4, 9, "isolCountL"},
        {1088, 4, 55, "glassPercentL"},
        {1092, 4, -7, "intTempL"},
        {1096, 4, 12, "heaterTemp"},
        {1100, 4, 8, "groundTemp"},
        {1104, 4, 2100, "doorHeight"},
        {1108, 4, 1200, "doorWidth"},
        {1112, 4, 90, "openTime"},
        {1116, 4, 30, "sanNorm"},
        {1120, 4, 10, "safety"},
        {1124, 4, 7000, "lWallLength(3)"},
        {1128, 4, 4000, "lWallLength(4)"},
        {1132, 4, 700, "prodWeightExt(7)"},
        {1136, 4, 800, "prodWeightExt(8)"},
        {1140, 4, 11, "packPercentExt(7)"},
        {1144, 4, 12, "packPercentExt(8)"},
        {1148, 4, 26, "prodTempExt(7)"},
        {1152, 4, 27, "prodTempExt(8)"},
        {1156, 4, -12, "endTempExt(7)"},
        {1160, 4, -11, "endTempExt(8)"},
        {1164, 4, 61, "procTime(1)"},
        {1184, 4, 66, "procTime(6)"},
        {1188, 4, 67, "procTimeExt(7)"},
        {1192, 4, 68, "procTimeExt(8)"},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(le(b, n.offset, n.width), n.value) << n.field << " at " << n.offset;

    const std::pair<size_t, std::string> texts[] = {
        {178, "Polyur\xE9thane" + std::string(8, ' ')}, // isolName(1)
        {278, "Mineral wool 140 kg/"},                  // isolName(6), cut to 20
        {298, "Cr\xE8me fra\xEE"
              "che" +
                  std::string(12, ' ')},                 // prodName(1)
        {423, "Apples 6" + std::string(17, ' ')},        // prodName(6)
        {448, "S\xE3o Paulo" + std::string(21, ' ')},    // cityName
        {558, "M\xFCller & S\xF6hne GmbH \x97 K\xF6ln"}, // customerInfo
        {813, "Bytes \x81 and \x8D kept; \xBD\xB0"
              "C"},                                // projectInfo
        {1196, "Apples 7" + std::string(17, ' ')}, // prodNameExt(7)
        {1221, "\x8C"
               "ufs \x84"
               "frais\x93" +
                   std::string(13, ' ')},               // prodNameExt(8)
        {1246, "Li\xE8ge \x80" + std::string(13, ' ')}, // isolNameL
    };
    for (const auto& [offset, text] : texts)
        EXPECT_EQ(bytesAt(b, offset, text.size()), text) << "at " << offset;
}

TEST(CrfFormat, FullProjectRoundTripsByteForByte) {
    TempFolder folder;
    const std::string path = folder.file("full.crf");
    const ProjectRecord original = test::fullProject();
    ASSERT_TRUE(writeProjectFile(path, original));
    const std::vector<uint8_t> first = readBytes(path);
    ASSERT_EQ(first.size(), kProjectFileSize);

    const auto read = readProjectFile(path);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), original);
    ASSERT_TRUE(writeProjectFile(path, read.value()));
    EXPECT_EQ(readBytes(path), first);
}

TEST(CrfFormat, AnyBytesReadAndWriteBackUnchanged) {
    // Every byte value appears in the text fields, the five the code page leaves undefined included.
    std::vector<uint8_t> bytes(kProjectFileSize);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    TempFolder folder;
    const std::string path = folder.file("odd.crf");
    writeBytes(path, bytes);
    const auto read = readProjectFile(path);
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_TRUE(writeProjectFile(path, read.value()));
    EXPECT_EQ(readBytes(path), bytes);
}

TEST(CrfFormat, ShortFileIsNotAProject) {
    TempFolder folder;
    for (size_t size : {size_t{0}, size_t{1000}, kProjectFileSize - 1}) {
        const std::string path = folder.file("short.crf");
        writeBytes(path, std::vector<uint8_t>(size, 0x20));
        const auto read = readProjectFile(path);
        ASSERT_FALSE(read.ok()) << size;
        EXPECT_EQ(read.error(), path + " is not a Kelvara project file: " + std::to_string(size) +
                                    " bytes instead of 1266");
    }
}

TEST(CrfFormat, LongerFileIsReadFromItsStartAndRewrittenToTheRecordLength) {
    TempFolder folder;
    const std::string path = folder.file("long.crf");
    std::vector<uint8_t> bytes(kProjectFileSize);
    const ProjectBytes project = encodeProject(test::fullProject());
    std::memcpy(bytes.data(), project.data(), project.size());
    std::vector<uint8_t> longer = bytes;
    longer.resize(1300, 0xAB);
    writeBytes(path, longer);

    const auto read = readProjectFile(path);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), test::fullProject());
    ASSERT_TRUE(writeProjectFile(path, read.value()));
    EXPECT_EQ(readBytes(path), bytes);
}

TEST(CrfFormat, MissingFileCarriesTheSystemDescription) {
    TempFolder folder;
    const auto read = readProjectFile(folder.file("gone.crf"));
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find(std::strerror(ENOENT)), std::string::npos) << read.error();
}

TEST(CrfFormat, FailedWriteLeavesTheFolderAsItWas) {
    TempFolder folder;
    const std::string path = folder.file("target.crf");
    std::filesystem::create_directory(path); // a folder where the project should go
    EXPECT_FALSE(writeProjectFile(path, defaultProjectRecord()));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"target.crf"});
}

// Only regular files are projects: a folder, a named pipe or a device is refused at once,
// for reading and for writing, and nothing is left behind.
TEST(CrfFormat, OnlyRegularFilesAreProjects) {
    TempFolder folder;
    const std::string dir = folder.file("a folder.crf"), fifo = folder.file("a pipe.crf");
    std::filesystem::create_directory(dir);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {dir, dir + ": " + std::strerror(EISDIR)},
        {fifo, fifo + " is not a project file: it is a named pipe, not a regular file"},
        {"/dev/null", "/dev/null is not a project file: it is a device, not a regular file"},
    };
    for (const auto& c : cases) {
        const auto read = readProjectFile(c.path); // a pipe nobody writes to must not wait
        ASSERT_FALSE(read.ok()) << c.path;
        EXPECT_EQ(read.error(), c.message);
        const Status written = writeProjectFile(c.path, defaultProjectRecord());
        ASSERT_FALSE(written) << c.path;
        EXPECT_EQ(written.error(), c.message);
    }
    EXPECT_EQ(folder.entries().size(), 2u);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// Saving through a symbolic link writes the file it points to, beside that file, and keeps
// the link; a link to a file not made yet makes it.
TEST(CrfFormat, SavingThroughASymbolicLinkWritesItsTarget) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("real"));
    const std::string target = folder.file("real/store.crf");
    ASSERT_TRUE(writeProjectFile(target, defaultProjectRecord()));
    std::filesystem::create_symlink("real/store.crf", folder.file("link.crf"));
    std::filesystem::create_symlink(folder.file("link.crf"), folder.file("link to link.crf"));
    std::filesystem::create_symlink("real/new.crf", folder.file("dangling.crf"));

    for (const char* link : {"link.crf", "link to link.crf", "dangling.crf"}) {
        ProjectRecord changed = defaultProjectRecord();
        changed.wallHeight = 3210;
        ASSERT_TRUE(writeProjectFile(folder.file(link), changed)) << link;
        EXPECT_TRUE(std::filesystem::is_symlink(folder.file(link))) << link;
        EXPECT_EQ(readProjectFile(folder.file(link)).value().wallHeight, 3210) << link;
    }
    EXPECT_EQ(readProjectFile(target).value().wallHeight, 3210);
    EXPECT_EQ(readProjectFile(folder.file("real/new.crf")).value().wallHeight, 3210);
    std::vector<std::string> real;
    for (const auto& e : std::filesystem::directory_iterator(folder.file("real")))
        real.push_back(e.path().filename().string());
    std::sort(real.begin(), real.end());
    EXPECT_EQ(real, (std::vector<std::string>{"new.crf", "store.crf"})); // no temporary file left
}

struct CodePageCase {
    const char* text;
    const char* bytes;
};

TEST(Windows1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    const CodePageCase cases[] = {
        {"Caf\u00E9", "Caf\xE9"},
        {"\u0141\u00F3d\u017A", "?\xF3"
                                "d?"}, // Ł and ź are not in the code page, ó is
        {"\u20AC 5 \u2013 \u2122", "\x80 5 \x96 \x99"},
        {"Snow \u2744 \U0001F976", "Snow ? ?"}, // one mark per character, however long in UTF-8
        {"bad \xFF byte", "bad ? byte"},
        {"\u017D\u017E\u0178", "\x8E\x9E\x9F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windows1252FromUtf8(c.text), c.bytes) << c.text;
}

TEST(Windows1252, WritingNamesKeepsTheirWidth) {
    ProjectRecord r = defaultProjectRecord();
    r.isolName[3] = fixedText(
        "\u0141\u00F3d\u017A panel \u2744\u2744\u2744\u2744\u2744\u2744\u2744\u2744\u2744", kIsolNameWidth);
    const ProjectBytes b = encodeProject(r);
    EXPECT_EQ(bytesAt(b, 178 + 2 * 20, 20), "?\xF3"
                                            "d? panel ?????????");
    EXPECT_EQ(le(b, 278 + 20, 2), 0x6E28); // the next field starts where it should: "(n" of "(none)"
    EXPECT_EQ(decodeProject(b).isolName[3], "?\u00F3d? panel ?????????");
}

TEST(Windows1252, TrailingBlanksMergeWithThePadding) {
    TempFolder folder;
    const std::string path = folder.file("blanks.crf");
    ProjectRecord r = defaultProjectRecord();
    r.cityName = fixedText("Oslo   ", kCityNameWidth);
    ASSERT_TRUE(writeProjectFile(path, r));
    const auto read = readProjectFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->cityName, fixedText("Oslo", kCityNameWidth));
    EXPECT_EQ(trimmedText(read->cityName), "Oslo");
}

} // namespace
} // namespace kelvara
