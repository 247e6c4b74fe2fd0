/*
 * Builds the note for a text typed into a numeric field. A text that is not wholly a number, with
 * or without the field's unit after it, gets a "not a number" note; a number gets an out-of-range
 * note or none. Either note names the value used instead.
 */
#include "views/typed_text_note.h"

#include <regex>

#include "views/input_captions.h"

namespace kelvara {

namespace {

std::string trimmed(std::string text) {
    // Casting to unsigned char keeps std::isspace defined for bytes above 127.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    size_t first = 0;
    while (first < text.size() && blank(text[first]))
        ++first;
    return text.substr(first);
}

// A number as a field reads it, with the field's own unit after it or without.
bool whollyANumber(std::string text, std::string_view suffix) {
    text = trimmed(std::move(text));
    const std::string unit = trimmed(std::string(suffix));
    // Only one trailing unit is removed, e.g. "12 mm" becomes "12".
    if (!unit.empty() && text.size() >= unit.size() && text.ends_with(unit))
        text = trimmed(text.substr(0, text.size() - unit.size()));
    // Accepts "5.", ".5" and a D exponent such as "1.5D3", but not "." alone.
    static const std::regex number(R"([+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?)");
    return std::regex_match(text, number);
}

} // namespace

std::optional<std::string> typedTextNote(const InputField& field, UnitSystem units, const std::string& typed,
                                         const std::string& used) {
    const std::string_view suffix = unitSuffix(field.kind, units);
    const std::string name(inputCaption(field.name));
    const std::string shownTyped = trimmed(typed);
    if (!whollyANumber(typed, suffix))
        return name + ": \"" + shownTyped + "\" is not a number; " + used + " is used";
    const double value = toStored(units, field.kind, readLeadingNumber(typed).value_or(0));
    // Both bounds are inclusive and held in stored units, as shownText shows them.
    if (value >= field.lower && value <= field.upper) return std::nullopt;
    return name + ": " + shownTyped + " lies outside " + shownText(units, field.kind, field.lower) + " to " +
           shownText(units, field.kind, field.upper) + "; " + used + " is used";
}

} // namespace kelvara
