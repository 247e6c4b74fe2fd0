#pragma once
// A facility in a .kelvara file: "version" 2 holds rooms, spaces, links and suction groups;
// a facility of one room and nothing else is written as version 1, today's project, key for
// key. A .crf file or a .kelvara file of version 1 opens as a facility of one room, named
// after its file. The keys are described in data/kelvara-project.schema.json.
#include <string>
#include <vector>

#include "common/result.h"
#include "facility/facility.h"

namespace kelvara {

inline constexpr int kFacilityFormatVersion = 2;
// A file of many rooms is larger than a project's; anything beyond this is refused unread.
inline constexpr size_t kFacilityFileLimit = 64 * 1024 * 1024;

struct FacilityFile {
    Facility facility;
    int version = 1; // of the .kelvara file read; a .crf file counts as 1
    // What reading noticed and replaced or left out, after a line naming the file; or empty.
    std::string warning;
};

std::string encodeFacility(const Facility& facility);
// `file` names the file in the messages; a version 1 project's room is named `roomName`.
Result<FacilityFile> decodeFacility(const std::string& text, const std::string& file,
                                    const std::string& roomName);

// The "version" of a .kelvara file, or 0 when it cannot be read as a Kelvara project at all.
int kelvaraFileVersion(const std::string& path);

// A .kelvara file of either version, or a .crf file, by its extension.
Result<FacilityFile> readFacilityFile(const std::string& path);
// A .kelvara file, written whole through a temporary file. (A .crf file holds one room:
// see lostInCrf below and write the room as a project.)
Status writeFacilityFile(const std::string& path, const Facility& facility);

// The name a project file gives its room: the file name without folder and extension.
std::string roomNameOfFile(const std::string& path);

// What a .crf file of the first room would lose of the facility, one line each, in the
// engineer's words (the other rooms, spaces, links, groups, and what the room itself loses).
std::vector<std::string> lostInCrf(const Facility& facility);
// What .crf files of every room would lose: the spaces, the links and the suction groups.
std::vector<std::string> lostBesideTheRooms(const Facility& facility);

} // namespace kelvara
