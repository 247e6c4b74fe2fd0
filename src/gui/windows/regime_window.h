#pragma once
// The Regime window: how the cold room is operated (set point, air or controlled gas
// atmosphere, air exchange, ground, site climate, service heat gains, safety factor).
//
// Besides the record it keeps the site climate of the calculation (session.derived.site):
// the chosen city's climate, or the default climate of the hemisphere shown.
#include <QGroupBox>
#include <QLabel>
#include <map>
#include <string>

#include "entry/check_field.h"
#include "entry/document_window.h"
#include "entry/list_field.h"
#include "entry/numeric_field.h"
#include "refdb/pick_list_source.h"

namespace kelvara {

class RegimeWindow : public DocumentWindow {
    Q_OBJECT
  public:
    // `cities` is the window's record set over table city (dtaCity); the city list is
    // filled from it at once (from what it holds when it has been read already), and a
    // failed fill is reported with a warning.
    RegimeWindow(Session& session, PickListSource& cities, QWidget* parent = nullptr);

    // FillCityList: refills the city list, for example after the city editor saved changes.
    // Nothing is selected afterwards; RefreshViews selects the project's city again.
    void fillCityList();

    Status refreshFromRecord() override;
    void broughtForward() override { doorFields(); }

  private:
    void buildControls();
    void buildLayout();
    NumericField* field(const std::string& name) const { return fields_.at(name); }

    void atmosphereSwitch();
    void doorFields();
    void serviceSwitch();
    void cityClimate();
    void hemisphereClimate();
    void applyDefaultClimate();
    // Shows the default climate's hemisphere list and caption, or the chosen city's climate.
    void showClimateOf(bool city);

    PickListSource& cities_;
    std::map<std::string, NumericField*> fields_;
    ListField* roomAmb_ = nullptr;
    ListField* doors_ = nullptr;
    ListField* cityName_ = nullptr;
    ListField* utopia_ = nullptr;
    CheckField* miscDet_ = nullptr;
    CheckField* sanNormOn_ = nullptr;
    QWidget* picAir_ = nullptr;
    QWidget* picGas_ = nullptr;
    QWidget* picDoors_ = nullptr;
    QWidget* picOccup_ = nullptr;
    QGroupBox* fraMiscGains_ = nullptr;
    QLabel* lblUtopiaDef_ = nullptr;
    QLabel* lblCityClimate_ = nullptr; // the chosen city's design air, read-only
    QLabel* lblMiscGains_ = nullptr;
    QLabel* lblDoorsByTraffic_ = nullptr; // in place of the door list while the Plant window's doors count

    // A city look-up that failed while the windows were brought in line with the record
    // ends that run; outside it the user is told at once.
    bool refreshing_ = false;
    Status cityLookup_;
};

} // namespace kelvara
