#pragma once
// One connection to a database file of the engine (SQLite). Reference databases are held
// exclusively for the whole run, so nobody edits the tables behind the program's back, and
// only read by kelvara-calc; the print database is shared, so a report tool may read it
// while the program runs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "common/result.h"

struct sqlite3;

namespace kelvara {

enum class OpenMode {
    Exclusive, // read-write, locked against every other connection until closed
    Shared,    // read-write, other programs may open the file too
    ReadOnly,  // reading only, never changing the file; waits a moment for a writer's lock
};

// A field value as the engine holds it: empty (NULL), whole number, real or text.
using FieldValue = std::variant<std::monostate, int64_t, double, std::string>;

// What writing a row came to. A duplicate name is told apart from every other refusal,
// because the editors answer it with their own message.
struct WriteResult {
    enum class Outcome { Written, DuplicateName, Failed } outcome = Outcome::Written;
    std::string description; // empty when written

    bool ok() const { return outcome == Outcome::Written; }
    bool duplicateName() const { return outcome == Outcome::DuplicateName; }
    explicit operator bool() const { return ok(); }
};

class Database {
  public:
    // Opens an existing file; a missing file is a failure, never a new empty database.
    // Exclusive takes the lock at once, so a file another program holds fails here with
    // "database is locked" rather than later, in the middle of a fill.
    static Result<std::shared_ptr<Database>> open(const std::string& path, OpenMode mode);
    // Creates a new empty file (replacing none: an existing file is a failure), for the
    // generator and for tests.
    static Result<std::shared_ptr<Database>> create(const std::string& path, OpenMode mode);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& path() const { return path_; }
    OpenMode mode() const { return mode_; }

    Status begin();
    Status commit();
    Status rollback();
    bool inTransaction() const;

    // Runs statements that take no parameters (schema set-up). Never build it from data.
    Status executeScript(const std::string& sql);

    // The description of the connection's last failure, as the engine gives it.
    std::string lastError() const;
    sqlite3* handle() const { return db_; }

  private:
    Database(sqlite3* db, std::string path, OpenMode mode);
    static Result<std::shared_ptr<Database>> openWith(const std::string& path, OpenMode mode, int flags);

    sqlite3* db_;
    std::string path_;
    OpenMode mode_;
};

// "name" quoted as an identifier of the engine: table and field names come from the
// program's own tables, but are quoted anyway so a blank or a quote cannot change a statement.
std::string quotedIdentifier(std::string_view name);

} // namespace kelvara
