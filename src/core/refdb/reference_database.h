#pragma once
// The reference database of the run ("kelvar.mdb" or "kelvarna.mdb"). Its file is held
// exclusively, so every reader in the program - the three input windows, the editors,
// kelvara-calc - goes through this one object and its one connection.
#include <memory>
#include <string>

#include "common/result.h"
#include "refdb/database.h"

namespace kelvara {

class ReferenceDatabase {
  public:
    explicit ReferenceDatabase(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // The open connection. The first call opens the file (exclusively); a failed open is
    // tried again by the next call, so each fill reports the failure it meets.
    Result<std::shared_ptr<Database>> connection();
    bool isOpen() const { return connection_ != nullptr; }
    // Releases the file, for example before another program must open it.
    void close() { connection_.reset(); }

  private:
    std::string path_;
    std::shared_ptr<Database> connection_;
};

} // namespace kelvara
