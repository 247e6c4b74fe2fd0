#pragma once
// The Plant window: from the room's heat load to the plant to order. Run time, evaporator
// fans and temperature difference, defrost, equipment working inside the room, and doors by
// their traffic in place of the Regime window's door rule. Everything it holds lives in the
// project's extras (saved only in the open project file); at its defaults no figure changes.
#include <QGroupBox>
#include <QLineEdit>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "entry/document_window.h"
#include "entry/list_field.h"
#include "entry/numeric_field.h"

namespace kelvara {

class PlantWindow : public DocumentWindow {
    Q_OBJECT
  public:
    explicit PlantWindow(Session& session, QWidget* parent = nullptr);

    Status refreshFromRecord() override;
    NumericField* field(const std::string& name) const { return fields_.at(name); }
    // What the status bar tells of the last field whose typed text was not used as typed; empty
    // once the user edits again.
    QString correction() const { return correction_; }
    // A city chosen in the Regime window changes the outdoor air behind this window: the greyed
    // air of the outdoor doors shows it anew when the window comes to the front.
    void broughtForward() override { showOutdoorAir(); }

  private:
    void buildControls();
    void buildLayout();
    void defrostFields();
    void trafficFields();
    void beyondFields(int door);
    void showOutdoorAir();
    void showOutdoorAir(int door);
    QWidget* doorTable();
    void showCorrection(NumericField* field, const QString& note);
    void clearCorrection();

    std::map<std::string, NumericField*> fields_;
    ListField* defrost_ = nullptr;
    ListField* infiltration_ = nullptr;
    std::array<ListField*, kTrafficDoors> protections_{};
    std::array<ListField*, kTrafficDoors> beyonds_{};
    std::array<QLineEdit*, kEquipmentRows> names_{};
    QWidget* picDefrost_ = nullptr;
    QWidget* picTraffic_ = nullptr;
    std::vector<QWidget*> defrostCaptions_;
    QString correction_;
    NumericField* corrected_ = nullptr;
};

} // namespace kelvara
