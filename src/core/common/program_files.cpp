#include "common/program_files.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace kelvara {

namespace fs = std::filesystem;

namespace {
constexpr const char* kReportTemplate = "kelvprne.rpt";

std::string withSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string installedFolder(const std::string& programFolder) {
    return withSeparator(fs::path(programFolder + "../share/kelvara/").lexically_normal().string());
}
} // namespace

std::string userDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/') return withSeparator(dataHome) + "kelvara/";
    const char* home = std::getenv("HOME");
    return withSeparator(home ? home : "") + ".local/share/kelvara/";
}

bool isInstalled(const std::string& programFolder) {
    std::error_code error;
    return !fs::exists(programFolder + kReportTemplate, error) &&
           fs::exists(installedFolder(programFolder) + kReportTemplate, error);
}

std::string shippedFolder(const std::string& programFolder) {
    return isInstalled(programFolder) ? installedFolder(programFolder) : programFolder;
}

Status provideUserCopy(const std::string& shippedFolder, const std::string& dataFolder,
                       const std::string& name) {
    const fs::path source = shippedFolder + name;
    const fs::path target = withSeparator(dataFolder) + name;
    std::error_code error;
    if (fs::exists(target, error) || !fs::exists(source, error)) return {};
    auto failed = [&](const std::error_code& cause) -> Status {
        return Failure{"The file " + source.string() + " could not be copied to " + target.string() + ": " +
                       cause.message() + "."};
    };
    if (fs::create_directories(dataFolder, error); error) return failed(error);
    const fs::path partial = target.string() + ".part";
    fs::copy_file(source, partial, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                        error);
    if (!error) fs::rename(partial, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        return failed(error);
    }
    return {};
}

std::optional<std::string> notARegularFile(const std::string& path, const std::string& what) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
    const char* kind = S_ISDIR(info.st_mode)                            ? "a folder"
                       : S_ISFIFO(info.st_mode)                         ? "a named pipe"
                       : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                                                                        : "a socket";
    return path + " is not " + what + ": it is " + kind + ", not a regular file";
}

} // namespace kelvara
