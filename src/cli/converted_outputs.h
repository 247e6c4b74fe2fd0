#pragma once
// The files a kelvara-calc --convert run writes: each a file of its own (a link at its name
// replaced, never followed), never over a project file of the run, the first project of a
// name keeping it, and over an existing file only with --force.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace kelvara::cli {

class ConvertedOutputs {
  public:
    ConvertedOutputs(const std::vector<std::string>& runFiles, bool force,
                     std::function<void(const std::string&)> written, std::function<void(const std::string&)> warn);

    // Writes `bytes` as `target`, the conversion of `source` (a project file or a room of
    // one); what is refused is told on the warning channel, naming `source`.
    void write(const std::string& source, const std::string& target, std::string_view bytes);

  private:
    bool isRunFile(const std::string& target) const;

    std::set<std::pair<dev_t, ino_t>> runFiles_; // by the file: the name given and a link's target
    std::set<std::string> runNames_;             // by the name, for one not made yet
    std::map<std::string, std::string> claimed_; // output name -> what was converted into it
    bool force_;
    std::function<void(const std::string&)> written_, warn_;
};

} // namespace kelvara::cli
