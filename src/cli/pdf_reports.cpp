#include "pdf_reports.h"

#include <QFile>
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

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
    std::map<std::string, std::string> written; // report path -> the project it holds
};

namespace {

// Writes the report under a new name of its own in the output folder, then renames it over
// NAME.pdf: whatever lay there, a symbolic link planted by another user included, is
// replaced itself and never written through.
Status writeInPlace(const ReportTemplate& layout, const PrintedReport& report, const std::string& path) {
    std::string temporary = (std::filesystem::path(path).parent_path() / ".kelvara-report-XXXXXX").string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return Failure{"The report could not be written to " + path + ": " + std::strerror(errno) + "."};
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask); // as any new file of the user's
    QFile file;
    file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    Status status = writeReportPdf(layout, report, file, path);
    const bool flushed = file.flush() && fsync(descriptor) == 0;
    file.close();
    if (status && !flushed)
        status = Failure{"The report could not be written to " + path + ": " + std::strerror(errno) + "."};
    if (status && std::rename(temporary.c_str(), path.c_str()) != 0)
        status = Failure{"The report could not be written to " + path + ": " + std::strerror(errno) + "."};
    if (!status) unlink(temporary.c_str());
    return status;
}

} // namespace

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
    // A report of a new project would stand for the file, perhaps over its last good report.
    if (shown.replaced) return Failure{"No report for " + shown.file + ": it could not be shown as it is."};
    const std::filesystem::path project(shown.file);
    PrintedReport report;
    report.fields = allFields(shown);
    report.projectFile = project.filename().string();
    report.printedOn = state_->date;
    report.projectData = describeProject(shown.record, shown.derived, shown.results.units);
    report.calculationSheet = calculationSheet(shown.results);
    const std::string path = (state_->folder / project.stem()).string() + ".pdf";
    if (auto earlier = state_->written.find(path); earlier != state_->written.end())
        return Failure{"No report for " + shown.file + ": " + path + " already holds the report of " +
                       earlier->second + "."};
    if (Status written = writeInPlace(state_->layout, report, path); !written)
        return Failure{written.error()};
    state_->written.emplace(path, shown.file);
    return path;
}

} // namespace kelvara::cli
