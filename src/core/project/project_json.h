#pragma once
// The keys of one room's project in a .kelvara file, for the facility file that holds several
// rooms in the same shape. Only src/core/project/ and src/core/facility/ include this.
#include <string>

#include "common/result.h"
#include "project/json_fields.h"
#include "project/project_extras.h"
#include "project/project_record.h"

namespace kelvara {

// The writer takes no width: a stored text is written without its padding.
struct WidthlessWriter : JsonFieldWriter {
    using JsonFieldWriter::text;
    void text(const char* key, const std::string& value, int) { JsonFieldWriter::text(key, value); }
};

// "room", "surfaces", "loads", "regime", "notes" and "extras" of the current object.
void writeProjectKeys(WidthlessWriter& writer, const ProjectRecord& record, const ProjectExtras& extras);
void readProjectKeys(JsonFieldReader& reader, ProjectRecord& record, ProjectExtras& extras);

// The text parsed with the guards of every .kelvara file (no key twice in one object, no deep
// nesting), checked to be a Kelvara project of a version from 1 to `newestVersion`.
Result<Json> parseKelvaraJson(const std::string& text, const std::string& file, int newestVersion);

// What a reader noticed (missing, unusable and unknown keys) after a line naming the file;
// empty when it noticed nothing.
std::string readerWarning(const JsonFieldReader& reader, const std::string& file);

} // namespace kelvara
