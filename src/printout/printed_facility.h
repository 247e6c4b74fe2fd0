#pragma once
// A cold store's printed report: a summary of its rooms, suction groups, totals, spaces and
// links, then each room's own report. Plain data built from the facility's figures, so the
// desktop program and kelvara-calc print the same pages.
#include <optional>
#include <string>
#include <vector>

#include "facility/facility.h"
#include "facility/facility_checks.h"
#include "facility/facility_results.h"
#include "printed_report.h"

namespace kelvara {

// A table of the summary: column heads carry their units, cells are texts as shown.
struct SummaryTable {
    std::string title;
    std::vector<std::string> columns;
    std::vector<bool> figures; // per column: a figure, set to the right
    std::vector<std::vector<std::string>> rows;
};

// One bar of the capacity chart: what it stands for, its length and its text with the unit.
struct CapacityBar {
    std::string name;
    double watts = 0;
    std::string text; // "12.34 kW"
};

struct FacilitySummary {
    std::string intro;                  // how many rooms and groups, what follows
    SummaryTable rooms;                 // every room calculated, with its suction group
    SummaryTable groups;                // empty rows: the facility has no group
    SummaryTable totals;                // caption, value, unit
    std::string totalsNote;             // how the facility's capacity is made up
    std::vector<CapacityBar> groupBars; // required capacity of each group, its diversity applied
    std::vector<CapacityBar> roomBars;  // required capacity of each room
    SummaryTable spaces;                // empty rows: none
    SummaryTable links;                 // empty rows: none
    std::vector<std::string> checks;    // what the checks of the links and groups tell
};

// What of a facility is printed: its summary, and every room or the rooms named.
struct FacilityPrintChoice {
    bool summary = true;
    bool everyRoom = true;
    std::vector<std::string> rooms; // by name, when not every room
};

struct PrintedFacility {
    PrintedReport frame; // the page header's file, date, letterhead and logo; the parts chosen
    std::optional<FacilitySummary> summary;
    std::vector<PrintedReport> rooms; // each chosen room's report, its name in `room`
};

// The report of one calculated project, or room: its print fields and notes, inputs, working,
// plant and footnotes. The page parts (file, date, letterhead, logo, sections) are left as
// they are.
void fillReportContent(PrintedReport& report, const ProjectRecord& record, const DerivedInputs& derived,
                       const ProjectExtras& extras, const LoadResults& results);

// The summary of the facility from its figures as FacilityCalculation gave them.
FacilitySummary facilitySummary(const Facility& facility, const std::vector<RoomResult>& results,
                                const std::vector<GroupResult>& groups, const FacilityTotals& totals,
                                const std::vector<FacilityCheck>& checks, UnitSystem units);

// The pages of the facility chosen, each room's report framed as `frame`. A room that was not
// calculated, or that the facility does not hold, has no report.
PrintedFacility printedFacility(const Facility& facility, const std::vector<RoomResult>& results,
                                const std::vector<GroupResult>& groups, const FacilityTotals& totals,
                                const std::vector<FacilityCheck>& checks, UnitSystem units,
                                const FacilityPrintChoice& choice, const PrintedReport& frame);

} // namespace kelvara
