#include "project/project_file_io.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvara {

namespace {

// A save's temporary: the project's name, a dot and six random letters or digits, and this.
constexpr const char* kTemporaryMiddle = ".XXXXXX";
constexpr const char* kTemporaryEnd = ".saving";

std::string systemError(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

// Only regular files hold projects: a folder is told with the system's own words, a pipe or
// a device by what it is.
std::string notAFile(const std::string& path, mode_t mode) {
    if (S_ISDIR(mode)) return path + ": " + std::strerror(EISDIR);
    const char* kind = S_ISFIFO(mode)                   ? "a named pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                        : "a socket";
    return path + " is not a project file: it is " + std::string(kind) + ", not a regular file";
}

// The file a chain of symbolic links ends at (the path itself when it is no link). A link
// that points nowhere yet names the file to be made.
std::string linkTarget(const std::string& path) {
    std::filesystem::path current(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) break;
        std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error) break;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current.string();
}

mode_t currentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

Result<std::string> readRegularFile(const std::string& path, size_t limit, bool& tooLarge) {
    tooLarge = false;
    // Opened without waiting, so a named pipe or a device given as a project cannot hang
    // the program before it is found not to be a file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Failure{systemError(path)};
    auto fail = [&](std::string description) {
        ::close(fd);
        return Failure{std::move(description)};
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(systemError(path));
    if (!S_ISREG(info.st_mode)) return fail(notAFile(path, info.st_mode));
    // One byte more than the limit tells a file that holds more.
    std::string bytes(limit + 1, '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(systemError(path));
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    tooLarge = got > limit;
    bytes.resize(std::min(got, limit));
    return bytes;
}

namespace {

// Writes the bytes into a new file beside `path` with the given permissions; returns its
// name. Nothing of a failed attempt is left behind.
Result<std::string> writeBeside(const std::string& path, std::string_view bytes, mode_t mode) {
    std::string temp = path + kTemporaryMiddle + kTemporaryEnd;
    int fd = mkstemps(temp.data(), int(std::strlen(kTemporaryEnd)));
    if (fd < 0) return Failure{systemError(path)};
    ::flock(fd, LOCK_EX); // released when the file is complete, or when the writer dies
    ::flock(fd, LOCK_EX); // released when the save ends, or dies
    auto fail = [&] {
        Failure failure{systemError(path)};
        ::close(fd);
        ::unlink(temp.c_str());
        return failure;
    };
    if (::fchmod(fd, mode) != 0) return fail();
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail();
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return fail();
    if (::close(fd) != 0) {
        Failure failure{systemError(path)};
        ::unlink(temp.c_str());
        return failure;
    }
    return temp;
}

// Puts the written file at its name; with RENAME_NOREPLACE never over a name already taken.
// What could not be moved is removed.
Status moveInto(const std::string& temp, const std::string& path, unsigned flags) {
    int moved = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), flags);
    if (moved != 0 && errno == EINVAL && flags == RENAME_NOREPLACE) {
        // A file system that cannot refuse in one step (NFS, for one) is asked first.
        struct stat taken {};
        if (::lstat(path.c_str(), &taken) == 0)
            errno = EEXIST;
        else
            moved = ::rename(temp.c_str(), path.c_str());
    }
    if (moved != 0) {
        const int why = errno;
        Failure failure{systemError(path)};
        ::unlink(temp.c_str());
        errno = why;
        return failure;
    }
    return {};
}

} // namespace

Status writeFileAtomically(const std::string& chosenPath, std::string_view bytes) {
    // A project reached through a symbolic link is written where the link points, so the
    // link stays and the real file receives the new content.
    const std::string path = linkTarget(chosenPath);
    // A write-protected project stays protected, as it would when written in place; a file
    // nobody may write counts as read-only for the superuser too, as on the desktop.
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return Failure{notAFile(path, existing.st_mode)};
    if (exists && ::access(path.c_str(), W_OK) != 0) return Failure{systemError(path)};
    if (exists && (existing.st_mode & 0222) == 0) {
        errno = EACCES;
        return Failure{systemError(path)};
    }
    // Keep the permissions an existing project had; new files get the usual ones.
    const mode_t mode = exists ? existing.st_mode & 0777 : 0666 & ~currentUmask();
    auto temp = writeBeside(path, bytes, mode);
    if (!temp) return Failure{temp.error()};
    return moveInto(temp.value(), path, 0);
}

Status writeNewFile(const std::string& path, std::string_view bytes, ExistingName existing) {
    auto temp = writeBeside(path, bytes, 0666 & ~currentUmask());
    if (!temp) return Failure{temp.error()};
    return moveInto(temp.value(), path, existing == ExistingName::Keep ? RENAME_NOREPLACE : 0);
}

namespace {

bool isSaveTemporaryOf(const std::string& name, const std::string& project) {
    const size_t random = std::strlen(kTemporaryMiddle) - 1, end = std::strlen(kTemporaryEnd);
    if (name.size() != project.size() + 1 + random + end || name.compare(0, project.size(), project) != 0 ||
        name[project.size()] != '.' || name.compare(name.size() - end, end, kTemporaryEnd) != 0)
        return false;
    for (size_t i = project.size() + 1; i < project.size() + 1 + random; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// A temporary of this user's that no running save holds.
bool unfinished(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool left = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
                      ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return left;
}

} // namespace

std::vector<std::string> removeUnfinishedSaves(const std::string& chosenPath) {
    const std::filesystem::path path(linkTarget(chosenPath));
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : std::string(".");
    const std::string project = path.filename().string();
    std::vector<std::string> removed;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return removed;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isSaveTemporaryOf(name, project)) continue;
        const std::string temp = folder + "/" + name;
        if (unfinished(temp) && ::unlink(temp.c_str()) == 0) removed.push_back(temp);
    }
    ::closedir(dir);
    return removed;
}

} // namespace kelvara
