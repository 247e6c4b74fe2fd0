#pragma once
// The Regime window: how the cold room is operated (set point, air or controlled gas
// atmosphere, air exchange, ground, site climate, service heat gains, safety factor).
#include "entry/document_window.h"
#include "refdb/pick_list_source.h"

namespace kelvara {

class RegimeWindow : public DocumentWindow {
    Q_OBJECT
  public:
    // `cities` is the window's record set over table city (dtaCity); the city list is
    // filled from it at once, and a failed fill is reported with a warning.
    RegimeWindow(Session& session, PickListSource& cities, QWidget* parent = nullptr);

    // FillCityList: refills the city list, for example after the city editor saved changes.
    // Nothing is selected afterwards; RefreshViews selects the project's city again.
    void fillCityList();

    Status refreshFromRecord() override;

  private:
    PickListSource& cities_;
};

} // namespace kelvara
