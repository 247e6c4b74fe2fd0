#pragma once
// What one opening of a reference editor works on: its own record set over the whole table,
// in table order, inside one transaction on the program's connection to the reference
// database. The transaction ends with the opening, whichever way it ends: committed when
// the user keeps the changes, rolled back otherwise, and rolled back by the destructor when
// neither happened, so no path out of an editor leaves it open.
#include <memory>

#include "common/result.h"
#include "refdb/record_set.h"
#include "refdb/reference_database.h"
#include "refdb/reference_tables.h"

namespace kelvara {

class EditorRecords {
  public:
    // Begins the transaction and opens the record set on the first record. A failure is
    // described as a failed fill of the table is: path and table, then the description.
    static Result<std::unique_ptr<EditorRecords>> open(ReferenceDatabase& database, ReferenceTable table);
    ~EditorRecords();
    EditorRecords(const EditorRecords&) = delete;
    EditorRecords& operator=(const EditorRecords&) = delete;

    RecordSet& set() { return set_; }
    const RecordSet& set() const { return set_; }

    // Keeps every change made since the opening.
    Status commit();
    // Undoes every change made since the opening: additions, deletions and writes.
    Status rollback();
    bool transactionOpen() const;

  private:
    EditorRecords(std::shared_ptr<Database> connection, RecordSet set);

    std::shared_ptr<Database> connection_;
    RecordSet set_;
    bool open_ = true;
};

} // namespace kelvara
