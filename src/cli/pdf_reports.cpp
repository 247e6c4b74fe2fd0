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
#include "printed_facility.h"
#include "report_pdf.h"
#include "report_renderer.h"
#include "report_settings.h"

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
    FacilityPrintChoice facilityChoice;
    std::map<std::string, std::string> written; // report path -> the project it holds
    std::mutex writtenLock;                     // reports may be drawn on several threads
};

namespace {

// Writes the report under a new name of its own in the output folder, then renames it over
// NAME.pdf: whatever lay there, a symbolic link planted by another user included, is
// replaced itself and never written through.
Status writeInPlace(const std::string& path, const std::function<Status(QIODevice&)>& writeReport) {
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
    Status status = writeReport(file);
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
    s.facilityChoice = {sections.summary, sections.everyRoom, sections.rooms};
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
    return claimPath(shown.file, shown.replaced);
}

Result<std::string> PdfReports::claimPath(const std::string& file, bool replaced) {
    // A report of a new project would stand for the file, perhaps over its last good report.
    if (replaced) return Failure{"No report for " + file + ": it could not be shown as it is."};
    const std::string path = (state_->folder / std::filesystem::path(file).stem()).string() + ".pdf";
    std::lock_guard lock(state_->writtenLock);
    if (auto earlier = state_->written.find(path); earlier != state_->written.end())
        return Failure{"No report for " + file + ": " + path + " already holds the report of " +
                       earlier->second + "."};
    state_->written.emplace(path, file);
    return path;
}

namespace {

// The page parts every page of a project's report shares.
PrintedReport frameOf(const std::string& file, const std::string& date, const Letterhead& letterhead,
                      const QImage& logo, const ReportSections& sections) {
    PrintedReport frame;
    frame.projectFile = std::filesystem::path(file).filename().string();
    frame.printedOn = date;
    frame.letterhead = letterhead;
    frame.logo = logo;
    frame.sections = sections;
    return frame;
}

} // namespace

Result<std::string> PdfReports::draw(const ShownProject& shown, const std::string& path) {
    const State& s = *state_;
    PrintedReport report = frameOf(shown.file, s.date, s.letterhead, s.logo, s.sections);
    fillReportContent(report, shown.record, shown.derived, shown.extras, shown.results);
    if (Status written =
            writeInPlace(path, [&](QIODevice& file) { return writeReportPdf(s.layout, report, file, path); });
        !written)
        return Failure{written.error()};
    return path;
}

Result<std::string> PdfReports::writeFacility(const ShownFacility& shown,
                                              const std::function<void(const std::string&)>& warn) {
    const State& s = *state_;
    for (const std::string& room : s.facilityChoice.rooms)
        if (shown.facility.roomIndex(room) < 0 && !shown.replaced)
            warn(shown.file + " has no room named " + room + " to print.");
    auto path = claimPath(shown.file, shown.replaced.has_value());
    if (!path) return path;
    const PrintedFacility printed =
        printedFacility(shown.facility, shown.results, shown.groups, shown.totals, shown.checks, shown.units,
                        s.facilityChoice, frameOf(shown.file, s.date, s.letterhead, s.logo, s.sections));
    if (!printed.summary && printed.rooms.empty()) {
        std::lock_guard lock(state_->writtenLock);
        state_->written.erase(path.value());
        return Failure{"No report for " + shown.file +
                       ": --sections chose neither its summary nor a room of it that could be calculated."};
    }
    if (Status written = writeInPlace(
            path.value(),
            [&](QIODevice& file) { return writeFacilityPdf(s.layout, printed, file, path.value()); });
        !written)
        return Failure{written.error()};
    return path;
}

} // namespace kelvara::cli
