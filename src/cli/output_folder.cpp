#include "output_folder.h"

#include <filesystem>

namespace kelvara::cli {

namespace fs = std::filesystem;

Status makeOutputFolder(const std::string& folder) {
    const std::string cannot = "The folder " + folder + " cannot be made: ";
    std::error_code error;
    const fs::file_status own = fs::symlink_status(folder, error);
    if (fs::is_symlink(own)) {
        const fs::file_status target = fs::status(folder, error);
        if (target.type() == fs::file_type::not_found) {
            const fs::path to = fs::read_symlink(folder, error);
            return Failure{cannot + "it is a dangling symbolic link (to " + (error ? "?" : to.string()) +
                           ", which does not exist)."};
        }
    }
    fs::create_directories(folder, error);
    if (error) return Failure{cannot + error.message() + "."};
    // create_directories is content with a link to a folder but not with a file.
    if (!fs::is_directory(folder, error))
        return Failure{cannot + (error ? error.message() : std::string("it is a file, not a folder")) + "."};
    return {};
}

} // namespace kelvara::cli
