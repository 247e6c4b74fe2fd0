#include "project/crf_losses.h"

#include "project/input_fields.h"
#include "project/windows1252.h"

namespace kelvara {

namespace {

// The text as it reads back from a field of `width` bytes, without its padding.
std::string throughCrf(const std::string& text, int width) {
    return trimmedText(utf8FromWindows1252(windows1252FromUtf8(fixedText(text, width))));
}

void checkText(std::vector<std::string>& lost, const std::string& what, const std::string& text, int width) {
    const std::string whole = trimmedText(text);
    if (throughCrf(text, width) == whole) return;
    constexpr size_t kQuoted = 40; // bytes of a long note worth quoting
    std::string quoted = whole.substr(0, kQuoted);
    while (!quoted.empty() && quoted.size() < whole.size() &&
           (static_cast<unsigned char>(whole[quoted.size()]) & 0xC0) == 0x80)
        quoted.pop_back(); // never cut a character in two
    if (quoted.size() < whole.size()) quoted += "...";
    lost.push_back(what + " \"" + quoted + "\" (a .crf file keeps " + std::to_string(width) +
                   " Windows-1252 characters)");
}

} // namespace

std::vector<std::string> lostInCrf(const ProjectRecord& r, const ProjectExtras& extras) {
    std::vector<std::string> lost;
    if (extras != ProjectExtras{})
        lost.push_back("the plant inputs (run time, fans, defrost, equipment, door traffic)");
    for (int surface : {1, 2, 3, 4, 0, 5, 6})
        checkText(lost, "the insulation of " + surfaceWords(surface), r.isolName[surface], kIsolNameWidth);
    for (int load = 1; load < kLoads; ++load)
        checkText(lost, "the product of load " + std::to_string(load), r.prodName[load], kProdNameWidth);
    checkText(lost, "the city", r.cityName, kCityNameWidth);
    checkText(lost, "the note Customer Info", r.customerInfo, kNoteWidth);
    checkText(lost, "the note Project Info", r.projectInfo, kNoteWidth);
    return lost;
}

} // namespace kelvara
