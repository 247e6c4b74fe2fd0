#pragma once
// printout/: the printed report over Qt Gui only, used by the desktop program and kelvara-calc.
// Draws a printed report on any paged device: a QPrinter for paper and preview, a QPdfWriter
// for a PDF file. Header and footer on every page, the body broken into pages between lines
// and table rows, never through them.
#include "common/result.h"
#include "printed_report.h"
#include "report_template.h"

class QPagedPaintDevice;

namespace kelvara {

// Sets the device's margins for the report, lays out and draws every page.
Status renderReport(const ReportTemplate& layout, const PrintedReport& report, QPagedPaintDevice& device);

// Today's date as the page header shows it.
std::string printDate();

} // namespace kelvara
