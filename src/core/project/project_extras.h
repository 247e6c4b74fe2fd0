#pragma once
// Inputs of a project beyond the 1266-byte record: the plant (run time, evaporator fans,
// defrost, equipment in the room, doors by traffic). Kept only in .kelvara files; a .crf
// project has the defaults, and at the defaults every figure equals the record-only
// calculation.
namespace kelvara {

struct ProjectExtras {
    bool operator==(const ProjectExtras&) const = default;
};

} // namespace kelvara
