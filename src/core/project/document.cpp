#include "project/document.h"

#include "project/crf_format.h"

namespace kelvara {

std::string titleText(const Document& document) {
    return std::string(kProgramTitle) + " - " + document.currentFileName;
}

std::optional<std::string> LoadProject(Document& document) {
    if (document.untitled()) {
        document.record = defaultProjectRecord();
        document.extras = {};
        return std::nullopt;
    }
    auto read = readProjectFile(document.currentFileName);
    if (read) {
        document.record = std::move(read).value();
        document.extras = {};
        return std::nullopt;
    }
    document.currentFileName = std::string(kUntitled);
    document.record = defaultProjectRecord();
    document.extras = {};
    return read.error();
}

std::optional<std::string> SaveProject(Document& document) {
    if (document.untitled()) return std::nullopt;
    auto written = writeProjectFile(document.currentFileName, document.record);
    if (written) {
        document.projectModified = false;
        return std::nullopt;
    }
    document.currentFileName = std::string(kUntitled);
    return written.error();
}

} // namespace kelvara
