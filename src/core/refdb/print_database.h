#pragma once
// The print database "kelvprne.mdb": one table "totals" with one row of texts, the cells of
// the Report window, which the printed report reads.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "calc/load_results.h"
#include "common/result.h"
#include "refdb/database.h"

namespace kelvara {

inline constexpr const char* kPrintTable = "totals";
inline constexpr const char* kCustomerInfoField = "Customer Info";
inline constexpr const char* kProjectInfoField = "Project Info";

// The 66 field names of "totals" in table order: the 64 result fields, then the two notes.
const std::vector<std::string>& printFieldNames();

// Makes "totals" with its one empty row in a new file (for the generator and tests).
Status createPrintTable(Database& database);

class PrintDatabase {
  public:
    // Opens the file shared and checks that "totals" holds its row.
    static Result<PrintDatabase> open(const std::string& path);

    const std::string& path() const { return database_->path(); }

    // Writes the row: each text into the field of its name, as the Report window shows it.
    // A name that is not one of the 66 fields is refused before anything is written.
    Status writeRow(const std::vector<PrintField>& texts);
    // Reads the row back as (field name, text) pairs in table order; an empty field reads "".
    Result<std::vector<PrintField>> readRow() const;

  private:
    explicit PrintDatabase(std::shared_ptr<Database> database) : database_(std::move(database)) {}
    std::shared_ptr<Database> database_;
};

} // namespace kelvara
