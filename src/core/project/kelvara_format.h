#pragma once
// The .kelvara project file: the whole project as readable UTF-8 JSON, in the units the record
// stores, with the inputs beyond the record ("extras"). Its keys are described in
// data/kelvara-project.schema.json and the help page "The .kelvara project file".
#include <string>
#include <vector>

#include "common/result.h"
#include "project/input_fields.h"
#include "project/project_extras.h"
#include "project/project_record.h"

namespace kelvara {

inline constexpr const char* kKelvaraFormatName = "kelvara-project";
inline constexpr int kKelvaraFormatVersion = 1;
// No real project comes near this; anything larger is refused before it is parsed.
inline constexpr size_t kKelvaraFileLimit = 1024 * 1024;

struct KelvaraProject {
    ProjectRecord record = defaultProjectRecord();
    ProjectExtras extras;
    // What reading noticed and replaced: missing keys, unknown keys, values it could not use.
    // Empty, or one text of several lines after a line naming the file.
    std::string warning;
};

std::string encodeKelvara(const ProjectRecord& record, const ProjectExtras& extras);
// `file` names the file in the messages.
Result<KelvaraProject> decodeKelvara(const std::string& text, const std::string& file);

Result<KelvaraProject> readKelvaraFile(const std::string& path);
// Written whole through a temporary file, as a .crf project is.
Status writeKelvaraFile(const std::string& path, const ProjectRecord& record, const ProjectExtras& extras);

// The key of a .kelvara file that holds an entry field's value, as a path:
// "regime.safety_percent", "loads[2].mass_kg", "extras.equipment[0].power_w"; empty when the
// file holds none.
std::string kelvaraKeyOf(const InputField& field);

// Whether a path names a .kelvara file (by its extension, in any case); every other path is
// read and written as .crf.
bool isKelvaraPath(const std::string& path);

} // namespace kelvara
