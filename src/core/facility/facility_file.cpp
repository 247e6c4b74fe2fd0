#include "facility/facility_file.h"

#include <filesystem>
#include <limits>
#include <type_traits>

#include "project/crf_format.h"
#include "project/crf_losses.h"
#include "project/kelvara_format.h"
#include "project/project_file_io.h"
#include "project/project_json.h"

namespace kelvara {

namespace {

// A surface by the name the project's "surfaces" object gives it, in surface order 0..6.
const std::vector<std::string>& surfaceKeys() {
    static const std::vector<std::string> keys{"walls_5_and_6", "wall_1",  "wall_2", "wall_3",
                                               "wall_4",        "ceiling", "floor"};
    return keys;
}

const std::vector<std::string>& beyondKeys() {
    static const std::vector<std::string> keys{"outdoors", "room", "space"};
    return keys;
}

// A name is shown in tables, on a terminal and in file names: control characters (a line
// break, an escape) become blanks.
std::string printableName(std::string name) {
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return name;
}

// Space air outside these cannot be meant (a typing slip in a script).
constexpr int32_t kLowestSpaceTemp = -60, kHighestSpaceTemp = 70; // °C

template <class IO, class Link> void walkLinkTarget(IO& io, Link& link) {
    int16_t beyond = static_cast<int16_t>(link.beyond);
    io.choice("beyond", beyond, beyondKeys());
    if constexpr (!std::is_const_v<Link>) link.beyond = static_cast<Beyond>(beyond);
    if (link.beyond != Beyond::Outdoors || !std::is_const_v<Link>)
        io.optionalKeys([&] {
            io.text("name", link.target);
            io.integer("last_temperature_c", link.last.temperature);
            io.integer("last_humidity_percent", link.last.humidity);
        });
}

void writeFacility(WidthlessWriter& w, const Facility& f) {
    w.rows("rooms", f.rooms, 0, [&](const FacilityRoom& room) {
        w.text("name", room.name);
        if (!room.group.empty()) w.text("suction_group", room.group);
        writeProjectKeys(w, room.record, room.extras);
    });
    w.rows("spaces", f.spaces, 0, [&](const AdjacentSpace& space) {
        w.text("name", space.name);
        w.integer("temperature_c", space.temperature);
        w.integer("humidity_percent", space.humidity);
    });
    w.rows("links", f.links, 0, [&](const FacilityLink& link) {
        w.text("room", link.room);
        if (link.part == LinkedPart::Surface) {
            const int16_t surface = static_cast<int16_t>(link.index);
            w.choice("surface", surface, surfaceKeys());
        } else {
            const int32_t door = link.index + 1;
            w.integer("door", door);
        }
        walkLinkTarget(w, link);
    });
    w.rows("suction_groups", f.groups, 0, [&](const SuctionGroup& group) {
        w.text("name", group.name);
        w.integer("evaporating_temperature_c", group.evaporatingTemp);
        w.number("diversity", group.diversity);
    });
}

// Reads the links, leaving out those that cannot be applied, and says why.
void readLinks(JsonFieldReader& r, Facility& f, std::vector<std::string>& notes) {
    struct RawLink {
        FacilityLink link;
        int16_t surface = -1;
        int32_t door = 0;
    };
    std::vector<RawLink> raw;
    r.optionalKeys([&] {
        r.rows("links", raw, kFacilityLinkLimit, [&](RawLink& each) {
            r.text("room", each.link.room);
            r.optionalKeys([&] {
                r.choice("surface", each.surface, surfaceKeys());
                r.integer("door", each.door);
            });
            walkLinkTarget(r, each.link);
        });
    });
    for (size_t i = 0; i < raw.size(); ++i) {
        FacilityLink link = raw[i].link;
        link.room = printableName(link.room);
        link.target = printableName(link.target);
        const std::string which = "links[" + std::to_string(i) + "]";
        if (raw[i].surface >= 0 && raw[i].surface < kSurfaces) {
            link.part = LinkedPart::Surface;
            link.index = raw[i].surface;
        } else if (raw[i].door >= 1 && raw[i].door <= kFacilityDoors) {
            link.part = LinkedPart::Door;
            link.index = raw[i].door - 1;
        } else {
            notes.push_back(which + " names neither a surface nor a door 1 to 8; it is left out");
            continue;
        }
        if (f.roomIndex(link.room) < 0) {
            notes.push_back(which + " belongs to the room \"" + link.room +
                            "\", which the file does not hold; it is left out");
            continue;
        }
        if (link.beyond < Beyond::Outdoors || link.beyond > Beyond::Space) {
            notes.push_back(which + " leads nowhere the file names; it is left out");
            continue;
        }
        if (link.beyond == Beyond::Room && link.target == link.room) {
            notes.push_back(which + ": " + linkedPartName(link) +
                            " is linked to its own room; it is left out");
            continue;
        }
        bool twice = false;
        for (const FacilityLink& earlier : f.links)
            twice = twice ||
                    (earlier.room == link.room && earlier.part == link.part && earlier.index == link.index);
        if (twice) {
            notes.push_back(which + ": " + linkedPartName(link) + " is linked twice; the first link is kept");
            continue;
        }
        if (link.beyond != Beyond::Outdoors &&
            (link.beyond == Beyond::Room ? f.roomIndex(link.target) : f.spaceIndex(link.target)) < 0)
            notes.push_back(which + ": " + linkedPartName(link) + " is linked to \"" + link.target +
                            "\", which the file does not hold; it keeps its last temperature");
        f.links.push_back(std::move(link));
    }
}

// Names must tell rooms (spaces, groups) apart: a repeated one gets a number.
template <class Items> void makeNamesUnique(Items& items, const char* what, std::vector<std::string>& notes) {
    for (size_t i = 0; i < items.size(); ++i) {
        std::string name = items[i].name.empty() ? std::string(what) : printableName(items[i].name);
        auto taken = [&](const std::string& n) {
            for (size_t j = 0; j < i; ++j)
                if (items[j].name == n) return true;
            return false;
        };
        const std::string wanted = name;
        for (int n = 2; taken(name); ++n)
            name = wanted + " (" + std::to_string(n) + ")";
        if (name != items[i].name)
            notes.push_back(std::string(what) + " " + std::to_string(i + 1) + " is named \"" + name +
                            "\": its name was taken by another, empty, or held control characters");
        items[i].name = name;
    }
}

void checkValues(Facility& f, std::vector<std::string>& notes) {
    const AdjacentSpace fresh;
    for (AdjacentSpace& space : f.spaces) {
        if (space.temperature < kLowestSpaceTemp || space.temperature > kHighestSpaceTemp) {
            notes.push_back("the space \"" + space.name + "\" has a temperature of " +
                            std::to_string(space.temperature) + " °C; it takes " +
                            std::to_string(fresh.temperature) + " °C");
            space.temperature = fresh.temperature;
        }
        if (space.humidity < 0 || space.humidity > 100) {
            notes.push_back("the space \"" + space.name + "\" has a relative humidity of " +
                            std::to_string(space.humidity) + " %; it takes " +
                            std::to_string(fresh.humidity) + " %");
            space.humidity = fresh.humidity;
        }
    }
    for (SuctionGroup& group : f.groups)
        if (!(group.diversity > 0 && group.diversity <= 1)) {
            notes.push_back("the suction group \"" + group.name +
                            "\" has a diversity factor outside 0 to 1; it takes 1");
            group.diversity = 1;
        }
}

Result<FacilityFile> decodeFacilityJson(const Json& root, const std::string& file) {
    const auto rooms = root.find("rooms");
    if (rooms == root.end() || !rooms->is_array() || rooms->empty())
        return Failure{file + " is not a readable Kelvara project: it holds no \"rooms\""};
    if (rooms->size() > kFacilityRoomLimit)
        return Failure{file + " is not a readable Kelvara project: it holds " +
                       std::to_string(rooms->size()) + " rooms, and a project holds at most " +
                       std::to_string(kFacilityRoomLimit)};
    FacilityFile read;
    read.version = kFacilityFormatVersion;
    Facility& f = read.facility;
    JsonFieldReader r(root);
    r.known("format");
    r.known("version");
    r.rows("rooms", f.rooms, kFacilityRoomLimit, [&](FacilityRoom& room) {
        r.text("name", room.name);
        r.optionalKeys([&] { r.text("suction_group", room.group); });
        readProjectKeys(r, room.record, room.extras);
    });
    r.optionalKeys([&] {
        r.rows("spaces", f.spaces, kFacilityRoomLimit, [&](AdjacentSpace& space) {
            r.text("name", space.name);
            r.integer("temperature_c", space.temperature);
            r.integer("humidity_percent", space.humidity);
        });
        r.rows("suction_groups", f.groups, kFacilityRoomLimit, [&](SuctionGroup& group) {
            r.text("name", group.name);
            r.integer("evaporating_temperature_c", group.evaporatingTemp);
            r.number("diversity", group.diversity);
        });
    });
    std::vector<std::string> notes;
    makeNamesUnique(f.rooms, "Room", notes);
    makeNamesUnique(f.spaces, "Space", notes);
    makeNamesUnique(f.groups, "Suction group", notes);
    for (FacilityRoom& room : f.rooms)
        room.group = printableName(room.group);
    checkValues(f, notes);
    readLinks(r, f, notes);
    r.finish();
    read.warning = readerWarning(r, file);
    if (!notes.empty()) {
        if (read.warning.empty()) read.warning = file;
        read.warning += "\nThe rooms and their links:";
        constexpr size_t kNamed = 20;
        for (size_t i = 0; i < notes.size() && i < kNamed; ++i)
            read.warning += "\n  " + notes[i];
        if (notes.size() > kNamed)
            read.warning += "\n  and " + std::to_string(notes.size() - kNamed) + " more";
    }
    return read;
}

} // namespace

std::string roomNameOfFile(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

std::string encodeFacility(const Facility& facility) {
    if (facility.singleRoom()) return encodeKelvara(facility.rooms[0].record, facility.rooms[0].extras);
    WidthlessWriter writer;
    writer.root()["format"] = kKelvaraFormatName;
    writer.root()["version"] = kFacilityFormatVersion;
    writeFacility(writer, facility);
    return writer.root().dump(2) + "\n";
}

Result<FacilityFile> decodeFacility(const std::string& text, const std::string& file,
                                    const std::string& roomName) {
    auto parsed = parseKelvaraJson(text, file, kFacilityFormatVersion);
    if (!parsed) return Failure{parsed.error()};
    if (parsed.value()["version"].get<int64_t>() >= kFacilityFormatVersion)
        return decodeFacilityJson(parsed.value(), file);
    auto project = decodeKelvara(text, file);
    if (!project) return Failure{project.error()};
    return FacilityFile{singleRoomFacility(project->record, project->extras, roomName), 1, project->warning};
}

namespace {

// The reader fills a buffer of the limit's size: a project's limit first, the larger one only
// for a file that needs it.
Result<std::string> readKelvaraText(const std::string& path, bool& tooLarge) {
    auto read = readRegularFile(path, kKelvaraFileLimit, tooLarge);
    if (!read || !tooLarge) return read;
    return readRegularFile(path, kFacilityFileLimit, tooLarge);
}

} // namespace

int kelvaraFileVersion(const std::string& path) {
    bool tooLarge = false;
    auto read = readKelvaraText(path, tooLarge);
    if (!read || tooLarge) return 0;
    auto parsed = parseKelvaraJson(read.value(), path, std::numeric_limits<int>::max());
    return parsed ? static_cast<int>(parsed.value()["version"].get<int64_t>()) : 0;
}

Result<FacilityFile> readFacilityFile(const std::string& path) {
    if (!isKelvaraPath(path)) {
        auto read = readProjectFile(path);
        if (!read) return Failure{read.error()};
        return FacilityFile{singleRoomFacility(read.value(), {}, roomNameOfFile(path)), 1, {}};
    }
    bool tooLarge = false;
    auto read = readKelvaraText(path, tooLarge);
    if (!read) return Failure{read.error()};
    if (tooLarge)
        return Failure{path + " is not a readable Kelvara project: it is larger than " +
                       std::to_string(kFacilityFileLimit / 1024 / 1024) +
                       " MiB, far more than any project holds"};
    return decodeFacility(read.value(), path, roomNameOfFile(path));
}

Status writeFacilityFile(const std::string& path, const Facility& facility) {
    return writeFileAtomically(path, encodeFacility(facility));
}

namespace {

template <class Items> std::string namesOf(const Items& items, size_t from) {
    std::string text;
    for (size_t i = from; i < items.size(); ++i)
        text += (text.empty() ? "" : ", ") + items[i].name;
    return text;
}

} // namespace

std::vector<std::string> lostBesideTheRooms(const Facility& facility) {
    std::vector<std::string> lost;
    if (!facility.spaces.empty())
        lost.push_back("the spaces around the rooms: " + namesOf(facility.spaces, 0));
    if (!facility.links.empty())
        lost.push_back(std::to_string(facility.links.size()) +
                       " links to rooms and spaces (each linked surface keeps its temperature)");
    if (!facility.groups.empty()) lost.push_back("the suction groups: " + namesOf(facility.groups, 0));
    return lost;
}

std::vector<std::string> lostInCrf(const Facility& facility) {
    std::vector<std::string> lost;
    if (facility.rooms.size() > 1)
        lost.push_back("the rooms after the first (a .crf file holds one room): " +
                       namesOf(facility.rooms, 1));
    for (std::string& line : lostBesideTheRooms(facility))
        lost.push_back(std::move(line));
    if (!facility.rooms.empty())
        for (std::string& line : lostInCrf(facility.rooms[0].record, facility.rooms[0].extras))
            lost.push_back(std::move(line));
    return lost;
}

} // namespace kelvara
