#pragma once
// Texts kelvara-calc prints for a terminal: control characters never reach it as they are.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvara::cli {

// The text with control characters shown as escapes: \t, \x1b (C0 and DEL), \u009b (C1).
std::string visibleText(std::string_view text);

// Shows the file names added in a message as visibleText shows them; the line breaks of the
// message itself stay.
class VisibleNames {
  public:
    void add(const std::string& name);
    std::string operator()(std::string text) const;

  private:
    std::vector<std::pair<std::string, std::string>> names_; // name, shown; the longest first
};

} // namespace kelvara::cli
