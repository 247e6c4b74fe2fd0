#include "report_html.h"

#include <QString>
#include <algorithm>

#include "logo_image.h"
#include "project/document.h"
#include "sheet_typesetting.h"
#include "units/units.h"

namespace kelvara {

namespace {

constexpr const char* kBarColour = "#3d6f9e";
// The room an equation has in its column of the sheet: half an A4 page's body less the
// indent of its continued lines, in points.
constexpr double kSheetEquationPoints = 0.485 * 173 * 72 / 25.4 - 16;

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

// The logo scaled into the page header, its proportions kept. Sizes are in pixels of 96 dpi,
// which the layout scales to the printer's resolution.
std::string logoHtml(const QImage& logo) {
    constexpr double pixelsPerMm = 96 / 25.4;
    double height = kLogoHeightMm * pixelsPerMm;
    double width = height * logo.width() / std::max(1, logo.height());
    if (width > kLogoWidestMm * pixelsPerMm) {
        height *= kLogoWidestMm * pixelsPerMm / width;
        width = kLogoWidestMm * pixelsPerMm;
    }
    return "<img src=\"" + std::string(kLogoResource) + "\" width=\"" +
           std::to_string(static_cast<int>(width)) + "\" height=\"" +
           std::to_string(static_cast<int>(height)) + "\">";
}

} // namespace

const char* const kLogoResource = "kelvara-logo";

std::string loadChartHtml(const PrintedReport& report) {
    if (!report.sections.chart) return "";
    // The heat-load table's own shares, or, once the plant adds to the load, the shares of the
    // mean load incl. plant with the plant as a cause of its own.
    std::vector<LoadCause> causes = report.plantCauses;
    if (causes.empty())
        for (int i = 0; i < kLoadRows; ++i) {
            const auto row = static_cast<LoadRow>(i);
            if (row == LoadRow::Total) continue;
            causes.push_back({std::string(loadRowInfo(row).caption),
                              fieldText(report, "rlratio " + std::string(loadRowInfo(row).printName))});
        }
    double largest = 0;
    for (const LoadCause& cause : causes)
        largest = std::max(largest, shareOf(cause.share));
    // Beside the heat-load table, which gives the values: each cause, its bar and its share.
    std::string html = "<p class=\"gap\">&nbsp;</p><h3>Refrigeration Load by Cause</h3>";
    if (!report.plantCauses.empty()) html += "<p>Shares of the mean load incl. plant.</p>";
    html += "<table class=\"chart\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">";
    for (const LoadCause& cause : causes) {
        const double share = shareOf(cause.share);
        html += "<tr>" + cell(escaped(cause.caption), "width=\"52%\" style=\"white-space: nowrap\"") +
                cell(bar(largest > 0 ? share / largest : 0), "width=\"34%\"") +
                cell(escaped(cause.share) + "&nbsp;%", "align=\"right\" width=\"14%\"") + "</tr>";
    }
    return html + "</table>";
}

namespace {

std::string describedTableHtml(const DescribedTable& table) {
    std::string html = "<h3>" + escaped(table.title) + "</h3>";
    // A table's columns are ruled, so headings set in narrow columns never read as one.
    html += std::string("<table class=\"data\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"") +
            (table.columns.empty() ? "" : " border=\"1\"") + ">";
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
                                              ? "width=\"55%\""
                                              : "style=\"white-space: nowrap\""); // "Walls 5 & 6"
        html += "</tr>";
    }
    return html + "</table>";
}

// Two blocks side by side in one table that the renderer keeps on one page.
std::string sideBySide(const std::string& left, const std::string& right, const std::string& type) {
    const std::string open = "<td width=\"48.5%\" valign=\"top\" class=\"" + type + "\">";
    return "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>" + open + left +
           "</td><td width=\"3%\"></td>" + open + right + "</td></tr></table><p class=\"gap\">&nbsp;</p>";
}

// A section that starts a page, or one that follows on the page where the last one ends.
std::string sectionHeading(const std::string& title, bool newPage) {
    return std::string("<h2") + (newPage ? " style=\"page-break-before: always\"" : "") + ">" + title +
           "</h2>";
}

} // namespace

std::string projectDataHtml(const std::vector<DescribedTable>& tables) {
    // Lists of label and value side by side; the tables, wider, each across the page. A
    // narrow table that follows a list belongs to it (the plant's equipment) and stays
    // under it.
    constexpr size_t kNarrowColumns = 4;
    std::vector<std::string> lists;
    std::string wide;
    for (size_t i = 0; i < tables.size(); ++i) {
        const DescribedTable& table = tables[i];
        if (table.columns.empty())
            lists.push_back(describedTableHtml(table));
        else if (i > 0 && tables[i - 1].columns.empty() && table.columns.size() <= kNarrowColumns)
            lists.back() += describedTableHtml(table);
        else
            wide += describedTableHtml(table) + "<p class=\"gap\">&nbsp;</p>";
    }
    std::string html;
    for (size_t i = 0; i < lists.size(); i += 2)
        html += sideBySide(lists[i], i + 1 < lists.size() ? lists[i + 1] : "", "data");
    return html + wide;
}

std::string sheetBlockHtml(const SheetBlock& block) {
    std::string html = "<p class=\"blocktitle\">" + escaped(block.title) + "</p>";
    if (!block.note.empty()) html += "<p class=\"blocknote\">" + escaped(block.note) + "</p>";
    html += "<table class=\"inputs\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">";
    for (const SheetLine& line : block.inputs)
        html += "<tr>" + cell(escaped(line.label), "width=\"52%\" class=\"label\"") +
                cell(equationHtml(line), "width=\"48%\"") + "</tr>";
    html += "</table>";
    // Each step after its name: the equation runs on, indented, before an "=" only.
    for (size_t i = 0; i < block.derived.size(); ++i) {
        const SheetLine& line = block.derived[i];
        const bool result = i + 1 == block.derived.size();
        html += std::string("<p class=\"") + (result ? "result" : "step") + "\"><span class=\"label\">" +
                escaped(line.label) + ":</span> " + equationHtml(line, kSheetEquationPoints) + "</p>";
    }
    return html;
}

std::string calculationSheetHtml(const std::vector<SheetBlock>& sheet) {
    std::string html;
    for (size_t i = 0; i < sheet.size(); i += 2)
        html += sideBySide(sheetBlockHtml(sheet[i]), i + 1 < sheet.size() ? sheetBlockHtml(sheet[i + 1]) : "",
                           "sheet");
    return html;
}

std::string letterheadHtml(const Letterhead& letterhead) {
    std::string html;
    if (!letterhead.firm.trimmed().isEmpty())
        html += "<span style=\"font-size: 10pt; font-weight: bold\">" +
                escaped(letterhead.firm.trimmed().toStdString()) + "</span>";
    for (const QString& line : letterhead.address)
        if (!line.trimmed().isEmpty())
            html += (html.empty() ? "" : "<br>") + escaped(line.trimmed().toStdString());
    return html;
}

std::string plantHtml(const std::vector<PlantLine>& plant, const std::string& unitCoolerLine) {
    if (plant.empty()) return {};
    std::string html =
        "<p class=\"gap\">&nbsp;</p><table class=\"grid\" width=\"100%\" border=\"1\" cellspacing=\"0\" "
        "cellpadding=\"2\"><tr class=\"head\">" +
        cell("Refrigeration Plant", "width=\"54%\"") + cell("&nbsp;", "width=\"22%\"") +
        cell("&nbsp;", "width=\"24%\"") + "</tr>";
    for (const PlantLine& line : plant)
        // A long machine name wraps inside its caption; a unit stays whole.
        html += "<tr>" + cell(escaped(line.caption), "class=\"caption\" style=\"white-space: normal\"") +
                cell(escaped(line.value), "align=\"right\" style=\"white-space: nowrap\"") +
                cell(escaped(line.unit), "style=\"white-space: nowrap\"") + "</tr>";
    if (!unitCoolerLine.empty())
        html +=
            "<tr>" +
            cell(escaped(unitCoolerLineSet(unitCoolerLine)), "colspan=\"3\" style=\"white-space: normal\"") +
            "</tr>";
    return html + "</table>";
}

namespace {

std::string summaryTableHtml(const SummaryTable& table, const std::vector<int>& widths) {
    if (table.rows.empty()) return "";
    const bool headed = std::any_of(table.columns.begin(), table.columns.end(),
                                    [](const std::string& c) { return !c.empty(); });
    std::string html =
        "<p class=\"gap\">&nbsp;</p><h3>" + escaped(table.title) + "</h3>" +
        "<table class=\"data\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">";
    auto attributes = [&](size_t column) {
        std::string a;
        if (column < widths.size()) a += "width=\"" + std::to_string(widths[column]) + "%\"";
        a += column < table.figures.size() && table.figures[column] ? " align=\"right\"" : " align=\"left\"";
        return a;
    };
    if (headed) {
        html += "<thead><tr>";
        for (size_t i = 0; i < table.columns.size(); ++i)
            html += "<th " + attributes(i) + ">" + escaped(table.columns[i]) + "</th>";
        html += "</tr></thead>";
    }
    for (const auto& row : table.rows) {
        html += "<tr>";
        for (size_t i = 0; i < row.size(); ++i)
            html += cell(escaped(row[i]), attributes(i));
        html += "</tr>";
    }
    return html + "</table>";
}

// Equal shares of what the last column leaves to the figures; the first, the names, takes
// the rest.
std::vector<int> columnWidths(size_t columns, int first, int last) {
    if (columns < 3) return {};
    std::vector<int> widths(columns, (100 - first - last) / int(columns - 2));
    widths.back() = last;
    widths.front() = 100 - last - widths[1] * int(columns - 2);
    return widths;
}

std::string capacityBarsHtml(const std::string& title, const std::vector<CapacityBar>& bars, double largest) {
    if (bars.empty()) return "";
    std::string html = "<p class=\"blocktitle\">" + title +
                       "</p><table class=\"chart\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">";
    for (const CapacityBar& b : bars)
        html += "<tr>" + cell(escaped(b.name), "width=\"28%\"") +
                cell(bar(largest > 0 ? std::max(0.0, b.watts) / largest : 0), "width=\"54%\"") +
                cell(escaped(b.text), "align=\"right\" width=\"18%\" style=\"white-space: nowrap\"") +
                "</tr>";
    return html + "</table>";
}

// The template body's head, its style sheet, so the summary reads like the rooms' pages.
std::string templateHead(const std::string& body) {
    const size_t open = body.find("<head>"), close = body.find("</head>");
    if (open == std::string::npos || close == std::string::npos || close < open) return "";
    return body.substr(open, close + 7 - open);
}

} // namespace

std::string facilitySummaryHtml(const FacilitySummary& summary, const PrintedReport& frame,
                                const std::string& templateBody) {
    std::string html = "<html>" + templateHead(templateBody) + "<body><h1>Facility Summary</h1>";
    html += "<p class=\"intro\">" + escaped(summary.intro) + "</p>";
    html += summaryTableHtml(summary.rooms, columnWidths(summary.rooms.columns.size(), 18, 13));
    html += summaryTableHtml(summary.groups, columnWidths(summary.groups.columns.size(), 25, 15));
    // The totals and the spaces, both short, side by side.
    const std::string totals = summaryTableHtml(summary.totals, {52, 28, 20}) + "<p class=\"footnote\">" +
                               escaped(summary.totalsNote) + "</p>";
    const std::string spaces = summaryTableHtml(summary.spaces, {40, 32, 28});
    html += "<p class=\"gap\">&nbsp;</p><table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
            "<td width=\"48.5%\" valign=\"top\">" +
            totals + "</td><td width=\"3%\"></td><td width=\"48.5%\" valign=\"top\">" + spaces +
            "</td></tr></table>";
    if (frame.sections.chart && !(summary.groupBars.empty() && summary.roomBars.empty())) {
        // Each chart to its own largest bar: a group carries many rooms, whose bars would
        // otherwise shrink to nothing beside it. The figures give the scale.
        auto largest = [](const std::vector<CapacityBar>& bars) {
            double most = 0;
            for (const CapacityBar& b : bars)
                most = std::max(most, b.watts);
            return most;
        };
        html += "<p class=\"gap\">&nbsp;</p><h3>Required Capacity</h3>" +
                capacityBarsHtml("By Suction Group", summary.groupBars, largest(summary.groupBars)) +
                "<p class=\"gap\">&nbsp;</p>" +
                capacityBarsHtml("By Room", summary.roomBars, largest(summary.roomBars));
    }
    html += summaryTableHtml(summary.links, {22, 18, 35, 25});
    if (!summary.checks.empty()) {
        html += "<p class=\"gap\">&nbsp;</p><h3>Checks</h3>";
        for (const std::string& check : summary.checks)
            html += "<p class=\"footnote\">" + escaped(check) + "</p>";
    }
    const std::string engineer = escaped(frame.letterhead.engineer.trimmed().toStdString());
    html +=
        "<p class=\"gap\">&nbsp;</p><table class=\"signoff\" width=\"100%\" cellspacing=\"0\" "
        "cellpadding=\"3\">"
        "<tr><td width=\"15%\"><b>Calculated by</b></td><td width=\"33%\" class=\"line\">" +
        (engineer.empty() ? "&nbsp;" : engineer) +
        "</td><td width=\"7%\" align=\"right\">Date</td><td width=\"15%\" class=\"line\">&nbsp;</td>"
        "<td width=\"10%\" align=\"right\">Signature</td><td width=\"20%\" class=\"line\">&nbsp;</td></tr>"
        "<tr><td><b>Checked by</b></td><td class=\"line\">&nbsp;</td><td align=\"right\">Date</td>"
        "<td class=\"line\">&nbsp;</td><td align=\"right\">Signature</td><td class=\"line\">&nbsp;</td></tr>"
        "</table>";
    return html + "</body></html>";
}

std::map<std::string, std::string> pageValues(const PrintedReport& report) {
    std::map<std::string, std::string> values;
    values["program"] = escaped(std::string(kProgramTitle));
    // A room of a facility is named under the file on each of its pages; a name too long for
    // the header's one line is cut there (the summary gives it whole).
    constexpr int kLongestHeaderName = 60;
    QString room = QString::fromStdString(report.room);
    if (room.size() > kLongestHeaderName) {
        const int cut = room.at(kLongestHeaderName - 2).isHighSurrogate() ? kLongestHeaderName - 2
                                                                          : kLongestHeaderName - 1;
        room = room.left(cut) + QChar(0x2026);
    }
    values["file"] =
        escaped(report.projectFile) + (room.isEmpty() ? "" : "<br>Room: " + escaped(room.toStdString()));
    values["date"] = escaped(report.printedOn);
    values["letterhead"] = letterheadHtml(report.letterhead);
    values["logo"] = report.logo.isNull() ? "" : logoHtml(report.logo);
    values["engineer"] = escaped(report.letterhead.engineer.trimmed().toStdString());
    return values;
}

std::map<std::string, std::string> reportValues(const PrintedReport& report) {
    std::map<std::string, std::string> values = pageValues(report);
    for (const auto& field : report.fields)
        values[field.name] = escaped(field.text);
    values["chart"] = loadChartHtml(report);
    values["plant"] = plantHtml(report.plant, report.unitCoolerLine);
    std::string footnotes;
    for (const std::string& note : report.footnotes)
        footnotes += "<p class=\"footnote\">* " + escaped(note) + "</p>";
    values["footnotes"] = footnotes;
    // The remarks are on the infiltration row, whose caption carries their star.
    values["footnote mark"] = footnotes.empty() ? "" : "&nbsp;*";
    // The first page is full; what follows it runs on from page to page.
    values["project data"] = report.sections.data
                                 ? sectionHeading("Project Data", true) + projectDataHtml(report.projectData)
                                 : "";
    values["calculation sheet"] = report.sections.sheet
                                      ? sectionHeading("Calculation sheet", !report.sections.data) +
                                            (report.calculationSheetNote.empty()
                                                 ? ""
                                                 : "<p>" + escaped(report.calculationSheetNote) + "</p>") +
                                            calculationSheetHtml(report.calculationSheet)
                                      : "";
    return values;
}

} // namespace kelvara
