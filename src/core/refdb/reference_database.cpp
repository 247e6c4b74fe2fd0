#include "refdb/reference_database.h"

namespace kelvara {

Result<std::shared_ptr<Database>> ReferenceDatabase::connection() {
    if (connection_) return connection_;
    auto opened = Database::open(path_, mode_);
    if (!opened) return Failure{opened.error()};
    connection_ = opened.value();
    return connection_;
}

} // namespace kelvara
