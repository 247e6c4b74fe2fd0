#include "refdb/editor_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kelvara {

namespace {

using K = QuantityKind;
using F = FormatPattern;

const EditorDefinition kIsol{
    ReferenceTable::Isol,
    "frmIsol",
    "Insulation",
    "Insulation Name",
    {
        {"txtThickness", "thickness", "Standard Layer Thickness,", K::Length, true, 25, 1000, F::Whole, 25},
        {"txtHtk", "htk", "Thermal Transmittance Coefficient,", K::Conductivity, false, 0.001, 0.999,
         F::ThreeDecimals, 0.001},
    }};

const EditorDefinition kProd{
    ReferenceTable::Prod,
    "frmProd",
    "Product",
    "Product Name",
    {
        {"txtWaterCont", "watercont", "Water Content, % mass", std::nullopt, true, 0, 100, F::Whole, 0},
        {"txtFreezTemp", "freeztemp", "Highest Freezing Point,", K::Temperature, false, -40, -0.1,
         F::OneDecimal, -0.1},
        {"txtAfShc", "afshc", "Specific Heat Capacity Above Freezing,", K::SpecificHeat, false, 0.01, 9.999,
         F::ThreeDecimals, 0.01},
        {"txtBfShc", "bfshc", "Specific Heat Capacity Below Freezing,", K::SpecificHeat, false, 0.01, 9.999,
         F::ThreeDecimals, 0.01},
        {"txtRespSh", "respsh", "Respiration Specific Heat Gain", K::RespirationHeat, false, 0.0001, 0.9999,
         F::FourDecimals, 0.0001},
        {"txtRespRate", "resprate", "Respiration Temperature Rate Coefficient,", K::RespirationCoefficient,
         false, 0.0001, 0.9999, F::FourDecimals, 0.0001},
    }};

const EditorDefinition kCity{
    ReferenceTable::City,
    "frmCity",
    "City",
    "City Name",
    {
        {"txtGeoLat", "geolat", "Location Latitude, \u00B0", std::nullopt, true, -90, 90, F::Whole, 45,
         "(With minus for S.L.)", "lblGeoHem"},
        {"txtHwTemp", "hwtemp", "Summer Design Air Temperature,", K::Temperature, true, 20, 50, F::Whole, 35},
        {"txtHwHum", "hwhum", "Summer Design Air Relative Humidity, %", std::nullopt, true, 0, 100, F::Whole,
         50},
    }};

std::string withSeparator(std::string text, char decimalSeparator) {
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

// A number as the database gives it: the shortest text of up to 15 significant digits.
std::string databaseText(double value) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15).ptr;
    return std::string(buf, end);
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

} // namespace

const EditorDefinition& editorDefinition(ReferenceTable table) {
    switch (table) {
    case ReferenceTable::Isol:
        return kIsol;
    case ReferenceTable::Prod:
        return kProd;
    case ReferenceTable::City:
        return kCity;
    }
    return kIsol;
}

std::string EditorField::captionText(UnitSystem units) const {
    return kind ? caption + std::string(unitSuffix(*kind, units)) : caption;
}

double EditorField::toStoredUnits(UnitSystem units, double shown) const {
    return kind ? toStored(units, *kind, shown) : shown;
}

std::string EditorField::displayText(UnitSystem units, double stored, char decimalSeparator) const {
    if (!kind || units == UnitSystem::International)
        return withSeparator(databaseText(stored), decimalSeparator);
    return formatNumber(toShown(units, *kind, stored), format, decimalSeparator);
}

std::string EditorField::defaultText(UnitSystem units, char decimalSeparator) const {
    const double shown = kind ? toShown(units, *kind, defaultValue) : defaultValue;
    return formatNumber(shown, format, decimalSeparator);
}

bool EditorField::holds(UnitSystem units, double shown) const {
    const double stored = toStoredUnits(units, shown);
    if (!std::isfinite(stored)) return false;
    return !whole || roundToStored(stored).has_value();
}

namespace {
double limited(double value, double lower, double upper) {
    if (std::isnan(value)) return lower;
    return std::clamp(value, lower, upper);
}
} // namespace

std::string EditorField::leftText(UnitSystem units, double shown, char decimalSeparator) const {
    const double stored = limited(toStoredUnits(units, shown), lower, upper);
    const double back = kind ? toShown(units, *kind, stored) : stored;
    return formatNumber(back, format, decimalSeparator);
}

FieldValue EditorField::writtenValue(UnitSystem units, double shown) const {
    const double stored = limited(toStoredUnits(units, shown), lower, upper);
    const std::string text = formatNumber(stored, format);
    double rounded = stored;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    if (whole) return int64_t{*roundToStored(rounded)};
    return rounded;
}

std::string duplicateNameMessage(const EditorDefinition& editor) {
    return "Such " + lowerCase(editor.nameCaption) + " already exists in database.";
}

std::string findPrompt(const EditorDefinition& editor) {
    return "Enter " + lowerCase(editor.nameCaption) + ":";
}

} // namespace kelvara
