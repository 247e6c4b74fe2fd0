#include "calc/room_geometry.h"

namespace kelvara {

namespace {
constexpr double kMmPerM = 1000;
constexpr int kCardinals = 4; // North, East, South, West, then the four in-between directions
} // namespace

bool lShaped(const ProjectRecord& record) {
    return roomLayout(record) == RoomLayout::LShaped;
}

Direction wallFacing(const ProjectRecord& record, int wall) {
    const Direction first = firstWallDirection(record);
    if (first == Direction::Unknown) return first;
    // The cardinal directions and the in-between ones each turn among themselves.
    const int position = static_cast<int>(first);
    const int quarterTurns = wall == 5 ? 2 : wall == 6 ? 3 : wall - 1;
    const int group = position / kCardinals * kCardinals;
    return static_cast<Direction>(group + (position - group + quarterTurns) % kCardinals);
}

std::string_view wallOrientation(const ProjectRecord& record, int wall) {
    return directionText(wallFacing(record, wall));
}

double RoomVolume(const ProjectRecord& record) {
    const double height = record.wallHeight / kMmPerM;
    const double l1 = record.wallLength[1] / kMmPerM;
    const double l2 = record.wallLength[2] / kMmPerM;
    double volume = l1 * height * l2;
    if (lShaped(record)) {
        const double cut1 = l1 - record.lWallLength[3] / kMmPerM;
        const double cut2 = l2 - record.lWallLength[4] / kMmPerM;
        volume -= cut1 * height * cut2;
    }
    return volume;
}

} // namespace kelvara
