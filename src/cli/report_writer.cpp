#include "report_writer.h"

#include <algorithm>
#include <initializer_list>

#include "calc/working.h"
#include "refdb/print_database.h"
#include "views/plant_lines.h"
#include "visible_text.h"

namespace kelvara::cli {

namespace {

constexpr std::string_view kRatioHeader = "Ratio (%)";
// The working of the unit cooler's capacity carried over to SC2.
constexpr char kCoilWorkingKey[] = "plant unit cooler at SC2";

// "    Area = 12.000 m²", one indented line per quantity.
void appendWorkingLines(std::string& out, const std::vector<ShownQuantity>& quantities) {
    for (const ShownQuantity& q : quantities)
        out += "    " + q.name + " = " + q.value + (q.unit.empty() ? "" : " " + q.unit) + '\n';
}

// Length of the valid UTF-8 sequence at `pos`, or 0 when the bytes there are not one.
size_t utf8Sequence(std::string_view text, size_t pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
    if (length == 2 && lead < 0xC2) return 0; // overlong
    if (length == 3) {
        unsigned code = ((lead & 0x0F) << 12) | ((byte(pos + 1) & 0x3F) << 6);
        if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    }
    if (length == 4) {
        unsigned code = ((lead & 0x07) << 18) | ((byte(pos + 1) & 0x3F) << 12);
        if (code < 0x10000 || code > 0x10FFFF) return 0;
    }
    return length;
}

bool marked(const std::vector<std::string>& marks, std::string_view field) {
    return std::find(marks.begin(), marks.end(), field) != marks.end();
}

std::string padRight(std::string_view text, size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string padLeft(std::string_view text, size_t width) {
    std::string out(text);
    if (out.size() < width) out.insert(0, width - out.size(), ' ');
    return out;
}

void appendCsvField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendCsvLine(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view f : fields) {
        if (!first) out += ',';
        appendCsvField(out, f);
        first = false;
    }
    out += '\n';
}

void appendNote(std::string& out, std::string_view caption, std::string_view note) {
    out += caption;
    out += '\n';
    size_t start = 0;
    while (start <= note.size() && !note.empty()) {
        size_t end = note.find('\n', start);
        std::string_view line =
            note.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out += "  ";
        out += visibleText(line);
        out += '\n';
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

// The working of a row as the sheet shows it, or nothing for a row with nothing to explain.
std::vector<ShownQuantity> rowWorking(const LoadResults& results, GainRow row) {
    const auto rows = explainedRows(results);
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) return {};
    return shownWorking(results.workingOf(row), results.units);
}

// One flat object of text members, in the order given.
void appendJsonObject(std::string& out,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> members) {
    char separator = '{';
    for (auto [key, value] : members) {
        out += separator;
        separator = ',';
        appendJsonString(out, key);
        out += ':';
        appendJsonString(out, value);
    }
    out += '}';
}

void appendJsonQuantities(std::string& out, const std::string& key, const Working& working,
                          UnitSystem units) {
    appendJsonString(out, key);
    out += ":[";
    bool first = true;
    for (const ShownQuantity& q : shownWorking(working, units)) {
        if (!first) out += ',';
        first = false;
        appendJsonObject(out, {{"name", q.name}, {"value", q.value}, {"unit", q.unit}});
    }
    out += ']';
}

void appendJsonWorking(std::string& out, const LoadResults& results) {
    out += ",\"working\":{";
    bool firstRow = true;
    for (GainRow row : explainedRows(results)) {
        if (!firstRow) out += ',';
        firstRow = false;
        appendJsonQuantities(out, "gain " + std::string(gainRowInfo(row).printName), results.workingOf(row),
                             results.units);
    }
    for (const PlantLine& line : plantLines(results)) {
        if (line.working.empty()) continue;
        out += ',';
        appendJsonQuantities(out, line.key, line.working, results.units);
    }
    if (!results.plant.coilWorking.empty()) {
        out += ',';
        appendJsonQuantities(out, kCoilWorkingKey, results.plant.coilWorking, results.units);
    }
    out += '}';
}

void appendJsonPlant(std::string& out, const LoadResults& results) {
    out += ",\"plant\":[";
    bool first = true;
    for (const PlantLine& line : plantLines(results)) {
        if (!first) out += ',';
        first = false;
        appendJsonObject(
            out, {{"key", line.key}, {"caption", line.caption}, {"value", line.value}, {"unit", line.unit}});
    }
    out += "],\"notes\":[";
    first = true;
    for (const std::string& note : plantNotes(results)) {
        if (!first) out += ',';
        first = false;
        appendJsonString(out, note);
    }
    out += "],\"unit coolers\":";
    appendJsonString(out, unitCoolerLine(results));
}

std::string withUnit(const ShownQuantity& q) {
    return q.unit.empty() ? q.name : q.name + " (" + q.unit + ")";
}

} // namespace

std::vector<PrintField> allFields(const ShownProject& shown) {
    auto results = printFields(shown.results);
    std::vector<PrintField> fields(results.begin(), results.end());
    fields.push_back({kCustomerInfoField, shown.customerInfo});
    fields.push_back({kProjectInfoField, shown.projectInfo});
    return fields;
}

void appendJsonString(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else if (c >= 0x80) {
            size_t length = utf8Sequence(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
                continue;
            }
            out.append(text.substr(i, length));
            i += length;
            continue;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
}

void appendJson(std::string& out, const ShownProject& shown, bool working) {
    out += "{\"file\":";
    appendJsonString(out, shown.file);
    for (const auto& field : allFields(shown)) {
        out += ',';
        appendJsonString(out, field.name);
        out += ':';
        appendJsonString(out, field.text);
    }
    out += ",\"marks\":[";
    bool first = true;
    for (const auto& mark : markedCells(shown.results)) {
        if (!first) out += ',';
        appendJsonString(out, mark);
        first = false;
    }
    out += ']';
    appendJsonPlant(out, shown.results);
    if (working) appendJsonWorking(out, shown.results);
    out += "}\n";
}

void appendText(std::string& out, const ShownProject& shown, bool working) {
    constexpr size_t captionWidth = 30, valueWidth = 18, ratioWidth = 11;
    const auto marks = markedCells(shown.results);
    auto line = [&](std::string_view caption, std::string_view value, bool mark, std::string_view ratio) {
        out += padRight(caption, captionWidth) + padLeft(value, valueWidth) + (mark ? '*' : ' ') +
               padLeft(ratio, ratioWidth) + '\n';
    };

    out += "Project: " + visibleText(shown.file) + "\n\n";
    line("", heatGainCaption(shown.results.units), false, kRatioHeader);
    for (int i = 0; i < kGainRows; ++i) {
        const auto row = static_cast<GainRow>(i);
        const RowInfo& info = gainRowInfo(row);
        const ShownRow& shownRow = shown.results.gain(row);
        line(info.caption, shownRow.value, marked(marks, "gain " + std::string(info.printName)),
             shownRow.ratio);
        if (!working) continue;
        appendWorkingLines(out, rowWorking(shown.results, row));
    }
    out += '\n';
    line("", heatLoadCaption(shown.results.units), false, kRatioHeader);
    for (int i = 0; i < kLoadRows; ++i) {
        const auto row = static_cast<LoadRow>(i);
        line(loadRowInfo(row).caption, shown.results.load(row).value, false, shown.results.load(row).ratio);
    }
    out += '\n';
    out += "Refrigeration Plant\n";
    // Its captions run longer: the values still end in the column of the tables above.
    constexpr size_t plantCaptionWidth = captionWidth + 4;
    for (const PlantLine& plant : plantLines(shown.results)) {
        // A ratio has no unit, and leaves no blanks at the end of its line.
        out += padRight(plant.caption, plantCaptionWidth) + padLeft(plant.value, valueWidth - 4) +
               (plant.unit.empty() ? "" : "  " + plant.unit) + '\n';
        if (!working || plant.working.empty()) continue;
        appendWorkingLines(out, shownWorking(plant.working, shown.results.units));
    }
    if (const std::string coil = unitCoolerLine(shown.results); !coil.empty()) out += coil + '\n';
    if (working) appendWorkingLines(out, shownWorking(shown.results.plant.coilWorking, shown.results.units));
    out += '\n';
    appendNote(out, "Customer Info:", shown.customerInfo);
    appendNote(out, "Project Info:", shown.projectInfo);
    if (!marks.empty())
        out +=
            "\n* underlined in the Report window: a load cooled below the room temperature, or a door that "
            "does not fit its wall\n";
    for (const std::string& note : plantNotes(shown.results))
        out += "\n" + note + "\n";
    out += '\n';
}

std::string csvHeader() {
    return "file,table,row,caption,value,ratio,marked\n";
}

void appendCsv(std::string& out, const ShownProject& shown, bool working) {
    const auto marks = markedCells(shown.results);
    appendCsvLine(out, {shown.file, "gain", "", "", heatGainCaption(shown.results.units), kRatioHeader, "0"});
    for (int i = 0; i < kGainRows; ++i) {
        const auto row = static_cast<GainRow>(i);
        const RowInfo& info = gainRowInfo(row);
        const ShownRow& r = shown.results.gain(row);
        const bool mark = marked(marks, "gain " + std::string(info.printName));
        appendCsvLine(out,
                      {shown.file, "gain", info.printName, info.caption, r.value, r.ratio, mark ? "1" : "0"});
        if (!working) continue;
        for (const ShownQuantity& q : rowWorking(shown.results, row))
            appendCsvLine(out, {shown.file, "working", info.printName, withUnit(q), q.value, "", "0"});
    }
    appendCsvLine(out, {shown.file, "load", "", "", heatLoadCaption(shown.results.units), kRatioHeader, "0"});
    for (int i = 0; i < kLoadRows; ++i) {
        const auto row = static_cast<LoadRow>(i);
        const RowInfo& info = loadRowInfo(row);
        const ShownRow& r = shown.results.load(row);
        appendCsvLine(out, {shown.file, "load", info.printName, info.caption, r.value, r.ratio, "0"});
    }
    for (const PlantLine& plant : plantLines(shown.results)) {
        appendCsvLine(out, {shown.file, "plant", plant.key, plant.caption + " (" + plant.unit + ")",
                            plant.value, "", "0"});
        if (!working) continue;
        for (const ShownQuantity& q : shownWorking(plant.working, shown.results.units))
            appendCsvLine(out, {shown.file, "working", plant.key, withUnit(q), q.value, "", "0"});
    }
    if (const std::string coil = unitCoolerLine(shown.results); !coil.empty())
        appendCsvLine(out, {shown.file, "plant", "plant unit coolers", "Unit Cooler(s)", coil, "", "0"});
    if (!working) return;
    for (const ShownQuantity& q : shownWorking(shown.results.plant.coilWorking, shown.results.units))
        appendCsvLine(out, {shown.file, "working", kCoilWorkingKey, withUnit(q), q.value, "", "0"});
}

} // namespace kelvara::cli
