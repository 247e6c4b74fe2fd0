#include "project/project_record.h"

#include <algorithm>

namespace kelvara {

namespace lists {
const std::vector<std::string> roomConstruction{"Light", "Average", "Heavy"};
const std::vector<std::string> orientation{"North",      "East",       "South",      "West",
                                           "North-East", "South-East", "South-West", "North-West"};
const std::vector<std::string> atmosphere{"Ambient Air Atmosphere", "Modified Gas Atmosphere"};
const std::vector<std::string> wallType{"Internal (opaque)", "Internal (glass)",  "External (shade)",
                                        "External (light)",  "External (medium)", "External (dark)",
                                        "External (glass)"};
const std::vector<std::string> ceilingType{"Internal",          "External (shade)", "External (light)",
                                           "External (medium)", "External (dark)",  "External (attic)"};
const std::vector<std::string> floorType{"Internal", "External (ambient)", "External (ground)",
                                         "External (heater)"};
const std::vector<std::string> processing{"Cooling/Freezing (24 hrs)", "Cooling/Freezing (1 hr)", "Storage",
                                          "Cooling/Freezing (time)"};
const std::vector<std::string> containerMaterial{"(none)",   "Wood",  "Paper", "Glass",
                                                 "Aluminum", "Steel", "Tin",   "Polyethylene"};
const std::vector<std::string> doors{"(none)",
                                     "Open Doors With No Protection",
                                     "Open Doors With Air Curtain",
                                     "Open Doors With Plastic Strips",
                                     "Open Doors With Vestibule (Wall 1)",
                                     "Open Doors With Vestibule (Wall 2)",
                                     "Open Doors With Vestibule (Wall 3)",
                                     "Open Doors With Vestibule (Wall 4)",
                                     "Open Doors With Vestibule (Walls 5 & 6)"};
const std::vector<std::string> layout{"Rectangular", "L-Shaped"};
const std::vector<std::string> hemisphere{"Northern Hemisphere", "Southern Hemisphere"};

const std::vector<std::string>& surfaceType(int surface) {
    if (surface == 5) return ceilingType;
    if (surface == 6) return floorType;
    return wallType;
}

std::string_view textAt(const std::vector<std::string>& list, int position) {
    if (position < 0 || position >= static_cast<int>(list.size())) return {};
    return list[position];
}
} // namespace lists

namespace {
// Length in bytes of the UTF-8 sequence starting with this byte.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1; // stray byte: counts as one character
}
} // namespace

std::string fixedText(std::string_view text, int width) {
    std::string out;
    size_t pos = 0;
    int count = 0;
    while (pos < text.size() && count < width) {
        size_t len = std::min(sequenceLength(static_cast<unsigned char>(text[pos])), text.size() - pos);
        out.append(text.substr(pos, len));
        pos += len;
        ++count;
    }
    out.append(static_cast<size_t>(width - count), ' ');
    return out;
}

std::string trimmedText(std::string_view text) {
    auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

ProjectRecord defaultProjectRecord() {
    ProjectRecord r;
    r.roomConstr = 0;
    r.wallOrient = 0;
    r.roomAmb = 0;
    r.roomLayout = 0;
    r.hemisphere = 0;
    r.miscDetailed = 1;
    r.sanNormOn = 0;
    r.doors = 0;
    for (int s = 0; s < kSurfaces; ++s) {
        r.intPos[s] = 0;
        r.isolCount[s] = 1;
        r.intTemp[s] = 0;
        r.isolName[s] = fixedText(kNoneEntry, kIsolNameWidth);
    }
    r.glassPercent.fill(80);
    r.wallHeight = 2000;
    r.wallLength = {0, 2000, 2000};
    r.lWallLength = {0, 0, 0, 1000, 1000};
    for (int b = 0; b < kLoads; ++b) {
        r.refProc[b] = 0;
        r.packMaterial[b] = 0;
        r.prodWeight[b] = b == 0 ? 0 : 1;
        r.prodTemp[b] = 0;
        r.endTemp[b] = 0;
        r.packPercent[b] = b == 0 ? 0 : 1;
        r.procTime[b] = b == 0 ? 0 : 1;
        r.prodName[b] = b == 0 ? std::string() : fixedText(kNoneEntry, kProdNameWidth);
    }
    r.roomTemp = 0;
    r.roomHum = 90;
    r.ventRate = 0;
    r.gasRate = 0;
    r.gasTemp = 0;
    r.roomOxyg = 10;
    r.miscGains = 0;
    r.people = 0;
    r.lights = 0;
    r.motors = 0;
    r.heaterTemp = 2;
    r.groundTemp = 0;
    r.doorHeight = 25;
    r.doorWidth = 25;
    r.openTime = 1;
    r.sanNorm = 20;
    r.safety = 0;
    r.cityName = fixedText(kDefaultCity, kCityNameWidth);
    r.customerInfo = fixedText("", kNoteWidth);
    r.projectInfo = fixedText("", kNoteWidth);
    return r;
}

} // namespace kelvara
