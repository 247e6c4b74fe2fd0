#include "project/choices.h"

#include <array>

namespace kelvara {

namespace {

// The meaning of each position of a code list, in list order; a test holds these tables
// against the lists' texts.
template <typename E, size_t N> E at(const std::array<E, N>& meanings, int position, E unknown) {
    return position >= 0 && position < static_cast<int>(N) ? meanings[position] : unknown;
}

using S = SurfaceType;
constexpr std::array kWallTypes{S::Internal,       S::InternalGlass, S::ExternalShade, S::ExternalLight,
                                S::ExternalMedium, S::ExternalDark,  S::ExternalGlass};
constexpr std::array kCeilingTypes{S::Internal,       S::ExternalShade, S::ExternalLight,
                                   S::ExternalMedium, S::ExternalDark,  S::ExternalAttic};
constexpr std::array kFloorTypes{S::Internal, S::ExternalAmbient, S::ExternalGround, S::ExternalHeater};

using O = Direction;
constexpr std::array kOrientations{O::North,     O::East,      O::South,     O::West,
                                   O::NorthEast, O::SouthEast, O::SouthWest, O::NorthWest};

using C = ContainerMaterial;
constexpr std::array kContainers{C::None,     C::Wood,  C::Paper, C::Glass,
                                 C::Aluminum, C::Steel, C::Tin,   C::Polyethylene};

using P = Processing;
constexpr std::array kProcessings{P::Cooling24Hours, P::Cooling1Hour, P::Storage, P::CoolingTime};

using D = DoorProtection;
constexpr std::array<DoorChoice, 9> kDoors{{{D::None},
                                            {D::NoProtection},
                                            {D::AirCurtain},
                                            {D::PlasticStrips},
                                            {D::Vestibule, 1},
                                            {D::Vestibule, 2},
                                            {D::Vestibule, 3},
                                            {D::Vestibule, 4},
                                            {D::Vestibule, 0}}};

} // namespace

Construction roomConstruction(const ProjectRecord& r) {
    constexpr std::array kConstructions{Construction::Light, Construction::Average, Construction::Heavy};
    return at(kConstructions, r.roomConstr, Construction::Unknown);
}

Atmosphere atmosphere(const ProjectRecord& r) {
    constexpr std::array kAtmospheres{Atmosphere::AmbientAir, Atmosphere::ModifiedGas};
    return at(kAtmospheres, r.roomAmb, Atmosphere::Unknown);
}

RoomLayout roomLayout(const ProjectRecord& r) {
    constexpr std::array kLayouts{RoomLayout::Rectangular, RoomLayout::LShaped};
    return at(kLayouts, r.roomLayout, RoomLayout::Unknown);
}

Direction firstWallDirection(const ProjectRecord& r) {
    return at(kOrientations, r.wallOrient, O::Unknown);
}

SurfaceType surfaceType(const ProjectRecord& r, int surface) {
    const int position = r.intPos[surface];
    if (surface == 5) return at(kCeilingTypes, position, S::Unknown);
    if (surface == 6) return at(kFloorTypes, position, S::Unknown);
    return at(kWallTypes, position, S::Unknown);
}

Processing processing(const ProjectRecord& r, int load) {
    return at(kProcessings, r.refProc[load], P::Unknown);
}

ContainerMaterial containerMaterial(const ProjectRecord& r, int load) {
    return at(kContainers, r.packMaterial[load], C::Unknown);
}

DoorChoice doorChoice(const ProjectRecord& r) {
    return at(kDoors, r.doors, DoorChoice{});
}

bool noneChosen(std::string_view storedName) {
    const size_t end = storedName.find_last_not_of(' ');
    return end != std::string_view::npos && storedName.substr(0, end + 1) == kNoneEntry;
}

std::string_view directionText(Direction direction) {
    return lists::textAt(lists::orientation, static_cast<int>(direction));
}

} // namespace kelvara
