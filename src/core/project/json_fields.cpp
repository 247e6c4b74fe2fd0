#include "project/json_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "project/project_record.h"

namespace kelvara {

namespace {

// A value as a message quotes it: short, whatever the file holds.
std::string quoted(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr size_t kShown = 40;
    if (text.size() <= kShown) return text;
    size_t end = kShown;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end; // never cut a character in two
    return text.substr(0, end) + "...";
}

std::string paddedText(const std::string& text, int width) {
    size_t characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80;
    return characters >= static_cast<size_t>(width) ? text : text + std::string(width - characters, ' ');
}

// A whole number of the stored width, from an integer or a float without a fraction
// (scripts often write 120.0).
template <class Int> std::optional<Int> wholeNumber(const Json& value) {
    double number = 0;
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<Int>::max())
                   ? std::optional<Int>(static_cast<Int>(value.get<uint64_t>()))
                   : std::nullopt;
    if (value.is_number_integer())
        number = static_cast<double>(value.get<int64_t>());
    else if (value.is_number_float())
        number = value.get<double>();
    else
        return std::nullopt;
    if (!std::isfinite(number) || number != std::floor(number)) return std::nullopt;
    if (number < std::numeric_limits<Int>::min() || number > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(number);
}

template <class Int> std::string wholeNumberRange() {
    return "a whole number from " + std::to_string(std::numeric_limits<Int>::min()) + " to " +
           std::to_string(std::numeric_limits<Int>::max());
}

} // namespace

void JsonFieldWriter::checkBox(const char* key, const int16_t& value) {
    if (value == 0 || value == 1)
        top()[key] = value == 1;
    else
        top()[key] = value;
}

void JsonFieldWriter::choice(const char* key, const int16_t& value, const std::vector<std::string>& list) {
    if (value >= 0 && value < static_cast<int>(list.size()))
        top()[key] = list[value];
    else
        top()[key] = value;
}

void JsonFieldWriter::text(const char* key, const std::string& value) {
    top()[key] = trimmedText(value);
}

void JsonFieldWriter::group(const char* key, const std::function<void()>& body) {
    top()[key] = Json::object();
    stack_.push_back(&top()[key]);
    body();
    stack_.pop_back();
}

void JsonFieldWriter::array(const char* key, int count, const std::function<void(int)>& body) {
    Json& list = top()[key] = Json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back(Json::object());
        stack_.push_back(&list.back());
        body(i);
        stack_.pop_back();
    }
}

const Json* JsonFieldReader::lookUp(const char* key) {
    Frame& frame = frames_.back();
    frame.read.emplace_back(key);
    auto found = frame.object->find(key);
    if (found != frame.object->end()) return &*found;
    if (quietMissing_ == 0) missing_.push_back(frame.path + key);
    return nullptr;
}

void JsonFieldReader::unusable(const char* key, const Json& value, const std::string& expected) {
    unusable_.push_back(frames_.back().path + key + " holds " + quoted(value) + "; " + expected +
                        " is expected");
}

const Json* JsonFieldReader::find(const char* key, Json::value_t type, const char* expected) {
    const Json* value = lookUp(key);
    if (!value || value->type() == type) return value;
    unusable(key, *value, expected);
    return nullptr;
}

void JsonFieldReader::integer(const char* key, int32_t& value) {
    const Json* found = lookUp(key);
    if (!found) return;
    if (auto number = wholeNumber<int32_t>(*found))
        value = *number;
    else
        unusable(key, *found, wholeNumberRange<int32_t>());
}

void JsonFieldReader::integer(const char* key, int16_t& value) {
    const Json* found = lookUp(key);
    if (!found) return;
    if (auto number = wholeNumber<int16_t>(*found))
        value = *number;
    else
        unusable(key, *found, wholeNumberRange<int16_t>());
}

void JsonFieldReader::number(const char* key, double& value) {
    const Json* found = lookUp(key);
    if (!found) return;
    if (found->is_number() && std::isfinite(found->get<double>()))
        value = found->get<double>();
    else
        unusable(key, *found, "a number");
}

void JsonFieldReader::flag(const char* key, bool& value) {
    if (const Json* found = find(key, Json::value_t::boolean, "true or false")) value = found->get<bool>();
}

void JsonFieldReader::checkBox(const char* key, int16_t& value) {
    const Json* found = lookUp(key);
    if (!found) return;
    if (found->is_boolean())
        value = found->get<bool>() ? 1 : 0;
    else if (auto number = wholeNumber<int16_t>(*found))
        value = *number; // checked when shown
    else
        unusable(key, *found, "true or false");
}

void JsonFieldReader::choice(const char* key, int16_t& value, const std::vector<std::string>& list) {
    const Json* found = lookUp(key);
    if (!found) return;
    if (found->is_string()) {
        auto entry = std::find(list.begin(), list.end(), found->get_ref<const std::string&>());
        if (entry != list.end()) {
            value = static_cast<int16_t>(entry - list.begin());
            return;
        }
    } else if (auto number = wholeNumber<int16_t>(*found)) {
        value = *number; // a position; one outside the list is reported when the project is shown
        return;
    }
    std::string choices;
    for (const auto& entry : list)
        choices += (choices.empty() ? "" : ", ") + ("\"" + entry + "\"");
    unusable(key, *found, "one of " + choices);
}

void JsonFieldReader::text(const char* key, std::string& value, int width) {
    if (const Json* found = find(key, Json::value_t::string, "a text"))
        value = paddedText(found->get_ref<const std::string&>(), width);
}

void JsonFieldReader::enter(const Json& object, std::string path) {
    frames_.push_back({&object, std::move(path), {}});
}

void JsonFieldReader::leave() {
    const Frame& frame = frames_.back();
    for (const auto& [key, value] : frame.object->items())
        if (std::find(frame.read.begin(), frame.read.end(), key) == frame.read.end())
            unknown_.push_back(frame.path + key);
    frames_.pop_back();
}

void JsonFieldReader::group(const char* key, const std::function<void()>& body) {
    const Json* found = find(key, Json::value_t::object, "an object");
    if (!found) return;
    enter(*found, frames_.back().path + key + ".");
    body();
    leave();
}

void JsonFieldReader::walkArray(const char* key, const Json& array, int count,
                                const std::function<void(int)>& body) {
    const std::string path = frames_.back().path + key;
    const int given = static_cast<int>(array.size());
    for (int i = 0; i < std::min(count, given); ++i) {
        const std::string element = path + "[" + std::to_string(i) + "]";
        if (!array[i].is_object()) {
            unusable_.push_back(element + " holds " + quoted(array[i]) + "; an object is expected");
            continue;
        }
        enter(array[i], element + ".");
        body(i);
        leave();
    }
    for (int i = given; i < count; ++i)
        if (quietMissing_ == 0) missing_.push_back(path + "[" + std::to_string(i) + "]");
    for (int i = count; i < given; ++i)
        beyond_.push_back(path + "[" + std::to_string(i) + "]");
}

void JsonFieldReader::array(const char* key, int count, const std::function<void(int)>& body) {
    if (const Json* found = find(key, Json::value_t::array, "an array")) walkArray(key, *found, count, body);
}

void JsonFieldReader::optionalKeys(const std::function<void()>& body) {
    ++quietMissing_;
    body();
    --quietMissing_;
}

void JsonFieldReader::finish() {
    while (!frames_.empty())
        leave();
}

} // namespace kelvara
