#include "windows/enclosures_window.h"

namespace kelvara {

EnclosuresWindow::EnclosuresWindow(Session& session, PickListSource& isol, QWidget* parent)
    : DocumentWindow(session, "frm1", "Enclosures", 141, parent), isol_(isol) {}

void EnclosuresWindow::FillIsolLists() {}

Status EnclosuresWindow::refreshFromRecord() {
    return {};
}

} // namespace kelvara
