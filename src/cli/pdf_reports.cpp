#include "pdf_reports.h"

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>

#include "report_pdf.h"
#include "report_renderer.h"
#include "report_writer.h"
#include "views/calculation_sheet.h"
#include "views/project_description.h"

namespace kelvara::cli {

struct PdfReports::State {
    int argc = 1;
    char name[16] = "kelvara-calc";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    ReportTemplate layout;
    std::filesystem::path folder;
    std::string date;
};

PdfReports::~PdfReports() = default;

Result<std::unique_ptr<PdfReports>> PdfReports::start(const std::string& outputDir,
                                                      const std::string& templatePath) {
    std::error_code error;
    std::filesystem::create_directories(outputDir, error);
    if (error) return Failure{"The folder " + outputDir + " cannot be made: " + error.message() + "."};
    auto layout = loadReportTemplate(templatePath);
    if (!layout) return Failure{layout.error()};

    std::unique_ptr<PdfReports> reports(new PdfReports);
    reports->state_ = std::make_unique<State>();
    State& s = *reports->state_;
    // No display is needed to draw pages.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    s.app = std::make_unique<QGuiApplication>(s.argc, s.argv);
    s.layout = std::move(layout).value();
    s.folder = outputDir;
    s.date = printDate();
    return reports;
}

Result<std::string> PdfReports::write(const ShownProject& shown) {
    const std::filesystem::path project(shown.file);
    PrintedReport report;
    report.fields = allFields(shown);
    report.projectFile = project.filename().string();
    report.printedOn = state_->date;
    report.projectData = describeProject(shown.record, shown.derived, shown.results.units);
    report.calculationSheet = calculationSheet(shown.results);
    report.plant = plantLines(shown.results);
    report.footnotes = infiltrationNotes(shown.results);
    const std::string path = (state_->folder / project.stem()).string() + ".pdf";
    if (Status written = writeReportPdf(state_->layout, report, path); !written)
        return Failure{written.error()};
    return path;
}

} // namespace kelvara::cli
