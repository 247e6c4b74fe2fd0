#pragma once
// The list choices the calculation decides on, as enumerations. A record stores each choice
// as a position in its code list; the position is turned into its meaning here, once, so the
// arithmetic switches on the meaning and never compares list texts. A position no list
// offers (a damaged file) has a meaning too, the one the calculation gives an unknown choice.
#include "project/project_record.h"

namespace kelvara {

enum class Construction { Light, Average, Heavy, Unknown };
enum class Direction { North, East, South, West, NorthEast, SouthEast, SouthWest, NorthWest, Unknown };
enum class Atmosphere { AmbientAir, ModifiedGas, Unknown };
enum class RoomLayout { Rectangular, LShaped, Unknown };

// What lies beyond a surface. "Internal" (ceiling, floor) and "Internal (opaque)" (walls)
// are the same choice in two lists.
enum class SurfaceType {
    Internal,
    InternalGlass,
    ExternalShade,
    ExternalAmbient,
    ExternalLight,
    ExternalMedium,
    ExternalDark,
    ExternalGlass,
    ExternalAttic,
    ExternalHeater,
    ExternalGround,
    Unknown
};

enum class Processing { Cooling24Hours, Cooling1Hour, Storage, CoolingTime, Unknown };
enum class ContainerMaterial { None, Wood, Paper, Glass, Aluminum, Steel, Tin, Polyethylene, Unknown };

// How the doors let air in: not at all, with a protection over the opening, or through a
// vestibule in one wall.
enum class DoorProtection { None, NoProtection, AirCurtain, PlasticStrips, Vestibule };
struct DoorChoice {
    DoorProtection protection = DoorProtection::None;
    int vestibuleWall = -1; // 1..4, 0 for walls 5 and 6; -1 without a vestibule
};

Construction roomConstruction(const ProjectRecord& record);
Atmosphere atmosphere(const ProjectRecord& record);
RoomLayout roomLayout(const ProjectRecord& record);
// The direction chosen for wall 1 faces.
Direction firstWallDirection(const ProjectRecord& record);
// Surface 0..6, each from its own list.
SurfaceType surfaceType(const ProjectRecord& record, int surface);
// Load 1..8.
Processing processing(const ProjectRecord& record, int load);
ContainerMaterial containerMaterial(const ProjectRecord& record, int load);
DoorChoice doorChoice(const ProjectRecord& record);

// True for a stored insulation or product name that stands for nothing chosen: "(none)"
// with its padding.
bool noneChosen(std::string_view storedName);

// The text of a direction as its list shows it; empty for an unknown one.
std::string_view directionText(Direction direction);

} // namespace kelvara
