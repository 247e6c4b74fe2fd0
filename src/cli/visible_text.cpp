#include "visible_text.h"

#include <algorithm>

namespace kelvara::cli {

// Control characters would reach the terminal as commands (colours, cursor moves, a cleared
// screen): they are shown as escapes instead, \t, \x1b for the C0 set and DEL, \u009b for
// the C1 set, which the project file's code page gives for its undefined bytes.
std::string visibleText(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            out += "\\u00";
            out += hex[next >> 4];
            out += hex[next & 0xF];
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void VisibleNames::add(const std::string& name) {
    std::string shown = visibleText(name);
    if (shown == name) return;
    // A name of nothing but control characters cannot be told from the lines around it.
    if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; })) return;
    // The longest first, so a name inside another is not escaped in part.
    const auto at = std::find_if(names_.begin(), names_.end(),
                                 [&](const auto& known) { return known.first.size() < name.size(); });
    names_.insert(at, {name, std::move(shown)});
}

std::string VisibleNames::operator()(std::string text) const {
    for (const auto& [name, shown] : names_)
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + shown.size()))
            text.replace(at, name.size(), shown);
    return text;
}

} // namespace kelvara::cli
