#pragma once
// The command line of kelvara-calc.
#include <optional>
#include <string>
#include <vector>

#include "units/units.h"

namespace kelvara::cli {

enum class OutputFormat { Text, Json, Csv, Pdf };

// The parts of a printed report besides its first page, which is always there; of a facility,
// its summary and which rooms.
struct Sections {
    bool chart = true;
    bool data = true;
    bool sheet = true;
    bool summary = true;
    bool everyRoom = true;
    std::vector<std::string> rooms; // by name, when not every room
};

struct CliOptions {
    std::string database; // empty: "kelvar.mdb" in the program folder
    UnitSystem units = UnitSystem::International;
    OutputFormat format = OutputFormat::Text;
    std::string outputDir = "."; // where --format pdf writes NAME.pdf
    int jobs = 0;                // reports --format pdf draws at once; 0: one per processor
    Sections sections;           // what --format pdf prints
    std::vector<std::string> files;
    bool working = false; // the working behind each heat gain, in text, json and csv
    std::string convert;  // "kelvara" or "crf": write each project as that type, no results
    bool force = false;   // --convert crf even when the .crf file cannot hold everything
    std::string facility; // --convert kelvara: gather every project as a room of this file
    bool help = false;
    bool version = false;
};

// The options, or the reason they are not usable (shown before the usage line).
struct ParsedOptions {
    std::optional<CliOptions> options;
    std::string error;
};
ParsedOptions parseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;
extern const char* const kHelp;

} // namespace kelvara::cli
