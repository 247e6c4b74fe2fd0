#pragma once
// The process-wide state of one run of the program, owned by main() and handed to the
// windows by reference, so tests can make a fresh one.
#include <array>
#include <string>

#include "calc/derived_inputs.h"
#include "project/document.h"
#include "units/units.h"

namespace kelvara {

struct Session {
    std::string appPath;      // folder of the shipped files, ending in exactly one "/"
    std::string dataPath;     // folder of the databases a user changes; empty: appPath
    std::string databasePath; // dataPath + the "Databasefile" setting
    UnitSystem unitSystem = UnitSystem::International;
    Document document;
    DerivedInputs derived; // SurfaceInsulation, BatchProduct, site climate
    // By reference table (isol, prod, city): the windows show a name of the project whose
    // table could not be read, so its values are missing from the results.
    std::array<bool, 3> referenceUnavailable{};

    // The folder of the databases a user changes: their data folder for an installed
    // program, the program folder in the build tree.
    const std::string& userFolder() const { return dataPath.empty() ? appPath : dataPath; }
};

} // namespace kelvara
