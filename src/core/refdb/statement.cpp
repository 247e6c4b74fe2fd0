#include "refdb/statement.h"

#include <sqlite3.h>

namespace kelvara {

Statement::Statement(const Database& database, sqlite3_stmt* statement)
    : database_(&database), statement_(statement, sqlite3_finalize) {}

Result<Statement> Statement::prepare(const Database& database, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    int rc =
        sqlite3_prepare_v2(database.handle(), sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return Failure{database.lastError()};
    }
    return Statement(database, statement);
}

Statement& Statement::bind(int index, const FieldValue& value) {
    sqlite3_stmt* s = statement_.get();
    if (auto* whole = std::get_if<int64_t>(&value))
        sqlite3_bind_int64(s, index, *whole);
    else if (auto* real = std::get_if<double>(&value))
        sqlite3_bind_double(s, index, *real);
    else if (auto* text = std::get_if<std::string>(&value))
        sqlite3_bind_text(s, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(s, index);
    return *this;
}

Result<bool> Statement::step() {
    int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        lastCode_ = 0;
        return false;
    }
    lastCode_ = sqlite3_extended_errcode(database_->handle());
    std::string text = database_->lastError();
    sqlite3_reset(statement_.get());
    return Failure{text};
}

void Statement::reset() {
    sqlite3_reset(statement_.get());
}

Status Statement::execute() {
    for (;;) {
        auto row = step();
        if (!row) return Failure{row.error()};
        if (!row.value()) return {};
    }
}

FieldValue Statement::column(int index) const {
    sqlite3_stmt* s = statement_.get();
    switch (sqlite3_column_type(s, index)) {
    case SQLITE_INTEGER:
        return static_cast<int64_t>(sqlite3_column_int64(s, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(s, index);
    case SQLITE_NULL:
        return std::monostate{};
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, index)));
    }
    }
}

int Statement::columnCount() const {
    return sqlite3_column_count(statement_.get());
}

std::string Statement::columnName(int index) const {
    const char* name = sqlite3_column_name(statement_.get(), index);
    return name ? name : "";
}

int64_t Statement::columnWhole(int index) const {
    return sqlite3_column_int64(statement_.get(), index);
}

} // namespace kelvara
