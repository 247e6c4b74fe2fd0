#pragma once
// The HTML that fills the placeholders of the report template.
#include <map>
#include <string>

#include "printed_report.h"

namespace kelvara {

// Values of the placeholders: every print field as escaped text (line breaks of the notes
// kept), the chart and the optional sections with their headings (empty when not printed),
// and the page header's program, file, date, letterhead, logo and engineer.
std::map<std::string, std::string> reportValues(const PrintedReport& report);

// A bar chart of the refrigeration load by cause: the rows of the heat-load table but the
// total, each with its value and share, bars scaled to the largest share.
std::string loadChartHtml(const PrintedReport& report);

// The project's inputs, one titled table per block.
std::string projectDataHtml(const std::vector<DescribedTable>& tables);

// The plant's figures as a table like the heat-load table: caption, value, unit.
std::string plantHtml(const std::vector<PlantLine>& plant);

// The working behind each heat gain: its blocks two by two, side by side.
std::string calculationSheetHtml(const std::vector<SheetBlock>& sheet);

// The name under which the renderer gives the page header's logo to the layout.
extern const char* const kLogoResource;

} // namespace kelvara
