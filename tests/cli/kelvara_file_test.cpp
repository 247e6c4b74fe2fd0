// kelvara-calc over .kelvara files: every .crf project converts there and back byte for byte and
// gives the same results from either file; a conversion that would lose input is refused.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/wait.h>

#include "../core/temp_folder.h"
#include "calc_run.h"
#include "project/crf_format.h"
#include "project/input_fields.h"
#include "project/kelvara_format.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using test::CalcRun;
using test::slurp;

CalcRun calc(const std::string& args, const test::TempFolder& dir) {
    return test::runCalc(args, dir);
}

template <class T> const T& pick(std::mt19937& random, const std::vector<T>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
}

// A project as an engineer could have entered it: choices from their lists, names from the
// shipped reference data, numbers mostly inside their fields' ranges.
ProjectRecord randomProject(std::mt19937& random) {
    ProjectRecord r = defaultProjectRecord();
    auto position = [&](const std::vector<std::string>& list) {
        return static_cast<int16_t>(
            std::uniform_int_distribution<int>(0, static_cast<int>(list.size()) - 1)(random));
    };
    const std::vector<std::string> insulations{"(none)", "PIR panel", "PUR panel", "Mineral wool",
                                               "Cork board"};
    const std::vector<std::string> products{"(none)", "Asparagus", "Beets", "Beans, snap"};
    const std::vector<std::string> cities{"(default parameters)", "Vienna, Austria", "Minsk, Belarus"};
    for (const InputField& field : inputFields()) {
        const int64_t upper = std::min<int64_t>(field.upper, int64_t{field.lower} + 20000);
        field.field(r) =
            static_cast<int32_t>(std::uniform_int_distribution<int64_t>(field.lower - 2, upper)(random));
    }
    r.roomLayout = position(lists::layout);
    r.roomConstr = position(lists::roomConstruction);
    r.wallOrient = position(lists::orientation);
    r.roomAmb = position(lists::atmosphere);
    r.hemisphere = position(lists::hemisphere);
    r.doors = position(lists::doors);
    r.miscDetailed = random() % 2;
    r.sanNormOn = random() % 2;
    for (int s = 0; s < kSurfaces; ++s) {
        r.intPos[s] = position(lists::surfaceType(s));
        r.isolName[s] = fixedText(pick(random, insulations), kIsolNameWidth);
    }
    for (int load = 1; load < kLoads; ++load) {
        r.refProc[load] = position(lists::processing);
        r.packMaterial[load] = position(lists::containerMaterial);
        r.prodName[load] = fixedText(pick(random, products), kProdNameWidth);
    }
    r.cityName = fixedText(pick(random, cities), kCityNameWidth);
    r.customerInfo = fixedText("Kühlhaus Nr. " + std::to_string(random() % 1000) + "\r\n° 5 €", kNoteWidth);
    return r;
}

// The results of a project name its file; the same project in another file must differ in
// nothing else.
std::string withoutFolderAndType(std::string text, const std::string& folder, const std::string& extension) {
    for (size_t at; (at = text.find(folder)) != std::string::npos;)
        text.replace(at, folder.size(), "DIR/");
    for (size_t at; (at = text.find(extension)) != std::string::npos;)
        text.erase(at, extension.size());
    return text;
}

TEST(KelvaraFileTest, ProjectsConvertBothWaysAndGiveTheSameResults) {
    test::TempFolder dir;
    for (const char* sub : {"crf", "kelvara", "back"})
        fs::create_directory(dir.path() / sub);
    std::string crfFiles, kelvaraFiles;
    std::vector<std::string> names;
    fs::copy_file(std::string(KELVARA_EXAMPLES) + "/apple-store.crf", dir.file("crf/apple-store.crf"));
    names.push_back("apple-store");
    std::mt19937 random(1266);
    for (int i = 0; i < 300; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%d", i);
        names.emplace_back(name);
        ASSERT_TRUE(writeProjectFile(dir.file("crf/" + names.back() + ".crf"), randomProject(random)));
    }
    for (const auto& name : names) {
        crfFiles += " " + dir.file("crf/" + name + ".crf");
        kelvaraFiles += " " + dir.file("kelvara/" + name + ".kelvara");
    }

    CalcRun there = calc("--convert kelvara --output-dir " + dir.file("kelvara") + crfFiles, dir);
    ASSERT_EQ(there.status, 0) << there.err;
    EXPECT_EQ(std::count(there.out.begin(), there.out.end(), '\n'), 301);
    // Every file written fits the published schema; a file that breaks it is told apart.
    const std::string validate =
        std::string("python3 ") + KELVARA_SCHEMA_CHECK + " " + KELVARA_SCHEMA + kelvaraFiles;
    EXPECT_EQ(std::system((validate + " >" + dir.file("schema-faults") + " 2>&1").c_str()), 0)
        << slurp(dir.file("schema-faults"));
    std::ofstream(dir.file("odd.kelvara"))
        << slurp(dir.file("kelvara/p0.kelvara")).replace(0, 1, "{\"pets\": 2,");
    EXPECT_NE(
        std::system(
            (validate + " " + dir.file("odd.kelvara") + " >" + dir.file("schema-faults") + " 2>&1").c_str()),
        0);
    EXPECT_NE(slurp(dir.file("schema-faults")).find("'pets' was unexpected"), std::string::npos)
        << slurp(dir.file("schema-faults"));

    CalcRun back = calc("--convert=crf --output-dir " + dir.file("back") + kelvaraFiles, dir);
    ASSERT_EQ(back.status, 0) << back.err;
    for (const auto& name : names)
        EXPECT_EQ(slurp(dir.file("back/" + name + ".crf")), slurp(dir.file("crf/" + name + ".crf"))) << name;

    CalcRun fromCrf = calc("--format json" + crfFiles, dir);
    CalcRun fromKelvara = calc("--format json" + kelvaraFiles, dir);
    EXPECT_EQ(fromCrf.status, fromKelvara.status);
    EXPECT_EQ(withoutFolderAndType(fromCrf.out, dir.file("crf/"), ".crf"),
              withoutFolderAndType(fromKelvara.out, dir.file("kelvara/"), ".kelvara"));
    // The same warnings, a .kelvara file's naming each field by its key besides.
    std::string kelvaraErr = withoutFolderAndType(fromKelvara.err, dir.file("kelvara/"), ".kelvara");
    EXPECT_NE(kelvaraErr.find(" (key "), std::string::npos);
    for (size_t at; (at = kelvaraErr.find(" (key ")) != std::string::npos;)
        kelvaraErr.erase(at, kelvaraErr.find(')', at) + 1 - at);
    EXPECT_EQ(withoutFolderAndType(fromCrf.err, dir.file("crf/"), ".crf"), kelvaraErr);
    EXPECT_NE(fromCrf.out.find("\"gain wall 1\""), std::string::npos);
}

TEST(KelvaraFileTest, ALossyConversionToCrfIsRefusedUnlessForced) {
    test::TempFolder dir;
    ProjectRecord r = defaultProjectRecord();
    r.prodName[2] = "Strawberries, fresh, in punnets";
    ASSERT_TRUE(writeKelvaraFile(dir.file("berries.kelvara"), r, {}));
    std::ofstream(dir.file("broken.kelvara")) << "{\"format\": \"kelvara-project\", \"version\": 1";

    CalcRun refused = calc("--convert crf --output-dir " + dir.file("out") + " " +
                               dir.file("berries.kelvara") + " " + dir.file("broken.kelvara"),
                           dir);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(
        refused.err.find("Not converted: a .crf file cannot hold (--force converts all the same):\n  the "
                         "product of load 2 \"Strawberries, fresh, in punnets\""),
        std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("broken.kelvara is not a readable Kelvara project: line 1, column"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(dir.file("out/berries.crf")));
    EXPECT_FALSE(fs::exists(dir.file("out/broken.crf")));

    CalcRun forced = calc(
        "--convert crf --force --output-dir " + dir.file("out") + " " + dir.file("berries.kelvara"), dir);
    EXPECT_EQ(forced.status, 2);
    EXPECT_EQ(forced.out, dir.file("out/berries.crf") + "\n");
    EXPECT_EQ(readProjectFile(dir.file("out/berries.crf"))->prodName[2], "Strawberries, fresh, in p");
}

} // namespace
} // namespace kelvara
