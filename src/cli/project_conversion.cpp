#include "project_conversion.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>
#include <utility>

#include "output_folder.h"
#include "project/crf_format.h"
#include "project/crf_losses.h"
#include "project/document.h"
#include "project/kelvara_format.h"
#include "project/project_file_io.h"

namespace kelvara::cli {

namespace {

namespace fs = std::filesystem;

// A file on disk, whatever name reaches it.
using FileIdentity = std::pair<dev_t, ino_t>;

// What a path names: the absolute path, tidied, for names not made yet.
std::string plainPath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return (error ? fs::path(path) : absolute).lexically_normal().string();
}

// The project files of the run, which no conversion may write over: by their files (the
// name given and, for a link, the file it reaches) and by their names (for one not made yet).
class RunInputs {
  public:
    explicit RunInputs(const std::vector<std::string>& files) {
        for (const auto& file : files) {
            struct stat info {};
            if (::lstat(file.c_str(), &info) == 0) files_.insert({info.st_dev, info.st_ino});
            if (::stat(file.c_str(), &info) == 0) files_.insert({info.st_dev, info.st_ino});
            names_.insert(plainPath(file));
        }
    }
    bool holds(const std::string& target) const {
        struct stat info {};
        return names_.count(plainPath(target)) != 0 ||
               (::lstat(target.c_str(), &info) == 0 && files_.count({info.st_dev, info.st_ino}) != 0);
    }

  private:
    std::set<FileIdentity> files_;
    std::set<std::string> names_;
};

std::string encoded(const Document& document, const std::string& type) {
    if (type == "kelvara") return encodeKelvara(document.record, document.extras);
    const ProjectBytes bytes = encodeProject(document.record);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

bool convertProjects(const CliOptions& options, const std::function<void(const std::string&)>& written,
                     const std::function<void(const std::string&)>& warn) {
    if (Status made = makeOutputFolder(options.outputDir); !made) {
        warn("kelvara-calc: " + made.error());
        return false;
    }
    const RunInputs inputs(options.files);
    std::map<std::string, std::string> claimed; // output name -> the project converted into it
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
        if (inputs.holds(target)) {
            warn(file + "\nNot converted: " + target + " is a project file of this run, never written over.");
            continue;
        }
        // Names are taken in the order of the files: the first project of a name keeps it.
        const auto [earlier, first] = claimed.emplace(plainPath(target), file);
        if (!first) {
            warn(file + "\nNot converted: " + target + " already holds the conversion of " + earlier->second +
                 ".");
            continue;
        }
        const Status saved = writeNewFile(target, encoded(document, options.convert),
                                          options.force ? ExistingName::Replace : ExistingName::Keep);
        if (saved)
            written(target);
        else if (errno == EEXIST && !options.force)
            warn(file + "\nNot converted: " + target + " exists already (--force replaces it).");
        else
            warn(file + "\nNot converted: " + saved.error());
    }
    return true;
}

} // namespace kelvara::cli
