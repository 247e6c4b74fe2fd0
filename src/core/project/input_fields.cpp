#include "project/input_fields.h"

#include "project/indexed_name.h"

#include <algorithm>

namespace kelvara {

namespace {

constexpr int32_t kNoLimit = 999999999;

std::vector<InputField> buildInputFields() {
    using K = QuantityKind;
    using W = InputWindow;
    using C = InputField::Cross;
    std::vector<InputField> f;

    // Enclosures
    f.push_back({"txtWallHeight", W::Enclosures, K::Length, 2000, kNoLimit,
                 [](ProjectRecord& r) -> int32_t& { return r.wallHeight; }});
    for (int i = 1; i <= 2; ++i)
        f.push_back({indexedName("txtWallLength", i), W::Enclosures, K::Length, 2000, kNoLimit,
                     [i](ProjectRecord& r) -> int32_t& { return r.wallLength[i]; }, C::NotBelow,
                     [i](ProjectRecord& r) -> int32_t& { return r.lWallLength[i + 2]; }});
    for (int i = 3; i <= 4; ++i)
        f.push_back({indexedName("txtLWallLength", i), W::Enclosures, K::Length, 1000, kNoLimit,
                     [i](ProjectRecord& r) -> int32_t& { return r.lWallLength[i]; }, C::NotAbove,
                     [i](ProjectRecord& r) -> int32_t& { return r.wallLength[i - 2]; }});
    for (int s = 0; s < kSurfaces; ++s)
        f.push_back({indexedName("txtIsolCount", s), W::Enclosures, K::Count, 1, kNoLimit,
                     [s](ProjectRecord& r) -> int32_t& { return r.isolCount[s]; }});
    for (int s = 0; s <= 4; ++s)
        f.push_back({indexedName("txtGlassPercent", s), W::Enclosures, K::Percent, 1, 99,
                     [s](ProjectRecord& r) -> int32_t& { return r.glassPercent[s]; }});
    for (int s = 0; s < kSurfaces; ++s)
        f.push_back({indexedName("txtIntTemp", s), W::Enclosures, K::Temperature, -40, 50,
                     [s](ProjectRecord& r) -> int32_t& { return r.intTemp[s]; }});
    f.push_back({"txtHeaterTemp", W::Enclosures, K::Temperature, 2, 20,
                 [](ProjectRecord& r) -> int32_t& { return r.heaterTemp; }});

    // Goods
    for (int b = 1; b < kLoads; ++b) {
        f.push_back({indexedName("txtProdWeight", b), W::Goods, K::Mass, 1, kNoLimit,
                     [b](ProjectRecord& r) -> int32_t& { return r.prodWeight[b]; }});
        f.push_back({indexedName("txtProcTime", b), W::Goods, K::Minutes, 1, kNoLimit,
                     [b](ProjectRecord& r) -> int32_t& { return r.procTime[b]; }});
        f.push_back({indexedName("txtPackPercent", b), W::Goods, K::Percent, 1, 100,
                     [b](ProjectRecord& r) -> int32_t& { return r.packPercent[b]; }});
        f.push_back({indexedName("txtProdTemp", b), W::Goods, K::Temperature, -40, 99,
                     [b](ProjectRecord& r) -> int32_t& { return r.prodTemp[b]; }});
        f.push_back({indexedName("txtEndTemp", b), W::Goods, K::Temperature, -40, 99,
                     [b](ProjectRecord& r) -> int32_t& { return r.endTemp[b]; }});
    }

    // Regime
    auto regime = [&](const char* name, K kind, int32_t lower, int32_t upper,
                      int32_t ProjectRecord::*member) {
        f.push_back({name, W::Regime, kind, lower, upper,
                     [member](ProjectRecord& r) -> int32_t& { return r.*member; }});
    };
    regime("txtRoomTemp", K::Temperature, -40, 20, &ProjectRecord::roomTemp);
    regime("txtRoomHum", K::Percent, 0, 100, &ProjectRecord::roomHum);
    regime("txtVentRate", K::AirChanges, 0, kNoLimit, &ProjectRecord::ventRate);
    regime("txtGasRate", K::AirFlow, 0, kNoLimit, &ProjectRecord::gasRate);
    regime("txtGasTemp", K::Temperature, -40, 50, &ProjectRecord::gasTemp);
    regime("txtRoomOxyg", K::Percent, 0, 21, &ProjectRecord::roomOxyg);
    regime("txtGroundTemp", K::Temperature, 0, 50, &ProjectRecord::groundTemp);
    regime("txtDoorHeight", K::Length, 25, kNoLimit, &ProjectRecord::doorHeight);
    regime("txtDoorWidth", K::Length, 25, kNoLimit, &ProjectRecord::doorWidth);
    regime("txtOpenTime", K::Minutes, 1, 1440, &ProjectRecord::openTime);
    regime("txtPeople", K::Count, 0, kNoLimit, &ProjectRecord::people);
    regime("txtSanNorm", K::AirFlow, 0, kNoLimit, &ProjectRecord::sanNorm);
    regime("txtLights", K::Power, 0, kNoLimit, &ProjectRecord::lights);
    regime("txtMotors", K::Power, 0, kNoLimit, &ProjectRecord::motors);
    regime("txtMiscGains", K::Percent, 0, 100, &ProjectRecord::miscGains);
    regime("txtSafety", K::Percent, 0, 100, &ProjectRecord::safety);
    return f;
}

} // namespace

const std::vector<InputField>& inputFields() {
    static const std::vector<InputField> fields = buildInputFields();
    return fields;
}

const InputField* findInputField(const std::string& name) {
    for (const auto& f : inputFields())
        if (f.name == name) return &f;
    return nullptr;
}

std::string leftFieldText(const InputField& f, const ProjectRecord& r, UnitSystem units,
                          const std::string& text) {
    double value = toStored(units, f.kind, readLeadingNumber(text).value_or(0));
    if (value < f.lower) value = f.lower;
    if (value > f.upper) value = f.upper;
    if (f.cross == InputField::Cross::NotBelow)
        value = std::max<double>(value, f.crossField(const_cast<ProjectRecord&>(r)));
    if (f.cross == InputField::Cross::NotAbove)
        value = std::min<double>(value, f.crossField(const_cast<ProjectRecord&>(r)));
    return shownText(units, f.kind, value);
}

} // namespace kelvara
