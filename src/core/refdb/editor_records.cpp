#include "refdb/editor_records.h"

namespace kelvara {

EditorRecords::EditorRecords(std::shared_ptr<Database> connection, RecordSet set)
    : connection_(std::move(connection)), set_(std::move(set)) {}

Result<std::unique_ptr<EditorRecords>> EditorRecords::open(ReferenceDatabase& database,
                                                           ReferenceTable table) {
    auto failure = [&](const std::string& description) {
        return Failure{tableFailure(database.path(), table, description)};
    };
    auto connection = database.connection();
    if (!connection) return failure(connection.error());
    if (Status begun = connection.value()->begin(); !begun) return failure(begun.error());
    auto set = RecordSet::open(connection.value(), std::string(tableName(table)));
    if (!set) {
        connection.value()->rollback();
        return failure(set.error());
    }
    return std::unique_ptr<EditorRecords>(new EditorRecords(connection.value(), std::move(set).value()));
}

EditorRecords::~EditorRecords() {
    if (transactionOpen()) connection_->rollback();
}

Status EditorRecords::commit() {
    Status committed = connection_->commit();
    // A failed commit may leave the transaction open (so the user can try again or give up)
    // or may have ended it; the connection knows which.
    open_ = connection_->inTransaction();
    return committed;
}

Status EditorRecords::rollback() {
    Status rolledBack = connection_->rollback();
    open_ = connection_->inTransaction();
    return rolledBack;
}

bool EditorRecords::transactionOpen() const {
    return open_ && connection_->inTransaction();
}

} // namespace kelvara
