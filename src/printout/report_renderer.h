#pragma once
// printout/: the printed report over Qt Gui only, used by the desktop program and kelvara-calc.
// Draws a printed report on any paged device: a QPrinter for paper and preview, a QPdfWriter
// for a PDF file. Header and footer on every page, the body broken into pages between lines
// and table rows, never through them.
#include <memory>
#include <string>
#include <vector>

#include "common/result.h"
#include "printed_facility.h"
#include "printed_report.h"
#include "report_template.h"

class QPagedPaintDevice;

namespace kelvara {

struct LaidOutPages;

// One report laid out for one device, then drawn on it.
class ReportRenderer {
  public:
    ReportRenderer(const ReportTemplate& layout, const PrintedReport& report);
    ~ReportRenderer();

    // Sets the device's margins and breaks the body into pages.
    Status layOut(QPagedPaintDevice& device);
    int pageCount() const;
    // Where each table of the body lies: its first and last page (from 1), whether it is
    // short enough to stand on one page, and the text of its first cell.
    struct TableSpan {
        int firstPage = 0;
        int lastPage = 0;
        bool fitsOnAPage = false;
        std::string firstText;
    };
    std::vector<TableSpan> tableSpans() const;
    // Draws pages fromPage to toPage (from 1; 0 for the last), laying out first if need be.
    Status draw(QPagedPaintDevice& device, int fromPage = 1, int toPage = 0);

  private:
    const ReportTemplate& layout_;
    const PrintedReport& report_;
    std::unique_ptr<LaidOutPages> pages_;
};

// A facility's report laid out for one device, then drawn on it: the summary, then each
// room's report with the room's name in its page header, every part starting a page, the
// pages numbered through.
class FacilityReportRenderer {
  public:
    FacilityReportRenderer(const ReportTemplate& layout, const PrintedFacility& facility);
    ~FacilityReportRenderer();

    // Sets the device's margins and breaks every part into pages; fails when nothing is chosen.
    Status layOut(QPagedPaintDevice& device);
    int pageCount() const;
    // Draws pages fromPage to toPage (from 1; 0 for the last), laying out first if need be.
    Status draw(QPagedPaintDevice& device, int fromPage = 1, int toPage = 0);

  private:
    const ReportTemplate& layout_;
    const PrintedFacility& facility_;
    std::unique_ptr<LaidOutPages> pages_;
};

// Sets the device's margins for the report, lays out and draws every page.
Status renderReport(const ReportTemplate& layout, const PrintedReport& report, QPagedPaintDevice& device);

// Sets the device's margins for the facility's report, lays out and draws every page.
Status renderFacilityReport(const ReportTemplate& layout, const PrintedFacility& facility,
                            QPagedPaintDevice& device);

// Today's date as the page header shows it.
std::string printDate();

} // namespace kelvara
