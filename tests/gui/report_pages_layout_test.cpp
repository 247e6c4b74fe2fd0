// The report's pages as read back from the PDF: the footnote's star on its row, the plant's
// equipment under the plant's inputs, the sheet's lines never ending in a lone unit.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "calc/calculate_loads.h"
#include "pdf_text.h"
#include "refdb/print_database.h"
#include "report_pdf.h"
#include "report_template.h"
#include "shell_support.h"
#include "views/calculation_sheet.h"
#include "views/plant_lines.h"
#include "views/project_description.h"

namespace kelvara {
namespace {

// A large room whose door rule counts nothing (a footnote), with a plant and a machine of a
// long name.
QString printedPages() {
    ProjectRecord r = defaultProjectRecord();
    r.wallLength = {0, 20000, 20000};
    r.lWallLength = {0, 0, 0, 20000, 20000};
    r.wallHeight = 10337;
    r.miscDetailed = 1;
    r.doors = 1;
    r.roomTemp = 1;
    ProjectExtras x;
    x.runTime = 16;
    x.equipment[0] = {"Battery charging station of the electric forklift fleet", 3000, 8};
    auto results = CalculateLoads(r, {}, UnitSystem::International, x, WithWorking::Yes);
    EXPECT_TRUE(results.ok());
    PrintedReport report;
    const auto fields = printFields(results.value());
    report.fields.assign(fields.begin(), fields.end());
    report.projectFile = "store.kelvara";
    report.projectData = describeProject(r, {}, UnitSystem::International, x);
    report.calculationSheet = calculationSheet(results.value());
    report.plant = plantLines(results.value());
    report.footnotes = infiltrationNotes(results.value());
    EXPECT_FALSE(report.footnotes.empty());
    auto layout = loadReportTemplate((testing::sourceDataFolder() + "/kelvprne.rpt").toStdString());
    EXPECT_TRUE(layout.ok());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    EXPECT_TRUE(writeReportPdf(layout.value(), report, pdf.toStdString()).ok());
    return testing::pdfText(pdf);
}

TEST(ReportPagesLayout, StarredRowEquipmentUnderThePlantAndNoLoneUnit) {
    const QString text = printedPages();
    const QStringList lines = testing::squeezedLines(text);
    // The footnote's star stands on the row it remarks on, and begins the footnote.
    EXPECT_FALSE(lines.filter(QRegularExpression("^From Infiltration \\* \\d")).isEmpty())
        << text.toStdString();
    EXPECT_FALSE(lines.filter(QRegularExpression("^\\* ")).isEmpty());
    // The equipment follows the plant's inputs, before the wide tables of the project data.
    const qsizetype data = text.indexOf("Project Data");
    ASSERT_GT(data, 0);
    const qsizetype plant = text.indexOf(QRegularExpression("\\bPlant\\b"), data);
    const qsizetype equipment = text.indexOf("Equipment in the Room", data);
    const qsizetype enclosures =
        text.indexOf(QRegularExpression("^\\s*Enclosures\\s*$", QRegularExpression::MultilineOption), data);
    EXPECT_GT(equipment, plant);
    EXPECT_LT(equipment, enclosures);
    // No line of any page is a unit alone.
    for (const QString& line : lines)
        for (const char* unit : {"W", "h", "\u00B0C", "K", "kW", "kWh/24 h", "m\u00B2", "W/(m\u00B2\u00B7K)"})
            EXPECT_NE(line, QString::fromUtf8(unit)) << text.toStdString();
}

} // namespace
} // namespace kelvara
