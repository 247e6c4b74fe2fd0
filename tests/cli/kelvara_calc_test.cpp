// kelvara-calc end to end: the built program on the bundled example and on broken files.
#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../core/printed_equation.h"
#include "../core/refdb_fixtures.h"
#include "../core/second_user.h"
#include "../core/temp_folder.h"
#include "project/crf_format.h"
#include "project/kelvara_format.h"
#include "refdb/print_database.h"

namespace kelvara {
namespace {

const std::string kProgram = std::string(KELVARA_OUT) + "/kelvara-calc";
const std::string kExample = std::string(KELVARA_EXAMPLES) + "/apple-store.crf";

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where the program's standard output goes: a file read back afterwards, /dev/full, or a
// pipe whose reader has gone.
enum class Output { File, Full, ClosedPipe };

Outcome run(const std::vector<std::string>& args, Output output = Output::File,
            const std::string& configHome = "") {
    test::TempFolder dir;
    const std::string out = dir.file("out"), err = dir.file("err");
    int closedPipe[2];
    if (pipe(closedPipe) != 0) return {};
    close(closedPipe[0]);
    pid_t child = fork();
    if (child == 0) {
        int o = output == Output::File   ? open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                : output == Output::Full ? open("/dev/full", O_WRONLY)
                                         : closedPipe[1];
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(o, 1);
        dup2(e, 2);
        if (!configHome.empty()) setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(kProgram.c_str(), argv.data());
        _exit(127);
    }
    close(closedPipe[1]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
}

// A flat JSON object as kelvara-calc writes it: string values, and "marks", a list of strings.
struct JsonObject {
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::string> marks;
    std::vector<std::string> notes;
    // "plant": one flat object per line, key, caption, value, unit.
    std::vector<std::map<std::string, std::string>> plant;
    // "working": by field name, the lines as name, value, unit.
    std::vector<std::pair<std::string, std::vector<std::array<std::string, 3>>>> working;
    std::string at(const std::string& key) const {
        for (const auto& [k, v] : fields)
            if (k == key) return v;
        ADD_FAILURE() << "no key " << key;
        return {};
    }
};

std::string readString(const std::string& s, size_t& i) {
    EXPECT_EQ(s[i], '"');
    std::string out;
    for (++i; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        char c = s[++i];
        if (c == 'n')
            out += '\n';
        else if (c == 't')
            out += '\t';
        else if (c == 'r')
            out += '\r';
        else if (c == 'u') {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 4), nullptr, 16));
            i += 4;
        } else
            out += c;
    }
    ++i;
    return out;
}

std::vector<JsonObject> parseLines(const std::string& text) {
    std::vector<JsonObject> objects;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        JsonObject object;
        size_t i = 1;
        EXPECT_EQ(line.front(), '{');
        while (i < line.size() && line[i] != '}') {
            std::string key = readString(line, i);
            EXPECT_EQ(line[i++], ':');
            if (key == "marks" || key == "notes") {
                EXPECT_EQ(line[i++], '[');
                while (line[i] != ']') {
                    (key == "marks" ? object.marks : object.notes).push_back(readString(line, i));
                    if (line[i] == ',') ++i;
                }
                ++i;
            } else if (key == "plant") {
                EXPECT_EQ(line[i++], '[');
                while (line[i] != ']') {
                    EXPECT_EQ(line[i++], '{');
                    auto& item = object.plant.emplace_back();
                    while (line[i] != '}') {
                        std::string name = readString(line, i);
                        EXPECT_EQ(line[i++], ':');
                        item[name] = readString(line, i);
                        if (line[i] == ',') ++i;
                    }
                    ++i;
                    if (line[i] == ',') ++i;
                }
                ++i;
            } else if (key == "working") {
                EXPECT_EQ(line[i++], '{');
                while (line[i] != '}') {
                    auto& row = object.working.emplace_back(readString(line, i),
                                                            std::vector<std::array<std::string, 3>>{});
                    EXPECT_EQ(line[i++], ':');
                    EXPECT_EQ(line[i++], '[');
                    while (line[i] != ']') {
                        EXPECT_EQ(line[i++], '{');
                        std::array<std::string, 3> q;
                        for (size_t k = 0; k < 3; ++k) {
                            EXPECT_EQ(readString(line, i),
                                      (std::array<const char*, 3>{"name", "value", "unit"}[k]));
                            EXPECT_EQ(line[i++], ':');
                            q[k] = readString(line, i);
                            if (line[i] == ',') ++i;
                        }
                        EXPECT_EQ(line[i++], '}');
                        row.second.push_back(q);
                        if (line[i] == ',') ++i;
                    }
                    ++i;
                    if (line[i] == ',') ++i;
                }
                ++i;
            } else {
                object.fields.emplace_back(key, readString(line, i));
            }
            if (line[i] == ',') ++i;
        }
        EXPECT_EQ(i + 1, line.size()) << line;
        objects.push_back(object);
    }
    return objects;
}

std::string writeProject(const test::TempFolder& dir, const std::string& name, const ProjectRecord& record) {
    const std::string path = dir.file(name);
    EXPECT_TRUE(writeProjectFile(path, record));
    return path;
}

// The results of a new project, as kelvara-calc shows them for a file it had to replace.
JsonObject newProjectJson(const test::TempFolder& dir, const std::string& units = "si") {
    Outcome fresh =
        run({"--format", "json", "--units", units, writeProject(dir, "new.crf", defaultProjectRecord())});
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    return parseLines(fresh.out).at(0);
}

std::vector<std::pair<std::string, std::string>> withoutFile(const JsonObject& o) {
    return {o.fields.begin() + 1, o.fields.end()};
}

TEST(KelvaraCalcTest, TheExampleOpensAsItIsWithEveryPrintFieldAndItsMarks) {
    Outcome r = run({"--format", "json", kExample});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    auto objects = parseLines(r.out);
    ASSERT_EQ(objects.size(), 1u);
    const JsonObject& o = objects[0];

    std::vector<std::string> keys;
    for (const auto& field : o.fields)
        keys.push_back(field.first);
    std::vector<std::string> expected{"file"};
    expected.insert(expected.end(), printFieldNames().begin(), printFieldNames().end());
    expected.push_back("unit coolers");
    EXPECT_EQ(keys, expected);

    EXPECT_EQ(o.at("file"), kExample);
    EXPECT_EQ(o.at("gains"), "Heat Gain (Watts)");
    EXPECT_EQ(o.at("rloads"), "Heat Load (Watts)");
    EXPECT_NE(o.at("gain wall 0"), ""); // an L-shaped room
    for (const char* present :
         {"gain load 1", "gain load 2", "gain load 3", "gain doors", "gain people", "rload total"})
        EXPECT_NE(std::stod(o.at(present)), 0) << present;
    EXPECT_EQ(o.at("Customer Info"), "Hillside Orchard Cooperative, packing house");
    EXPECT_EQ(o.marks, std::vector<std::string>{"gain load 2"}); // pears cooled to 0 °C in a 1 °C room

    Outcome us = run({"--format=json", "--units=us", kExample});
    ASSERT_EQ(us.status, 0) << us.err;
    const JsonObject american = parseLines(us.out).at(0);
    EXPECT_EQ(american.at("gains"), "Heat Gain (BTU/h)");
    EXPECT_EQ(american.at("rloads"), "Heat Load (BTU/h)");
    // Lengths move to whole inches on the way, so the totals agree only closely.
    const double btu = std::stod(o.at("gain total")) / 0.293;
    EXPECT_NEAR(std::stod(american.at("gain total")), btu, btu * 0.01);
}

TEST(KelvaraCalcTest, AProjectTheWindowsCannotShowIsReportedAndReplacedByANewOne) {
    test::TempFolder dir;
    ProjectRecord broken = decodeProject(encodeProject(readProjectFile(kExample).value()));
    broken.intPos[6] = 7;
    const std::string path = writeProject(dir, "broken.crf", broken);

    Outcome r = run({"--format", "json", path, kExample});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              path + "\nInvalid value 7 for the floor type (intPos(6)); the list has positions 0 to 3.\n");
    auto objects = parseLines(r.out);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].at("file"), path);
    EXPECT_EQ(withoutFile(objects[0]), withoutFile(newProjectJson(dir)));
    EXPECT_EQ(objects[1].at("file"), kExample); // the files after it are shown as usual
    EXPECT_EQ(objects[1].marks, std::vector<std::string>{"gain load 2"});
}

TEST(KelvaraCalcTest, AFileThatCannotBeReadGetsTheSystemsDescription) {
    test::TempFolder dir;
    const std::string missing = dir.file("missing.crf");
    const std::string shortFile = dir.file("short.crf");
    std::ofstream(shortFile) << "not a project";
    struct Case {
        std::string path;
        std::string warning;
    } cases[] = {
        {missing, missing + ": " + std::strerror(ENOENT) + "\n"},
        {shortFile, shortFile + " is not a Kelvara project file: 13 bytes instead of 1266\n"},
    };
    for (const auto& c : cases) {
        Outcome r = run({"--format", "json", c.path});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.warning);
        auto objects = parseLines(r.out);
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(withoutFile(objects[0]), withoutFile(newProjectJson(dir)));
    }
}

// Results from tables that could not be read would look like results: a database that
// cannot be read is an error of its own, named with its cause, and no report is printed.
// The file is only read: an empty file stays empty.
TEST(KelvaraCalcTest, ADatabaseThatCannotBeReadIsAnErrorAndNothingIsPrinted) {
    test::TempFolder dir;
    const std::string missing = dir.file("missing.mdb"), empty = dir.file("empty.mdb"),
                      junk = dir.file("junk.mdb"), noCity = dir.file("nocity.mdb"),
                      held = dir.file("held.mdb"), pipe = dir.file("Pipe.MDB");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    test::writeBytes(empty, {});
    test::writeBytes(junk, std::vector<uint8_t>(2048, 'x'));
    test::makeReferenceDb(noCity, {test::isolRows({}), test::prodRows({})});
    test::makeReferenceDb(held, test::sampleTables());
    test::OtherProcessHolding desktop(held); // the desktop program holds its database
    ASSERT_TRUE(desktop.holding());
    struct Case {
        std::string db;
        std::string cause;
    } cases[] = {
        {missing, missing + " - ISOL\nunable to open database file: " + std::strerror(ENOENT)},
        {empty, empty + " - ISOL\nno such table: isol"},
        {junk, junk + " - ISOL\nfile is not a database"},
        {noCity, noCity + " - CITY\nno such table: city"},
        {held, held + " - ISOL\ndatabase is locked (held by process " + std::to_string(desktop.pid()) +
                   " (test_cli))"},
        {pipe, pipe + " - ISOL\n" + pipe + " is not a database: it is a named pipe, not a regular file"},
    };
    for (const auto& c : cases) {
        const auto before = c.db == pipe ? std::vector<uint8_t>{} : test::readBytes(c.db);
        Outcome r = run({"--db", c.db, "--format", "json", kExample});
        EXPECT_EQ(r.status, 3) << c.db;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "kelvara-calc: the reference database cannot be read:\n" + c.cause + "\n");
        if (c.db != pipe) {
            EXPECT_EQ(test::readBytes(c.db), before) << c.db;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// A database in a folder nobody may write to (a system folder), or read by another run at
// the same moment, gives the same results as the one beside the program.
TEST(KelvaraCalcTest, ADatabaseIsOnlyReadSoAReadOnlyFolderAndAnotherReaderDoNotMatter) {
    test::TempFolder dir;
    const std::string folder = dir.file("system"), db = dir.file("system/kelvar.mdb");
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(std::string(KELVARA_OUT) + "/kelvar.mdb", db);
    const auto before = test::readBytes(db);
    std::filesystem::permissions(db, std::filesystem::perms::owner_read);
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    auto reader = Database::open(db, OpenMode::ReadOnly); // another run in the middle of its reading
    ASSERT_TRUE(reader) << reader.error();
    ASSERT_TRUE(reader.value()->executeScript("BEGIN; SELECT count(*) FROM isol;"));

    Outcome expected = run({"--format", "json", kExample});
    Outcome r = run({"--db", db, "--format", "json", kExample});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected.out);
    reader.value()->executeScript("COMMIT");
    EXPECT_EQ(test::readBytes(db), before);
    EXPECT_EQ(std::filesystem::directory_iterator(folder)->path(), db); // no journal left beside it
}

// Reference rows the editors would refuse are warned about; a name too long for a project
// file is not offered, so a project naming it gets no insulation, as for an unknown name.
TEST(KelvaraCalcTest, ReferenceRowsTheEditorsWouldRefuseAreWarnedAbout) {
    test::TempFolder dir;
    const std::string db = dir.file("kelvar.mdb");
    const std::string longName(21, 'L');
    test::makeReferenceDb(db,
                          {test::isolRows({{longName, int64_t{100}, 0.04}}),
                           test::prodRows({{std::string("Pears"), int64_t{84}, -1.6, 3.7, 1.9, -2.0, 0.1}}),
                           test::cityRows({})});
    Outcome r = run({"--db", db, "--format", "json", kExample});
    EXPECT_EQ(r.status, 2);
    const std::string rows =
        db + " - ISOL\nThe name \"" + longName +
        "\" in table isol has 21 characters; a project file keeps at most 20. It is left "
        "out of the lists.\n" +
        db +
        " - PROD\nThe field respsh of the record \"Pears\" in table prod holds -2, outside "
        "its range 0.0001 to 0.9999.\n";
    EXPECT_EQ(r.err.substr(0, rows.size()), rows);
    // The example's names, which these tables lack, follow.
    EXPECT_EQ(r.err.substr(rows.size()).rfind(kExample + "\n  Insulation, Wall 1: \"PIR panel\" is not", 0),
              0u)
        << r.err;
    EXPECT_EQ(parseLines(r.out).size(), 1u);
}

TEST(KelvaraCalcTest, NotesAreEscapedAsJsonStrings) {
    test::TempFolder dir;
    ProjectRecord record = defaultProjectRecord();
    record.customerInfo = fixedText("He said \"cold\"\tand\\left\r\nCaf\xC3\xA9 \x01", kNoteWidth);
    Outcome r = run({"--format", "json", writeProject(dir, "notes.crf", record)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(R"("Customer Info":"He said \"cold\"\tand\\left\r\nCaf)"
                         "\xC3\xA9"
                         R"( \u0001")"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(parseLines(r.out).at(0).at("Project Info"), "");

    // A file name that is not UTF-8 still makes a valid JSON line.
    const std::string latin1 = dir.file("caf\xE9.crf");
    Outcome odd = run({"--format", "json", latin1});
    EXPECT_EQ(odd.status, 2);
    EXPECT_EQ(parseLines(odd.out).at(0).at("file"), dir.file("caf\xEF\xBF\xBD.crf"));
}

// A value no entry field would store is used as it stands, as the windows use it, but told.
TEST(KelvaraCalcTest, ValuesOutsideTheirRangeAreUsedAndWarnedAbout) {
    test::TempFolder dir;
    ProjectRecord record = readProjectFile(kExample).value();
    record.safety = -100;
    const std::string path = writeProject(dir, "minus.crf", record);
    Outcome r = run({"--format", "json", path});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              path + "\nThese values lie outside the range their field allows; they are used as they are:\n"
                     "Regime window, \"Safety Factor Percentage\": -100 %, allowed 0 % to 100 %\n");
    const JsonObject o = parseLines(r.out).at(0);
    EXPECT_EQ(o.at("rload total"), "0.0"); // the margin takes the whole load away
    EXPECT_NEAR(std::stod(o.at("rload safe")), -std::stod(o.at("gain total")), 0.1);
}

// Control characters of a note would reach the terminal as commands; the text format shows
// them as escapes.
TEST(KelvaraCalcTest, TextShowsControlCharactersAsEscapes) {
    test::TempFolder dir;
    ProjectRecord record = defaultProjectRecord();
    record.customerInfo = fixedText("red\x1b[31m\tbell\x07 dcs\xC2\x90"
                                    "2J",
                                    kNoteWidth);
    Outcome r = run({writeProject(dir, "notes.crf", record)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Customer Info:\n  red\\x1b[31m\\tbell\\x07 dcs\\u00902J\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
}

// Only regular files are projects: a pipe (which nobody writes to), a folder or a device is
// reported at once and replaced by a new project, and the files after it are still shown.
TEST(KelvaraCalcTest, APipeAFolderOrADeviceIsNotAProject) {
    test::TempFolder dir;
    const std::string fifo = dir.file("pipe.crf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string warning;
    } cases[] = {
        {fifo, fifo + " is not a project file: it is a named pipe, not a regular file\n"},
        {dir.path().string(), dir.path().string() + ": " + std::strerror(EISDIR) + "\n"},
        {"/dev/zero", "/dev/zero is not a project file: it is a device, not a regular file\n"},
    };
    for (const auto& c : cases) {
        Outcome r = run({"--format", "json", c.path, kExample});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.warning);
        auto objects = parseLines(r.out);
        ASSERT_EQ(objects.size(), 2u);
        EXPECT_EQ(withoutFile(objects[0]), withoutFile(newProjectJson(dir)));
        EXPECT_EQ(objects[1].at("file"), kExample);
    }
}

// Results nobody received are a failure, told on standard error.
TEST(KelvaraCalcTest, AnOutputThatRefusesTheResultsIsAFailure) {
    struct Case {
        Output output;
        int error;
    } cases[] = {{Output::Full, ENOSPC}, {Output::ClosedPipe, EPIPE}};
    for (const auto& c : cases) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{kExample}, {"--format", "csv", kExample}, {"--help"}}) {
            Outcome r = run(args, c.output);
            EXPECT_EQ(r.status, 1) << args.front();
            EXPECT_EQ(r.err, std::string("kelvara-calc: cannot write the results to standard output: ") +
                                 std::strerror(c.error) + "\n");
        }
    }
}

// The example's report, fixed: a change anywhere from the CSV data through the calculation
// to the text shows here. Checked by hand: wall 1 (External, 12 m x 4.5 m, one 120 mm PIR
// layer, U = 1 / 5.6545, 31 K) 296.0 W; wall 2 (Internal, 9 m x 4.5 m, 19 K) 134.4 W; the
// ceiling (96 m2, 526.3 W through it plus 81.5 W of sun at 640 W/m2 and absorptance 0.25)
// 607.8 W; the safety margin 10 % of 47342.0 W; each load group the sum of its gains.
TEST(KelvaraCalcTest, TheExampleGivesItsFixedReport) {
    Outcome r = run({kExample});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string projectLine = "Project: " + kExample + "\n";
    ASSERT_EQ(r.out.substr(0, projectLine.size()), projectLine);
    EXPECT_EQ(r.out.substr(projectLine.size()),
              slurp(std::string(KELVARA_EXAMPLES) + "/apple-store-report.txt"));
}

TEST(KelvaraCalcTest, TextAndCsvShowBothTables) {
    Outcome text = run({kExample});
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char* part :
         {"Heat Gain (Watts)", "Through Walls 5 & 6", "From Infiltration", "Heat Load (Watts)",
          "Goods (product respiration)", "Customer Info:\n  Hillside Orchard Cooperative",
          "Project Info:\n  Apple and pear store"})
        EXPECT_NE(text.out.find(part), std::string::npos) << part;

    Outcome csv = run({"--format", "csv", kExample, kExample});
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::istringstream lines(csv.out);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    // The file header; per file both tables, the plant and the unit coolers' line.
    ASSERT_EQ(all.size(), 1u + 2 * (1 + 22 + 1 + 9 + 11 + 1));
    EXPECT_EQ(all[0], "file,table,row,caption,value,ratio,marked");
    EXPECT_EQ(all[1], kExample + ",gain,,,Heat Gain (Watts),Ratio (%),0");
    const std::string load2 = kExample + ",gain,load 2,From Load 2,";
    EXPECT_EQ(all[10].substr(0, load2.size()), load2) << all[10];
    EXPECT_EQ(all[10].back(), '1'); // marked
    EXPECT_EQ(all[9].back(), '0');
}

// The text of a PDF file, through poppler's pdftotext, with every run of blanks made one.
std::string pdfText(const std::string& path) {
    test::TempFolder dir;
    const std::string text = dir.file("text");
    const std::string command = "pdftotext -layout '" + path + "' '" + text + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::string squeezed;
    for (char c : slurp(text))
        if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += c;
    return squeezed;
}

TEST(KelvaraCalcTest, PdfReportsHoldEveryPrintFieldOfTheJsonOutput) {
    test::TempFolder dir;
    for (const std::string units : {"si", "us"}) {
        const std::string folder = dir.file(units + "/reports"); // made on the way
        Outcome r = run({"--format", "pdf", "--units", units, "--output-dir", folder, kExample});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, folder + "/apple-store.pdf\n");

        const std::string text = pdfText(folder + "/apple-store.pdf");
        const JsonObject json = parseLines(run({"--format", "json", "--units", units, kExample}).out).at(0);
        for (const auto& [name, value] : withoutFile(json)) {
            std::string wrappable = value; // a note wraps inside its column, after blanks and hyphens
            std::replace(wrappable.begin(), wrappable.end(), '-', ' ');
            std::istringstream words(wrappable);
            for (std::string word; words >> word;)
                EXPECT_NE(text.find(word), std::string::npos) << name << ": " << word;
        }
        EXPECT_NE(text.find(units == "si" ? "Heat Gain (Watts)" : "Heat Gain (BTU/h)"), std::string::npos);
        EXPECT_NE(text.find("apple-store.crf"), std::string::npos);
        EXPECT_NE(text.find("Project Data"), std::string::npos);
        // By default every part: the calculation sheet after the project data.
        EXPECT_GT(text.find("Calculation sheet"), text.find("Project Data"));
        EXPECT_NE(text.find("Opening area"), std::string::npos);
    }

    // A file that cannot be read is reported, and no report stands for it.
    Outcome missing = run({"--format", "pdf", "--output-dir", dir.path().string(), dir.file("gone.crf")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.file("gone.pdf")));

    // An output folder that cannot be made stops before anything is written.
    test::writeBytes(dir.file("plain file"), {uint8_t('x')});
    Outcome blocked = run({"--format", "pdf", "--output-dir", dir.file("plain file/reports"), kExample});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.out, "");
    EXPECT_NE(blocked.err.find("cannot be made"), std::string::npos) << blocked.err;
}

// A PDF with the moment of its making and its document identifier blanked: the things two
// runs may write differently.
std::string withoutCreationDate(std::string pdf) {
    for (auto [key, end] : {std::pair{"/CreationDate (D:", ')'}, std::pair{"/ID [", ']'}})
        if (auto at = pdf.find(key); at != std::string::npos)
            for (size_t i = at + std::string_view(key).size(); i < pdf.size() && pdf[i] != end; ++i)
                pdf[i] = '0';
    return pdf;
}

TEST(KelvaraCalcTest, ReportsDrawnOnSeveralThreadsEqualThoseDrawnOnOne) {
    // Projects that write well, one that cannot be read (a warning and no report), and one
    // whose report cannot be written (a folder in its place): warnings and lines keep their order.
    test::TempFolder dir;
    std::vector<std::string> projects;
    for (int i = 1; i <= 7; ++i) {
        projects.push_back(dir.file("room-" + std::to_string(i) + ".crf"));
        std::filesystem::copy_file(kExample, projects.back());
    }
    projects.insert(projects.begin() + 2, dir.file("gone.crf"));
    struct Run {
        std::string folder;
        Outcome outcome;
    };
    std::vector<Run> runs;
    for (const std::string jobs : {"1", "3", "8"}) {
        const std::string folder = dir.file("jobs" + jobs);
        std::filesystem::create_directories(folder + "/room-5.pdf");
        std::vector<std::string> args{"--format", "pdf", "--jobs", jobs, "--output-dir", folder};
        args.insert(args.end(), projects.begin(), projects.end());
        runs.push_back({folder, run(args)});
    }
    const Run& one = runs.front();
    EXPECT_EQ(one.outcome.status, 2);
    EXPECT_NE(one.outcome.err.find("room-5.pdf"), std::string::npos) << one.outcome.err;
    auto inFolder = [](std::string text, const std::string& folder) {
        for (size_t at; (at = text.find(folder)) != std::string::npos;)
            text.replace(at, folder.size(), "FOLDER");
        return text;
    };
    for (const Run& other : runs) {
        EXPECT_EQ(other.outcome.status, one.outcome.status);
        EXPECT_EQ(inFolder(other.outcome.out, other.folder), inFolder(one.outcome.out, one.folder));
        EXPECT_EQ(inFolder(other.outcome.err, other.folder), inFolder(one.outcome.err, one.folder));
        for (const auto& entry : std::filesystem::directory_iterator(one.folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(withoutCreationDate(slurp(other.folder + "/" + name)),
                      withoutCreationDate(slurp(entry.path().string())))
                << other.folder << ": " << name;
        }
    }
    EXPECT_EQ(std::count(one.outcome.out.begin(), one.outcome.out.end(), '\n'), 6);
}

// pdftotext's reading order (the order the page was drawn), lines joined by blanks: a
// sheet block's lines, wrapped in their column, read on as one text.
std::string pdfRawText(const std::string& path) {
    test::TempFolder dir;
    const std::string text = dir.file("text");
    const std::string command = "pdftotext -raw '" + path + "' '" + text + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::string joined;
    const std::string raw = slurp(text);
    for (size_t i = 0; i < raw.size(); ++i) {
        // The break points of long words, and what joins a unit's solidus to the rest.
        if (raw.compare(i, 3, "\u200B") == 0 || raw.compare(i, 3, "\u2060") == 0) {
            i += 2;
            continue;
        }
        joined += raw[i] == '\n' || raw[i] == '\f' ? ' ' : raw[i];
    }
    return joined;
}

int pageCount(const std::string& pdf) {
    test::TempFolder dir;
    const std::string info = dir.file("info");
    EXPECT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()), 0);
    const std::string text = slurp(info);
    const size_t at = text.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + 6));
}

// A line of the sheet as a reader copies it from the page: its subscripts in line ("R_se"
// reads "Rse"), its minus signs true ones (a hyphen in a name, "U-value", stays).
std::string asPrinted(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        const char next = i + 1 < line.size() ? line[i + 1] : ' ';
        if (line[i] == '_' && std::isalnum(static_cast<unsigned char>(next))) continue;
        const bool minus =
            line[i] == '-' && (next == ' ' || next == '(' || std::isdigit(static_cast<unsigned char>(next)));
        out += minus ? std::string("\u2212") : std::string(1, line[i]);
    }
    return out;
}

// Every substituted line of a printed sheet, redone from the numbers printed, gives the result
// printed; a sheet of the example's size has at least 80 of them.
void expectEveryStepHolds(const std::string& text, const std::string& units) {
    const auto steps = test::printedSteps(text);
    EXPECT_GE(steps.size(), 80u) << units;
    for (const auto& step : steps)
        EXPECT_TRUE(test::holds(step))
            << units << ": " << step.substituted << " = " << step.result << " (from " << step.recomputed.lo
            << " to " << step.recomputed.hi << ")";
}

TEST(KelvaraCalcTest, TheSheetsSubstitutedEquationsHoldWithTheNumbersPrinted) {
    test::TempFolder dir;
    for (const std::string units : {"si", "us"}) {
        Outcome r = run({"--format", "pdf", "--units", units, "--output-dir", dir.path().string(), kExample});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string pdf = dir.file("apple-store.pdf");
        // The example, every part printed, fits seven pages: its heat removed per day is worked
        // on the sheet too, and equations break only before an "=", which leaves the ends of
        // some lines empty.
        EXPECT_LE(pageCount(pdf), 7) << units;
        const std::string text = pdfRawText(pdf);

        // One wall, one load, the ventilation and the doors: each line in symbols, then in numbers,
        // as read from the page.
        for (const char* line : {
                 "U-value: U = 1 / (R_si + R_ins + R_c + R_se) = 1 / (",
                 "Transmission: Q_t = U\u00B7A\u00B7\u0394T = ",
                 "Product cooling: Q_p = 1000\u00B7m\u00B7q / \u03C4 = 1000 \u00D7 ",
                 "Room saturation pressure: p_s,r = exp(23.7 \u2212 4110 / (238 + t_r)) = exp(23.7 - 4110 / "
                 "(238 + ",
                 "Room humidity ratio: x_r = 622\u00B70.01\u00B7\u03C6_r\u00B7p_s,r / (101325 \u2212 "
                 "0.01\u00B7\u03C6_r\u00B7p_s,r) = 622 \u00D7 0.01 \u00D7 ",
                 "Room air density: \u03C1 = 101325 / 9.80665 / (29.27\u00B7(t_r + 273)) \u2212 ",
                 "Room air enthalpy: h_r = 4.1868\u00B7(0.24\u00B7t_r + x_r / 1000\u00B7(595 + "
                 "0.47\u00B7t_r)) = ",
                 "From Ventilation/Gas: Q = \u0394h\u00B7\u03C1\u00B7q_N / 3.6 = ",
                 "From Infiltration: Q = \u03C1\u00B7q_d / 3.6\u00B7\u0394h\u00B7t_open / 1440 = ",
             })
            EXPECT_NE(text.find(asPrinted(line)), std::string::npos) << units << ": " << line;
        // As the example's numbers read in International units.
        if (units == "si") {
            for (const char* line : {
                     "U = 1 / (R_si + R_ins + R_c + R_se) = 1 / (0.1100 + 5.4545 + 0.0500 + 0.0400) = 0.1768 "
                     "W/(m\u00B2\u00B7K)",
                     "Q_t = U\u00B7A\u00B7\u0394T = 0.1768 \u00D7 54.000 \u00D7 31.0 = 296.0 W",
                     "Q_p = 1000\u00B7m\u00B7q / \u03C4 = 1000 \u00D7 20000.0 \u00D7 64.770 / 86400 = "
                     "14993.1 W",
                 })
                EXPECT_NE(text.find(asPrinted(line)), std::string::npos) << line;
        }
        if (units == "us") {
            EXPECT_NE(text.find("Worked in International units, with the constants of the method"),
                      std::string::npos);
        }

        expectEveryStepHolds(text, units);
    }
}

// The example with a plant that adds fans, defrost and two machines, runs 18 h and counts
// its infiltration by the door's traffic: each of those blocks is worked in the sheet too.
TEST(KelvaraCalcTest, ThePlantsAndTheDoorTrafficsEquationsHold) {
    test::TempFolder dir;
    ProjectExtras x;
    x.runTime = 18;
    x.fanPower = 1500;
    x.fanHours = 20;
    x.defrostMethod = DefrostMethod::Electric;
    x.defrostPower = 12000;
    x.equipment[0] = {"Forklift charger", 5000, 8};
    x.equipment[3] = {"Conveyor", 750, 24};
    x.doorTraffic = true;
    x.doorOpenings = 140;
    x.doorOpenMinutes = 45;
    x.doorProtection = TrafficDoorProtection::StripCurtain;
    const std::string project = dir.file("plant.kelvara");
    std::ofstream(project) << encodeKelvara(readProjectFile(kExample).value(), x);
    for (const std::string units : {"si", "us"}) {
        Outcome r = run({"--format", "pdf", "--units", units, "--output-dir", dir.path().string(), project});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string text = pdfRawText(dir.file("plant.pdf"));
        for (const char* line : {
                 "Evaporator Fans: Q_fan = P_fan\u00B7t_fan / 24 = 1500.0 \u00D7 20.0 / 24 = 1250.0 W",
                 "Defrost time per 24 h: t_def,24 = min(24, n_def\u00B7t_def / 60) = min(24, 4 \u00D7 30 / "
                 "60) = 2.0 h",
                 "Defrost: Q_def = P_def\u00B7t_def,24 / 24\u00B7s_def / 100 = ",
                 "Equipment in the Room: Q_eq = (P_eq,1\u00B7t_eq,1 + P_eq,2\u00B7t_eq,2) / 24 = (5000.0 "
                 "\u00D7 8.0 + 750.0 \u00D7 24.0) / 24 = 2416.7 W",

                 "Mean Load incl. Plant: Q_m = (Q_L + Q_p\u00B7(1 + s_f / 100)) / 1000 = ",
                 "Required Refrigeration Capacity: Q_0 = Q_m\u00B724 / t_run / 1000 = ",
                 "Gains going on all day: Q_24 = max(0, Q_m \u2212 (1 + s_f / 100)\u00B7(Q_b,1 + Q_b,2)) = ",
                 "Heat Removed per Day: E_d = Q_24\u00B724 / 1000 + E_b = ",
                 "Design Evaporating Temperature: t_e = t_r \u2212 \u0394T_e = ",
                 "Mean air flow through the door: V_m = V_o\u00B7D_t\u00B7D_f\u00B7(1 \u2212 E) = ",
                 "From Infiltration: Q = V_m\u00B7\u03C1\u00B7\u0394h / 3.6 = ",
                 // The plant's gains are a cause of the load of their own on page 1.
                 "Shares of the mean load incl. plant.",
                 "Plant (fans, defrost, equipment)",
             })
            EXPECT_NE(text.find(asPrinted(line)), std::string::npos) << units << ": " << line;
        expectEveryStepHolds(text, units);
    }
}

TEST(KelvaraCalcTest, APrintedEquationThatDoesNotHoldIsCaught) {
    // The checker itself: a wrong product, a wrong sum and a rounding within the last digit.
    const auto steps =
        test::printedSteps("Q = 0.1768 \u00D7 54.000 \u00D7 31.0 = 296.0 W; Q = 296.0 + 0.0 = 296.1 W; "
                           "Q = 0.1768 \u00D7 54.000 \u00D7 31.0 = 299.0 W; x = exp(0.0762 \u00D7 9.5) "
                           "= 2.0625 ; y = max(0, 1.0 - 3.0) = 0.0 ;");
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_TRUE(test::holds(steps[0]));
    EXPECT_TRUE(test::holds(steps[1]));
    EXPECT_FALSE(test::holds(steps[2]));
    EXPECT_TRUE(test::holds(steps[3]));
    EXPECT_TRUE(test::holds(steps[4]));
}

TEST(KelvaraCalcTest, PdfSectionsChooseThePartsPrinted) {
    test::TempFolder dir;
    struct Case {
        std::string sections;
        bool chart, data, sheet;
    } cases[] = {
        {"report", false, false, false},        {"report,chart", true, false, false},
        {"data", false, true, false},           {"sheet,report", false, false, true},
        {"chart,data,sheet", true, true, true},
    };
    for (const auto& c : cases) {
        Outcome r =
            run({"--format", "pdf", "--sections", c.sections, "--output-dir", dir.path().string(), kExample});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string pdf = dir.file("apple-store.pdf");
        const std::string text = pdfText(pdf);
        EXPECT_NE(text.find("Heat Gain (Watts)"), std::string::npos) << c.sections;
        EXPECT_NE(text.find("Calculated by"), std::string::npos) << c.sections;
        EXPECT_EQ(text.find("Refrigeration Load by Cause") != std::string::npos, c.chart) << c.sections;
        EXPECT_EQ(text.find("Project Data") != std::string::npos, c.data) << c.sections;
        EXPECT_EQ(text.find("Calculation sheet") != std::string::npos, c.sheet) << c.sections;
        // The report, chart included, is one page; each other part begins after it.
        if (!c.data && !c.sheet)
            EXPECT_EQ(pageCount(pdf), 1) << c.sections;
        else
            EXPECT_GT(pageCount(pdf), 1) << c.sections;
    }
}

TEST(KelvaraCalcTest, PdfCarriesTheLetterheadOfTheSettingsAndTellsABrokenLogo) {
    test::TempFolder dir;
    const std::string config = dir.file("config");
    std::filesystem::create_directories(config + "/Kelvara");
    const std::string brokenLogo = dir.file("logo.png");
    test::writeBytes(brokenLogo, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    std::ofstream(config + "/Kelvara/Kelvara 5.0e.conf")
        << "[Report]\nFirmName=Frost & Partners Ltd\nAddress1=12 Harbour Road\nAddress2=Kingston\n"
           "Engineer=Ada Lindqvist, CEng\nLogo="
        << brokenLogo << "\n";
    Outcome r = run({"--format", "pdf", "--output-dir", dir.path().string(), kExample}, Output::File, config);
    // The logo is told about, by name; the report is written without it.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("The logo image " + brokenLogo + " cannot be used"), std::string::npos) << r.err;
    const std::string pdf = dir.file("apple-store.pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = pdfText(pdf);
    const int pages = pageCount(pdf);
    size_t at = 0;
    for (int page = 0; page < pages; ++page) { // on every page
        at = text.find("Frost & Partners Ltd", at);
        ASSERT_NE(at, std::string::npos) << "page " << page + 1;
        EXPECT_NE(text.find("12 Harbour Road", at), std::string::npos);
        at += 1;
    }
    EXPECT_NE(text.find("Calculated by Ada Lindqvist, CEng"), std::string::npos);
    EXPECT_NE(text.find("Checked by"), std::string::npos);

    // The document's own description: title, author and subject.
    const std::string meta = dir.file("meta");
    ASSERT_EQ(std::system(("pdfinfo -meta '" + pdf + "' > '" + meta + "'").c_str()), 0);
    const std::string described = slurp(meta);
    for (const char* part :
         {"apple-store.crf - Refrigeration Heat Load", "<rdf:li>Ada Lindqvist, CEng</rdf:li>",
          "issued by Frost &amp; Partners Ltd", "<pdfaid:part>1</pdfaid:part>"})
        EXPECT_NE(described.find(part), std::string::npos) << part << "\n" << described;

    // No logo named: nothing to tell.
    std::ofstream(config + "/Kelvara/Kelvara 5.0e.conf") << "[Report]\nFirmName=Frost & Partners Ltd\n";
    Outcome plain =
        run({"--format", "pdf", "--output-dir", dir.path().string(), kExample}, Output::File, config);
    EXPECT_EQ(plain.status, 0) << plain.err;
}

// The line of a row's working that names the quantity, or nothing.
std::string workingValue(const std::vector<std::array<std::string, 3>>& lines, const std::string& name) {
    for (const auto& q : lines)
        if (q[0] == name) return q[1] + (q[2].empty() ? "" : " " + q[2]);
    ADD_FAILURE() << "no quantity " << name;
    return {};
}

// One report per name: a second project of the same name gets none, and a project that
// cannot be read or shown gets none, leaving its last good report as it was.
TEST(KelvaraCalcTest, PdfReportsNeverReplaceOneAnotherNorAGoodReport) {
    test::TempFolder dir;
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    const std::string a = dir.file("a/x.crf"), b = dir.file("b/x.crf"), out = dir.file("out");
    std::filesystem::copy_file(kExample, a);
    std::filesystem::copy_file(kExample, b);
    Outcome twice = run({"--format", "pdf", "--output-dir", out, a, b});
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.out, out + "/x.pdf\n");
    EXPECT_NE(
        twice.err.find("No report for " + b + ": " + out + "/x.pdf already holds the report of " + a + ".\n"),
        std::string::npos)
        << twice.err;

    const auto good = test::readBytes(out + "/x.pdf");
    ASSERT_GT(good.size(), 1000u);
    struct Case {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"empty", [&] { test::writeBytes(a, {}); }},
        {"cut", [&] { test::writeBytes(a, std::vector<uint8_t>(600, 0)); }},
        {"a folder", [&] { std::filesystem::remove(a), std::filesystem::create_directory(a); }},
        {"a pipe", [&] { std::filesystem::remove_all(a), mkfifo(a.c_str(), 0600); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        Outcome r = run({"--format", "pdf", "--output-dir", out, a});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("No report for " + a + ": it could not be shown as it is.\n"), std::string::npos)
            << r.err;
        EXPECT_EQ(test::readBytes(out + "/x.pdf"), good);
    }
}

// A symbolic link at a report's name, planted by the user or by another one in a shared
// folder, is replaced by the report; the file it points at stays as it was.
TEST(KelvaraCalcTest, ALinkAtAReportNameIsReplacedNotWrittenThrough) {
    test::TempFolder dir;
    const std::string victim = dir.file("precious.txt");
    test::writeBytes(victim, {'k', 'e', 'e', 'p'});
    auto check = [&](const std::string& out) {
        Outcome r = run({"--format", "pdf", "--output-dir", out, kExample});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(test::readBytes(victim), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
        EXPECT_FALSE(std::filesystem::is_symlink(out + "/apple-store.pdf"));
        EXPECT_EQ(pdfText(out + "/apple-store.pdf").find("Project Data") == std::string::npos, false);
    };
    const std::string own = dir.file("own");
    std::filesystem::create_directory(own);
    std::filesystem::create_symlink(victim, own + "/apple-store.pdf");
    check(own);

    const std::string missing = test::secondUserMissing();
    if (!missing.empty()) GTEST_SKIP() << "a link of another user: " << missing;
    const std::string shared = dir.file("shared");
    std::filesystem::create_directory(shared);
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                        std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                        std::filesystem::perms::others_exec);
    std::filesystem::permissions(shared, std::filesystem::perms::all);
    ASSERT_EQ(test::runAsSecondUser("ln -s " + test::shellQuoted(victim) + " " +
                                    test::shellQuoted(shared + "/apple-store.pdf")),
              0);
    check(shared);
}

TEST(KelvaraCalcTest, WorkingInJsonParsesAndAgreesWithTextCsvAndTheRows) {
    for (const std::string units : {"si", "us"}) {
        Outcome json = run({"--format", "json", "--working", "--units", units, kExample});
        ASSERT_EQ(json.status, 0) << json.err;
        const JsonObject object = parseLines(json.out).at(0);
        ASSERT_FALSE(object.working.empty());
        const std::string text = run({"--working", "--units", units, kExample}).out;
        const std::string csv = run({"--format", "csv", "--working", "--units", units, kExample}).out;
        for (const auto& [field, lines] : object.working) {
            // Each row's working ends in the row's value as the table shows it.
            ASSERT_FALSE(lines.empty()) << field;
            const bool plant = field.rfind("plant ", 0) == 0;
            const std::string row = plant ? field : field.substr(5);
            if (field == "plant unit cooler at SC2") {
                // Carried over to SC2, it ends in the figure the unit coolers' line gives.
                const std::string atSc2 = lines.back()[1] + " " + lines.back()[2] + " at EN 328 SC2";
                EXPECT_NE(object.at("unit coolers").find(atSc2), std::string::npos);
            } else if (plant) {
                auto line = std::find_if(object.plant.begin(), object.plant.end(),
                                         [&](const auto& l) { return l.at("key") == field; });
                ASSERT_NE(line, object.plant.end()) << field;
                EXPECT_EQ(lines.back()[1], line->at("value")) << field;
            } else {
                EXPECT_EQ(lines.back()[1], object.at(field)) << field;
            }
            for (const auto& [name, value, unit] : lines) {
                const std::string line =
                    "    " + name + " = " + value + (unit.empty() ? "" : " " + unit) + "\n";
                EXPECT_NE(text.find(line), std::string::npos) << line;
                std::string csvName = unit.empty() ? name : name + " (" + unit + ")";
                if (csvName.find(',') != std::string::npos) csvName = '"' + csvName + '"';
                EXPECT_NE(csv.find(",working," + row + "," + csvName + "," + value + ",,0\n"),
                          std::string::npos)
                    << csvName;
            }
        }
        // Without the option, nothing of it.
        EXPECT_EQ(run({"--units", units, kExample}).out.find(" = "), std::string::npos);
    }
}

// Figures worked out by hand from the example's inputs.
TEST(KelvaraCalcTest, TheExamplesWorkingHoldsHandCheckedFigures) {
    const JsonObject object = parseLines(run({"--format", "json", "--working", kExample}).out).at(0);
    auto lines = [&](const std::string& field) {
        for (const auto& [name, row] : object.working)
            if (name == field) return row;
        ADD_FAILURE() << "no working for " << field;
        return std::vector<std::array<std::string, 3>>{};
    };
    // Wall 1: 18 m × 3 m, 120 mm at 0.022 W/(m·K) on an average construction, 32 °C outside:
    // U = 1 / (0.12 / 0.022 + 0.05 + 0.04 + 0.11) = 0.17685; 54 × 0.17685 × 31 = 296.0 W.
    const auto wall = lines("gain wall 1");
    EXPECT_EQ(workingValue(wall, "Area"), "54.000 m²");
    EXPECT_EQ(workingValue(wall, "Insulation resistance"), "5.4545 m²·K/W");
    EXPECT_EQ(workingValue(wall, "U-value"), "0.1768 W/(m²·K)");
    EXPECT_EQ(workingValue(wall, "Temperature difference"), "31.0 K");
    EXPECT_EQ(workingValue(wall, "Through Wall 1"), "296.0 W");
    // Load 1: 20 t of apples from 18 to 1 °C in 24 h: 3.81 × 17 = 64.77 kJ/kg;
    // 20000 × 64.77 / 86.4 = 14993.1 W; containers 17 × 20000 × 12 % × 2.5 / 86.4 = 1180.6 W.
    const auto load = lines("gain load 1");
    EXPECT_EQ(workingValue(load, "Product heat"), "64.770 kJ/kg");
    EXPECT_EQ(workingValue(load, "Product cooling"), "14993.1 W");
    EXPECT_EQ(workingValue(load, "Container heat"), "1180.6 W");
    EXPECT_EQ(workingValue(load, "Mean temperature"), "9.5 °C");
    // Doors: a 3 m × 2.5 m vestibule door, 31 K: 0.00000095 × 3000^1.5 × 2500 × √31 = 2172.8 l/s,
    // 7822.2 m³/h; 1.2854 × 2172.8 × 54.984 × 90 / 1440 = 9597.9 W from the rounded figures.
    const auto doors = lines("gain doors");
    EXPECT_EQ(workingValue(doors, "Opening area"), "7.500 m²");
    EXPECT_EQ(workingValue(doors, "Air flow through the open door (vestibule rule)"), "7822.199 m³/h");
    EXPECT_EQ(workingValue(doors, "Time open per 24 h"), "90 min");
    EXPECT_EQ(workingValue(doors, "From Infiltration"), object.at("gain doors") + " W");
    // The plant: load 2 is cooled in 12 h, so of its 14329.6 W of product and container heat
    // half a day's worth is removed, not a whole day's: 52076.2 W x 24 h less 1.1 x 14329.6 W
    // x 12 h is 1060.7 kWh, where the mean load over a day gives 1249.8 kWh.
    const auto day = lines("plant heat per day");
    EXPECT_EQ(workingValue(day, "Load 2, product and container heat"), "14329.6 W");
    EXPECT_EQ(workingValue(day, "Load 2, processing time"), "12.0 h");
    EXPECT_EQ(workingValue(day, "Heat Removed per Day"), "1060.7 kWh/24 h");
    EXPECT_NEAR(52076.2 * 24 / 1000 - 1.1 * 14329.6 * 12 / 1000, 1060.7, 0.05);
    EXPECT_EQ(workingValue(lines("plant capacity"), "Required Refrigeration Capacity"), "52.1 kW");
}

// Careless plant entries from a .kelvara file: each told once, naming the field as the
// window shows it and by the key the file holds it under; the run ends with status 2.
TEST(KelvaraCalcTest, CarelessPlantEntriesAreToldByCaptionAndKey) {
    test::TempFolder dir;
    ProjectExtras x;
    x.runTime = 23;
    x.fanHours = 23;
    x.defrostMethod = DefrostMethod::Electric;
    x.defrostPower = 9000;
    x.defrostCount = 6;
    x.defrostMinutes = 30;
    x.equipment[1] = {"Charger", 3000, 30};
    const std::string project = dir.file("careless.kelvara");
    std::ofstream(project) << encodeKelvara(readProjectFile(kExample).value(), x);
    Outcome r = run({"--format", "json", project});
    EXPECT_EQ(r.status, 2) << r.err;
    for (const char* told : {
             "Plant window, \"Working Time\" (2) (key extras.equipment[1].hours_per_24h): 30 h/24h, allowed",
             "Plant window, \"Run Time of the Plant\" (key extras.run_time_h_per_24h): 23.0 h of running and "
             "3.0 h of defrost do not fit in 24 h",
             "Plant window, \"Evaporator Fan Running Time\" (key extras.fan_hours_per_24h): 23.0 h, but the "
             "electric defrost stops the fans 3.0 h a day; 21.0 h is used.",
         })
        EXPECT_NE(r.err.find(told), std::string::npos) << told << "\nin:\n" << r.err;
    EXPECT_EQ(r.err.find("txtRunTime"), std::string::npos) << r.err;
    // A .crf project has no keys to name.
    ProjectRecord record = readProjectFile(kExample).value();
    record.safety = -100;
    const std::string crf = writeProject(dir, "minus.crf", record);
    EXPECT_NE(run({crf}).err.find("Regime window, \"Safety Factor Percentage\": -100 %"), std::string::npos);
}

// A coil difference outside the band of the room's humidity is advice: a note in every format,
// on standard output, and the run's status stays 0.
TEST(KelvaraCalcTest, ACoilDifferenceTheHumidityDoesNotWantIsNotedNotWarned) {
    test::TempFolder dir;
    ProjectRecord record = readProjectFile(kExample).value();
    record.roomHum = 95;
    for (int td : {4, 10}) {
        ProjectExtras x;
        x.evaporatorTd = td;
        const std::string project = dir.file("coil" + std::to_string(td) + ".kelvara");
        std::ofstream(project) << encodeKelvara(record, x);
        const std::string note =
            "The evaporator temperature difference of 10.0 K lies outside the 4.0 to 5.0 K "
            "recommended for 95 % relative humidity";
        for (const char* format : {"json", "text"}) {
            Outcome r = run({"--format", format, project});
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.out.find(note) != std::string::npos, td == 10) << format << " " << td;
        }
        const JsonObject o = parseLines(run({"--format", "json", project}).out).at(0);
        EXPECT_EQ(o.notes.size(), td == 10 ? 1u : 0u);
    }
}

TEST(KelvaraCalcTest, BadArgumentsExitWith64AndAUsageLine) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "no project file given"},
        {{"--units", "metric", kExample}, "unknown unit system 'metric' (si or us)"},
        {{"--format=xml", kExample}, "unknown format 'xml' (text, json, csv or pdf)"},
        {{"--output-dir", "out", kExample}, "option --output-dir goes with --format pdf or --convert"},
        {{"--convert", "xml", kExample}, "unknown file type 'xml' (kelvara or crf)"},
        {{"--jobs", "2", kExample}, "option --jobs goes with --format pdf"},
        {{"--format", "pdf", "--jobs", "0", kExample}, "option --jobs needs a number from 1 to 256"},
        {{"--format", "pdf", "--jobs=2x", kExample}, "option --jobs needs a number from 1 to 256"},
        {{kExample, "--db"}, "option --db needs a value"},
        {{"--format", "pdf", "--sections", "report,graph", kExample},
         "unknown section 'graph' (report, chart, data, sheet, summary or room=NAME)"},
        {{"--format", "pdf", "--sections=", kExample},
         "option --sections needs names separated by commas (report, chart, data, sheet, summary or "
         "room=NAME)"},
        {{"--format", "pdf", "--sections=chart,,sheet", kExample},
         "option --sections needs names separated by commas (report, chart, data, sheet, summary or "
         "room=NAME)"},
        {{"--format", "pdf", "--sections=sheet,sheet", kExample},
         "section 'sheet' is named twice in --sections"},
        {{"--format", "pdf", "--sections=summary,room=", kExample},
         "option --sections needs a room's name after room="},
        {{"--format", "pdf", "--sections=room=Dock\\,east,room=Dock\\,east", kExample},
         "section 'room=Dock,east' is named twice in --sections"},
        {{"--sections=chart", kExample}, "option --sections goes with --format pdf"},
        {{"--format", "pdf", kExample, "--sections"}, "option --sections needs a value"},
        {{"--bogus", kExample}, "unknown option '--bogus'"},
        {{"--format", "pdf", "", kExample}, "an empty project file name"},
        {{"--units", "si", "--units=us", kExample}, "option --units is given twice"},
        {{"--working", kExample, "--working"}, "option --working is given twice"},
        {{"-h", "--help"}, "option --help is given twice"},
        {{"--convert", "crf", "--convert", "kelvara", kExample}, "option --convert is given twice"},
        {{"--convert", "crf", "--format", "json", kExample}, "option --format does not go with --convert"},
        {{"--units", "us", "--convert", "kelvara", kExample}, "option --units does not go with --convert"},
        {{"--convert", "kelvara", "--working", kExample}, "option --working does not go with --convert"},
        {{"--convert", "kelvara", "--db", "x.mdb", kExample}, "option --db does not go with --convert"},
        {{"--force", kExample}, "option --force goes with --convert"},
    };
    for (const auto& c : cases) {
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 64);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(
            r.err,
            "kelvara-calc: " + c.message +
                "\nusage: kelvara-calc [--db FILE] [--units si|us] [--format text|json|csv|pdf] "
                "[--output-dir DIR]\n                    [--jobs N] "
                "[--sections report,chart,data,sheet,summary,room=NAME] [--working]\n"
                "                    PROJECT...\n       kelvara-calc --convert "
                "kelvara|crf [--force] [--facility FILE] [--output-dir DIR] PROJECT...\n");
    }

    Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* part :
         {"--db FILE", "--units si|us", "--format", "json", "csv", "marks", "Exit status", "64"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;

    // After "--" a name that looks like an option is a file.
    Outcome dashed = run({"--format", "json", "--", "--db"});
    EXPECT_EQ(dashed.status, 2);
    EXPECT_EQ(dashed.err, std::string("--db: ") + std::strerror(ENOENT) + "\n");
}

} // namespace
} // namespace kelvara

namespace kelvara {
namespace {

// A 20 x 20 m room whose door rule turns negative just above 4,134.6 m³ (room at 0 °C or
// above) and 5,173.3 m³ (below 0 °C): every format warns on one side and not on the other,
// and the status says so.
TEST(KelvaraCalcTest, ADoorRuleThatCountsNoInfiltrationIsWarnedAbout) {
    test::TempFolder dir;
    ProjectRecord record = defaultProjectRecord();
    record.wallLength = {0, 20000, 20000};
    record.lWallLength = {0, 0, 0, 20000, 20000};
    record.miscDetailed = 1;
    record.doors = 1; // "Open Doors With No Protection"
    struct Case {
        int roomTemp, height;
        bool fails;
    };
    for (const Case& c :
         {Case{1, 10336, false}, Case{1, 10337, true}, Case{-1, 12933, false}, Case{-1, 12934, true}}) {
        record.roomTemp = c.roomTemp;
        record.wallHeight = c.height;
        const std::string path = writeProject(dir, "store" + std::to_string(c.height) + ".crf", record);
        const std::string where = std::to_string(c.roomTemp) + " C, " + std::to_string(c.height) + " mm";
        for (const char* format : {"json", "text", "csv"}) {
            Outcome r = run({"--format", format, path});
            EXPECT_EQ(r.status, c.fails ? 2 : 0) << where << " " << format;
            EXPECT_EQ(r.err.find("gives no air changes for a room this large") != std::string::npos, c.fails)
                << where << " " << format;
            EXPECT_EQ(r.err.find("Plant window") != std::string::npos, c.fails) << where;
            EXPECT_NE(r.out.find("Required Refrigeration Capacity"), std::string::npos) << format;
        }
        const JsonObject o = parseLines(run({"--format", "json", path}).out).at(0);
        EXPECT_EQ(o.notes.size(), c.fails ? 1u : 0u) << where;
        EXPECT_EQ(std::find(o.marks.begin(), o.marks.end(), "gain doors") != o.marks.end(), c.fails) << where;
        ASSERT_EQ(o.plant.size(), 11u);
        EXPECT_EQ(o.plant[2].at("key"), "plant run time");
        EXPECT_EQ(o.plant[2].at("value"), "24.0");
        // The split of the mean load follows the evaporating temperature, the ratio without a unit.
        EXPECT_EQ(o.plant[5].at("key"), "plant sensible heat");
        EXPECT_EQ(o.plant[6].at("key"), "plant latent heat");
        EXPECT_EQ(o.plant[7].at("key"), "plant sensible heat ratio");
        EXPECT_EQ(o.plant[7].at("unit"), "");
        const std::string folder = dir.file("pdf" + std::to_string(c.height));
        Outcome pdf = run({"--format", "pdf", "--output-dir", folder, path});
        EXPECT_EQ(pdf.status, c.fails ? 2 : 0) << where << " pdf";
        std::string printed;
        for (char ch : pdfText(folder + "/store" + std::to_string(c.height) + ".pdf"))
            if (!((ch == ' ' || ch == '\n') && !printed.empty() && printed.back() == ' '))
                printed += ch == '\n' ? ' ' : ch;
        EXPECT_EQ(printed.find("gives no air changes") != std::string::npos, c.fails) << where << " pdf";
        EXPECT_NE(printed.find("Refrigeration Plant"), std::string::npos) << where << " pdf";
    }
}

} // namespace
} // namespace kelvara

namespace kelvara {
namespace {

namespace fs = std::filesystem;

// A converted project is a file of its own: a link at its name, planted by the user or by
// another one in a shared folder, is replaced (with --force) or left (without), and the
// file it points at never changes.
TEST(KelvaraCalcConvertTest, ALinkAtAnOutputNameIsReplacedNotWrittenThrough) {
    for (const std::string type : {"kelvara", "crf"}) {
        SCOPED_TRACE(type);
        test::TempFolder dir;
        const std::string victim = dir.file("precious.txt"), out = dir.file("out");
        test::writeBytes(victim, {'k', 'e', 'e', 'p'});
        fs::create_directory(out);
        const std::string name = out + "/apple-store." + type;
        fs::create_symlink(victim, name);

        Outcome kept = run({"--convert", type, "--output-dir", out, kExample});
        EXPECT_EQ(kept.status, 2);
        EXPECT_EQ(kept.out, "");
        EXPECT_NE(kept.err.find("Not converted: " + name + " exists already (--force replaces it)."),
                  std::string::npos)
            << kept.err;
        EXPECT_TRUE(fs::is_symlink(name));

        Outcome replaced = run({"--convert", type, "--force", "--output-dir", out, kExample});
        EXPECT_EQ(replaced.status, 0) << replaced.err;
        EXPECT_EQ(replaced.out, name + "\n");
        EXPECT_FALSE(fs::is_symlink(name));
        EXPECT_EQ(test::readBytes(victim), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
        EXPECT_EQ(fs::file_size(name), type == "crf" ? kProjectFileSize : fs::file_size(name));
        // Nothing of the writing is left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
    }
}

// No conversion loses a file: not an earlier output of the run, not a project file of the
// run (even with --force), not a file that was there before (unless --force).
TEST(KelvaraCalcConvertTest, AConversionNeverWritesOverWhatItWasNotToldTo) {
    test::TempFolder dir;
    fs::create_directories(dir.file("a"));
    fs::create_directories(dir.file("b"));
    const std::string a = dir.file("a/x.crf"), b = dir.file("b/x.crf"), out = dir.file("out");
    fs::copy_file(kExample, a);
    ProjectRecord other = defaultProjectRecord();
    other.roomTemp = -18;
    writeProject(dir, "b/x.crf", other);
    // x.kelvara beside x.crf, as a misspelt key would come back corrected if it were rewritten.
    const std::string beside = dir.file("a/x.kelvara"), own = dir.file("a/p.kelvara");
    const std::string edited = "{\"format\": \"kelvara-project\", \"version\": 1, \"colour\": 3}\n";
    std::ofstream(beside) << edited;
    std::ofstream(own) << edited;
    const std::string taken = dir.file("a/old.kelvara");
    std::ofstream(taken) << "kept";
    fs::copy_file(kExample, dir.file("a/old.crf"));

    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string out, warning;
        std::function<void()> check;
    } cases[] = {
        {"two projects of one name",
         {"--output-dir", out, a, b},
         out + "/x.kelvara\n",
         b + "\nNot converted: " + out + "/x.kelvara already holds the conversion of " + a + ".",
         [&] { EXPECT_EQ(slurp(out + "/x.kelvara"), encodeKelvara(*readProjectFile(a), {})); }},
        {"an input beside",
         {"--force", "--output-dir", dir.file("a"), a, beside},
         "",
         a + "\nNot converted: " + beside + " is a project file of this run, never written over.",
         [&] { EXPECT_EQ(slurp(beside), edited); }},
        {"the input itself",
         {"--force", "--output-dir", dir.file("a/../a"), own},
         "",
         own + "\nNot converted: " + dir.file("a/../a") +
             "/p.kelvara is a project file of this run, never "
             "written over.",
         [&] { EXPECT_EQ(slurp(own), edited); }},
        {"a file there before",
         {"--output-dir", dir.file("a"), dir.file("a/old.crf")},
         "",
         dir.file("a/old.crf") + "\nNot converted: " + taken + " exists already (--force replaces it).",
         [&] { EXPECT_EQ(slurp(taken), "kept"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--convert", "kelvara"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, c.out);
        EXPECT_NE(r.err.find(c.warning + "\n"), std::string::npos) << r.err;
        c.check();
    }
    Outcome forced =
        run({"--convert", "kelvara", "--force", "--output-dir", dir.file("a"), dir.file("a/old.crf")});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(slurp(taken), encodeKelvara(*readProjectFile(kExample), {}));
}

// The plant's lists refuse a choice beyond them as the record's lists do, and as the desktop
// program refuses the file: a warning, and the results of a new project.
TEST(KelvaraCalcTest, APlantChoiceBeyondItsListIsWarnedAndReplaced) {
    test::TempFolder dir;
    const JsonObject fresh = newProjectJson(dir);
    struct Case {
        const char* key;
        std::function<void(ProjectExtras&)> change;
        std::string message;
    } cases[] = {
        {"defrost", [](ProjectExtras& x) { x.defrostMethod = static_cast<DefrostMethod>(7); },
         "Invalid value 7 for the defrost method (extras.defrost); the list has positions 0 to 2."},
        {"door_protection",
         [](ProjectExtras& x) { x.doorProtection = static_cast<TrafficDoorProtection>(25); },
         "Invalid value 25 for the door protection (extras.door_protection); the list has positions 0 to 2."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ProjectExtras extras;
        extras.fanPower = 900; // counted, were the file shown as it is
        c.change(extras);
        const std::string path = dir.file(std::string(c.key) + ".kelvara");
        ASSERT_TRUE(writeKelvaraFile(path, defaultProjectRecord(), extras));
        ASSERT_NE(slurp(path).find(std::string("\"") + c.key + "\": "), std::string::npos);
        Outcome r = run({"--format", "json", path});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, path + "\n" + c.message + "\n");
        EXPECT_EQ(withoutFile(parseLines(r.out).at(0)), withoutFile(fresh));
    }
}

// A name the reference database lacks counts nothing, as the windows show it; the run says
// so, naming the input and the name, for either file type.
TEST(KelvaraCalcTest, ANameTheReferenceTablesLackIsWarnedAbout) {
    test::TempFolder dir;
    ProjectRecord none = defaultProjectRecord();
    none.prodWeight[1] = 5000;
    none.prodTemp[1] = 20;
    ProjectRecord odd = none;
    odd.prodName[1] = fixedText("Unobtainium", kProdNameWidth);
    odd.isolName[5] = fixedText("Moon dust", kIsolNameWidth);
    odd.cityName = fixedText("Atlantis", kCityNameWidth);
    const JsonObject expected =
        parseLines(run({"--format", "json", writeProject(dir, "none.crf", none)}).out).at(0);
    const std::string kelvara = dir.file("odd.kelvara");
    ASSERT_TRUE(writeKelvaraFile(kelvara, odd, {}));
    for (const std::string& path : {writeProject(dir, "odd.crf", odd), kelvara}) {
        SCOPED_TRACE(path);
        Outcome r = run({"--format", "json", path});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(
            r.err,
            path +
                "\n  Insulation, Ceiling: \"Moon dust\" is not in the reference database; \"(none)\" is used"
                "\n  Product, Load 1: \"Unobtainium\" is not in the reference database; \"(none)\" is used"
                "\n  City: \"Atlantis\" is not in the reference database; \"(default parameters)\" is "
                "used\n");
        EXPECT_EQ(withoutFile(parseLines(r.out).at(0)), withoutFile(expected));
    }
}

// A file name holding a line break or an escape sequence never reaches the terminal as it is:
// every line that names it, on standard output and standard error, shows it escaped.
TEST(KelvaraCalcTest, ControlCharactersInFileNamesAreShownEscapedInEveryLine) {
    test::TempFolder dir;
    const std::string name = "in\nbox\x1b[2J", shown = "in\\x0abox\\x1b[2J";
    const std::string folder = dir.file("out\tdir"), shownFolder = dir.file("out\\tdir");
    const std::string project = dir.file(name + ".crf"), shownProject = dir.file(shown + ".crf");
    ProjectRecord odd = defaultProjectRecord();
    odd.safety = -5; // warned about, with the file's name
    writeProject(dir, name + ".crf", odd);
    struct Case {
        std::vector<std::string> args;
        std::string out, err;
    } cases[] = {
        {{"--format", "pdf", "--output-dir", folder, project},
         shownFolder + "/" + shown + ".pdf\n",
         shownProject + "\nThese values lie outside"},
        {{"--convert", "kelvara", "--output-dir", folder, project},
         shownFolder + "/" + shown + ".kelvara\n",
         ""},
        {{"--convert", "kelvara", "--output-dir", folder, project},
         "",
         shownProject + "\nNot converted: " + shownFolder + "/" + shown + ".kelvara exists already"},
        {{"--format", "json", folder + "/" + name + ".kelvara"},
         "",
         shownFolder + "/" + shown + ".kelvara\nThese values lie outside"},
        {{"--format", "text", dir.file("gone\n.crf")}, "", dir.file("gone\\x0a.crf") + ": "},
    };
    for (const auto& c : cases) {
        Outcome r = run(c.args);
        SCOPED_TRACE(r.err);
        if (!c.out.empty()) {
            EXPECT_EQ(r.out, c.out);
        }
        if (!c.err.empty()) {
            EXPECT_NE(r.err.find(c.err), std::string::npos);
        }
        for (const std::string& stream : {r.out, r.err})
            for (char control : {'\t', '\x1b'})
                EXPECT_EQ(stream.find(control), std::string::npos);
    }
}

// An output folder that cannot be had is a failure with a message, never an abort.
TEST(KelvaraCalcConvertTest, AnOutputFolderThatCannotBeHadIsToldAndNothingIsWritten) {
    test::TempFolder dir;
    fs::create_symlink("loop", dir.file("loop"));
    fs::create_symlink(dir.file("nowhere"), dir.file("dangling"));
    fs::create_directory(dir.file("locked"));
    fs::permissions(dir.file("locked"), fs::perms::none);
    test::writeBytes(dir.file("plain"), {'x'});
    struct Case {
        std::string folder, cause;
    } cases[] = {
        {dir.file("loop"), std::strerror(ELOOP)},
        {dir.file("loop/out"), std::strerror(ELOOP)},
        {dir.file(std::string(300, 'n')), std::strerror(ENAMETOOLONG)},
        {dir.file("dangling"),
         "it is a dangling symbolic link (to " + dir.file("nowhere") + ", which does not exist)"},
        {dir.file("plain"), std::strerror(ENOTDIR)},
        {dir.file("locked/out"), geteuid() == 0 ? "" : std::strerror(EACCES)},
    };
    for (const auto& c : cases) {
        if (c.cause.empty()) continue; // the superuser enters every folder
        for (const auto& mode :
             {std::vector<std::string>{"--convert", "kelvara"}, std::vector<std::string>{"--convert", "crf"},
              std::vector<std::string>{"--format", "pdf"}}) {
            SCOPED_TRACE(c.folder + " " + mode[1]);
            std::vector<std::string> args = mode;
            args.insert(args.end(), {"--output-dir", c.folder, kExample});
            Outcome r = run(args);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "kelvara-calc: The folder " + c.folder + " cannot be made: " + c.cause + ".\n");
        }
    }
    EXPECT_FALSE(fs::exists(dir.file("nowhere")));
}

} // namespace
} // namespace kelvara
