#include "project/kelvara_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

#include "project/extras_json.h"
#include "project/json_fields.h"
#include "project/project_file_io.h"
#include "project/project_json.h"

namespace kelvara {

namespace {

// A length of wall 1 to 4: walls 1 and 2 are wallLength, walls 3 and 4 lWallLength.
template <class Record> auto& wallLength(Record& r, int wall) {
    return wall <= 2 ? r.wallLength[wall] : r.lWallLength[wall];
}

// Everything a surface 0..6 holds, whichever keys apply to it.
template <class IO, class Record> void walkSurface(IO& io, Record& r, int surface) {
    io.choice("type", r.intPos[surface], lists::surfaceType(surface));
    if (surface >= 1 && surface <= 4) io.integer("length_mm", wallLength(r, surface));
    if (surface <= 4) io.integer("glass_percent", r.glassPercent[surface]);
    io.text("insulation", r.isolName[surface], kIsolNameWidth);
    io.integer("insulation_layers", r.isolCount[surface]);
    io.integer("adjacent_temperature_c", r.intTemp[surface]);
    if (surface == 6) io.integer("heater_temperature_c", r.heaterTemp);
}

// The one description of the file's keys, walked by the writer and the reader. Surfaces
// by name, loads 1 to 8 as an array in order; every number in the unit its key ends with.
template <class IO, class Record, class Extras> void walkProject(IO& io, Record& r, Extras& extras) {
    io.group("room", [&] {
        io.choice("layout", r.roomLayout, lists::layout);
        io.choice("construction", r.roomConstr, lists::roomConstruction);
        io.choice("wall_1_orientation", r.wallOrient, lists::orientation);
        io.integer("wall_height_mm", r.wallHeight);
    });
    io.group("surfaces", [&] {
        static const char* const names[kSurfaces] = {"walls_5_and_6", "wall_1",  "wall_2", "wall_3",
                                                     "wall_4",        "ceiling", "floor"};
        for (int surface : {1, 2, 3, 4, 0, 5, 6})
            io.group(names[surface], [&] { walkSurface(io, r, surface); });
    });
    io.array("loads", kLoads - 1, [&](int i) {
        const int load = i + 1;
        io.text("product", r.prodName[load], kProdNameWidth);
        io.integer("mass_kg", r.prodWeight[load]);
        io.choice("processing", r.refProc[load], lists::processing);
        io.integer("processing_time_min", r.procTime[load]);
        io.integer("entering_temperature_c", r.prodTemp[load]);
        io.integer("final_temperature_c", r.endTemp[load]);
        io.choice("container", r.packMaterial[load], lists::containerMaterial);
        io.integer("container_percent", r.packPercent[load]);
    });
    io.group("regime", [&] {
        io.integer("room_temperature_c", r.roomTemp);
        io.integer("room_humidity_percent", r.roomHum);
        io.choice("atmosphere", r.roomAmb, lists::atmosphere);
        io.integer("ventilation_air_changes_per_24h", r.ventRate);
        io.integer("gas_flow_m3_per_h", r.gasRate);
        io.integer("gas_temperature_c", r.gasTemp);
        io.integer("oxygen_percent", r.roomOxyg);
        io.text("city", r.cityName, kCityNameWidth);
        io.choice("hemisphere", r.hemisphere, lists::hemisphere);
        io.integer("ground_temperature_c", r.groundTemp);
        io.checkBox("service_gains_detailed", r.miscDetailed);
        io.integer("service_gains_percent", r.miscGains);
        io.choice("doors", r.doors, lists::doors);
        io.integer("door_height_mm", r.doorHeight);
        io.integer("door_width_mm", r.doorWidth);
        io.integer("door_open_min_per_24h", r.openTime);
        io.integer("people", r.people);
        io.integer("lights_w", r.lights);
        io.integer("motors_w", r.motors);
        io.checkBox("minimum_outside_air", r.sanNormOn);
        io.integer("outside_air_per_person_m3_per_h", r.sanNorm);
        io.integer("safety_percent", r.safety);
    });
    io.group("notes", [&] {
        io.text("customer", r.customerInfo, kNoteWidth);
        io.text("project", r.projectInfo, kNoteWidth);
    });
    io.group("extras", [&] { walkExtras(io, extras); });
}

// Line and column of a byte offset, counted from 1 as editors show them.
std::string placeOf(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    const size_t line = 1 + std::count(text.begin(), text.begin() + offset, '\n');
    const size_t lastBreak = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
    const size_t lineStart = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// What the parser says after its own prefix and place.
std::string parserReason(const std::string& what) {
    const size_t colon = what.find(": ", what.find("column"));
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Nesting no project needs; deeper input is refused before it is built.
constexpr int kDeepest = 32;
// Keys no object of a project comes near. The parsed objects keep their keys in the file's
// order, found one by one: a file of more would cost the reader seconds per object.
constexpr size_t kMostKeys = 1000;

struct Refusal {
    std::string reason;
};

// Parses with a guard against duplicate keys, deep nesting and objects of endless keys,
// which plain parsing lets through (a later duplicate would silently win).
Json parseGuarded(const std::string& text) {
    // The keys of each open object, hashed: a file may hold tens of thousands of them.
    std::vector<std::unordered_set<std::string>> keys;
    auto guard = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth > kDeepest)
            throw Refusal{"its values nest more than " + std::to_string(kDeepest) + " deep"};
        switch (event) {
        case Json::parse_event_t::object_start:
            keys.emplace_back();
            break;
        case Json::parse_event_t::object_end:
            keys.pop_back();
            break;
        case Json::parse_event_t::key: {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!keys.back().insert(key).second)
                throw Refusal{"the key \"" + key + "\" appears twice in one object"};
            if (keys.back().size() > kMostKeys)
                throw Refusal{"an object holds more than " + std::to_string(kMostKeys) +
                              " keys, far more than any project needs"};
            break;
        }
        default:
            break;
        }
        return true;
    };
    return Json::parse(text, guard);
}

// The file's version: a whole number from 1, written as scripts write numbers (1 or 1.0).
std::optional<int64_t> fileVersion(const Json& value) {
    if (value.is_number_integer()) {
        const int64_t version = value.get<int64_t>();
        return version >= 1 ? std::optional(version) : std::nullopt;
    }
    if (!value.is_number_float()) return std::nullopt;
    const double version = value.get<double>();
    // Beyond 2^53 a double holds no fraction; anything that large is a newer version anyway.
    if (!(version >= 1) || version != std::floor(version)) return std::nullopt;
    return version < 9.0e15 ? static_cast<int64_t>(version) : int64_t{9'000'000'000'000'000};
}

std::string listed(const std::string& heading, const std::vector<std::string>& items) {
    if (items.empty()) return "";
    std::string text = "\n" + heading;
    constexpr size_t kNamed = 20; // a file with nothing right in it is not listed key by key
    for (size_t i = 0; i < std::min(items.size(), kNamed); ++i)
        text += "\n  " + items[i];
    if (items.size() > kNamed) text += "\n  and " + std::to_string(items.size() - kNamed) + " more";
    return text;
}

// Walks the file's description without a file and notes the key of every stored number by
// its address, so a message can name a field by the key its user edits.
class KeyRecorder {
  public:
    template <class T> void integer(const char* key, T& value) { note(key, &value); }
    void number(const char* key, double& value) { note(key, &value); }
    void flag(const char* key, bool& value) { note(key, &value); }
    void checkBox(const char* key, int16_t& value) { note(key, &value); }
    void choice(const char* key, int16_t& value, const std::vector<std::string>&) { note(key, &value); }
    void text(const char*, std::string&, int = 0) {}
    void group(const char* key, const std::function<void()>& body) {
        const std::string outer = path_;
        path_ += std::string(key) + ".";
        body();
        path_ = outer;
    }
    void array(const char* key, int count, const std::function<void(int)>& body) {
        const std::string outer = path_;
        for (int i = 0; i < count; ++i) {
            path_ = outer + key + "[" + std::to_string(i) + "].";
            body(i);
        }
        path_ = outer;
    }
    // Rows are read into a list of their own: a row's keys are noted by their place in a row.
    template <class Row, class Body>
    void rows(const char* key, std::vector<Row>& rows, size_t /*most*/, Body body) {
        rows.assign(1, Row{});
        const std::string outer = path_;
        path_ = outer + key + "[]";
        rowStart_ = reinterpret_cast<const char*>(&rows[0]);
        body(rows[0]);
        rowStart_ = nullptr;
        path_ = outer;
    }
    void optionalKeys(const std::function<void()>& body) { body(); }

    std::map<const void*, std::string> keys;
    std::map<std::pair<std::string, ptrdiff_t>, std::string> rowKeys; // (list, offset in a row)

  private:
    void note(const char* key, const void* at) {
        if (rowStart_)
            rowKeys[{path_, reinterpret_cast<const char*>(at) - rowStart_}] = key;
        else
            keys[at] = path_ + key;
    }
    std::string path_;
    const char* rowStart_ = nullptr;
};

} // namespace

std::string kelvaraKeyOf(const InputField& field) {
    ProjectRecord record = defaultProjectRecord();
    ProjectExtras extras;
    KeyRecorder recorder;
    walkProject(recorder, record, extras);
    const void* at = &field.target(record, extras);
    if (auto found = recorder.keys.find(at); found != recorder.keys.end()) return found->second;
    // A row of a list: its place in the list and its key in a row.
    const auto inRows = [&](const char* list, const auto& rows) -> std::string {
        const char* first = reinterpret_cast<const char*>(rows.data());
        const ptrdiff_t offset = reinterpret_cast<const char*>(at) - first;
        const auto rowSize = static_cast<ptrdiff_t>(sizeof(rows[0]));
        if (offset < 0 || offset >= rowSize * static_cast<ptrdiff_t>(rows.size())) return {};
        const std::string path = std::string("extras.") + list;
        const auto found = recorder.rowKeys.find({path + "[]", offset % rowSize});
        if (found == recorder.rowKeys.end()) return {};
        return path + "[" + std::to_string(offset / rowSize) + "]." + found->second;
    };
    if (std::string key = inRows("equipment", extras.equipment); !key.empty()) return key;
    if (std::string key = inRows("more_doors", extras.moreDoors); !key.empty()) return key;
    return {};
}

std::string encodeKelvara(const ProjectRecord& record, const ProjectExtras& extras) {
    WidthlessWriter writer;
    writer.root()["format"] = kKelvaraFormatName;
    writer.root()["version"] = kKelvaraFormatVersion;
    walkProject(writer, record, extras);
    return writer.root().dump(2) + "\n";
}

Result<Json> parseKelvaraJson(const std::string& text, const std::string& file, int newestVersion) {
    const std::string notReadable = file + " is not a readable Kelvara project: ";
    Json root;
    try {
        root = parseGuarded(text);
    } catch (const Json::parse_error& e) {
        return Failure{notReadable + placeOf(text, e.byte == 0 ? 0 : e.byte - 1) + ": " +
                       parserReason(e.what())};
    } catch (const Refusal& refusal) {
        return Failure{notReadable + refusal.reason};
    } catch (const Json::exception& e) {
        return Failure{notReadable + e.what()};
    }
    if (!root.is_object()) return Failure{notReadable + "it holds no JSON object"};
    const auto format = root.find("format");
    if (format == root.end() || *format != kKelvaraFormatName)
        return Failure{file + " is not a Kelvara project: it lacks \"format\": \"" +
                       std::string(kKelvaraFormatName) + "\""};
    const auto found = root.find("version");
    const auto version = found == root.end() ? std::nullopt : fileVersion(*found);
    if (!version)
        return Failure{file +
                       " is not a readable Kelvara project: its \"version\" is not a whole number from 1"};
    if (*version > newestVersion)
        return Failure{file + " was written by a newer Kelvara (project file version " + std::to_string(*version) +
                       "); this one reads version " + std::to_string(newestVersion) + "."};
    return root;
}

std::string readerWarning(const JsonFieldReader& reader, const std::string& file) {
    std::string lines =
        listed("These keys are missing; they take the values of a new project:", reader.missing()) +
        listed("These values cannot be used; they take the values of a new project:", reader.unusable()) +
        listed("These keys are not known; they are left out:", reader.unknown()) +
        listed("These rows are more than the window holds; they are left out:", reader.beyond());
    return lines.empty() ? lines : file + lines;
}

void writeProjectKeys(WidthlessWriter& writer, const ProjectRecord& record, const ProjectExtras& extras) {
    walkProject(writer, record, extras);
}

void readProjectKeys(JsonFieldReader& reader, ProjectRecord& record, ProjectExtras& extras) {
    walkProject(reader, record, extras);
}

Result<KelvaraProject> decodeKelvara(const std::string& text, const std::string& file) {
    auto parsed = parseKelvaraJson(text, file, kKelvaraFormatVersion);
    if (!parsed) return Failure{parsed.error()};
    KelvaraProject project;
    JsonFieldReader reader(parsed.value());
    reader.known("format");
    reader.known("version");
    walkProject(reader, project.record, project.extras);
    reader.finish();
    project.warning = readerWarning(reader, file);
    return project;
}

Result<KelvaraProject> readKelvaraFile(const std::string& path) {
    bool tooLarge = false;
    auto read = readRegularFile(path, kKelvaraFileLimit, tooLarge);
    if (!read) return Failure{read.error()};
    if (tooLarge)
        return Failure{path + " is not a readable Kelvara project: it is larger than " +
                       std::to_string(kKelvaraFileLimit / 1024) + " KiB, far more than any project holds"};
    return decodeKelvara(read.value(), path);
}

Status writeKelvaraFile(const std::string& path, const ProjectRecord& record, const ProjectExtras& extras) {
    return writeFileAtomically(path, encodeKelvara(record, extras));
}

bool isKelvaraPath(const std::string& path) {
    constexpr std::string_view kExtension = ".kelvara";
    if (path.size() < kExtension.size()) return false;
    return std::equal(kExtension.begin(), kExtension.end(), path.end() - kExtension.size(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace kelvara
