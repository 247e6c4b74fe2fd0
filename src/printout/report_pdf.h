#pragma once
// A printed report written as a PDF file.
#include <QString>
#include <string>

#include "common/result.h"
#include "printed_facility.h"
#include "printed_report.h"
#include "report_template.h"

class QIODevice;

namespace kelvara {

// "apple-store.crf - Refrigeration Heat Load": the document's title.
QString reportTitle(const PrintedReport& report);

// Writes the report to `path` on A4, or on Letter where the user's locale measures in inches.
// The file appears complete or not at all: a failure (folder not writable, disk full) leaves
// whatever lay under that name before untouched.
Status writeReportPdf(const ReportTemplate& layout, const PrintedReport& report, const std::string& path);
// The same into an open device; `path` names it in a failure.
Status writeReportPdf(const ReportTemplate& layout, const PrintedReport& report, QIODevice& device,
                      const std::string& path);
// A facility's report, its summary and its rooms, into a file written whole or not at all.
Status writeFacilityPdf(const ReportTemplate& layout, const PrintedFacility& facility,
                        const std::string& path);
// The same into an open device.
Status writeFacilityPdf(const ReportTemplate& layout, const PrintedFacility& facility, QIODevice& device,
                        const std::string& path);

} // namespace kelvara
