#include "printed_facility.h"

#include <algorithm>

#include "facility/facility_figures.h"
#include "project/project_record.h"
#include "refdb/print_database.h"
#include "views/calculation_sheet.h"
#include "views/plant_lines.h"
#include "views/project_description.h"

namespace kelvara {

namespace {

const FacilityFigure& named(const std::vector<FacilityFigure>& figures, const std::string& caption) {
    return *std::find_if(figures.begin(), figures.end(),
                         [&](const FacilityFigure& f) { return f.caption == caption; });
}

std::string plural(size_t n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The air beyond a link as its room is calculated with it: a surface's temperature, a door's
// temperature and humidity; the site's for the outdoors.
std::string airBeyond(const FacilityLink& link, UnitSystem units) {
    if (link.beyond == Beyond::Outdoors) return "outdoor design air";
    const FacilityFigure t = spaceTemperature({"", link.last.temperature, link.last.humidity}, units);
    std::string text = t.value + " " + t.unit;
    if (link.part == LinkedPart::Door) text += ", " + std::to_string(link.last.humidity) + " %";
    return text;
}

std::string partName(const FacilityLink& link) {
    return link.part == LinkedPart::Surface ? linkedSurfaceName(link.index)
                                            : "door " + std::to_string(link.index + 1);
}

} // namespace

void fillReportContent(PrintedReport& report, const ProjectRecord& record, const DerivedInputs& derived,
                       const ProjectExtras& extras, const LoadResults& results) {
    const auto fields = printFields(results);
    report.fields.assign(fields.begin(), fields.end());
    report.fields.push_back({kCustomerInfoField, trimmedText(record.customerInfo)});
    report.fields.push_back({kProjectInfoField, trimmedText(record.projectInfo)});
    report.projectData = describeProject(record, derived, results.units, extras);
    report.calculationSheet = calculationSheet(results);
    report.calculationSheetNote = calculationSheetNote(results.units);
    report.plant = plantLines(results);
    report.footnotes = plantNotes(results);
    report.plantCauses = plantLoadCauses(results);
    report.unitCoolerLine = unitCoolerLine(results);
}

FacilitySummary facilitySummary(const Facility& facility, const std::vector<RoomResult>& results,
                                const std::vector<GroupResult>& groups, const FacilityTotals& totals,
                                const std::vector<FacilityCheck>& checks, UnitSystem units) {
    FacilitySummary s;
    s.rooms.title = "Rooms";
    for (size_t i = 0; i < results.size() && i < facility.rooms.size(); ++i) {
        if (!results[i].calculated) continue;
        const auto figures = facilityRoomFigures(facility, results, i, units);
        if (s.rooms.columns.empty()) {
            s.rooms.columns.push_back("Room");
            for (const FacilityFigure& f : figures)
                s.rooms.columns.push_back(withUnit(f));
            s.rooms.columns.push_back("Suction Group");
            s.rooms.figures.assign(s.rooms.columns.size(), true);
            s.rooms.figures.front() = s.rooms.figures.back() = false;
        }
        const FacilityRoom& room = facility.rooms[i];
        std::vector<std::string> row{room.name};
        for (const FacilityFigure& f : figures)
            row.push_back(f.value);
        row.push_back(room.group.empty() ? "(none)" : room.group);
        s.rooms.rows.push_back(std::move(row));
        s.roomBars.push_back(
            {room.name, results[i].results.plant.capacity,
             named(figures, "Required Capacity").value + " " + named(figures, "Required Capacity").unit});
    }

    s.groups.title = "Suction Groups";
    for (const GroupResult& g : groups) {
        const auto figures = facilityGroupFigures(g, units);
        if (s.groups.columns.empty()) {
            s.groups.columns.push_back("Suction Group");
            for (const FacilityFigure& f : figures)
                s.groups.columns.push_back(withUnit(f));
            s.groups.figures.assign(s.groups.columns.size(), true);
            s.groups.figures.front() = false;
        }
        std::vector<std::string> row{g.name};
        for (const FacilityFigure& f : figures)
            row.push_back(f.value);
        s.groups.rows.push_back(std::move(row));
        const FacilityFigure& required = named(figures, "Required Capacity");
        s.groupBars.push_back({g.name, g.required, required.value + " " + required.unit});
    }

    s.totals = {"Facility Totals", {"", "", ""}, {false, true, false}, {}};
    for (const FacilityFigure& f : facilityTotalFigures(totals, units))
        s.totals.rows.push_back({f.caption, f.value, f.unit});
    s.totalsNote = groups.empty() ? "The required capacity is the sum of the rooms'."
                                  : "The required capacity is each suction group's, its diversity applied, "
                                    "with that of any room in no group.";

    s.spaces = {"Adjacent Spaces", {"Space", "", "Relative Humidity (%)"}, {false, true, true}, {}};
    for (const AdjacentSpace& space : facility.spaces) {
        const FacilityFigure t = spaceTemperature(space, units);
        s.spaces.columns[1] = "Design Temperature (" + t.unit + ")";
        s.spaces.rows.push_back({space.name, t.value, std::to_string(space.humidity)});
    }
    s.links = {
        "Links", {"Room", "Surface or Door", "Borders", "Air Beyond"}, {false, false, false, false}, {}};
    for (const FacilityLink& link : facility.links)
        s.links.rows.push_back({link.room, partName(link), linkBeyondText(link), airBeyond(link, units)});
    for (const FacilityCheck& check : checks)
        s.checks.push_back(check.text);

    s.intro = plural(s.rooms.rows.size(), "room", "rooms") + " in " +
              plural(groups.size(), "suction group", "suction groups") + ". Each room's own report follows.";
    return s;
}

PrintedFacility printedFacility(const Facility& facility, const std::vector<RoomResult>& results,
                                const std::vector<GroupResult>& groups, const FacilityTotals& totals,
                                const std::vector<FacilityCheck>& checks, UnitSystem units,
                                const FacilityPrintChoice& choice, const PrintedReport& frame) {
    PrintedFacility printed;
    printed.frame = frame;
    if (choice.summary) printed.summary = facilitySummary(facility, results, groups, totals, checks, units);
    for (size_t i = 0; i < results.size() && i < facility.rooms.size(); ++i) {
        const RoomResult& r = results[i];
        const std::string& name = facility.rooms[i].name;
        if (!r.calculated) continue;
        if (!choice.everyRoom &&
            std::find(choice.rooms.begin(), choice.rooms.end(), name) == choice.rooms.end())
            continue;
        PrintedReport room = frame;
        room.room = name;
        fillReportContent(room, r.record, r.derived, r.extras, r.results);
        printed.rooms.push_back(std::move(room));
    }
    return printed;
}

} // namespace kelvara
