#pragma once
// kelvara-calc run as a user runs it: its exit status and what it wrote on each stream.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "../core/temp_folder.h"

namespace kelvara::test {

inline const std::string kCalcProgram = std::string(KELVARA_OUT) + "/kelvara-calc";

struct CalcRun {
    int status = -1;
    std::string out, err;
};

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `arguments` as the shell reads them, the streams caught in files of `dir`.
inline CalcRun runCalc(const std::string& arguments, const TempFolder& dir) {
    const std::string out = dir.file("stdout"), err = dir.file("stderr");
    std::string command = kCalcProgram;
    command.append(" ").append(arguments).append(" >").append(out).append(" 2>").append(err);
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
}

} // namespace kelvara::test
