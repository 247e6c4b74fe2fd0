#include "project/invalid_choice.h"

#include "project/indexed_name.h"

#include <string>

namespace kelvara {

namespace {

struct ListMeaning {
    std::string what;  // what the list chooses, as the user knows it
    std::string field; // the record field it is stored in
};

// "cboIntPos(6)" -> ("cboIntPos", 6); a name without an index gives -1.
std::pair<std::string_view, int> splitIndex(std::string_view name) {
    auto open = name.find('(');
    if (open == std::string_view::npos || name.back() != ')') return {name, -1};
    return {name.substr(0, open), std::stoi(std::string(name.substr(open + 1, name.size() - open - 2)))};
}

ListMeaning meaningOf(std::string_view listName) {
    auto [base, i] = splitIndex(listName);
    const std::string n = std::to_string(i);
    if (base == "cboIntPos") {
        if (i == 0) return {"walls 5 and 6 type", "intPosL"};
        if (i == 5) return {"ceiling type", "intPos(5)"};
        if (i == 6) return {"floor type", "intPos(6)"};
        return {"wall " + n + " type", indexedName("intPos", i)};
    }
    auto loadField = [&](const std::string& field) {
        return i <= 6 ? indexedName(field, i) : indexedName(field + "Ext", i);
    };
    if (base == "cboRefProc") return {"load " + n + " process", loadField("refProc")};
    if (base == "cboPackName") return {"load " + n + " container material", loadField("packMaterial")};
    if (base == "cboRoomLayout") return {"room layout", "roomLayout"};
    if (base == "cboRoomConstr") return {"room construction", "roomConstr"};
    if (base == "cboWallOrient") return {"wall 1 orientation", "wallOrient"};
    if (base == "cboUtopia") return {"hemisphere", "hemisphere"};
    if (base == "cboRoomAmb") return {"cold room air conditions", "roomAmb"};
    if (base == "cboDoors") return {"infiltration", "doors"};
    // The plant's choices live only in .kelvara files: named by their keys there.
    if (base == "cboDefrost") return {"defrost method", "extras.defrost"};
    if (base == "cboDoorProtection") return {"door protection", "extras.door_protection"};
    return {std::string(listName), std::string(listName)};
}

} // namespace

Failure invalidListPosition(std::string_view listName, int value, size_t listSize) {
    const ListMeaning m = meaningOf(listName);
    return Failure{"Invalid value " + std::to_string(value) + " for the " + m.what + " (" + m.field +
                   "); the list has positions 0 to " + std::to_string(static_cast<int>(listSize) - 1) + "."};
}

Failure invalidCheckBoxValue(std::string_view caption, std::string_view recordField, int value) {
    return Failure{"Invalid value " + std::to_string(value) + " for the check box \"" + std::string(caption) +
                   "\" (" + std::string(recordField) + "); it holds 0 or 1."};
}

} // namespace kelvara
