#include "project/crf_losses.h"

#include <algorithm>

#include "project/input_fields.h"
#include "project/windows1252.h"

namespace kelvara {

namespace {

// The text as it reads back from a field of `width` bytes, without its padding.
std::string throughCrf(const std::string& text, int width) {
    return trimmedText(utf8FromWindows1252(windows1252FromUtf8(fixedText(text, width))));
}

size_t characters(const std::string& text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The beginning of a long note is enough to recognise it.
std::string quoted(const std::string& text) {
    constexpr size_t kQuoted = 40; // bytes
    size_t end = std::min(text.size(), kQuoted);
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end; // never cut a character in two
    std::string out(1, '"');
    out.append(text, 0, end);
    if (end < text.size()) out += "...";
    out += '"';
    return out;
}

void checkText(std::vector<std::string>& lost, const std::string& what, const std::string& text, int width) {
    const std::string whole = trimmedText(text);
    if (throughCrf(text, width) == whole) return;
    const bool tooLong = characters(whole) > static_cast<size_t>(width);
    lost.push_back(what + " " + quoted(whole) +
                   (tooLong ? " (cut to " + std::to_string(width) + " characters)"
                            : " (characters Windows-1252 lacks become \"?\")"));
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
