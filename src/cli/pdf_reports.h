#pragma once
// --format pdf: the printed report of each project, written with the desktop program's
// renderer. Qt starts (offscreen) only when this format is asked for.
#include <memory>
#include <string>

#include "cli_options.h"
#include "common/result.h"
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

  private:
    PdfReports() = default;
    struct State;
    std::unique_ptr<State> state_;
    std::string warning_;
};

} // namespace kelvara::cli
