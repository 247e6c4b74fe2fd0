#pragma once
// refdb/: every SQLite access of the program (reference and print databases) goes through
// this folder; nothing above it sees SQL.
// The reference database of the run ("kelvar.mdb" or "kelvarna.mdb"). The desktop program
// holds its file exclusively, so every reader in it - the three input windows, the editors -
// goes through this one object and its one connection; kelvara-calc opens it read-only.
#include <memory>
#include <string>

#include "common/result.h"
#include "refdb/database.h"

namespace kelvara {

class ReferenceDatabase {
  public:
    // Exclusive for the desktop program; ReadOnly for kelvara-calc, which only reads.
    explicit ReferenceDatabase(std::string path, OpenMode mode = OpenMode::Exclusive)
        : path_(std::move(path)), mode_(mode) {}

    const std::string& path() const { return path_; }

    // The open connection. The first call opens the file (in the mode given); a failed open is
    // tried again by the next call, so each fill reports the failure it meets.
    Result<std::shared_ptr<Database>> connection();
    bool isOpen() const { return connection_ != nullptr; }
    // Releases the file, for example before another program must open it.
    void close() { connection_.reset(); }

  private:
    std::string path_;
    OpenMode mode_;
    std::shared_ptr<Database> connection_;
};

} // namespace kelvara
