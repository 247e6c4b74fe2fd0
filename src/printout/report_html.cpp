#include "report_html.h"

#include <QString>
#include <algorithm>

#include "project/document.h"
#include "units/units.h"

namespace kelvara {

namespace {

constexpr const char* kBarColour = "#3d6f9e";

// Words wrap only at blanks, so a long run of letters (a note typed without blanks) gets
// invisible break points, to stay inside its column.
QString breakableLongWords(const QString& text) {
    constexpr int kLongestWord = 16;
    QString out;
    int run = 0;
    for (QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWord) {
            out += QChar(0x200B); // zero-width space
            run = 1;
        }
        out += c;
    }
    return out;
}

std::string escaped(const std::string& text) {
    QString html = breakableLongWords(QString::fromStdString(text)).toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html.toStdString();
}

const std::string& fieldText(const PrintedReport& report, const std::string& name) {
    static const std::string none;
    for (const auto& field : report.fields)
        if (field.name == name) return field.text;
    return none;
}

// A share as printed ("12.5"); an empty or unreadable text draws no bar.
double shareOf(const std::string& text) {
    return std::max(0.0, readLeadingNumber(text).value_or(0));
}

std::string cell(const std::string& html, const std::string& attributes = "") {
    return "<td" + (attributes.empty() ? "" : " " + attributes) + ">" + html + "</td>";
}

std::string bar(double fraction) {
    const int percent = static_cast<int>(fraction * 100 + 0.5);
    if (percent <= 0) return "&nbsp;";
    std::string inner =
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>" +
        cell("&nbsp;", "width=\"" + std::to_string(percent) + "%\" bgcolor=\"" + kBarColour + "\"");
    if (percent < 100) inner += cell("&nbsp;", "width=\"" + std::to_string(100 - percent) + "%\"");
    return inner + "</tr></table>";
}

} // namespace

std::string loadChartHtml(const PrintedReport& report) {
    std::vector<std::pair<LoadRow, double>> shares;
    double largest = 0;
    for (int i = 0; i < kLoadRows; ++i) {
        const auto row = static_cast<LoadRow>(i);
        if (row == LoadRow::Total) continue;
        const double share = shareOf(fieldText(report, "rlratio " + std::string(loadRowInfo(row).printName)));
        shares.emplace_back(row, share);
        largest = std::max(largest, share);
    }
    std::string html =
        "<table class=\"chart\" width=\"100%\" cellspacing=\"0\" cellpadding=\"5\"><thead><tr>" +
        cell("", "width=\"30%\"") + cell("", "width=\"38%\"") +
        cell(escaped(fieldText(report, "rloads")),
             "align=\"right\" width=\"20%\" style=\"white-space: nowrap\"") +
        cell("Ratio (%)", "align=\"right\" width=\"12%\" style=\"white-space: nowrap\"") + "</tr></thead>";
    for (const auto& [row, share] : shares) {
        const std::string name(loadRowInfo(row).printName);
        html += "<tr>" + cell(escaped(std::string(loadRowInfo(row).caption))) +
                cell(bar(largest > 0 ? share / largest : 0)) +
                cell(escaped(fieldText(report, "rload " + name)), "align=\"right\"") +
                cell(escaped(fieldText(report, "rlratio " + name)), "align=\"right\"") + "</tr>";
    }
    return html + "</table>";
}

std::string projectDataHtml(const std::vector<DescribedTable>& tables) {
    std::string html;
    for (const auto& table : tables) {
        if (!html.empty()) html += "<p style=\"font-size: 6pt\">&nbsp;</p>";
        html += "<h3>" + escaped(table.title) + "</h3>";
        html += "<table class=\"data\" width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">";
        if (!table.columns.empty()) {
            html += "<thead><tr>";
            for (const auto& column : table.columns)
                html += "<th align=\"left\">" + escaped(column) + "</th>";
            html += "</tr></thead>";
        }
        for (const auto& row : table.rows) {
            html += "<tr>";
            for (size_t i = 0; i < row.size(); ++i)
                html += cell(escaped(row[i]), i > 0 ? ""
                                              : table.columns.empty()
                                                  ? "width=\"45%\""
                                                  : "style=\"white-space: nowrap\""); // "Walls 5 & 6"
            html += "</tr>";
        }
        html += "</table>";
    }
    return html;
}

std::string calculationSheetHtml(const std::vector<DescribedTable>& sheet) {
    std::string html;
    for (const auto& table : sheet) {
        if (!html.empty()) html += "<p style=\"font-size: 6pt\">&nbsp;</p>";
        html += "<h3>" + escaped(table.title) + "</h3>";
        html += "<table class=\"data\" width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">";
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const auto& row = table.rows[r];
            // The last line is the row's value: set apart as the result of the block.
            const std::string weight = r + 1 == table.rows.size() ? " style=\"font-weight: bold\"" : "";
            html += "<tr" + weight + ">" + cell(escaped(row.at(0)), "width=\"62%\"") +
                    cell(escaped(row.at(1)), "width=\"18%\" align=\"right\"") +
                    cell(escaped(row.at(2)), "width=\"20%\"") + "</tr>";
        }
        html += "</table>";
    }
    return html;
}

std::string plantHtml(const std::vector<PlantLine>& plant) {
    if (plant.empty()) return {};
    std::string html = "<p>&nbsp;</p><table class=\"grid\" width=\"100%\" border=\"1\" cellspacing=\"0\" "
                       "cellpadding=\"3\"><tr class=\"head\">" +
                       cell("Refrigeration Plant", "width=\"52%\"") + cell("&nbsp;", "width=\"30%\"") +
                       cell("&nbsp;", "width=\"18%\"") + "</tr>";
    for (const PlantLine& line : plant)
        html += "<tr>" + cell(escaped(line.caption), "class=\"caption\"") +
                cell(escaped(line.value), "align=\"right\"") + cell(escaped(line.unit)) + "</tr>";
    return html + "</table>";
}

std::map<std::string, std::string> reportValues(const PrintedReport& report) {
    std::map<std::string, std::string> values;
    for (const auto& field : report.fields)
        values[field.name] = escaped(field.text);
    values["program"] = escaped(std::string(kProgramTitle));
    values["file"] = escaped(report.projectFile);
    values["date"] = escaped(report.printedOn);
    values["chart"] = loadChartHtml(report);
    values["project data"] = projectDataHtml(report.projectData);
    values["calculation sheet"] = calculationSheetHtml(report.calculationSheet);
    values["plant"] = plantHtml(report.plant);
    std::string footnotes;
    for (const std::string& note : report.footnotes)
        footnotes += "<p class=\"footnote\">* " + escaped(note) + "</p>";
    values["footnotes"] = footnotes;
    return values;
}

} // namespace kelvara
