#include "views/refresh_record.h"

#include <array>
#include <span>

#include "project/indexed_name.h"
#include "project/input_fields.h"
#include "project/invalid_choice.h"
#include "refdb/default_climate.h"

namespace kelvara {

namespace {

// A stored list position must lie within its list.
Status checkPosition(int value, const std::vector<std::string>& list, const std::string& listName) {
    if (value >= 0 && value < static_cast<int>(list.size())) return {};
    return invalidListPosition(listName, value, list.size());
}

Status checkBox(int value, const std::string& caption, const std::string& field) {
    if (value == 0 || value == 1) return {};
    return invalidCheckBoxValue(caption, field, value);
}

// A name the project keeps although its table could not be read: the list offers it after
// the top entry, so its values are missing but Save keeps it.
bool keptUnavailable(const std::string& stored, const PickListSource& list) {
    const std::string name = trimmedText(stored);
    return list.detached() && !name.empty() && name != topEntry(list.table());
}

// Selects a stored name in its pick list and returns the entry chosen; the entry is stored
// back. A name kept while the table cannot be read is its own entry.
std::string selectName(std::string& stored, const PickListSource& list) {
    if (keptUnavailable(stored, list)) {
        std::string name = trimmedText(stored);
        stored = fixedText(name, nameWidth(list.table()));
        return name;
    }
    const auto& entries = list.entries();
    const std::string& entry = entries[SelectListByText(entries, stored)];
    stored = fixedText(entry, nameWidth(list.table()));
    return entry;
}

// The top entry, or a name whose values the table could not give: no values either way.
bool hasNoValues(const std::string& entry, const PickListSource& list) {
    return entry == topEntry(list.table()) || list.detached();
}

// A numeric field's text set from the record: the shown text read back into the record. A
// text that cannot be stored again empties the field, which stores 0. Returns whether the
// text was stored, so a change side effect runs only then.
bool passThrough(const InputField& field, ProjectRecord& record, UnitSystem units) {
    int32_t& value = field.field(record);
    auto stored = storedFromText(units, field.kind, shownText(units, field.kind, value));
    value = stored.value_or(0);
    return stored.has_value();
}

// The wall (1 or 2) whose length, with that of wall 3 or 4, gives a derived length of
// wall 5 or 6 shown beside the field; 0 for every other field.
int derivedFrom(const InputField& field) {
    for (int wall = 1; wall <= 2; ++wall)
        if (field.name == indexedName("txtWallLength", wall) ||
            field.name == indexedName("txtLWallLength", wall + 2))
            return wall;
    return 0;
}

// The numeric fields of one window in their order, with the rectangular room's copy of the
// lengths of walls 1 and 2 into walls 3 and 4. A derived length of wall 5 or 6 that does not
// fit a stored length fails the field being written, as an overflow does: it stores 0.
void passWindowFields(InputWindow window, ProjectRecord& record, UnitSystem units) {
    for (const auto& field : inputFields()) {
        if (field.window != window) continue;
        bool stored = passThrough(field, record, units);
        const bool rectangular = record.roomLayout == 0;
        if (stored && rectangular && field.name == "txtWallLength(1)")
            record.lWallLength[3] = record.wallLength[1];
        if (stored && rectangular && field.name == "txtWallLength(2)")
            record.lWallLength[4] = record.wallLength[2];
        if (const int wall = derivedFrom(field)) {
            const int64_t derived = int64_t{record.wallLength[wall]} - record.lWallLength[wall + 2];
            if (derived != static_cast<int32_t>(derived)) field.field(record) = 0;
        }
    }
}

} // namespace

int SelectListByText(const std::vector<std::string>& entries, std::string_view text) {
    const std::string wanted = trimmedText(text);
    for (size_t i = 0; i < entries.size(); ++i)
        if (trimmedText(entries[i]) == wanted) return static_cast<int>(i);
    return 0;
}

std::string wholeNote(std::string_view text) {
    const std::string kept = trimmedText(text);
    const std::string padded = fixedText(kept, kNoteWidth);
    return padded.compare(0, kept.size(), kept) == 0 ? padded : kept; // longer than the field
}

void refreshNotes(ProjectRecord& r) {
    r.customerInfo = wholeNote(r.customerInfo);
    r.projectInfo = wholeNote(r.projectInfo);
}

Status refreshEnclosuresInputs(ProjectRecord& r, UnitSystem units, const PickListSource& isol,
                               DerivedInputs& derived) {
    auto insulation = [&](int surface) -> Status {
        const std::string entry = selectName(r.isolName[surface], isol);
        if (hasNoValues(entry, isol)) {
            derived.surfaceInsulation[surface] = {};
            return {};
        }
        auto props = isol.lookupInsulation(entry);
        if (!props) return Failure{props.error()};
        derived.surfaceInsulation[surface] = props.value();
        return {};
    };
    if (Status s = insulation(0); !s) return s;
    if (Status s = checkPosition(r.intPos[0], lists::surfaceType(0), "cboIntPos(0)"); !s) return s;
    if (Status s = checkPosition(r.roomLayout, lists::layout, "cboRoomLayout"); !s) return s;
    if (Status s = checkPosition(r.roomConstr, lists::roomConstruction, "cboRoomConstr"); !s) return s;
    if (Status s = checkPosition(r.wallOrient, lists::orientation, "cboWallOrient"); !s) return s;
    for (int surface = 1; surface < kSurfaces; ++surface) {
        if (Status s = insulation(surface); !s) return s;
        if (Status s = checkPosition(r.intPos[surface], lists::surfaceType(surface),
                                     indexedName("cboIntPos", surface));
            !s)
            return s;
    }
    passWindowFields(InputWindow::Enclosures, r, units);
    return {};
}

Status refreshGoodsInputs(ProjectRecord& r, UnitSystem units, const PickListSource& prod,
                          DerivedInputs& derived) {
    for (int load = 1; load < kLoads; ++load) {
        const std::string entry = selectName(r.prodName[load], prod);
        if (hasNoValues(entry, prod)) {
            derived.batchProduct[load] = {};
        } else {
            auto props = prod.lookupProduct(entry);
            if (!props) return Failure{props.error()};
            derived.batchProduct[load] = props.value();
        }
        if (Status s = checkPosition(r.refProc[load], lists::processing, indexedName("cboRefProc", load)); !s)
            return s;
        if (Status s = checkPosition(r.packMaterial[load], lists::containerMaterial,
                                     indexedName("cboPackName", load));
            !s)
            return s;
    }
    passWindowFields(InputWindow::Goods, r, units);
    return {};
}

Status refreshRegimeInputs(ProjectRecord& r, UnitSystem units, const PickListSource& city,
                           DerivedInputs& derived) {
    // The city before the hemisphere, so a project without a city (or whose city's values
    // cannot be read) ends with the default climate of its own hemisphere.
    const std::string cityEntry = selectName(r.cityName, city);
    const bool defaultCity = hasNoValues(cityEntry, city);
    if (!defaultCity) {
        auto climate = city.lookupCity(cityEntry);
        if (!climate) return Failure{climate.error()};
        derived.site = climate.value();
    }
    if (Status s = checkPosition(r.hemisphere, lists::hemisphere, "cboUtopia"); !s) return s;
    if (defaultCity) derived.site = defaultClimate(r.hemisphere);
    if (Status s = checkPosition(r.roomAmb, lists::atmosphere, "cboRoomAmb"); !s) return s;
    if (Status s = checkPosition(r.doors, lists::doors, "cboDoors"); !s) return s;
    if (Status s = checkBox(r.miscDetailed, "Detailed", "miscDetailed"); !s) return s;
    if (Status s = checkBox(r.sanNormOn, "Minimum Rate", "sanNormOn"); !s) return s;
    passWindowFields(InputWindow::Regime, r, units);
    return {};
}

Status refreshPlantInputs(const ProjectExtras& extras) {
    const auto within = [](auto choice, const auto& list, std::string_view name) -> Status {
        const int value = static_cast<int>(choice);
        if (value >= 0 && value < static_cast<int>(list.size())) return {};
        return invalidListPosition(name, value, list.size());
    };
    if (Status s = within(extras.defrostMethod, kDefrostMethods, "cboDefrost"); !s) return s;
    const auto doors = extras.trafficDoors();
    for (size_t i = 0; i < doors.size(); ++i) {
        const auto name = [i](const char* control) { return i == 0 ? std::string(control) : indexedName(control, static_cast<int>(i + 1)); };
        if (Status s = within(doors[i].protection, kDoorProtections, name("cboDoorProtection")); !s) return s;
        if (Status s = within(doors[i].beyond.side, kDoorOtherSides, name("cboDoorBeyond")); !s) return s;
    }
    return {};
}

bool keepsUnavailableName(const ProjectRecord& r, const PickListSource& source) {
    auto kept = [&source](const auto& names) {
        for (const std::string& name : names)
            if (keptUnavailable(name, source)) return true;
        return false;
    };
    switch (source.table()) {
    case ReferenceTable::Isol:
        return kept(r.isolName);
    case ReferenceTable::Prod:
        return kept(std::span(r.prodName).subspan(1));
    default:
        return kept(std::array{r.cityName});
    }
}

Result<DerivedInputs> refreshRecord(ProjectRecord& record, UnitSystem units, const PickListSource& isol,
                                    const PickListSource& prod, const PickListSource& city) {
    DerivedInputs derived;
    refreshNotes(record);
    if (Status s = refreshEnclosuresInputs(record, units, isol, derived); !s) return Failure{s.error()};
    if (Status s = refreshGoodsInputs(record, units, prod, derived); !s) return Failure{s.error()};
    if (Status s = refreshRegimeInputs(record, units, city, derived); !s) return Failure{s.error()};
    return derived;
}

} // namespace kelvara
