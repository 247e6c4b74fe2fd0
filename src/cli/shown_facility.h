#pragma once
// A project file of several rooms as kelvara-calc shows it: every room as the Report window
// would show it, then the facility, its rooms, suction groups, totals and checks.
#include <optional>
#include <string>
#include <vector>

#include "cli_options.h"
#include "facility/facility.h"
#include "facility/facility_checks.h"
#include "facility/facility_results.h"
#include "shown_project.h"

namespace kelvara::cli {

struct ShownFacility {
    std::string file; // as given on the command line
    UnitSystem units = UnitSystem::International;
    Facility facility;               // links applied
    std::vector<ShownProject> rooms; // the rooms calculated, each with its name
    std::vector<std::string> roomNames;
    std::vector<RoomResult> results; // every room, in order
    std::vector<GroupResult> groups;
    FacilityTotals totals;
    std::vector<FacilityCheck> checks;
    std::vector<std::string> warnings; // the file's, then the rooms', then the checks
    // A file of several rooms that cannot be read is shown as any unreadable project is:
    // a new project's results in its place.
    std::optional<ShownProject> replaced;
};

// The file as a facility, or nothing when it holds one project of today's kind (a .crf file,
// a .kelvara file of version 1, or one that is no Kelvara project at all: showProject says why).
std::optional<ShownFacility> showFacility(const std::string& file, UnitSystem units, const PickLists& lists,
                                          WithWorking withWorking = WithWorking::No);

// Every room as appendText, appendJson and appendCsv give a project, its name added, then
// the facility.
void appendFacilityText(std::string& out, const ShownFacility& shown, bool working);
void appendFacilityJson(std::string& out, const ShownFacility& shown, bool working);
void appendFacilityCsv(std::string& out, const ShownFacility& shown, bool working);
// The one of the three the format asks for; nothing for pdf, which PdfReports writes.
void appendFacility(std::string& out, const ShownFacility& shown, OutputFormat format, bool working);

} // namespace kelvara::cli
