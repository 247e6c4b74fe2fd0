#include "converted_outputs.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

#include "project/project_file_io.h"

namespace kelvara::cli {

namespace {

namespace fs = std::filesystem;

// What a path names: the absolute path, tidied, for names not made yet.
std::string plainPath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return (error ? fs::path(path) : absolute).lexically_normal().string();
}

} // namespace

ConvertedOutputs::ConvertedOutputs(const std::vector<std::string>& runFiles, bool force,
                                   std::function<void(const std::string&)> written,
                                   std::function<void(const std::string&)> warn)
    : force_(force), written_(std::move(written)), warn_(std::move(warn)) {
    for (const auto& file : runFiles) {
        struct stat info {};
        if (::lstat(file.c_str(), &info) == 0) runFiles_.insert({info.st_dev, info.st_ino});
        if (::stat(file.c_str(), &info) == 0) runFiles_.insert({info.st_dev, info.st_ino});
        runNames_.insert(plainPath(file));
    }
}

bool ConvertedOutputs::isRunFile(const std::string& target) const {
    struct stat info {};
    return runNames_.count(plainPath(target)) != 0 ||
           (::lstat(target.c_str(), &info) == 0 && runFiles_.count({info.st_dev, info.st_ino}) != 0);
}

void ConvertedOutputs::write(const std::string& source, const std::string& target, std::string_view bytes) {
    if (isRunFile(target)) {
        warn_(source + "\nNot converted: " + target + " is a project file of this run, never written over.");
        return;
    }
    // Names are taken in the order of the files: the first project of a name keeps it.
    const auto [earlier, first] = claimed_.emplace(plainPath(target), source);
    if (!first) {
        warn_(source + "\nNot converted: " + target + " already holds the conversion of " + earlier->second + ".");
        return;
    }
    const Status saved = writeNewFile(target, bytes, force_ ? ExistingName::Replace : ExistingName::Keep);
    if (saved)
        written_(target);
    else if (errno == EEXIST && !force_)
        warn_(source + "\nNot converted: " + target + " exists already (--force replaces it).");
    else
        warn_(source + "\nNot converted: " + saved.error());
}

} // namespace kelvara::cli
