#include "refdb/database.h"

#include "common/program_files.h"
#include "refdb/lock_holder.h"

#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

namespace kelvara {

namespace {

// The engine's text, completed with the system's reason when the file itself failed.
std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if ((rc & 0xff) == SQLITE_CANTOPEN && db) {
        int system = sqlite3_system_errno(db);
        if (system != 0) text += ": " + std::string(std::strerror(system));
    }
    return text;
}

// How long a shared or read-only connection waits for another program's lock: long enough
// for a save in progress or an editor's change being stored, short enough that a file held
// for a whole session fails soon.
constexpr int kLockWaitMs = 5000;
// How long the program waits to take its database from a reader such as kelvara-calc.
constexpr int kReaderWaitMs = 500;

Status run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return {};
    std::string text = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return Failure{text};
}

} // namespace

Database::Database(sqlite3* db, std::string path, OpenMode mode)
    : db_(db), path_(std::move(path)), mode_(mode) {}

Database::~Database() {
    sqlite3_close_v2(db_);
}

Result<std::shared_ptr<Database>> Database::openWith(const std::string& path, OpenMode mode, int flags) {
    if (auto odd = notARegularFile(path, "a database")) return Failure{*odd};
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string text = describe(db, rc);
        sqlite3_close_v2(db);
        return Failure{text};
    }
    sqlite3_extended_result_codes(db, 1);
    std::shared_ptr<Database> database(new Database(db, path, mode));
    if (mode != OpenMode::ReadOnly && sqlite3_db_readonly(db, "main") == 1)
        return Failure{"The database file is read-only: " + path};
    if (mode == OpenMode::Exclusive) {
        // kelvara-calc reads the file for a few milliseconds at most; the program waits that
        // out rather than report a file it could have had.
        sqlite3_busy_timeout(db, kReaderWaitMs);
        // Exclusive locking keeps the lock of the first write until the connection closes;
        // an empty write transaction takes it now.
        if (Status s = run(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;"); !s) {
            if (sqlite3_get_autocommit(db) == 0) run(db, "ROLLBACK");
            return Failure{s.error()};
        }
    } else {
        sqlite3_busy_timeout(db, kLockWaitMs);
        // Reading the schema now reports a file that is not a database at once.
        if (Status s = run(db, "SELECT count(*) FROM sqlite_schema"); !s) {
            const bool busy = (sqlite3_extended_errcode(db) & 0xff) == SQLITE_BUSY;
            database.reset(); // no lock of ours may stand while the holder is looked for
            const auto holder = busy ? databaseLockHolder(path) : std::nullopt;
            return Failure{s.error() + (holder ? " (held by " + *holder + ")" : "")};
        }
    }
    return database;
}

Result<std::shared_ptr<Database>> Database::open(const std::string& path, OpenMode mode) {
    return openWith(path, mode, mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
}

Result<std::shared_ptr<Database>> Database::create(const std::string& path, OpenMode mode) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return Failure{path + ": " + std::strerror(EEXIST)};
    return openWith(path, mode, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

Status Database::begin() {
    return run(db_, "BEGIN");
}
Status Database::commit() {
    return run(db_, "COMMIT");
}
Status Database::rollback() {
    return run(db_, "ROLLBACK");
}
bool Database::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

Status Database::executeScript(const std::string& sql) {
    return run(db_, sql.c_str());
}

std::string Database::lastError() const {
    return sqlite3_errmsg(db_);
}

std::string quotedIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace kelvara
