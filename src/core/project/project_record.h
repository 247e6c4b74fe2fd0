#pragma once
// project/ is the model: this record, its code lists and their meanings (choices.h), the
// numeric entry fields (input_fields.h), the .crf layout and the document. A new input starts
// here (or in project_extras.h when it lies beyond the 1266-byte record).
//
// All inputs of one cold-room project, in International units, as whole numbers.
//
// Surfaces are addressed 0..6 (0 = walls 5 and 6 of an L-shaped room, 1..4 = walls 1..4,
// 5 = ceiling, 6 = floor) and loads of goods 1..8. The file keeps surface 0 and loads 7, 8
// in separate fields ("...L", "...Ext"); that split is a matter of the .crf layout only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara {

constexpr int kSurfaces = 7; // index 0..6
constexpr int kLoads = 9;    // index 1..8; element 0 unused

// Widths of the fixed-length texts.
constexpr int kIsolNameWidth = 20;
constexpr int kProdNameWidth = 25;
constexpr int kCityNameWidth = 30;
constexpr int kNoteWidth = 255;

// The first entry of every name list: stands for nothing chosen.
inline constexpr std::string_view kNoneEntry = "(none)";
inline constexpr std::string_view kDefaultCity = "(default parameters)";

struct ProjectRecord {
    int16_t roomConstr = 0;   // Room construction list
    int16_t wallOrient = 0;   // Orientation list, wall 1
    int16_t roomAmb = 0;      // Atmosphere list
    int16_t roomLayout = 0;   // Layout list
    int16_t hemisphere = 0;   // Hemisphere list
    int16_t miscDetailed = 1; // check box
    int16_t sanNormOn = 0;    // check box
    int16_t doors = 0;        // Doors list

    // Per surface 0..6 (0 is the file's intPosL, isolCountL, intTempL, isolNameL).
    std::array<int16_t, kSurfaces> intPos{};     // Surface type list of the surface
    std::array<int32_t, kSurfaces> isolCount{};  // insulation layers
    std::array<int32_t, kSurfaces> intTemp{};    // °C beyond an internal surface
    std::array<std::string, kSurfaces> isolName; // 20 characters, blank-padded
    std::array<int32_t, 5> glassPercent{};       // walls 0..4 (0 is glassPercentL), %

    int32_t wallHeight = 0;               // mm
    std::array<int32_t, 3> wallLength{};  // walls 1..2, mm (element 0 unused)
    std::array<int32_t, 5> lWallLength{}; // walls 3..4, mm (elements 0..2 unused)

    // Per load 1..8 (7 and 8 are the file's "...Ext" fields).
    std::array<int16_t, kLoads> refProc{};      // Processing list
    std::array<int16_t, kLoads> packMaterial{}; // Container material list
    std::array<int32_t, kLoads> prodWeight{};   // kg
    std::array<int32_t, kLoads> prodTemp{};     // °C entering
    std::array<int32_t, kLoads> endTemp{};      // °C required
    std::array<int32_t, kLoads> packPercent{};  // % of product mass
    std::array<int32_t, kLoads> procTime{};     // min
    std::array<std::string, kLoads> prodName;   // 25 characters, blank-padded

    int32_t roomTemp = 0;     // °C
    int32_t roomHum = 0;      // %
    int32_t ventRate = 0;     // air changes per 24 h
    int32_t gasRate = 0;      // m³/h
    int32_t gasTemp = 0;      // °C
    int32_t roomOxyg = 0;     // %
    int32_t miscGains = 0;    // %
    int32_t people = 0;       // count
    int32_t lights = 0;       // W
    int32_t motors = 0;       // W
    int32_t heaterTemp = 0;   // °C
    int32_t groundTemp = 0;   // °C
    int32_t doorHeight = 0;   // mm
    int32_t doorWidth = 0;    // mm
    int32_t openTime = 0;     // min per 24 h
    int32_t sanNorm = 0;      // m³/h per person
    int32_t safety = 0;       // %
    std::string cityName;     // 30 characters, blank-padded
    std::string customerInfo; // 255 characters, blank-padded
    std::string projectInfo;  // 255 characters, blank-padded

    bool operator==(const ProjectRecord&) const = default;
};

// The content of a new project: every field set, nothing of a previous project kept.
ProjectRecord defaultProjectRecord();

// The fixed-length text rule: cut to the first `width` characters, pad with blanks.
// Texts are UTF-8; a character is a code point.
std::string fixedText(std::string_view text, int width);
// A stored name or note as it is compared or shown: trailing blanks removed.
std::string trimmedText(std::string_view text);

// Code lists: the texts of the positions a list choice is stored as.
namespace lists {
extern const std::vector<std::string> roomConstruction;
extern const std::vector<std::string> orientation;
extern const std::vector<std::string> atmosphere;
extern const std::vector<std::string> wallType;    // walls 1..4 and walls 5, 6
extern const std::vector<std::string> ceilingType; // surface 5
extern const std::vector<std::string> floorType;   // surface 6
extern const std::vector<std::string> processing;
extern const std::vector<std::string> containerMaterial;
extern const std::vector<std::string> doors;
extern const std::vector<std::string> layout;
extern const std::vector<std::string> hemisphere;

// The surface type list of a surface 0..6.
const std::vector<std::string>& surfaceType(int surface);
// Text at a position, or an empty text when the position lies outside the list.
std::string_view textAt(const std::vector<std::string>& list, int position);
} // namespace lists

} // namespace kelvara
