#pragma once
// The current project: its record, the file it belongs to and whether it holds unsaved input.
#include <optional>
#include <string>

#include "project/project_extras.h"
#include "project/project_record.h"

namespace kelvara {

inline constexpr std::string_view kUntitled = "Untitled";
inline constexpr std::string_view kProgramTitle = "Kelvara 5.0e";

struct Document {
    ProjectRecord record = defaultProjectRecord();
    ProjectExtras extras;
    std::string currentFileName{kUntitled};
    bool projectModified = false;

    bool untitled() const { return currentFileName == kUntitled; }
};

// "Kelvara 5.0e - " followed by the current file name.
std::string titleText(const Document& document);

// Fills the record (and the extras) from currentFileName, a .kelvara or a .crf file by its
// extension, or with the defaults when it is "Untitled". A failed read falls back to
// "Untitled" and the defaults; the returned text is the failure's description for the
// warning box (nullopt on success). A .kelvara file read with keys missing, unknown or
// unusable sets `warning` (when given) to the text that tells which.
std::optional<std::string> LoadProject(Document& document, std::string* warning = nullptr);

// Writes the record to currentFileName (the extras too, into a .kelvara file) unless it is
// "Untitled"; a .crf file keeps what its fields hold (see lostInCrf). Success clears
// projectModified. A failed write falls back to "Untitled" and keeps the record and
// projectModified; the returned text is the failure's description.
std::optional<std::string> SaveProject(Document& document);

} // namespace kelvara
