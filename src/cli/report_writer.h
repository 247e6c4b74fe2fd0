#pragma once
// The three ways kelvara-calc writes what the Report window shows.
#include <string>

#include "shown_project.h"

namespace kelvara::cli {

// One JSON object on one line, ending in a line feed.
void appendJson(std::string& out, const ShownProject& shown, bool working = false);
// Both tables and the notes; `working` adds the working behind each heat gain.
// Both tables and the notes, laid out like the Report window.
void appendText(std::string& out, const ShownProject& shown, bool working = false);
// One line per line of the two tables, after csvHeader() once.
void appendCsv(std::string& out, const ShownProject& shown, bool working = false);
std::string csvHeader();
// The 66 texts of the print table as the Report window would hold them.
std::vector<PrintField> allFields(const ShownProject& shown);

// A JSON string literal: quotes, backslashes and control characters escaped, UTF-8 kept,
// bytes that are not UTF-8 replaced by U+FFFD so the line stays valid JSON.
void appendJsonString(std::string& out, std::string_view text);

} // namespace kelvara::cli
