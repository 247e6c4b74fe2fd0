#pragma once
// The report template "kelvprne.rpt": an HTML page in three parts, each opened by a marker
// line, whose placeholders {{name}} are filled when a report is printed:
//
//   <!-- page header -->   drawn at the top of every page
//   <!-- page footer -->   drawn at the foot of every page
//   <!-- body -->          the report itself, broken into pages
//
// A placeholder names a field of the print table ("gain wall 1", "Customer Info"), or one of
// {{program}}, {{file}}, {{date}}, {{chart}}, {{project data}}, {{calculation sheet}}, {{plant}},
// {{footnotes}}, {{footnote mark}} (the star of the row the footnotes remark on, empty without
// them), and, in the header and the footer, {{page}} and {{pages}}.
#include <map>
#include <string>

#include "common/result.h"

namespace kelvara {

struct ReportTemplate {
    std::string header;
    std::string footer;
    std::string body;
};

// Reads and checks the template; a failure names the file and the cause.
Result<ReportTemplate> loadReportTemplate(const std::string& path);
// Checks template text; `path` only names the file in a failure.
Result<ReportTemplate> parseReportTemplate(const std::string& text, const std::string& path);

// Replaces every {{name}} by its value (values are HTML already). A name without a value is
// left as it stands; the template was checked when it was read.
std::string fillPlaceholders(const std::string& html, const std::map<std::string, std::string>& values);

} // namespace kelvara
