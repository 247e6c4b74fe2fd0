#pragma once
// The .crf project file: one packed record of 1266 bytes, little-endian, no header.
#include <array>
#include <cstdint>
#include <string>

#include "common/result.h"
#include "project/project_record.h"

namespace kelvara {

constexpr size_t kProjectFileSize = 1266;
using ProjectBytes = std::array<uint8_t, kProjectFileSize>;

ProjectBytes encodeProject(const ProjectRecord& record);
ProjectRecord decodeProject(const ProjectBytes& bytes);

// Reads the first 1266 bytes of a file; a shorter file is not a project file.
Result<ProjectRecord> readProjectFile(const std::string& path);
// Writes exactly 1266 bytes through a temporary file in the same folder renamed over the
// target, so the file on disk is always either the old or the new project.
Status writeProjectFile(const std::string& path, const ProjectRecord& record);

} // namespace kelvara
