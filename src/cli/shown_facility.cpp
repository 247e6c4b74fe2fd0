#include "shown_facility.h"

#include "facility/facility_figures.h"
#include "facility/facility_file.h"
#include "project/document.h"
#include "project/kelvara_format.h"
#include "project/value_ranges.h"
#include "report_writer.h"
#include "views/plant_lines.h"
#include "views/refresh_record.h"

namespace kelvara::cli {

namespace {

using Figure = FacilityFigure;

std::vector<Figure> roomFigures(const ShownFacility& shown, size_t room) {
    return facilityRoomFigures(shown.facility, shown.results, room, shown.units);
}

std::string padded(std::string text, size_t width, bool left) {
    // Widths count characters, not the bytes of "°" or "³".
    size_t shown = 0;
    for (unsigned char c : text)
        shown += (c & 0xC0) != 0x80;
    if (shown < width) text.insert(left ? text.begin() : text.end(), width - shown, ' ');
    return text;
}

// A table with a first column of names and one column per figure, headed by caption and unit.
void appendTable(std::string& out, const std::string& title, const std::vector<std::string>& names,
                 const std::vector<std::vector<Figure>>& rows, const std::vector<std::string>& last = {},
                 const std::string& lastCaption = "") {
    if (rows.empty()) return;
    constexpr size_t nameWidth = 24, valueWidth = 14;
    std::string captions = padded(title, nameWidth, false), units = padded("", nameWidth, false);
    for (const Figure& f : rows[0]) {
        captions += padded(f.heading, valueWidth, true);
        units += padded(f.unit.empty() ? "" : "(" + f.unit + ")", valueWidth, true);
    }
    if (!lastCaption.empty()) captions += "  " + lastCaption;
    out += captions + "\n" + units + "\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string line = padded(names[i], nameWidth, false);
        for (const Figure& f : rows[i])
            line += padded(f.value, valueWidth, true);
        if (i < last.size()) line += "  " + last[i];
        out += line + "\n";
    }
    out += "\n";
}

void appendJsonFigures(std::string& out, const std::vector<Figure>& figures) {
    for (const Figure& f : figures) {
        out += ',';
        appendJsonString(out, withUnit(f));
        out += ':';
        appendJsonString(out, f.value);
    }
}

void csvLine(std::string& out, const std::string& file, const std::string& table, const std::string& row,
             const std::string& caption, const std::string& value) {
    // The same quoting as the rooms' lines.
    auto field = [&](const std::string& text) {
        if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
        std::string quoted = "\"";
        for (char c : text)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        return quoted + "\"";
    };
    out += field(file) + "," + table + "," + field(row) + "," + field(caption) + "," + field(value) + ",,0\n";
}

} // namespace

std::optional<ShownFacility> showFacility(const std::string& file, UnitSystem units, const PickLists& lists,
                                          WithWorking withWorking) {
    if (!isKelvaraPath(file) || kelvaraFileVersion(file) < kFacilityFormatVersion) return std::nullopt;
    ShownFacility shown;
    shown.file = file;
    shown.units = units;
    auto read = readFacilityFile(file);
    if (!read) {
        shown.warnings.push_back(read.error());
        shown.replaced = showProject(std::string(kUntitled), units, lists, withWorking);
        shown.replaced->file = file;
        shown.replaced->replaced = true;
        for (const std::string& warning : shown.replaced->warnings)
            shown.warnings.push_back(warning);
        return shown;
    }
    shown.facility = std::move(read.value().facility);
    if (!read->warning.empty()) shown.warnings.push_back(read->warning);
    for (const FacilityRoom& room : shown.facility.rooms)
        if (auto outside = valuesOutsideTheirRange(file + ", room " + room.name, room.record, room.extras))
            shown.warnings.push_back(*outside);
    FacilityCalculation calculation(
        [&](ProjectRecord& record) {
            return refreshRecord(record, units, lists.isol, lists.prod, lists.city);
        },
        units, withWorking);
    calculation.computeAll(shown.facility);
    shown.results = calculation.rooms();
    for (size_t i = 0; i < shown.results.size(); ++i) {
        const RoomResult& r = shown.results[i];
        const std::string& name = shown.facility.rooms[i].name;
        if (!r.calculated) {
            shown.warnings.push_back(file + ", room " + name + "\n" + r.failure +
                                     "\nThe room is left out of the results and the totals.");
            continue;
        }
        if (const std::string warning = doorRuleWarning(r.results); !warning.empty())
            shown.warnings.push_back(file + ", room " + name + "\n" + warning);
        ShownProject room;
        room.file = file;
        room.calculated = true;
        room.results = r.results;
        room.record = r.record;
        room.extras = r.extras;
        room.derived = r.derived;
        room.customerInfo = trimmedText(r.record.customerInfo);
        room.projectInfo = trimmedText(r.record.projectInfo);
        shown.rooms.push_back(std::move(room));
        shown.roomNames.push_back(name);
    }
    shown.groups = calculation.groups(shown.facility);
    shown.totals = calculation.totals(shown.facility);
    shown.checks = facilityChecks(shown.facility);
    if (!shown.checks.empty()) {
        std::string text = file + "\nChecks of the rooms, their links and groups:";
        for (const FacilityCheck& check : shown.checks)
            text += "\n  " + check.text;
        shown.warnings.push_back(text);
    }
    return shown;
}

void appendFacilityText(std::string& out, const ShownFacility& shown, bool working) {
    for (size_t i = 0; i < shown.rooms.size(); ++i) {
        std::string room;
        appendText(room, shown.rooms[i], working);
        const size_t firstLine = room.find('\n') + 1;
        room.insert(firstLine, "Room: " + shown.roomNames[i] + "\n");
        out += room;
    }
    out += "Facility: " + shown.file + "\n\n";
    std::vector<std::string> names, groups;
    std::vector<std::vector<Figure>> rows;
    for (size_t i = 0; i < shown.results.size(); ++i) {
        if (!shown.results[i].calculated) continue;
        names.push_back(shown.facility.rooms[i].name);
        groups.push_back(shown.facility.rooms[i].group.empty() ? "(none)" : shown.facility.rooms[i].group);
        rows.push_back(roomFigures(shown, i));
    }
    appendTable(out, "Rooms", names, rows, groups, "Suction Group");
    names.clear();
    rows.clear();
    for (const GroupResult& g : shown.groups) {
        names.push_back(g.name);
        rows.push_back(facilityGroupFigures(g, shown.units));
    }
    appendTable(out, "Suction Groups", names, rows);
    out += "Totals\n";
    for (const Figure& f : facilityTotalFigures(shown.totals, shown.units))
        out += padded(withUnit(f), 34, false) + padded(f.value, 14, true) + "\n";
    if (!shown.facility.spaces.empty()) {
        out += "\nSpaces\n";
        for (const AdjacentSpace& space : shown.facility.spaces) {
            const FacilityFigure t = spaceTemperature(space, shown.units);
            out += "  " + space.name + ": " + t.value + " " + t.unit + ", " + std::to_string(space.humidity) +
                   " %\n";
        }
    }
    if (!shown.facility.links.empty()) {
        out += "\nLinks\n";
        for (const FacilityLink& link : shown.facility.links)
            out += "  " + linkText(link) + "\n";
    }
    if (!shown.checks.empty()) {
        out += "\nChecks\n";
        for (const FacilityCheck& check : shown.checks)
            out += "  " + check.text + "\n";
    }
    out += "\n";
}

void appendFacilityJson(std::string& out, const ShownFacility& shown, bool working) {
    std::string prefix = "{\"file\":";
    appendJsonString(prefix, shown.file);
    for (size_t i = 0; i < shown.rooms.size(); ++i) {
        std::string room;
        appendJson(room, shown.rooms[i], working);
        std::string name = ",\"room\":";
        appendJsonString(name, shown.roomNames[i]);
        room.insert(prefix.size(), name);
        out += room;
    }
    out += "{\"facility\":";
    appendJsonString(out, shown.file);
    out += ",\"rooms\":[";
    bool first = true;
    for (size_t i = 0; i < shown.results.size(); ++i) {
        if (!shown.results[i].calculated) continue;
        out += first ? "{\"name\":" : ",{\"name\":";
        first = false;
        appendJsonString(out, shown.facility.rooms[i].name);
        appendJsonFigures(out, roomFigures(shown, i));
        out += ",\"Suction Group\":";
        appendJsonString(out, shown.facility.rooms[i].group);
        out += '}';
    }
    out += "],\"groups\":[";
    first = true;
    for (const GroupResult& g : shown.groups) {
        out += first ? "{\"name\":" : ",{\"name\":";
        first = false;
        appendJsonString(out, g.name);
        appendJsonFigures(out, facilityGroupFigures(g, shown.units));
        out += '}';
    }
    out += "],\"totals\":{\"name\":\"Totals\"";
    appendJsonFigures(out, facilityTotalFigures(shown.totals, shown.units));
    out += "},\"links\":[";
    first = true;
    for (const FacilityLink& link : shown.facility.links) {
        if (!first) out += ',';
        first = false;
        appendJsonString(out, linkText(link));
    }
    out += "],\"checks\":[";
    first = true;
    for (const FacilityCheck& check : shown.checks) {
        if (!first) out += ',';
        first = false;
        appendJsonString(out, check.text);
    }
    out += "]}\n";
}

void appendFacilityCsv(std::string& out, const ShownFacility& shown, bool working) {
    for (size_t i = 0; i < shown.rooms.size(); ++i) {
        ShownProject room = shown.rooms[i];
        room.file = shown.file + "#" + shown.roomNames[i];
        appendCsv(out, room, working);
    }
    for (size_t i = 0; i < shown.results.size(); ++i) {
        if (!shown.results[i].calculated) continue;
        const std::string& name = shown.facility.rooms[i].name;
        for (const Figure& f : roomFigures(shown, i))
            csvLine(out, shown.file, "facility room", name, withUnit(f), f.value);
        csvLine(out, shown.file, "facility room", name, "Suction Group", shown.facility.rooms[i].group);
    }
    for (const GroupResult& g : shown.groups)
        for (const Figure& f : facilityGroupFigures(g, shown.units))
            csvLine(out, shown.file, "facility group", g.name, withUnit(f), f.value);
    for (const Figure& f : facilityTotalFigures(shown.totals, shown.units))
        csvLine(out, shown.file, "facility total", "", withUnit(f), f.value);
    for (const FacilityCheck& check : shown.checks)
        csvLine(out, shown.file, "facility check", check.room, check.text, "");
}

void appendFacility(std::string& out, const ShownFacility& shown, OutputFormat format, bool working) {
    if (shown.replaced && format == OutputFormat::Text) return appendText(out, *shown.replaced, working);
    if (shown.replaced && format == OutputFormat::Json) return appendJson(out, *shown.replaced, working);
    if (shown.replaced && format == OutputFormat::Csv) return appendCsv(out, *shown.replaced, working);
    if (shown.replaced) return;
    switch (format) {
    case OutputFormat::Text:
        appendFacilityText(out, shown, working);
        break;
    case OutputFormat::Json:
        appendFacilityJson(out, shown, working);
        break;
    case OutputFormat::Csv:
        appendFacilityCsv(out, shown, working);
        break;
    case OutputFormat::Pdf: // PdfReports::writeFacility draws it
        break;
    }
}

} // namespace kelvara::cli
