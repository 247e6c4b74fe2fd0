#include "project_conversion.h"

#include <filesystem>

#include "project/crf_format.h"
#include "project/crf_losses.h"
#include "project/document.h"
#include "project/kelvara_format.h"

namespace kelvara::cli {

namespace {

namespace fs = std::filesystem;

std::string encoded(const Document& document, const std::string& type) {
    if (type == "kelvara") return encodeKelvara(document.record, document.extras);
    const ProjectBytes bytes = encodeProject(document.record);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

void convertProjects(const CliOptions& options, ConvertedOutputs& outputs,
                     const std::function<void(const std::string&)>& warn) {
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
        const std::string target =
            (fs::path(options.outputDir) / fs::path(file).filename().replace_extension(options.convert))
                .string();
        outputs.write(file, target, encoded(document, options.convert));
    }
}

} // namespace kelvara::cli
