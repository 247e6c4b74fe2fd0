// kelvara-calc: the Report window of each project file, without the desktop program.
// cli/ sits on the core (and on printout/ for PDF); what it shows is computed there, never here.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "cli_options.h"
#include "common/program_files.h"
#include "common/version.h"
#ifdef KELVARA_PDF
#include <deque>
#include <future>
#include <optional>

#include "pdf_reports.h"
#include "report_pool.h"
#endif
#include "facility_conversion.h"
#include "output_folder.h"
#include "project_conversion.h"
#include "refdb/pick_list_source.h"
#include "report_writer.h"
#include "shown_facility.h"
#include "shown_project.h"
#include "visible_text.h"

namespace {

using namespace kelvara;
using namespace kelvara::cli;

constexpr int kExitOutputFailed = 1; // the results could not be written
constexpr int kExitWarnings = 2;
constexpr int kExitDatabaseFailed = 3; // the reference database could not be read: no results
constexpr int kExitUsage = 64;

// The folder of the program's own files: beside it in the build tree, share/kelvara/ once
// installed.
std::string programFolder() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    return shippedFolder(exe.parent_path().string() + "/");
}

// "kelvar.mdb" beside the program; once installed, the user's own copy of it, made on
// first use as the desktop program makes it (the shipped one is read-only).
std::string defaultDatabase(const std::function<void(const std::string&)>& warn) {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string folder = error ? std::string() : exe.parent_path().string() + "/";
    if (!isInstalled(folder)) return folder + "kelvar.mdb";
    const std::string data = userDataFolder();
    if (Status copied = provideUserCopy(shippedFolder(folder), data, "kelvar.mdb"); !copied)
        warn(copied.error());
    return data + "kelvar.mdb";
}

// Writes what is gathered; false once standard output has refused a write (a full disk, a
// closed pipe), with errno telling why.
bool flush(std::string& out) {
    const bool written =
        std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0;
    out.clear();
    return written && !std::ferror(stdout);
}

// Every name of a file a message may hold: the projects, the folder and files written, the
// database.
VisibleNames fileNames(const CliOptions& options) {
    VisibleNames names;
    names.add(options.outputDir);
    names.add(options.database);
    for (const auto& file : options.files) {
        const std::filesystem::path path(file), folder(options.outputDir);
        names.add(file);
        names.add((folder / path.stem()).string() + ".pdf");
        names.add((folder / path.filename().replace_extension(options.convert)).string());
    }
    return names;
}

int outputFailed() {
    std::cerr << "kelvara-calc: cannot write the results to standard output: " << std::strerror(errno)
              << "\n";
    return kExitOutputFailed;
}

} // namespace

int main(int argc, char** argv) {
    // A reader that went away is an output failure to report, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
    auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << "kelvara-calc: " << parsed.error << "\n" << kUsage << "\n";
        return kExitUsage;
    }
    const CliOptions& options = *parsed.options;
    if (options.help) {
        std::string help = std::string(kUsage) + "\n\n" + kHelp;
        return flush(help) ? 0 : outputFailed();
    }
    if (options.version) {
        std::string version = "kelvara-calc " + std::string(kVersion) + "\n";
        return flush(version) ? 0 : outputFailed();
    }

    // A file name holding a line break or an escape sequence is shown escaped in every line.
    VisibleNames visible = fileNames(options);
    bool warned = false;
    auto warn = [&](const std::string& text) {
        std::fflush(stdout);
        std::cerr << visible(text) << "\n";
        warned = true;
    };

    if (!options.convert.empty()) {
        std::string out;
        bool outputFine = true;
        auto written = [&](const std::string& path) {
            out = visible(path) + "\n";
            outputFine = flush(out) && outputFine;
        };
        if (Status made = makeOutputFolder(options.outputDir); !made) {
            warn("kelvara-calc: " + made.error());
            return kExitOutputFailed;
        }
        ConvertedOutputs outputs(options.files, options.force, written, warn);
        CliOptions rest = options;
        convertFacilities(options, rest.files, outputs, warn);
        convertProjects(rest, outputs, warn);
        if (!outputFine) return outputFailed();
        return warned ? kExitWarnings : 0;
    }

    // The reference tables are read once for all files, as the windows read them once at
    // start-up. The file is only read, never changed, and released as soon as it is read,
    // so the desktop program and other runs are not kept waiting.
    ReferenceDatabase database(options.database.empty() ? defaultDatabase(warn) : options.database,
                               OpenMode::ReadOnly);
    visible.add(database.path());
    PickListSource isol(database, ReferenceTable::Isol), prod(database, ReferenceTable::Prod),
        city(database, ReferenceTable::City);
    for (PickListSource* source : {&isol, &prod, &city}) {
        // Results from tables that could not be read would look like results: none are shown.
        if (Status filled = source->fill(); !filled) {
            std::cerr << "kelvara-calc: the reference database cannot be read:\n"
                      << visible(filled.error()) << "\n";
            return kExitDatabaseFailed;
        }
    }
    database.close();
    for (PickListSource* source : {&isol, &prod, &city})
        if (source->rowWarning()) warn(*source->rowWarning());
    const PickLists lists{isol, prod, city};

#ifdef KELVARA_PDF
    std::unique_ptr<PdfReports> pdf;
    if (options.format == OutputFormat::Pdf) {
        auto started =
            PdfReports::start(options.outputDir, programFolder() + "kelvprne.rpt", options.sections);
        if (!started) {
            std::cerr << "kelvara-calc: " << visible(started.error()) << "\n";
            return kExitOutputFailed;
        }
        pdf = std::move(started).value();
        if (!pdf->warning().empty()) warn(pdf->warning());
    }
#else
    if (options.format == OutputFormat::Pdf) {
        std::cerr << "kelvara-calc: this build has no PDF output (it was made without Qt)\n";
        return kExitOutputFailed;
    }
#endif

    std::string out;
    if (options.format == OutputFormat::Csv) out += csvHeader();
    // A project's warnings, then its results; false once standard output refused them.
    auto show = [&](const std::vector<std::string>& warnings, const std::function<void()>& results) {
        if (!warnings.empty() && !flush(out)) return false;
        for (const auto& warning : warnings)
            warn(warning);
        if (results) results();
        return out.size() <= (1 << 16) || flush(out);
    };

#ifdef KELVARA_PDF
    // Reports are drawn on several threads; each project's lines still come out in turn,
    // as one thread would print them. A few reports wait ahead, so memory stays small.
    struct Drawing {
        std::vector<std::string> warnings;
        std::optional<std::future<Result<std::string>>> written; // none: not calculated
    };
    const int jobs = options.jobs > 0 ? options.jobs : ReportPool::processors();
    std::optional<ReportPool> pool;
    if (pdf && jobs > 1) pool.emplace(jobs);
    std::deque<Drawing> drawing;
    auto showDrawn = [&] {
        Drawing next = std::move(drawing.front());
        drawing.pop_front();
        return show(next.warnings, next.written ? std::function<void()>([&] {
                        if (auto written = next.written->get())
                            out += visible(written.value()) + "\n";
                        else
                            warn(written.error());
                    })
                                                : std::function<void()>());
    };
#endif

    // The printed report holds the calculation sheet.
    const WithWorking withWorking =
        options.working || options.format == OutputFormat::Pdf ? WithWorking::Yes : WithWorking::No;
    for (const auto& file : options.files) {
        if (auto facility = showFacility(file, options.units, lists, withWorking)) {
#ifdef KELVARA_PDF
            while (!drawing.empty())
                if (!showDrawn()) return outputFailed();
#endif
            if (!show(facility->warnings, [&] {
                    appendFacility(out, *facility, options.format, options.working);
#ifdef KELVARA_PDF
                    if (pdf) {
                        if (auto written = pdf->writeFacility(*facility, warn))
                            out += visible(written.value()) + "\n";
                        else
                            warn(written.error());
                    }
#endif
                }))
                return outputFailed();
            continue;
        }
        ShownProject shown = showProject(file, options.units, lists, withWorking);
#ifdef KELVARA_PDF
        if (pool) {
            Drawing next{std::move(shown.warnings), std::nullopt};
            if (shown.calculated) {
                if (auto path = pdf->claim(shown)) {
                    next.written =
                        pool->run([&pdf, shown = std::move(shown), path = std::move(path).value()] {
                            return pdf->draw(shown, path);
                        });
                } else {
                    std::promise<Result<std::string>> refused;
                    refused.set_value(std::move(path));
                    next.written = refused.get_future();
                }
            }
            drawing.push_back(std::move(next));
            if (drawing.size() > size_t(2 * jobs) && !showDrawn()) return outputFailed();
            continue;
        }
#endif
        const bool shownWell = show(
            shown.warnings, !shown.calculated ? std::function<void()>() : [&] {
                switch (options.format) {
                case OutputFormat::Json:
                    appendJson(out, shown, options.working);
                    break;
                case OutputFormat::Text:
                    appendText(out, shown, options.working);
                    break;
                case OutputFormat::Csv:
                    appendCsv(out, shown, options.working);
                    break;
                case OutputFormat::Pdf:
#ifdef KELVARA_PDF
                    if (auto written = pdf->write(shown))
                        out += visible(written.value()) + "\n";
                    else
                        warn(written.error());
#endif
                    break;
                }
            });
        if (!shownWell) return outputFailed();
    }
#ifdef KELVARA_PDF
    while (!drawing.empty())
        if (!showDrawn()) return outputFailed();
#endif
    if (!flush(out)) return outputFailed();
    return warned ? kExitWarnings : 0;
}
