#pragma once
// One prepared statement with bound parameters: outside data only ever enters a statement
// through bind(), never through its text.
#include <memory>
#include <string>

#include "common/result.h"
#include "refdb/database.h"

struct sqlite3_stmt;

namespace kelvara {

class Statement {
  public:
    static Result<Statement> prepare(const Database& database, const std::string& sql);

    // Parameters are numbered from 1.
    Statement& bind(int index, const FieldValue& value);
    // Runs to the next row: true when a row is there, false when done.
    Result<bool> step();
    // Runs to completion, for statements that return no rows.
    Status execute();
    // Ends the current run, releasing what it holds of the database, so the statement can
    // run again with new parameters.
    void reset();
    FieldValue column(int index) const;
    int columnCount() const;
    std::string columnName(int index) const;
    int64_t columnWhole(int index) const;

    // The engine's extended result code of the last failed step (0 after success).
    int lastCode() const { return lastCode_; }

  private:
    Statement(const Database& database, sqlite3_stmt* statement);

    const Database* database_;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
    int lastCode_ = 0;
};

} // namespace kelvara
