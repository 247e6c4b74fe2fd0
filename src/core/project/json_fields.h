#pragma once
// The two directions of the .kelvara file over one description of its keys: the writer puts
// each value under its key, the reader takes it back and notes every key that is missing,
// unknown or holds a value that cannot be used. Only src/core/project/ includes this.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kelvara {

using Json = nlohmann::ordered_json;

class JsonFieldWriter {
  public:
    JsonFieldWriter() : root_(Json::object()) { stack_.push_back(&root_); }
    Json& root() { return root_; }

    void integer(const char* key, const int32_t& value) { top()[key] = value; }
    void integer(const char* key, const int16_t& value) { top()[key] = value; }
    void number(const char* key, const double& value) { top()[key] = value; }
    void flag(const char* key, const bool& value) { top()[key] = value; }
    // A check box stored as 0 or 1; any other stored value is kept as the number it is.
    void checkBox(const char* key, const int16_t& value);
    // A list position as its text; a position outside the list as the number it is.
    void choice(const char* key, const int16_t& value, const std::vector<std::string>& list);
    // A stored name or note without the blanks that pad it.
    void text(const char* key, const std::string& value);
    void group(const char* key, const std::function<void()>& body);
    // A fixed number of like objects, as an array.
    void array(const char* key, int count, const std::function<void(int)>& body);
    // Like rows, as many as a window holds at most (`most`, which only the reader needs).
    template <class Row, class Body>
    void rows(const char* key, const std::vector<Row>& rows, size_t /*most*/, Body body) {
        array(key, static_cast<int>(rows.size()), [&](int i) { body(const_cast<Row&>(rows[i])); });
    }
    // Keys whose absence from older files is normal (the extras).
    void optionalKeys(const std::function<void()>& body) { body(); }

  private:
    Json& top() { return *stack_.back(); }
    Json root_;
    std::vector<Json*> stack_;
};

class JsonFieldReader {
  public:
    explicit JsonFieldReader(const Json& root) { frames_.push_back({&root, "", {}}); }

    void integer(const char* key, int32_t& value);
    void integer(const char* key, int16_t& value);
    void number(const char* key, double& value);
    void flag(const char* key, bool& value);
    void checkBox(const char* key, int16_t& value);
    void choice(const char* key, int16_t& value, const std::vector<std::string>& list);
    // Stored padded with blanks to `width` characters; a longer text is kept whole.
    void text(const char* key, std::string& value, int width);
    void text(const char* key, std::string& value) { text(key, value, 0); }
    void group(const char* key, const std::function<void()>& body);
    void array(const char* key, int count, const std::function<void(int)>& body);
    // As many rows as the file holds, up to the `most` its window holds; the rest are told.
    template <class Row, class Body> void rows(const char* key, std::vector<Row>& rows, size_t most, Body body) {
        const Json* found = find(key, Json::value_t::array, "an array");
        if (!found) return;
        rows.assign(std::min(found->size(), most), Row{});
        walkArray(key, *found, static_cast<int>(rows.size()), [&](int i) { body(rows[i]); });
    }
    void optionalKeys(const std::function<void()>& body);

    // A key of the current object read elsewhere ("format", "version").
    void known(const char* key) { frames_.back().read.emplace_back(key); }
    // Called once the whole file is walked: the keys left unread at the top.
    void finish();
    const std::vector<std::string>& missing() const { return missing_; }
    const std::vector<std::string>& unknown() const { return unknown_; }
    const std::vector<std::string>& unusable() const { return unusable_; }
    // Array elements beyond what their window holds: "loads[8]", "extras.equipment[10]".
    const std::vector<std::string>& beyond() const { return beyond_; }

  private:
    struct Frame {
        const Json* object;
        std::string path; // "surfaces.floor." or "loads[3]."
        std::vector<std::string> read;
    };
    // The value under `key` in the current object when it has the wanted type; notes the key
    // as missing or unusable otherwise.
    const Json* find(const char* key, Json::value_t type, const char* expected);
    const Json* lookUp(const char* key);
    void unusable(const char* key, const Json& value, const std::string& expected);
    void walkArray(const char* key, const Json& array, int count, const std::function<void(int)>& body);
    void enter(const Json& object, std::string path);
    void leave();

    std::vector<Frame> frames_;
    std::vector<std::string> missing_, unknown_, unusable_, beyond_;
    int quietMissing_ = 0;
};

} // namespace kelvara
