#include "project_conversion.h"

#include <filesystem>

#include "project/crf_losses.h"
#include "project/document.h"

namespace kelvara::cli {

bool convertProjects(const CliOptions& options, const std::function<void(const std::string&)>& written,
                     const std::function<void(const std::string&)>& warn) {
    std::error_code error;
    std::filesystem::create_directories(options.outputDir, error);
    if (!std::filesystem::is_directory(options.outputDir)) {
        warn("kelvara-calc: cannot make the output folder " + options.outputDir + ": " + error.message());
        return false;
    }
    for (const auto& file : options.files) {
        Document document;
        document.currentFileName = file;
        std::string warning;
        if (auto failure = LoadProject(document, &warning)) {
            warn(*failure);
            continue;
        }
        if (!warning.empty()) warn(warning);
        const auto lost = lostInCrf(document.record, document.extras);
        if (options.convert == "crf" && !lost.empty()) {
            std::string text =
                file + (options.force ? "\nConverted all the same (--force); a .crf file loses:"
                                      : "\nNot converted: a .crf file cannot hold (--force converts "
                                        "all the same):");
            for (const auto& item : lost)
                text += "\n  " + item;
            warn(text);
            if (!options.force) continue;
        }
        const std::filesystem::path target =
            std::filesystem::path(options.outputDir) /
            std::filesystem::path(file).filename().replace_extension(options.convert);
        document.currentFileName = target.string();
        if (auto failure = SaveProject(document))
            warn(*failure);
        else
            written(target.string());
    }
    return true;
}

} // namespace kelvara::cli
