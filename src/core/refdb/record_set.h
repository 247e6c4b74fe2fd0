#pragma once
// A record set over a whole table: every record once, in table order (the order the records
// were added), standing on the first record after opening. The set keeps the keys of its
// records and reads the values when asked, so it always shows what the table holds now.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/result.h"
#include "refdb/database.h"

namespace kelvara {

class Statement;

class RecordSet {
  public:
    using Bookmark = int64_t; // position mark: the record's key

    // A detached set: no database, no records; every read fails.
    RecordSet() = default;
    static Result<RecordSet> open(std::shared_ptr<Database> database, const std::string& table);

    bool detached() const { return !database_; }
    const std::string& table() const { return table_; }
    const std::shared_ptr<Database>& database() const { return database_; }

    // Moving. Move next from the last record makes eof() true; a set without records is at
    // its end at once. Moves never fail; they drop a pending addNew() and unwritten edits.
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    bool eof() const;
    bool bof() const;
    int recordCount() const { return static_cast<int>(keys_.size()); }

    // Reading the current record. An empty value, or one that is not a number where a
    // number is asked for, is a failure whose description names the field and record.
    Result<std::string> readText(const std::string& field) const;
    Result<double> readReal(const std::string& field) const;
    Result<FieldValue> readValue(const std::string& field) const; // the value as stored, empty allowed
    // Reads every record now, in one pass over the table, for a walk that only reads: the
    // records read as they stand at this moment, without a trip to the file for each one.
    // A write through this set goes back to reading each record when it is visited.
    Status readAhead();

    // Moves to the first record in table order whose name equals `name`, letters compared
    // without regard to case (every letter of the project files' code page). Returns whether one was found;
    // when none is, the set stays where it was.
    Result<bool> findFirst(const std::string& name);

    // The first record of the set, in table order, whose name occurs somewhere within
    // `text`, letters compared without regard to case (a search for "Cork board"
    // finds "Cork"). Does not move; nullopt when no record qualifies.
    Result<std::optional<Bookmark>> firstNameWithin(const std::string& text) const;

    std::optional<Bookmark> bookmark() const; // nullopt at either end or on a new record
    // Returns to a marked record; false when that record is no longer in the set.
    bool moveToBookmark(Bookmark mark);

    // Editing. addNew() starts a new empty record; setField() fills the edit buffer of the
    // current (or new) record; update() writes the buffer: a new record is added at the end
    // of the set and becomes current, an existing one is changed in place. A name that
    // another record of the table holds, letters compared without regard to case, is
    // refused as the unique index refuses it.
    void addNew();
    bool adding() const { return adding_; }
    void setField(const std::string& field, FieldValue value);
    WriteResult update();
    void cancelUpdate();
    // Deletes the current record. It stays current (unreadable) until the next move, which
    // goes on from where it stood.
    Status deleteCurrent();

  private:
    struct Row {
        std::shared_ptr<const std::vector<std::string>> names; // the table's fields, in order
        std::vector<FieldValue> values;
    };

    RecordSet(std::shared_ptr<Database> database, std::string table, std::vector<int64_t> keys);
    void moveTo(long position);
    Status currentReadable() const;
    Status loadRow() const;
    void forgetRow();
    std::string recordLabel() const;
    // Walks the table's names in table order, each as its nameKey, until `stop` says so;
    // gives the key of that record.
    Result<std::optional<int64_t>>
    scanNames(const std::function<bool(int64_t rowid, const std::string& key)>& stop) const;
    // The first record of the set whose name's key `wanted` accepts.
    Result<std::optional<Bookmark>>
    firstName(const std::function<bool(const std::string& key)>& wanted) const;
    // The refusal of a name being written that another record holds; written otherwise.
    WriteResult nameTaken() const;

    std::shared_ptr<Database> database_;
    std::string table_;
    std::vector<int64_t> keys_;
    long position_ = 0; // -1 before the first, keys_.size() after the last
    bool currentDeleted_ = false;
    bool adding_ = false;
    std::map<std::string, FieldValue> edits_;
    const Row* currentRow() const; // after loadRow
    mutable std::optional<Row> loaded_; // the current record's values, read once per visit
    std::shared_ptr<const std::vector<Row>> ahead_; // every record in key order, after readAhead
    // The query for one record, prepared once per set: a pass over a table reads every
    // record through it.
    mutable std::shared_ptr<Statement> rowQuery_;
};

} // namespace kelvara
