#include "facility_conversion.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "facility/facility_file.h"
#include "facility/facility_links.h"
#include "project/crf_format.h"
#include "project/crf_losses.h"
#include "project/document.h"
#include "project/kelvara_format.h"

namespace kelvara::cli {

namespace {

namespace fs = std::filesystem;

std::string listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += "\n  " + line;
    return text;
}

// A room's name as part of a file name: a folder separator or a control character would make
// it another path.
std::string fileNamePart(const std::string& name) {
    std::string part = name;
    for (char& c : part)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
    return part == "." || part == ".." ? "_" : part;
}

void applyAllSurfaceLinks(Facility& facility) {
    for (size_t room = 0; room < facility.rooms.size(); ++room)
        applySurfaceLinks(facility, static_cast<int>(room));
}

// --facility: every project file becomes a room named after its file.
void gather(const CliOptions& options, ConvertedOutputs& outputs,
            const std::function<void(const std::string&)>& warn) {
    Facility facility;
    for (const auto& file : options.files) {
        auto read = readFacilityFile(file);
        if (!read) {
            warn(read.error());
            continue;
        }
        if (!read->warning.empty()) warn(read->warning);
        if (read->version >= kFacilityFormatVersion) {
            warn(file + "\nNot gathered: it is already a project of several rooms; gather one-room projects, "
                        "or convert it to one .crf file per room first (--convert crf).");
            continue;
        }
        FacilityRoom& room = addRoom(facility, std::move(read.value().facility.rooms[0]));
        if (room.name != roomNameOfFile(file))
            warn(file + "\nGathered as the room \"" + room.name + "\": another room already has its name.");
    }
    if (facility.rooms.empty()) {
        warn("kelvara-calc: no project could be gathered, so " + options.facility + " is not written");
        return;
    }
    const fs::path target = fs::path(options.outputDir) / options.facility;
    outputs.write(options.facility, target.string(), encodeFacility(facility));
}

// One .crf file per room of a facility, as "NAME - ROOM.crf".
void splitIntoCrf(const CliOptions& options, const std::string& file, Facility& facility,
                  std::set<std::string>& taken, ConvertedOutputs& outputs,
                  const std::function<void(const std::string&)>& warn) {
    const auto besides = lostBesideTheRooms(facility);
    if (!besides.empty()) {
        warn(file +
             (options.force ? "\nConverted all the same (--force); the .crf files lose:"
                            : "\nNot converted: .crf files of its rooms cannot hold (--force converts "
                              "all the same):") +
             listed(besides));
        if (!options.force) return;
    }
    const std::string stem = fs::path(file).stem().string();
    for (const FacilityRoom& room : facility.rooms) {
        const fs::path target =
            fs::path(options.outputDir) / (stem + " - " + fileNamePart(room.name) + ".crf");
        const std::string described = file + ", room " + room.name;
        if (!taken.insert(target.string()).second) {
            warn(described + "\nNot converted: " + target.string() + " is the name of another room's file.");
            continue;
        }
        const auto lost = lostInCrf(room.record, room.extras);
        if (!lost.empty()) {
            warn(described +
                 (options.force ? "\nConverted all the same (--force); a .crf file loses:"
                                : "\nNot converted: a .crf file cannot hold (--force converts "
                                  "all the same):") +
                 listed(lost));
            if (!options.force) continue;
        }
        const ProjectBytes bytes = encodeProject(room.record);
        outputs.write(described, target.string(),
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
}

} // namespace

void convertFacilities(const CliOptions& options, std::vector<std::string>& rest, ConvertedOutputs& outputs,
                       const std::function<void(const std::string&)>& warn) {
    rest.clear();
    if (!options.facility.empty()) {
        gather(options, outputs, warn);
        return;
    }
    std::set<std::string> taken;
    for (const auto& file : options.files) {
        auto read = isKelvaraPath(file) ? readFacilityFile(file) : Result<FacilityFile>(Failure{});
        if (!read || read->version < kFacilityFormatVersion) {
            rest.push_back(file);
            continue;
        }
        if (!read->warning.empty()) warn(read->warning);
        Facility& facility = read.value().facility;
        applyAllSurfaceLinks(facility);
        if (options.convert == "crf") {
            splitIntoCrf(options, file, facility, taken, outputs, warn);
            continue;
        }
        const fs::path target =
            fs::path(options.outputDir) / fs::path(file).filename().replace_extension(".kelvara");
        outputs.write(file, target.string(), encodeFacility(facility));
    }
}

} // namespace kelvara::cli
