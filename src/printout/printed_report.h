#pragma once
// Everything one printed report shows: the texts of the print table "totals" and what the
// pages around them need.
#include <QImage>
#include <string>
#include <vector>

#include "calc/load_results.h"
#include "report_settings.h"
#include "views/calculation_sheet.h"
#include "views/plant_lines.h"
#include "views/project_description.h"

namespace kelvara {

struct PrintedReport {
    std::vector<PrintField> fields; // the 66 texts of "totals", by field name
    std::string projectFile;        // the project's file name as the page header shows it
    std::string room;               // the room's name under it, in a facility's report; else empty
    std::string printedOn;          // the date in the page header
    std::vector<DescribedTable> projectData;
    std::vector<SheetBlock> calculationSheet; // the working behind each heat gain
    std::string calculationSheetNote;         // above the blocks: the units they are worked in
    std::vector<PlantLine> plant;             // the plant's figures below the two tables
    std::string unitCoolerLine;               // the unit coolers' line under them, or empty
    std::vector<std::string> footnotes;       // remarks on the tables' rows
    std::vector<LoadCause> plantCauses;       // the load by cause with the plant's gains, or none
    Letterhead letterhead;                    // the firm issuing the report, its engineer
    QImage logo;                              // the letterhead's logo, null for none
    ReportSections sections;                  // the parts to print besides the report page
};

} // namespace kelvara
