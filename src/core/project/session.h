#pragma once
// The process-wide state of one run of the program, owned by main() and handed to the
// windows by reference, so tests can make a fresh one.
#include <string>

#include "calc/derived_inputs.h"
#include "project/document.h"
#include "units/units.h"

namespace kelvara {

struct Session {
    std::string appPath;      // program folder, ending in exactly one "/"
    std::string databasePath; // appPath + the "Databasefile" setting
    UnitSystem unitSystem = UnitSystem::International;
    Document document;
    DerivedInputs derived; // SurfaceInsulation, BatchProduct, site climate
};

} // namespace kelvara
