#include "pdf_reports.h"

#include <QFile>
#include <QGuiApplication>
#include <QHashFunctions>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "logo_image.h"
#include "output_folder.h"
#include "report_pdf.h"
#include "report_renderer.h"
#include "report_settings.h"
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
    Letterhead letterhead;
    QImage logo;
    ReportSections sections;
    std::map<std::string, std::string> written; // report path -> the project it holds
    std::mutex writtenLock;                     // reports may be drawn on several threads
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
    // The mask is read once: setting it to read it is not safe while other threads draw.
    static const mode_t mask = [] {
        const mode_t current = umask(0);
        umask(current);
        return current;
    }();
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

Result<std::unique_ptr<PdfReports>>
PdfReports::start(const std::string& outputDir, const std::string& templatePath, const Sections& sections) {
    if (Status made = makeOutputFolder(outputDir); !made) return Failure{made.error()};
    auto layout = loadReportTemplate(templatePath);
    if (!layout) return Failure{layout.error()};

    std::unique_ptr<PdfReports> reports(new PdfReports);
    reports->state_ = std::make_unique<State>();
    State& s = *reports->state_;
    // No display is needed to draw pages.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The fonts of a PDF are listed in the order of a hash table: with a fixed seed, every run
    // writes the same bytes, however many threads draw.
    QHashSeed::setDeterministicGlobalSeed();
    s.app = std::make_unique<QGuiApplication>(s.argc, s.argv);
    s.layout = std::move(layout).value();
    s.folder = outputDir;
    s.date = printDate();
    s.sections = {sections.chart, sections.data, sections.sheet};
    // The letterhead the desktop program prints, from the same settings file.
    s.letterhead = readLetterhead();
    if (!s.letterhead.logoFile.isEmpty()) {
        auto logo = loadLogo(s.letterhead.logoFile);
        if (logo)
            s.logo = std::move(logo).value();
        else
            reports->warning_ = logo.error();
    }
    return reports;
}

Result<std::string> PdfReports::write(const ShownProject& shown) {
    auto path = claim(shown);
    if (!path) return path;
    return draw(shown, path.value());
}

Result<std::string> PdfReports::claim(const ShownProject& shown) {
    // A report of a new project would stand for the file, perhaps over its last good report.
    if (shown.replaced) return Failure{"No report for " + shown.file + ": it could not be shown as it is."};
    const std::string path = (state_->folder / std::filesystem::path(shown.file).stem()).string() + ".pdf";
    std::lock_guard lock(state_->writtenLock);
    if (auto earlier = state_->written.find(path); earlier != state_->written.end())
        return Failure{"No report for " + shown.file + ": " + path + " already holds the report of " +
                       earlier->second + "."};
    state_->written.emplace(path, shown.file);
    return path;
}

Result<std::string> PdfReports::draw(const ShownProject& shown, const std::string& path) {
    PrintedReport report;
    report.fields = allFields(shown);
    report.projectFile = std::filesystem::path(shown.file).filename().string();
    report.printedOn = state_->date;
    report.projectData = describeProject(shown.record, shown.derived, shown.results.units, shown.extras);
    report.calculationSheet = calculationSheet(shown.results);
    report.calculationSheetNote = calculationSheetNote(shown.results.units);
    report.plant = plantLines(shown.results);
    report.footnotes = plantNotes(shown.results);
    report.plantCauses = plantLoadCauses(shown.results);
    report.letterhead = state_->letterhead;
    report.logo = state_->logo;
    report.sections = state_->sections;
    if (Status written = writeInPlace(state_->layout, report, path); !written)
        return Failure{written.error()};
    return path;
}

} // namespace kelvara::cli
