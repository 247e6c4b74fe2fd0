// Bringing the windows in line with a project ends in exactly the record and derived inputs
// that the core's open-normalisation gives, on random projects in both unit systems.
#include <QAction>
#include <gtest/gtest.h>
#include <random>

#include "project/crf_format.h"
#include "project/input_fields.h"
#include "project/value_ranges.h"
#include "shell/document_commands.h"
#include "shell_support.h"
#include "views/refresh_record.h"

namespace kelvara {
namespace {

using testing::Program;

class RandomProject {
  public:
    RandomProject(unsigned seed, const ReferenceLists& lists) : random_(seed), lists_(lists) {}

    ProjectRecord next() {
        ProjectRecord r = defaultProjectRecord();
        r.roomConstr = position(lists::roomConstruction);
        r.wallOrient = position(lists::orientation);
        r.roomAmb = position(lists::atmosphere);
        r.roomLayout = position(lists::layout);
        r.hemisphere = position(lists::hemisphere);
        r.doors = position(lists::doors);
        r.miscDetailed = whole(0, 1);
        r.sanNormOn = whole(0, 1);
        for (int s = 0; s < kSurfaces; ++s) {
            r.intPos[s] = position(lists::surfaceType(s));
            r.isolName[s] = name(lists_.isol, kIsolNameWidth);
        }
        for (int b = 1; b < kLoads; ++b) {
            r.refProc[b] = position(lists::processing);
            r.packMaterial[b] = position(lists::containerMaterial);
            r.prodName[b] = name(lists_.prod, kProdNameWidth);
        }
        r.cityName = name(lists_.city, kCityNameWidth);
        // Mostly within each field's range, now and then a little outside it, as a file
        // written elsewhere may hold; lengths and flows large enough to matter in inches.
        for (const InputField& f : inputFields()) {
            const int32_t upper = std::min(f.upper, f.lower + 50000);
            f.field(r) = whole(0, 9) == 0 ? whole(f.lower - 10, upper + 10) : whole(f.lower, upper);
        }
        r.customerInfo = fixedText(whole(0, 1) ? "Cold store   " : "", kNoteWidth);
        r.projectInfo = fixedText(std::string(static_cast<size_t>(whole(0, 300)), 'x'), kNoteWidth);
        return r;
    }

  private:
    int whole(int lower, int upper) { return std::uniform_int_distribution<int>(lower, upper)(random_); }
    int16_t position(const std::vector<std::string>& list) {
        return static_cast<int16_t>(whole(0, static_cast<int>(list.size()) - 1));
    }
    // A name of the table, one it does not hold, or one that differs only in case or blanks.
    std::string name(const PickListSource& source, int width) {
        const auto& entries = source.entries();
        std::string chosen = entries[static_cast<size_t>(whole(0, static_cast<int>(entries.size()) - 1))];
        switch (whole(0, 5)) {
        case 0:
            chosen = "Unobtainium";
            break;
        case 1:
            for (char& c : chosen)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            break;
        case 2:
            chosen = " " + chosen;
            break;
        default:
            break;
        }
        return fixedText(chosen, width);
    }

    std::mt19937 random_;
    const ReferenceLists& lists_;
};

TEST(RefreshViewsTest, OpeningRandomProjectsEndsInTheCoreNormalisation) {
    for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
        Program program(units);
        ASSERT_GT(program.lists->isol.entries().size(), 1u);
        RandomProject projects(units == UnitSystem::American ? 17u : 5u, *program.lists);
        const QString file = program.folder.file("random.crf");
        for (int n = 0; n < 50; ++n) {
            const ProjectRecord stored = projects.next();
            ASSERT_TRUE(writeProjectFile(file.toStdString(), stored).ok());
            program.dialogs.answer(file);
            program.session.document.projectModified = false;
            program.find<QAction>("mnuFileOpen")->trigger();

            ProjectRecord expected = stored;
            auto derived =
                refreshRecord(expected, units, program.lists->isol, program.lists->prod, program.lists->city);
            ASSERT_TRUE(derived.ok()) << derived.error();
            // A value outside its field's range is told once and kept as stored.
            const auto outside = valuesOutsideTheirRange(file.toStdString(), stored);
            ASSERT_EQ(program.messages.shown.size(), outside ? 1u : 0u)
                << program.messages.shown[0].text.toStdString();
            if (outside) {
                EXPECT_EQ(program.messages.shown[0].text.toStdString(), *outside);
            }
            program.messages.shown.clear();
            EXPECT_EQ(program.session.document.record, expected) << "project " << n;
            EXPECT_EQ(program.session.derived, derived.value()) << "project " << n;
            EXPECT_FALSE(program.session.document.projectModified);
        }
    }
}

} // namespace
} // namespace kelvara
