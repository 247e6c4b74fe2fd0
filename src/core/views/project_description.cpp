#include "views/project_description.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "calc/door_traffic.h"
#include "calc/room_geometry.h"
#include "project/indexed_name.h"
#include "project/input_fields.h"
#include "project/plant_fields.h"
#include "views/input_captions.h"

namespace kelvara {

namespace {

// A row of a list block, kept only when the window shows its control for this project.
struct Item {
    std::string label;
    std::string value;
    bool shown = true;
};

DescribedTable listBlock(const char* title, std::initializer_list<Item> items) {
    DescribedTable block{title, {}, {}};
    for (const Item& item : items)
        if (item.shown) block.rows.push_back({item.label, item.value});
    return block;
}

// The text the entry field of that objectName shows: converted, formatted, with its unit.
std::string fieldText(const ProjectRecord& r, UnitSystem units, const std::string& name) {
    const InputField& f = *findInputField(name);
    return shownText(units, f.kind, f.value(r));
}

// The same number without its unit, for a table cell under a header that names it.
std::string fieldNumber(const ProjectRecord& r, UnitSystem units, const std::string& name) {
    const InputField& f = *findInputField(name);
    return formatNumber(toShown(units, f.kind, f.value(r)), fieldPattern(f.kind));
}

// A caption ending in its unit, as the editors' labels end: "Net Quantity, kg".
std::string withUnit(std::string_view caption, QuantityKind kind, UnitSystem units) {
    const std::string_view suffix = unitSuffix(kind, units);
    std::string text(caption);
    if (!suffix.empty()) text.append(",").append(suffix);
    return text;
}

// The caption of a table column of numbers, with their unit.
std::string fieldHeader(const std::string& name, UnitSystem units) {
    return withUnit(inputCaption(name), findInputField(name)->kind, units);
}

std::string listText(const std::vector<std::string>& list, int position) {
    return std::string(lists::textAt(list, position));
}

bool defaultCity(const ProjectRecord& r) {
    return trimmedText(r.cityName) == kDefaultCity;
}

std::string caption(const char* control) {
    return std::string(inputCaption(control));
}

// "Wall 1 Length": the window's row caption under the wall's column heading.
std::string ofWall(int wall, const char* control) {
    return "Wall " + std::to_string(wall) + " " + caption(control);
}

// Walls 5 and 6 close the cut-out corner of an L-shaped room: wall 1 less wall 3, wall 2 less wall 4.
std::string derivedLength(const ProjectRecord& r, UnitSystem units, int wall) {
    const int64_t length = int64_t{r.wallLength[wall - 4]} - r.lWallLength[wall - 2];
    return shownText(units, QuantityKind::Length, static_cast<double>(length));
}

DescribedTable roomBlock(const ProjectRecord& r, UnitSystem units) {
    const bool lShape = lShaped(r);
    // A rectangular room's walls 3 and 4 show the lengths of walls 1 and 2, whatever is stored.
    const char* wall3 = lShape ? "txtLWallLength(3)" : "txtWallLength(1)";
    const char* wall4 = lShape ? "txtLWallLength(4)" : "txtWallLength(2)";
    return listBlock("Room",
                     {
                         {caption("cboRoomLayout"), listText(lists::layout, r.roomLayout)},
                         {caption("txtWallHeight"), fieldText(r, units, "txtWallHeight")},
                         {ofWall(1, "txtWallLength"), fieldText(r, units, "txtWallLength(1)")},
                         {ofWall(2, "txtWallLength"), fieldText(r, units, "txtWallLength(2)")},
                         {ofWall(3, "txtLWallLength"), fieldText(r, units, wall3)},
                         {ofWall(4, "txtLWallLength"), fieldText(r, units, wall4)},
                         {ofWall(5, "txtWallLength"), derivedLength(r, units, 5), lShape},
                         {ofWall(6, "txtWallLength"), derivedLength(r, units, 6), lShape},
                         {caption("cboRoomConstr"), listText(lists::roomConstruction, r.roomConstr)},
                         {ofWall(1, "cboWallOrient"), listText(lists::orientation, r.wallOrient)},
                         // The hemisphere list stands beside the city list only while no city is chosen.
                         {caption("cboUtopia"), listText(lists::hemisphere, r.hemisphere), defaultCity(r)},
                         {caption("txtHeaterTemp"), fieldText(r, units, "txtHeaterTemp"),
                          surfaceType(r, 6) == SurfaceType::ExternalHeater},
                     });
}

std::vector<std::string> surfaceRow(const ProjectRecord& r, const InsulationProps& insulation,
                                    UnitSystem units, int s) {
    const std::string type = listText(lists::surfaceType(s), r.intPos[s]);
    const SurfaceType meaning = surfaceType(r, s);
    const std::string name = trimmedText(r.isolName[s]);
    const bool insulated = name != kNoneEntry;
    const bool adjacentRoom = meaning == SurfaceType::Internal || meaning == SurfaceType::InternalGlass;
    const bool glass =
        s <= 4 && (meaning == SurfaceType::InternalGlass || meaning == SurfaceType::ExternalGlass);
    auto number = [&](const char* field, bool shown) {
        return shown ? fieldNumber(r, units, indexedName(field, s)) : std::string();
    };
    return {surfaceName(s),
            type,
            name,
            number("txtIsolCount", insulated),
            insulated ? formatNumber(toShown(units, QuantityKind::Length, insulation.thickness),
                                     FormatPattern::Whole)
                      : "",
            insulated ? formatNumber(toShown(units, QuantityKind::Conductivity, insulation.htk),
                                     FormatPattern::ThreeDecimals)
                      : "",
            number("txtIntTemp", adjacentRoom),
            number("txtGlassPercent", glass)};
}

DescribedTable enclosuresBlock(const ProjectRecord& r, const DerivedInputs& derived, UnitSystem units) {
    DescribedTable block{"Enclosures",
                         {"Surface", caption("cboIntPos"), caption("cboIsolName"), caption("txtIsolCount"),
                          withUnit("Standard Layer Thickness", QuantityKind::Length, units),
                          withUnit("Thermal Transmittance Coefficient", QuantityKind::Conductivity, units),
                          fieldHeader("txtIntTemp(1)", units), fieldHeader("txtGlassPercent(1)", units)},
                         {}};
    // Walls 5 and 6 (surface 0) exist only in an L-shaped room; they follow the other walls.
    for (int s : {1, 2, 3, 4, 0, 5, 6})
        if (s != 0 || lShaped(r)) block.rows.push_back(surfaceRow(r, derived.surfaceInsulation[s], units, s));
    return block;
}

std::vector<std::string> loadRow(const ProjectRecord& r, UnitSystem units, int load) {
    const std::string process = listText(lists::processing, r.refProc[load]);
    const std::string material = listText(lists::containerMaterial, r.packMaterial[load]);
    // Stored goods are neither cooled nor packed: the window hides everything below the process.
    const bool treated = processing(r, load) != Processing::Storage;
    auto number = [&](const char* field, bool shown) {
        return shown ? fieldNumber(r, units, indexedName(field, load)) : std::string();
    };
    return {std::to_string(load),
            trimmedText(r.prodName[load]),
            number("txtProdWeight", true),
            process,
            number("txtProcTime", treated && processing(r, load) == Processing::CoolingTime),
            treated ? material : "",
            number("txtPackPercent", treated && containerMaterial(r, load) != ContainerMaterial::None),
            number("txtProdTemp", treated),
            number("txtEndTemp", treated)};
}

DescribedTable goodsBlock(const ProjectRecord& r, UnitSystem units) {
    DescribedTable block{"Goods",
                         {"Load", caption("cboProdName"), fieldHeader("txtProdWeight(1)", units),
                          caption("cboRefProc"), fieldHeader("txtProcTime(1)", units), caption("cboPackName"),
                          fieldHeader("txtPackPercent(1)", units), fieldHeader("txtProdTemp(1)", units),
                          fieldHeader("txtEndTemp(1)", units)},
                         {}};
    for (int load = 1; load < kLoads; ++load)
        if (trimmedText(r.prodName[load]) != kNoneEntry) block.rows.push_back(loadRow(r, units, load));
    return block;
}

DescribedTable regimeBlock(const ProjectRecord& r, const SiteClimate& site, UnitSystem units,
                           const ProjectExtras& extras) {
    // A number under its caption.
    auto field = [&](const char* name, bool shown = true) {
        return Item{caption(name), fieldText(r, units, name), shown};
    };
    const bool air = atmosphere(r) == Atmosphere::AmbientAir;
    const bool detailed = r.miscDetailed == 1;
    // Doors, people and lighting count only in ordinary air; motors in either atmosphere.
    const bool detailedAir = detailed && air;
    // Doors by traffic take the door rule's place, and the printed data says so as the window does.
    const bool traffic = doorTrafficApplies(r, extras);
    const std::string doors = traffic ? std::string(kDoorsByTrafficInUse) : listText(lists::doors, r.doors);
    const bool vestibule = detailedAir && !traffic && doorChoice(r).protection == DoorProtection::Vestibule;
    return listBlock(
        "Regime",
        {
            field("txtRoomTemp"),
            {caption("cboRoomAmb"), listText(lists::atmosphere, r.roomAmb)},
            field("txtRoomHum", air),
            field("txtVentRate", air),
            field("txtGasRate", !air),
            field("txtGasTemp", !air),
            field("txtRoomOxyg", !air),
            // The ground counts only under a floor laid on it.
            field("txtGroundTemp", surfaceType(r, 6) == SurfaceType::ExternalGround),
            {caption("cboDoors"), doors, detailedAir},
            field("txtDoorHeight", vestibule),
            field("txtDoorWidth", vestibule),
            field("txtOpenTime", vestibule),
            field("txtPeople", detailedAir),
            field("txtSanNorm", detailedAir && r.sanNormOn == 1),
            field("txtLights", detailedAir),
            field("txtMotors", detailed),
            field("txtMiscGains", !detailed),
            {caption("cboCityName"), trimmedText(r.cityName)},
            {"Summer Design Air Temperature", shownText(units, QuantityKind::Temperature, site.outdoorTemp)},
            {"Summer Design Air Relative Humidity", shownText(units, QuantityKind::Percent, site.outdoorHum)},
            field("txtSafety"),
        });
}

// A plant input as its entry field shows it, with its unit.
std::string plantText(const ProjectExtras& x, UnitSystem units, const std::string& name) {
    const InputField& f = *findPlantField(name);
    ProjectExtras read = x; // the field's accessor hands out a reference to write through
    return shownText(units, f.kind, f.extrasField(read));
}

// A list's entry; a file may hold a number the list does not have, shown as nothing.
template <size_t N, typename Choice>
std::string entryAt(const std::array<std::string_view, N>& list, Choice c) {
    const auto i = static_cast<size_t>(c);
    return i < N ? std::string(list[i]) : std::string();
}

DescribedTable plantBlock(const ProjectExtras& x, UnitSystem units) {
    auto field = [&](const char* name, bool shown = true) {
        return Item{caption(name), plantText(x, units, name), shown};
    };
    const bool defrost = x.defrostMethod != DefrostMethod::None;
    const bool traffic = x.doorTraffic;
    const bool typed = traffic && x.doorBeyond.side == DoorOtherSide::Typed;
    return listBlock("Plant",
                     {
                         field("txtRunTime"),
                         field("txtEvapTd"),
                         field("txtFanPower"),
                         field("txtFanHours"),
                         field("txtPeopleHours"),
                         {caption("cboDefrost"), entryAt(kDefrostMethods, x.defrostMethod)},
                         field("txtDefrostPower", defrost),
                         field("txtDefrostCount", defrost),
                         field("txtDefrostMinutes", defrost),
                         field("txtDefrostShare", defrost),
                         {caption("cboInfiltration"), entryAt(kInfiltrationMethods, traffic ? 1 : 0)},
                         field("txtTrafficWidth", traffic),
                         field("txtTrafficHeight", traffic),
                         field("txtDoorOpenings", traffic),
                         field("txtCycleTime", traffic),
                         field("txtOpenMinutes", traffic),
                         {caption("cboDoorProtection"), entryAt(kDoorProtections, x.doorProtection), traffic},
                         {caption("cboDoorBeyond"), entryAt(kDoorOtherSides, x.doorBeyond.side), traffic},
                         field("txtBeyondTemp", typed),
                         field("txtBeyondHum", typed),
                     });
}

// Doors 2 to 8 by traffic, one row each for a door that has anything entered; their cells
// read as the Plant window's door table shows them.
DescribedTable moreDoorsBlock(const ProjectExtras& x, UnitSystem units) {
    constexpr std::array<const char*, 5> numbers{"txtTrafficWidth", "txtTrafficHeight", "txtDoorOpenings",
                                                 "txtCycleTime", "txtOpenMinutes"};
    DescribedTable block{"Further Doors by Traffic", {"Door"}, {}};
    for (const char* name : numbers)
        block.columns.push_back(caption(name));
    for (const char* name : {"cboDoorProtection", "cboDoorBeyond", "txtBeyondTemp", "txtBeyondHum"})
        block.columns.push_back(caption(name));
    for (int door = 2; door <= kTrafficDoors; ++door) {
        const TrafficDoor& d = x.moreDoors[door - 2];
        if (d == TrafficDoor{}) continue;
        std::vector<std::string> row{std::to_string(door)};
        for (const char* name : numbers)
            row.push_back(plantText(x, units, indexedName(name, door)));
        row.push_back(entryAt(kDoorProtections, d.protection));
        row.push_back(entryAt(kDoorOtherSides, d.beyond.side));
        const bool typedAir = d.beyond.side == DoorOtherSide::Typed;
        row.push_back(typedAir ? plantText(x, units, indexedName("txtBeyondTemp", door)) : std::string());
        row.push_back(typedAir ? plantText(x, units, indexedName("txtBeyondHum", door)) : std::string());
        block.rows.push_back(std::move(row));
    }
    return block;
}

DescribedTable equipmentBlock(const ProjectExtras& x, UnitSystem units) {
    auto header = [&](const char* name) {
        return withUnit(caption(name), findPlantField(indexedName(name, 1))->kind, units);
    };
    DescribedTable block{"Equipment in the Room",
                         {"Row", caption("txtEquipName"), header("txtEquipPower"), header("txtEquipHours")},
                         {}};
    for (int i = 0; i < kEquipmentRows; ++i) {
        const EquipmentItem& item = x.equipment[i];
        if (item == EquipmentItem{}) continue;
        block.rows.push_back(
            {std::to_string(i + 1), item.name,
             formatNumber(toShown(units, QuantityKind::Power, item.power), fieldPattern(QuantityKind::Power)),
             formatNumber(toShown(units, QuantityKind::Hours, item.hours),
                          fieldPattern(QuantityKind::Hours))});
    }
    return block;
}

} // namespace

std::string surfaceName(int surface) {
    if (surface == 0) return "Walls 5 & 6";
    if (surface == 5) return "Ceiling";
    if (surface == 6) return "Floor";
    return "Wall " + std::to_string(surface);
}

std::vector<DescribedTable> describeProject(const ProjectRecord& record, const DerivedInputs& derived,
                                            UnitSystem units, const ProjectExtras& extras) {
    std::vector<DescribedTable> blocks{roomBlock(record, units), enclosuresBlock(record, derived, units),
                                       goodsBlock(record, units),
                                       regimeBlock(record, derived.site, units, extras)};
    // The plant's inputs only when the project has any: at the defaults they change nothing.
    if (extras != ProjectExtras{}) {
        blocks.push_back(plantBlock(extras, units));
        if (DescribedTable equipment = equipmentBlock(extras, units); !equipment.rows.empty())
            blocks.push_back(std::move(equipment));
        if (DescribedTable doors = moreDoorsBlock(extras, units); extras.doorTraffic && !doors.rows.empty())
            blocks.push_back(std::move(doors));
    }
    return blocks;
}

} // namespace kelvara
