#pragma once
// A second local user for the tests of what one user must not see or steer of another's:
// `.ci/run` makes the user "kelvara-ci2" (no password, so `su` needs none) and runs the
// suite unprivileged. The tests skip where that user cannot be reached, and as the
// superuser, who reads every file anyway.
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvara::test {

inline constexpr const char* kSecondUser = "kelvara-ci2";

// Runs a shell command as the second user; its exit status, or -1.
inline int runAsSecondUser(const std::string& command) {
    const pid_t child = fork();
    if (child == 0) {
        const int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, 0);
        execlp("su", "su", kSecondUser, "-s", "/bin/sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Why the second user cannot take part here; empty when it can.
inline std::string secondUserMissing() {
    if (getuid() == 0) return "runs unprivileged only: the superuser reads and writes every file";
    if (!getpwnam(kSecondUser)) return std::string("no user ") + kSecondUser + " (.ci/run makes it)";
    if (runAsSecondUser("true") != 0)
        return std::string("cannot become ") + kSecondUser + " without a password";
    return "";
}

// A shell word that stands for `text` exactly.
inline std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace kelvara::test
