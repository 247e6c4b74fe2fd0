#include "windows/regime_window.h"

namespace kelvara {

RegimeWindow::RegimeWindow(Session& session, PickListSource& cities, QWidget* parent)
    : DocumentWindow(session, QStringLiteral("frm3"), QStringLiteral("Regime"), 143, parent),
      cities_(cities) {}

void RegimeWindow::fillCityList() {}

Status RegimeWindow::refreshFromRecord() {
    return {};
}

} // namespace kelvara
