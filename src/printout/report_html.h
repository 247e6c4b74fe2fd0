#pragma once
// The HTML that fills the placeholders of the report template.
#include <map>
#include <string>

#include "printed_facility.h"
#include "printed_report.h"

namespace kelvara {

// Values of the placeholders: every print field as escaped text (line breaks of the notes
// kept), the chart and the optional sections with their headings (empty when not printed),
// and the page header's program, file, date, letterhead, logo and engineer.
std::map<std::string, std::string> reportValues(const PrintedReport& report);

// The values of the page header and footer alone: program, file (with the room's name for a
// room of a facility), date, letterhead, logo and engineer.
std::map<std::string, std::string> pageValues(const PrintedReport& report);

// A facility's summary pages as one HTML document, in the style of the template's body
// `templateBody`: the rooms, suction groups and totals, the capacity chart (when the chart is
// printed), the spaces, links and checks, and the sign-off.
std::string facilitySummaryHtml(const FacilitySummary& summary, const PrintedReport& frame,
                                const std::string& templateBody);

// A bar chart of the refrigeration load by cause: the rows of the heat-load table but the
// total, each with its value and share, bars scaled to the largest share.
std::string loadChartHtml(const PrintedReport& report);

// The project's inputs, one titled table per block.
std::string projectDataHtml(const std::vector<DescribedTable>& tables);

// The plant's figures as a table like the heat-load table: caption, value, unit.
std::string plantHtml(const std::vector<PlantLine>& plant, const std::string& unitCoolerLine);

// The working behind each heat gain: its blocks two by two, side by side.
std::string calculationSheetHtml(const std::vector<SheetBlock>& sheet);

// The name under which the renderer gives the page header's logo to the layout.
extern const char* const kLogoResource;

} // namespace kelvara
