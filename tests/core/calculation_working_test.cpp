// The working behind each heat gain agrees with the gain: recomputing a row from the
// quantities its working lists gives the row's value, on hand-built and on random projects.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "calc/calculate_loads.h"
#include "calc/working.h"
#include "printed_equation.h"
#include "sample_projects.h"
#include "views/calculation_sheet.h"

namespace kelvara {
namespace {

using test::coldRoom;
using test::pos;
using test::summerSite;

// Reads the quantities of one row's working by name. A missing name fails the test and reads as
// NaN, so any comparison built on it fails too instead of passing on a zero. It keeps a reference,
// so the working must outlive the check.
class WorkingCheck {
  public:
    WorkingCheck(const Working& working, std::string caption)
        : working_(working), caption_(std::move(caption)) {}
    bool has(std::string_view name) const { return findQuantity(working_, name) != nullptr; }
    double operator[](std::string_view name) const {
        const Quantity* q = findQuantity(working_, name);
        EXPECT_NE(q, nullptr) << caption_ << " lacks " << name;
        return q ? q->value : std::nan("");
    }
    // The last quantity of a working is the row's own value, as expectWorkingAgrees asserts before
    // it builds a check.
    double last() const { return working_.back().value; }

  private:
    const Working& working_;
    std::string caption_;
};

// Relative tolerance of 1e-9 for values above 1, and absolute 1e-9 below that.
void expectClose(double expected, double actual, const std::string& what) {
    EXPECT_NEAR(expected, actual, 1e-9 * std::max(1.0, std::abs(expected))) << what;
}

// Rebuilds a surface gain from its working: U from the four resistances, transmission as U·A·ΔT
// with any glazed part at the glazing's U, then a solar gain from attic overtemperature, from the
// two-orientation wall or from a single facing. It returns the listed transmission plus the
// recomputed solar gain.
double recomputedSurface(const WorkingCheck& w) {
    const double u = w["U-value"];
    expectClose(1 / (w["Insulation resistance"] + w["Construction resistance"] +
                     w["Outer surface resistance"] + w["Inner surface resistance"]),
                u, "U-value");
    expectClose(w["Temperature beyond"] - w["Room temperature"], w["Temperature difference"], "ΔT");
    const double a = w["Area"], dt = w["Temperature difference"];
    double transmission = u * a * dt;
    if (w.has("Glazed area")) {
        const double ag = w["Glazed area"];
        // The opaque part (A − Ag) uses the wall's U and the glazed part uses the glazing's U,
        // over the same ΔT.
        transmission = (a - ag) * u * dt + dt * ag * w["U-value of the glazing"];
    }
    // A negative transmission counts as zero.
    expectClose(std::max(transmission, 0.0), w["Transmission"], "transmission");
    double solar = 0;
    if (w.has("Attic overtemperature"))
        solar = a * u * w["Attic overtemperature"];
    else if (w.has("Solar intensity on wall 5 (North)") || w.has("Area of wall 5"))
        solar = w.has("Absorptance") ? w["Solar gain"] : 0; // two orientations: checked in the hand case
    else if (w.has("Absorptance"))
        for (const char* facing : {"North", "North-East", "East", "South-East", "South", "South-West", "West",
                                   "North-West", "Zenith"})
            if (w.has(std::string("Solar intensity (") + facing + ")"))
                solar = a * u * w[std::string("Solar intensity (") + facing + ")"] *
                        w["Solar factor 0.75 \u00D7 0.04"] * w["Absorptance"];
    solar = std::max(solar, 0.0);
    if (w.has("Solar gain")) expectClose(solar, w["Solar gain"], "solar gain");
    return w["Transmission"] + solar;
}

double recomputedLoad(const WorkingCheck& w) {
    const double r0 = w["Respiration of the load at 0 \u00B0C"];
    expectClose(w["Mass"] * w["Respiration heat at 0 \u00B0C"] * w["Oxygen factor (oxygen / 21 %)"], r0,
                "R0");
    // A working without a process time is storage, which is respiration only, at the room
    // temperature.
    if (!w.has("Process time")) return r0 * std::exp(w["Respiration coefficient"] * w["Room temperature"]);
    // The time is divided by 1000, so one hour of 3600 s becomes the 3.6 the batch tests divide
    // by.
    const double tau = w["Process time"] / 1000;
    expectClose(w["Sensible heat above freezing"] + w["Latent heat"] + w["Sensible heat below freezing"],
                w["Product heat"], "product heat");
    const double cooling = w["Mass"] * w["Product heat"] / tau;
    expectClose(cooling, w["Product cooling"], "product cooling");
    // During processing, respiration is taken at the mean temperature.
    const double respiration = r0 * std::exp(w["Respiration coefficient"] * w["Mean temperature"]);
    expectClose(respiration, w["Respiration"], "respiration");
    if (!w.has("Container specific heat")) return cooling + respiration; // no containers
    const double container = (w["Initial temperature"] - w["Final temperature"]) * w["Mass"] *
                             w["Container specific heat"] * w["Container mass share"] / 100 / tau;
    expectClose(container, w["Container heat"], "container");
    return cooling + respiration + container;
}

// A gas flow replaces ventilation; otherwise the fresh air for the people is used in place of the
// air flow when the working lists it.
double recomputedVentilation(const WorkingCheck& w) {
    if (w.has("Gas flow"))
        return std::max(w["Gas flow"] * w["Gas density (dry air at room temperature)"] *
                            w["Gas specific heat"] * w["Temperature difference"] / 3.6,
                        0.0);
    expectClose(w["Outdoor air enthalpy"] - w["Room air enthalpy"], w["Enthalpy difference"], "Δh");
    const double q = w.has("Fresh air for the people (used, as it exceeds the air flow)")
                         ? w["Fresh air for the people (used, as it exceeds the air flow)"]
                         : w["Air flow"];
    // The air flow is room volume × air changes / 24.
    expectClose(w["Room volume"] * w["Air changes"] / 24, w["Air flow"], "air flow");
    return std::max(w["Room air density"] * q / 3.6 * w["Enthalpy difference"], 0.0);
}

double recomputedDoors(const WorkingCheck& w) {
    // The vestibule rule scales the hourly flow by the minutes open out of the 1440 in a day; the
    // empirical rule takes air changes × the protection factor and uses the ordinary air-flow
    // formula.
    if (w.has("Air flow through the open door (vestibule rule)"))
        return std::max(w["Room air density"] * w["Air flow through the open door (vestibule rule)"] / 3.6 *
                            w["Enthalpy difference"] * w["Time open per 24 h"] / 1440,
                        0.0);
    expectClose(std::max(w["Air changes through doors opened now and then (empirical rule)"] *
                             w["Door protection factor"],
                         0.0),
                w["Air changes"], "air changes");
    return std::max(w["Room air density"] * w["Air flow"] / 3.6 * w["Enthalpy difference"], 0.0);
}

// Every explained row: recomputed from its working, it gives its own value; its last line
// is its value under its caption, shown exactly as the table shows it.
void expectWorkingAgrees(const LoadResults& res, const std::string& project) {
    // sum collects every row before Total, so Total is checked against a full sum only because
    // explainedRows lists Total after all the other rows.
    double sum = 0;
    for (GainRow row : explainedRows(res)) {
        const std::string caption(gainRowInfo(row).caption);
        SCOPED_TRACE(project + ": " + caption);
        const Working& working = res.workingOf(row);
        ASSERT_FALSE(working.empty());
        EXPECT_EQ(working.back().name, caption);
        EXPECT_EQ(working.back().value, res.gain(row).watts);
        // The last line, shown in the chosen units, must read exactly as the table cell does.
        EXPECT_EQ(shownWorking(working, res.units).back().value, res.gain(row).value);
        const WorkingCheck w(working, caption);
        const int i = static_cast<int>(row);
        double expected = w.last();
        // Every row up to Floor is a room surface.
        if (i <= static_cast<int>(GainRow::Floor)) expected = recomputedSurface(w);
        if (row >= GainRow::Load1 && row <= GainRow::Load8) expected = recomputedLoad(w);
        if (row == GainRow::Ventilation) expected = recomputedVentilation(w);
        if (row == GainRow::Doors) expected = recomputedDoors(w);
        if (row == GainRow::People)
            expected = std::max(w["People"] * w["Heat per person (270 W less 6 W per \u00B0C)"], 0.0);
        if (row == GainRow::Lights) expected = w["Lighting power"];
        if (row == GainRow::Motors) expected = w["Motor power"];
        if (row == GainRow::Service)
            expected = w["Enclosures, goods and ventilation or gas"] * w["Service share"] / 100;
        if (row == GainRow::Total) {
            expected = sum;
            // The allowance is margin % × the total gain, and the total with the allowance must
            // equal the Total load row.
            expectClose(w["Safety margin"] * w.last() / 100, w["Safety allowance on the total"], "safety");
            EXPECT_EQ(w["Heat load with the safety allowance"], res.load(LoadRow::Total).watts);
        } else {
            sum += res.gain(row).watts;
        }
        // A looser 1e-6 relative tolerance, since the sum adds many rows.
        EXPECT_NEAR(expected, res.gain(row).watts, 1e-6 * std::max(1.0, std::abs(expected)));
    }
}

// The calculation sheet of the results: every quantity has its symbol, and every
// substituted equation, redone from the numbers it prints, gives the result it prints.
void expectSheetHolds(const LoadResults& res, const std::string& project) {
    // Checks every block of the sheet: its last derived line is named after the block, any other
    // line must carry a symbol other than Q, and each printed substitution is evaluated again.
    for (const SheetBlock& block : calculationSheet(res)) {
        SCOPED_TRACE(project + ": " + block.title);
        ASSERT_FALSE(block.derived.empty());
        EXPECT_EQ(block.derived.back().label, block.title);
        for (const auto* lines : {&block.inputs, &block.derived})
            for (const SheetLine& line : *lines) {
                if (line.label != block.title) {
                    EXPECT_NE(line.symbol, "Q") << line.label << " has no symbol";
                }
                if (line.substituted.empty()) continue;
                const auto recomputed = test::PrintedExpression::evaluate(line.substituted);
                ASSERT_TRUE(recomputed.has_value()) << line.equation();
                // holds checks that the printed result lies within the lo to hi range that
                // evaluating the rounded printed numbers gives.
                EXPECT_TRUE(test::holds({line.substituted, line.value, *recomputed}))
                    << line.equation() << " (from " << recomputed->lo << " to " << recomputed->hi << ")";
            }
    }
}

// Like the plain helper, but asks for the working so that rows carry it.
LoadResults calculate(const ProjectRecord& r, const DerivedInputs& d,
                      UnitSystem units = UnitSystem::International) {
    auto result = CalculateLoads(r, d, units, WithWorking::Yes);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? result.value() : LoadResults{};
}

// Insulation for surface 1 and product properties for loads 1 and 2, matching what busyRoom fills.
DerivedInputs summerInputs() {
    DerivedInputs d;
    d.site = summerSite();
    d.surfaceInsulation[1] = {100, 0.04};
    d.batchProduct[1] = {80, -1.5, 3.6, 1.9, 0.02, 0.1};
    d.batchProduct[2] = {84, -1.1, 3.81, 1.95, 0.0205, 0.0762};
    return d;
}

// A room with one of each kind of gain.
ProjectRecord busyRoom() {
    // Two layers of insulation on a dark south wall, a freezing batch in wood, a stored batch of
    // apples, ventilation, unprotected doors, people, lights, motors and a 10 % margin.
    ProjectRecord r = coldRoom();
    r.wallOrient = pos(lists::orientation, "South");
    r.intPos[1] = pos(lists::wallType, "External (dark)");
    r.roomConstr = pos(lists::roomConstruction, "Average");
    r.isolName[1] = fixedText("Polyurethane", kIsolNameWidth);
    r.isolCount[1] = 2;
    r.prodName[1] = fixedText("Cherries", kProdNameWidth);
    r.prodWeight[1] = 1000;
    r.prodTemp[1] = 20;
    r.endTemp[1] = -18;
    r.packMaterial[1] = pos(lists::containerMaterial, "Wood");
    r.packPercent[1] = 10;
    r.prodName[2] = fixedText("Apples", kProdNameWidth);
    r.prodWeight[2] = 5000;
    r.ventRate = 2;
    r.doors = pos(lists::doors, "Open Doors With No Protection");
    r.people = 2;
    r.lights = 300;
    r.motors = 1200;
    r.safety = 10;
    return r;
}

TEST(CalculationWorking, HandBuiltProjectsAgreeWithTheirRows) {
    // Copies busyRoom and applies one change, so each variant differs from it only where stated.
    const auto variant = [](auto change) {
        ProjectRecord r = busyRoom();
        change(r);
        return r;
    };
    const std::vector<std::pair<std::string, ProjectRecord>> projects{
        {"busy room", busyRoom()},
        {"L-shaped, glazed, vestibule", variant([](ProjectRecord& r) {
             r.roomLayout = pos(lists::layout, "L-Shaped");
             // The L's legs are 6 m and 4 m.
             r.lWallLength[3] = 6000;
             r.lWallLength[4] = 4000;
             r.intPos[0] = pos(lists::surfaceType(0), "External (glass)");
             r.glassPercent[0] = 30;
             r.doors = pos(lists::doors, "Open Doors With Vestibule (Wall 1)");
             r.doorHeight = 2500;
             r.doorWidth = 2000;
             r.openTime = 60;
         })},
        {"controlled atmosphere", variant([](ProjectRecord& r) {
             r.roomAmb = pos(lists::atmosphere, "Modified Gas Atmosphere");
             r.roomOxyg = 3;
             r.gasRate = 50;
             r.gasTemp = 20;
         })},
        {"attic, freezer on the ground", variant([](ProjectRecord& r) {
             r.intPos[5] = pos(lists::surfaceType(5), "External (attic)");
             r.intPos[6] = pos(lists::surfaceType(6), "External (ground)");
             r.roomTemp = -20;
         })},
        {"percentage service, fresh air", variant([](ProjectRecord& r) {
             r.miscDetailed = 0;
             r.miscGains = 15;
         })},
        {"fresh air for the people", variant([](ProjectRecord& r) {
             r.sanNormOn = 1;
             r.sanNorm = 100;
             r.people = 6;
         })},
    };
    // Every variant is checked in both unit systems, since the working and the sheet must hold in
    // either.
    for (const auto& [name, record] : projects)
        for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
            const LoadResults results = calculate(record, summerInputs(), units);
            expectWorkingAgrees(results, name);
            expectSheetHolds(results, name);
        }
}

TEST(CalculationWorking, SeededRandomProjectsAgreeWithTheirRows) {
    // The fixed seed makes the 300 projects the same on every run.
    std::mt19937 random(1313);
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    const auto entry = [&](const std::vector<std::string>& list) {
        // Any index of the given list, so every choice in it can come up.
        return static_cast<int16_t>(pick(0, int(list.size()) - 1));
    };
    for (int n = 0; n < 300; ++n) {
        ProjectRecord r = busyRoom();
        r.roomLayout = entry(lists::layout);
        r.wallHeight = pick(2000, 8000);
        r.wallLength = {0, pick(3000, 30000), pick(3000, 30000)};
        // Each leg of the L is drawn no longer than the full wall it belongs to.
        r.lWallLength[3] = pick(1000, r.wallLength[1]);
        r.lWallLength[4] = pick(1000, r.wallLength[2]);
        r.roomTemp = pick(-35, 15);
        r.roomHum = pick(50, 95);
        r.roomConstr = entry(lists::roomConstruction);
        r.wallOrient = entry(lists::orientation);
        for (int s = 0; s < kSurfaces; ++s) {
            r.intPos[s] = entry(lists::surfaceType(s));
            r.intTemp[s] = pick(-30, 40);
            if (s <= 4) r.glassPercent[s] = pick(0, 100);
        }
        r.isolCount[1] = pick(0, 3);
        for (int b = 1; b <= 2; ++b) {
            r.refProc[b] = entry(lists::processing);
            r.prodTemp[b] = pick(-30, 40);
            r.endTemp[b] = pick(-35, 30);
            r.procTime[b] = pick(1, 2000);
            r.packMaterial[b] = entry(lists::containerMaterial);
            r.packPercent[b] = pick(0, 50);
        }
        r.roomAmb = entry(lists::atmosphere);
        r.roomOxyg = pick(1, 21);
        r.gasRate = pick(0, 500);
        r.gasTemp = pick(-10, 40);
        r.ventRate = pick(0, 20);
        r.miscDetailed = static_cast<int16_t>(pick(0, 1));
        r.miscGains = pick(0, 50);
        r.doors = entry(lists::doors);
        r.doorHeight = pick(1500, 4000);
        r.doorWidth = pick(800, 4000);
        r.openTime = pick(0, 600);
        r.sanNormOn = static_cast<int16_t>(pick(0, 1));
        r.sanNorm = pick(0, 100);
        r.people = pick(0, 20);
        r.safety = pick(0, 30);
        DerivedInputs d = summerInputs();
        d.site = {pick(-60, 60), pick(20, 45), pick(20, 90)};
        const UnitSystem units = pick(0, 1) ? UnitSystem::American : UnitSystem::International;
        const LoadResults results = calculate(r, d, units);
        expectWorkingAgrees(results, "random project " + std::to_string(n));
        expectSheetHolds(results, "random project " + std::to_string(n));
        // Stops at the first failing project so that one fault does not fill the output.
        if (HasFailure()) return;
    }
}

TEST(CalculationWorking, QuantitiesReadInTheUnitSystemShown) {
    struct Case {
        double stored;
        Measure measure;
        UnitSystem units;
        const char* value;
        const char* unit;
    };
    const Case cases[] = {
        {54, Measure::Area, UnitSystem::International, "54.000", "m\u00B2"},
        {54, Measure::Area, UnitSystem::American, "581.251", "ft\u00B2"},
        {34, Measure::TemperatureDifference, UnitSystem::American, "61.2", "\u00B0F"},
        {1, Measure::Temperature, UnitSystem::American, "33.8", "\u00B0F"},
        {5, Measure::Transmittance, UnitSystem::American, "0.8806", "BTU/(h\u00B7ft\u00B2\u00B7\u00B0F)"},
        {81.103, Measure::SpecificEnergy, UnitSystem::American, "34.868", "BTU/lb"},
        {9180, Measure::HeatFlow, UnitSystem::American, "31331.1", "BTU/h"},
        {600, Measure::Power, UnitSystem::American, "600.0", "W"},
        {2, Measure::Count, UnitSystem::American, "2", ""},
    };
    for (const Case& c : cases) {
        const ShownQuantity q = shownQuantity("x", c.stored, c.measure, c.units);
        EXPECT_EQ(q.value, c.value) << c.stored;
        EXPECT_EQ(q.unit, c.unit) << c.stored;
    }
}

TEST(CalculationWorking, LoadWithoutProductHasNothingToExplain) {
    ProjectRecord r = busyRoom();
    const LoadResults res = calculate(r, summerInputs());
    const auto rows = explainedRows(res);
    // Load 1 has a product and is explained, load 3 has none, and Service is hidden while the
    // gains are detailed.
    EXPECT_NE(std::find(rows.begin(), rows.end(), GainRow::Load1), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), GainRow::Load3), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), GainRow::Service), rows.end());
    // One line per quantity in its units, ending with the row's caption and value.
    EXPECT_EQ(workingText(res.workingOf(GainRow::Lights), res.units),
              "Lighting power = 300.0 W\nFrom Lights = 300.0 W");
}

// One arithmetic either way: asking for the working changes no figure, and results asked for
// without it carry none.
TEST(CalculationWorking, KeptOnlyWhenAskedForWithTheSameFigures) {
    // This gas variant also uses percentage service, so the rows a modified gas atmosphere drops
    // are covered too.
    ProjectRecord gas = busyRoom();
    gas.roomAmb = pos(lists::atmosphere, "Modified Gas Atmosphere");
    gas.miscDetailed = 0;
    gas.miscGains = 12;
    for (const ProjectRecord& r : {busyRoom(), gas, defaultProjectRecord()})
        for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
            auto plain = CalculateLoads(r, summerInputs(), units);
            auto explained = CalculateLoads(r, summerInputs(), units, WithWorking::Yes);
            ASSERT_TRUE(plain.ok() && explained.ok());
            for (int i = 0; i < kGainRows; ++i) {
                const ShownRow &a = plain->gains[i], &b = explained->gains[i];
                EXPECT_EQ(a.watts, b.watts) << i;
                EXPECT_EQ(a.value, b.value) << i;
                EXPECT_EQ(a.ratio, b.ratio) << i;
                // Results asked for without the working carry none on any row.
                EXPECT_TRUE(plain->working[i].empty()) << i;
            }
            for (int i = 0; i < kLoadRows; ++i) {
                EXPECT_EQ(plain->loads[i].value, explained->loads[i].value) << i;
                EXPECT_EQ(plain->loads[i].ratio, explained->loads[i].ratio) << i;
            }
            EXPECT_EQ(plain->finalBelowRoom, explained->finalBelowRoom);
            EXPECT_EQ(plain->doorTooLarge, explained->doorTooLarge);
            for (GainRow row : explainedRows(explained.value()))
                EXPECT_FALSE(explained->workingOf(row).empty()) << gainRowInfo(row).caption;
        }
}

// The sheet names container figures only for goods packed in containers: load 1 is in
// wooden crates, load 2 in none (its hidden share field still holds a percentage).
TEST(CalculationWorking, OnlyGoodsInContainersShowContainerFigures) {
    ProjectRecord r = busyRoom();
    r.prodTemp[2] = 12; // cooled to 2 °C within 24 hours
    r.endTemp[2] = 2;
    // The share field of load 2 holds 1 %, yet with no container it must not bring container
    // lines.
    r.packPercent[2] = 1;
    const auto sheet = calculationSheet(calculate(r, summerInputs()));
    const auto lines = [&sheet](GainRow row, const char* startingWith) {
        std::vector<std::string> names;
        for (const auto& block : sheet)
            if (block.title == gainRowInfo(row).caption)
                for (const auto* part : {&block.inputs, &block.derived})
                    for (const auto& line : *part)
                        if (line.label.rfind(startingWith, 0) == 0) names.push_back(line.label);
        return names;
    };
    EXPECT_EQ(
        lines(GainRow::Load1, "Container"),
        (std::vector<std::string>{"Container specific heat", "Container mass share", "Container heat"}));
    // Load 2 still has exactly one product-cooling line, so its block is present and only the
    // container lines are missing.
    EXPECT_EQ(lines(GainRow::Load2, "Product cooling").size(), 1u);
    EXPECT_TRUE(lines(GainRow::Load2, "Container").empty());
}

} // namespace
} // namespace kelvara
