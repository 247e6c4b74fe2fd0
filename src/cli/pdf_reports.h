#pragma once
// --format pdf: the printed report of each project, written with the desktop program's
// renderer. Qt starts (offscreen) only when this format is asked for.
#include <functional>
#include <memory>
#include <string>

#include "cli_options.h"
#include "common/result.h"
#include "shown_facility.h"
#include "shown_project.h"

class QGuiApplication;

namespace kelvara::cli {

class PdfReports {
  public:
    // Makes the output folder if it is missing, reads the report template and the letterhead.
    static Result<std::unique_ptr<PdfReports>>
    start(const std::string& outputDir, const std::string& templatePath, const Sections& sections);
    // Why the letterhead's logo is left out, or empty.
    const std::string& warning() const { return warning_; }
    ~PdfReports();

    // Writes DIR/NAME.pdf for the project; returns the path written.
    Result<std::string> write(const ShownProject& shown);
    // The two halves of write, for reports drawn on several threads: the name is claimed in
    // the order of the files, so the first project of a name gets the report whatever thread
    // draws first.
    Result<std::string> claim(const ShownProject& shown);
    Result<std::string> draw(const ShownProject& shown, const std::string& path);

    // Writes DIR/NAME.pdf for a project of several rooms: its summary and its rooms' reports,
    // as --sections chose them. A room named there that the project lacks is told to `warn`.
    Result<std::string> writeFacility(const ShownFacility& shown,
                                      const std::function<void(const std::string&)>& warn);

  private:
    PdfReports() = default;
    // Claims DIR/NAME.pdf for the project file `file` in the order of the files.
    Result<std::string> claimPath(const std::string& file, bool replaced);
    struct State;
    std::unique_ptr<State> state_;
    std::string warning_;
};

} // namespace kelvara::cli
