// Showing a project in the Enclosures and Goods windows must leave the record and the
// looked-up properties exactly as the core's open-normalisation does, whatever the file
// held: kelvara-calc and the Report window then compute the same project.
#include <QApplication>
#include <gtest/gtest.h>
#include <random>

#include "reference_fixture.h"
#include "views/refresh_record.h"
#include "windows/enclosures_window.h"
#include "windows/goods_window.h"

namespace kelvara {
namespace {

// Generates projects from a fixed seed, so every run of the test sees the same 300 records. It
// sets list positions inside their lists, numbers of any size, and insulation and product names
// that are taken from the tables, upper-cased or replaced.
class RandomProject {
  public:
    explicit RandomProject(unsigned seed) : random_(seed) {}

    // Fields that make does not set keep their default values.
    ProjectRecord make(const PickListSource& isol, const PickListSource& prod) {
        ProjectRecord r = defaultProjectRecord();
        r.roomLayout = pickIndex(lists::layout);
        r.roomConstr = pickIndex(lists::roomConstruction);
        r.wallOrient = pickIndex(lists::orientation);
        r.wallHeight = number();
        // Only wallLength[1..2] and lWallLength[3..4] are set; the other indices keep their
        // defaults.
        for (int i = 1; i <= 2; ++i)
            r.wallLength[i] = number();
        for (int i = 3; i <= 4; ++i)
            r.lWallLength[i] = number();
        r.heaterTemp = number();
        for (int s = 0; s < kSurfaces; ++s) {
            r.intPos[s] = pickIndex(lists::surfaceType(s));
            r.isolCount[s] = number();
            r.intTemp[s] = number();
            r.isolName[s] = fixedText(name(isol), kIsolNameWidth);
        }
        for (int s = 0; s <= 4; ++s)
            r.glassPercent[s] = number();
        // Loads start at index 1, so load 0 keeps its default.
        for (int b = 1; b < kLoads; ++b) {
            r.refProc[b] = pickIndex(lists::processing);
            r.packMaterial[b] = pickIndex(lists::containerMaterial);
            r.prodWeight[b] = number();
            r.prodTemp[b] = number();
            r.endTemp[b] = number();
            r.packPercent[b] = number();
            r.procTime[b] = number();
            r.prodName[b] = fixedText(name(prod), kProdNameWidth);
        }
        return r;
    }

  private:
    // Returns an even choice in 0..n-1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    int16_t pickIndex(const std::vector<std::string>& list) {
        return static_cast<int16_t>(pick(list.size()));
    }

    // Values a file may hold: sensible ones, ones outside every range, and the extremes
    // of a stored whole number.
    int32_t number() {
        // Each of the four cases has an equal chance; case 2 can give any 32-bit value.
        switch (pick(4)) {
        case 0:
            return std::uniform_int_distribution<int32_t>(-50, 120)(random_);
        case 1:
            return std::uniform_int_distribution<int32_t>(-20000, 20000)(random_);
        case 2:
            return std::uniform_int_distribution<int32_t>(INT32_MIN, INT32_MAX)(random_);
        default:
            // Case 3 gives INT32_MAX or INT32_MIN with equal chance.
            return pick(2) ? INT32_MAX : INT32_MIN;
        }
    }

    // Returns a table entry as stored half the time, a name absent from the table a quarter of the
    // time, and the entry upper-cased a quarter of the time. The entry is drawn first in every
    // case, so the random sequence advances the same way whichever case follows.
    std::string name(const PickListSource& source) {
        const auto& entries = source.entries();
        std::string n = entries[pick(entries.size())];
        switch (pick(4)) {
        case 0:
            return "Not in the table";
        case 1: // a different letter case is a different name for the list
            for (char& c : n)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return n;
        default:
            return n;
        }
    }

    std::mt19937 random_;
};

// The regime's inputs and the notes belong to other windows.
void takeOtherWindowsFields(ProjectRecord& to, const ProjectRecord& from) {
    ProjectRecord keep = to;
    to = from;
    to.roomLayout = keep.roomLayout;
    to.roomConstr = keep.roomConstr;
    to.wallOrient = keep.wallOrient;
    to.intPos = keep.intPos;
    to.isolCount = keep.isolCount;
    to.intTemp = keep.intTemp;
    to.isolName = keep.isolName;
    to.glassPercent = keep.glassPercent;
    to.wallHeight = keep.wallHeight;
    to.wallLength = keep.wallLength;
    to.lWallLength = keep.lWallLength;
    to.heaterTemp = keep.heaterTemp;
    to.refProc = keep.refProc;
    to.packMaterial = keep.packMaterial;
    to.prodWeight = keep.prodWeight;
    to.prodTemp = keep.prodTemp;
    to.endTemp = keep.endTemp;
    to.packPercent = keep.packPercent;
    to.procTime = keep.procTime;
    to.prodName = keep.prodName;
}

// The fields of the two windows that differ, by name, for a readable failure.
std::string differences(const ProjectRecord& a, const ProjectRecord& b) {
    std::string out;
    // std::to_string accepts only numbers, so the names are compared in their own loops below.
    auto note = [&out](const std::string& what, auto x, auto y) {
        if (x != y) out += what + ": " + std::to_string(x) + " / " + std::to_string(y) + "\n";
    };
    // Regime fields are left out because neither window under test shows them.
    for (const InputField& f : inputFields())
        if (f.window != InputWindow::Regime) note(f.name, f.value(a), f.value(b));
    note("roomLayout", a.roomLayout, b.roomLayout);
    for (int s = 0; s < kSurfaces; ++s)
        if (a.isolName[s] != b.isolName[s])
            out += "isolName(" + std::to_string(s) + "): " + a.isolName[s] + " / " + b.isolName[s] + "\n";
    for (int l = 1; l < kLoads; ++l)
        if (a.prodName[l] != b.prodName[l])
            out += "prodName(" + std::to_string(l) + "): " + a.prodName[l] + " / " + b.prodName[l] + "\n";
    return out;
}

TEST(RefreshAgreement, WindowsEndWhereTheCoreNormalisationEnds) {
    ReferenceFixture refs;
    Session session;
    EnclosuresWindow enclosures(session, refs.isol);
    GoodsWindow goods(session, refs.prod);
    ASSERT_TRUE(refs.city.fill().ok());
    // The fixed seed makes any failing run repeatable from its run number.
    RandomProject random(20250);
    for (int run = 0; run < 300; ++run) {
        // Odd runs use American units and even runs use International units.
        const UnitSystem units = run % 2 ? UnitSystem::American : UnitSystem::International;
        const ProjectRecord file = random.make(refs.isol, refs.prod);

        // refreshRecord changes its record in place, so expected is a copy and file stays as
        // stored for the windows.
        ProjectRecord expected = file;
        auto derived = refreshRecord(expected, units, refs.isol, refs.prod, refs.city);
        ASSERT_TRUE(derived.ok()) << derived.error();

        session.unitSystem = units;
        session.document.record = file;
        // Both windows write into the one session record, Enclosures first, then Goods.
        ASSERT_TRUE(enclosures.refreshFromRecord().ok());
        ASSERT_TRUE(goods.refreshFromRecord().ok());
        ProjectRecord shown = session.document.record;
        // Only the two windows' fields of shown survive; everything else is taken from expected.
        takeOtherWindowsFields(shown, expected);
        ASSERT_EQ(shown, expected) << "run " << run << (units == UnitSystem::American ? ", American" : "")
                                   << "\n"
                                   << differences(shown, expected);
        // The looked-up insulation and product properties must match too, not just the record.
        ASSERT_EQ(session.derived.surfaceInsulation, derived->surfaceInsulation) << "run " << run;
        ASSERT_EQ(session.derived.batchProduct, derived->batchProduct) << "run " << run;
    }
}

// A list position outside its list must be rejected both by refreshRecord and by the window that
// shows that list.
TEST(RefreshAgreement, AListPositionOutsideItsListFailsInBoth) {
    ReferenceFixture refs;
    Session session;
    EnclosuresWindow enclosures(session, refs.isol);
    GoodsWindow goods(session, refs.prod);
    ASSERT_TRUE(refs.city.fill().ok());
    struct Row {
        const char* what;
        std::function<void(ProjectRecord&)> spoil;
        bool enclosures;
    };
    const Row rows[] = {
        {"floor type 4", [](ProjectRecord& r) { r.intPos[6] = 4; }, true},
        {"walls 5 and 6 type -1", [](ProjectRecord& r) { r.intPos[0] = -1; }, true},
        {"layout 2", [](ProjectRecord& r) { r.roomLayout = 2; }, true},
        {"orientation 8", [](ProjectRecord& r) { r.wallOrient = 8; }, true},
        {"process of load 8", [](ProjectRecord& r) { r.refProc[8] = 4; }, false},
        {"container of load 1", [](ProjectRecord& r) { r.packMaterial[1] = 8; }, false},
    };
    for (const Row& row : rows) {
        ProjectRecord file = defaultProjectRecord();
        row.spoil(file);
        // A fresh copy goes to refreshRecord, so file reaches the window unchanged.
        ProjectRecord copy = file;
        EXPECT_FALSE(refreshRecord(copy, UnitSystem::International, refs.isol, refs.prod, refs.city).ok())
            << row.what;
        session.document.record = file;
        // The cast gives both branches of the conditional the one base type.
        DocumentWindow& window = row.enclosures ? static_cast<DocumentWindow&>(enclosures) : goods;
        EXPECT_FALSE(window.refreshFromRecord().ok()) << row.what;
    }
}

} // namespace
} // namespace kelvara
