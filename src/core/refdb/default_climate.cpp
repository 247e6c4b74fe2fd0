#include "refdb/default_climate.h"

#include <cstdlib>

#include "units/units.h"

namespace kelvara {

namespace {
constexpr int kDefaultLatitude = 45;    // degrees, north or south
constexpr int kDefaultOutdoorTemp = 35; // °C
constexpr int kDefaultOutdoorHum = 50;  // %
constexpr int kSouthern = 1;
} // namespace

SiteClimate defaultClimate(int hemisphere) {
    return {hemisphere == kSouthern ? -kDefaultLatitude : kDefaultLatitude, kDefaultOutdoorTemp,
            kDefaultOutdoorHum};
}

std::string climateCaption(const SiteClimate& c) {
    const double fahrenheit = convertTemperature(c.outdoorTemp, "F");
    return "Lat: " + std::to_string(std::abs(c.siteLatitude)) + "\u00B0" + (c.siteLatitude < 0 ? "S" : "N") +
           "; Temp: " + std::to_string(c.outdoorTemp) + "\u00B0" + "C (" +
           formatNumber(fahrenheit, FormatPattern::Whole) + "\u00B0" +
           "F); Hum: " + std::to_string(c.outdoorHum) + "%";
}

std::string defaultClimateCaption(int hemisphere) {
    return climateCaption(defaultClimate(hemisphere));
}

} // namespace kelvara
