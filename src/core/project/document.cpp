#include "project/document.h"

#include "project/crf_format.h"
#include "project/kelvara_format.h"

namespace kelvara {

std::string titleText(const Document& document) {
    return std::string(kProgramTitle) + " - " + document.currentFileName;
}

namespace {

Result<KelvaraProject> readAnyProjectFile(const std::string& path) {
    if (isKelvaraPath(path)) return readKelvaraFile(path);
    auto read = readProjectFile(path);
    if (!read) return Failure{read.error()};
    return KelvaraProject{std::move(read).value(), {}, {}};
}

} // namespace

std::optional<std::string> LoadProject(Document& document, std::string* warning) {
    if (warning) warning->clear();
    if (document.untitled()) {
        document.record = defaultProjectRecord();
        document.extras = {};
        return std::nullopt;
    }
    auto read = readAnyProjectFile(document.currentFileName);
    if (read) {
        document.record = std::move(read.value().record);
        document.extras = std::move(read.value().extras);
        if (warning) *warning = read.value().warning;
        return std::nullopt;
    }
    document.currentFileName = std::string(kUntitled);
    document.record = defaultProjectRecord();
    document.extras = {};
    return read.error();
}

std::optional<std::string> SaveProject(Document& document) {
    if (document.untitled()) return std::nullopt;
    const std::string& path = document.currentFileName;
    auto written = isKelvaraPath(path) ? writeKelvaraFile(path, document.record, document.extras)
                                       : writeProjectFile(path, document.record);
    if (written) {
        document.projectModified = false;
        return std::nullopt;
    }
    document.currentFileName = std::string(kUntitled);
    return written.error();
}

} // namespace kelvara
