#include "refdb/record_set.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <locale.h>
#include <sqlite3.h>

#include "refdb/reference_tables.h"
#include "refdb/statement.h"

namespace kelvara {

namespace {

std::string blankTrimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A number held as text, read whole in the C locale; anything left over makes it no number.
std::optional<double> numberFromText(const std::string& text) {
    std::string trimmed = blankTrimmed(text);
    if (trimmed.empty()) return std::nullopt;
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    char* end = nullptr;
    errno = 0;
    double value = strtod_l(trimmed.c_str(), &end, cLocale);
    if (end != trimmed.c_str() + trimmed.size() || errno == ERANGE) return std::nullopt;
    return value;
}

std::string shownValue(const FieldValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
    if (auto* whole = std::get_if<int64_t>(&value)) return std::to_string(*whole);
    if (auto* real = std::get_if<double>(&value)) return std::to_string(*real);
    return "nothing";
}

} // namespace

RecordSet::RecordSet(std::shared_ptr<Database> database, std::string table, std::vector<int64_t> keys)
    : database_(std::move(database)), table_(std::move(table)), keys_(std::move(keys)) {}

Result<RecordSet> RecordSet::open(std::shared_ptr<Database> database, const std::string& table) {
    if (!database) return Failure{"No database is open."};
    auto query =
        Statement::prepare(*database, "SELECT rowid FROM " + quotedIdentifier(table) + " ORDER BY rowid");
    if (!query) return Failure{query.error()};
    std::vector<int64_t> keys;
    for (;;) {
        auto row = query.value().step();
        if (!row) return Failure{row.error()};
        if (!row.value()) break;
        keys.push_back(query.value().columnWhole(0));
    }
    return RecordSet(std::move(database), table, std::move(keys));
}

void RecordSet::moveFirst() {
    moveTo(0);
}
void RecordSet::moveLast() {
    moveTo(keys_.empty() ? 0 : static_cast<long>(keys_.size()) - 1);
}
void RecordSet::moveNext() {
    // After a delete the following record has moved up into the current position.
    if (currentDeleted_) return moveTo(position_);
    if (!eof()) moveTo(position_ + 1);
}
void RecordSet::movePrevious() {
    if (position_ >= 0) moveTo(position_ - 1);
}

void RecordSet::moveTo(long position) {
    position_ = std::clamp<long>(position, -1, static_cast<long>(keys_.size()));
    currentDeleted_ = false;
    cancelUpdate();
    forgetRow();
}

void RecordSet::forgetRow() {
    loaded_.reset();
}

const RecordSet::Row* RecordSet::currentRow() const {
    return ahead_ ? &(*ahead_)[static_cast<size_t>(position_)] : &*loaded_;
}

bool RecordSet::eof() const {
    return position_ >= static_cast<long>(keys_.size());
}
bool RecordSet::bof() const {
    return position_ < 0 || keys_.empty();
}

Status RecordSet::currentReadable() const {
    if (detached()) return Failure{"The record set is not connected to a database."};
    if (currentDeleted_) return Failure{"The current record of table " + table_ + " has been deleted."};
    if (adding_) return Failure{"The new record of table " + table_ + " has not been written yet."};
    if (bof() || eof()) return Failure{"Table " + table_ + " has no current record."};
    return {};
}

Status RecordSet::loadRow() const {
    if (loaded_ || ahead_) return {};
    if (!rowQuery_) {
        auto query =
            Statement::prepare(*database_, "SELECT * FROM " + quotedIdentifier(table_) + " WHERE rowid = ?1");
        if (!query) return Failure{query.error()};
        rowQuery_ = std::make_shared<Statement>(std::move(query).value());
    }
    Statement& q = *rowQuery_;
    q.bind(1, keys_[position_]);
    auto found = q.step();
    if (!found) return Failure{found.error()};
    Row row;
    if (found.value()) {
        auto names = std::make_shared<std::vector<std::string>>();
        for (int i = 0; i < q.columnCount(); ++i) {
            names->push_back(q.columnName(i));
            row.values.push_back(q.column(i));
        }
        row.names = std::move(names);
    }
    // No read of the table stays open between two visits.
    q.reset();
    if (!found.value()) return Failure{"The current record of table " + table_ + " no longer exists."};
    loaded_ = std::move(row);
    return {};
}

Status RecordSet::readAhead() {
    if (detached()) return Failure{"The record set is not connected to a database."};
    auto query = Statement::prepare(*database_, "SELECT rowid, * FROM " + quotedIdentifier(table_) +
                                                    " ORDER BY rowid");
    if (!query) return Failure{query.error()};
    Statement& q = query.value();
    auto names = std::make_shared<std::vector<std::string>>();
    for (int i = 1; i < q.columnCount(); ++i)
        names->push_back(q.columnName(i));
    auto rows = std::make_shared<std::vector<Row>>();
    std::vector<int64_t> keys;
    for (;;) {
        auto found = q.step();
        if (!found) return Failure{found.error()};
        if (!found.value()) break;
        keys.push_back(q.columnWhole(0));
        Row& row = rows->emplace_back(Row{names, {}});
        row.values.reserve(names->size());
        for (int i = 1; i < q.columnCount(); ++i)
            row.values.push_back(q.column(i));
    }
    keys_ = std::move(keys);
    ahead_ = std::move(rows);
    moveTo(position_);
    return {};
}

Result<FieldValue> RecordSet::readValue(const std::string& field) const {
    if (Status s = currentReadable(); !s) return Failure{s.error()};
    if (Status s = loadRow(); !s) return Failure{s.error()};
    const Row& row = *currentRow();
    for (size_t i = 0; i < row.names->size(); ++i)
        if (sqlite3_stricmp((*row.names)[i].c_str(), field.c_str()) == 0) return row.values[i];
    return Failure{"Table " + table_ + " has no field " + field + "."};
}

std::string RecordSet::recordLabel() const {
    const Row* row = ahead_ || loaded_ ? currentRow() : nullptr;
    for (size_t i = 0; row && i < row->names->size(); ++i)
        if ((*row->names)[i] == "name")
            if (auto* text = std::get_if<std::string>(&row->values[i])) return "the record \"" + *text + "\"";
    return "record " + std::to_string(position_ + 1);
}

Result<std::string> RecordSet::readText(const std::string& field) const {
    auto value = readValue(field);
    if (!value) return Failure{value.error()};
    const FieldValue& v = value.value();
    if (std::holds_alternative<std::monostate>(v))
        return Failure{"The field " + field + " of " + recordLabel() + " in table " + table_ + " is empty."};
    if (auto* text = std::get_if<std::string>(&v)) return *text;
    if (auto* whole = std::get_if<int64_t>(&v)) return std::to_string(*whole);
    // A point as the decimal separator, whatever locale the program runs in.
    char buf[32];
    const auto written =
        std::to_chars(buf, buf + sizeof buf, std::get<double>(v), std::chars_format::general, 15);
    return std::string(buf, static_cast<size_t>(written.ptr - buf));
}

Result<double> RecordSet::readReal(const std::string& field) const {
    auto value = readValue(field);
    if (!value) return Failure{value.error()};
    const FieldValue& v = value.value();
    std::optional<double> number;
    if (auto* whole = std::get_if<int64_t>(&v)) number = static_cast<double>(*whole);
    if (auto* real = std::get_if<double>(&v)) number = *real;
    if (auto* text = std::get_if<std::string>(&v)) {
        if (blankTrimmed(*text).empty())
            return Failure{"The field " + field + " of " + recordLabel() + " in table " + table_ +
                           " is empty."};
        number = numberFromText(*text);
    }
    if (std::holds_alternative<std::monostate>(v))
        return Failure{"The field " + field + " of " + recordLabel() + " in table " + table_ + " is empty."};
    if (!number || !std::isfinite(*number))
        return Failure{"The field " + field + " of " + recordLabel() + " in table " + table_ + " holds " +
                       shownValue(v) + ", which is not a number."};
    return *number;
}

Result<std::optional<int64_t>>
RecordSet::scanNames(const std::function<bool(int64_t rowid, const std::string& key)>& stop) const {
    if (detached()) return Failure{"The record set is not connected to a database."};
    auto query = Statement::prepare(*database_, "SELECT rowid, name FROM " + quotedIdentifier(table_) +
                                                    " ORDER BY rowid");
    if (!query) return Failure{query.error()};
    for (;;) {
        auto row = query.value().step();
        if (!row) return Failure{row.error()};
        if (!row.value()) return std::optional<int64_t>{};
        const int64_t rowid = query.value().columnWhole(0);
        const FieldValue name = query.value().column(1);
        const auto* nameText = std::get_if<std::string>(&name);
        if (nameText && stop(rowid, nameKey(*nameText))) return std::optional<int64_t>{rowid};
    }
}

Result<std::optional<RecordSet::Bookmark>>
RecordSet::firstName(const std::function<bool(const std::string& key)>& wanted) const {
    return scanNames([this, &wanted](int64_t rowid, const std::string& key) {
        return std::binary_search(keys_.begin(), keys_.end(), rowid) && wanted(key);
    });
}

Result<bool> RecordSet::findFirst(const std::string& name) {
    const std::string key = nameKey(name);
    auto found = firstName([&key](const std::string& other) { return other == key; });
    if (!found) return Failure{found.error()};
    if (!found.value()) return false;
    return moveToBookmark(*found.value());
}

Result<std::optional<RecordSet::Bookmark>> RecordSet::firstNameWithin(const std::string& text) const {
    const std::string within = nameKey(text);
    return firstName([&within](const std::string& key) { return within.find(key) != std::string::npos; });
}

std::optional<RecordSet::Bookmark> RecordSet::bookmark() const {
    if (currentDeleted_ || adding_ || bof() || eof()) return std::nullopt;
    return keys_[position_];
}

bool RecordSet::moveToBookmark(Bookmark mark) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), mark);
    if (at == keys_.end() || *at != mark) return false;
    moveTo(at - keys_.begin());
    return true;
}

void RecordSet::addNew() {
    cancelUpdate();
    adding_ = true;
}

void RecordSet::setField(const std::string& field, FieldValue value) {
    edits_[field] = std::move(value);
}

void RecordSet::cancelUpdate() {
    adding_ = false;
    edits_.clear();
}

WriteResult RecordSet::nameTaken() const {
    auto edit = edits_.find("name");
    if (edit == edits_.end()) return {};
    const auto* name = std::get_if<std::string>(&edit->second);
    if (!name) return {};
    const std::string key = nameKey(*name);
    const std::optional<int64_t> self = adding_ ? std::nullopt : std::optional<int64_t>{keys_[position_]};
    auto other = scanNames(
        [&](int64_t rowid, const std::string& otherKey) { return rowid != self && otherKey == key; });
    if (!other) return {WriteResult::Outcome::Failed, other.error()};
    if (!other.value()) return {};
    return {WriteResult::Outcome::DuplicateName,
            "Table " + table_ + " already holds a record named " + shownValue(edit->second) + "."};
}

WriteResult RecordSet::update() {
    using Outcome = WriteResult::Outcome;
    if (detached()) return {Outcome::Failed, "The record set is not connected to a database."};
    if (!adding_) {
        if (Status s = currentReadable(); !s) return {Outcome::Failed, s.error()};
        if (edits_.empty()) return {};
    }
    if (WriteResult taken = nameTaken(); !taken) return taken;
    std::string sql;
    if (adding_ && edits_.empty()) {
        sql = "INSERT INTO " + quotedIdentifier(table_) + " DEFAULT VALUES";
    } else if (adding_) {
        std::string names, places;
        int n = 0;
        for (const auto& edit : edits_) {
            names += (n ? ", " : "") + quotedIdentifier(edit.first);
            places += (n ? ", ?" : "?") + std::to_string(n + 1);
            ++n;
        }
        sql = "INSERT INTO " + quotedIdentifier(table_) + " (" + names + ") VALUES (" + places + ")";
    } else {
        std::string sets;
        int n = 0;
        for (const auto& edit : edits_) {
            sets += (n ? ", " : "") + quotedIdentifier(edit.first) + " = ?" + std::to_string(n + 1);
            ++n;
        }
        sql = "UPDATE " + quotedIdentifier(table_) + " SET " + sets + " WHERE rowid = ?" +
              std::to_string(n + 1);
    }
    auto statement = Statement::prepare(*database_, sql);
    if (!statement) return {Outcome::Failed, statement.error()};
    Statement& s = statement.value();
    int n = 0;
    for (const auto& edit : edits_)
        s.bind(++n, edit.second);
    if (!adding_) s.bind(++n, keys_[position_]);
    if (Status done = s.execute(); !done) {
        if (s.lastCode() == SQLITE_CONSTRAINT_UNIQUE && done.error().find(".name") != std::string::npos) {
            auto name = edits_.find("name");
            std::string shown = name != edits_.end() ? " " + shownValue(name->second) : "";
            return {Outcome::DuplicateName,
                    "Table " + table_ + " already holds a record named" + shown + "."};
        }
        return {Outcome::Failed, done.error()};
    }
    if (adding_) {
        keys_.push_back(sqlite3_last_insert_rowid(database_->handle()));
        moveTo(static_cast<long>(keys_.size()) - 1);
    } else {
        cancelUpdate();
        forgetRow();
    }
    ahead_.reset(); // the table has changed under what was read ahead
    return {};
}

Status RecordSet::deleteCurrent() {
    if (Status s = currentReadable(); !s) return s;
    auto statement =
        Statement::prepare(*database_, "DELETE FROM " + quotedIdentifier(table_) + " WHERE rowid = ?1");
    if (!statement) return Failure{statement.error()};
    statement.value().bind(1, keys_[position_]);
    if (Status done = statement.value().execute(); !done) return done;
    keys_.erase(keys_.begin() + position_);
    ahead_.reset();
    forgetRow();
    currentDeleted_ = true;
    return {};
}

} // namespace kelvara
