#pragma once
// The Facility window: the cold store as a whole. Its rooms (sortable; a double-click shows
// the room), the spaces around them, the suction groups with their evaporating temperature and
// diversity (edited here, each change a step of the history), the totals, a chart of the
// required capacity per group, and every check of the links and groups, each leading to the
// room it concerns.
#include <functional>

#include "entry/document_window.h"
#include "facility/facility_document.h"
#include "facility/facility_results.h"

class QLabel;
class QListWidget;
class QTableWidget;

namespace kelvara {

class ProjectHistory;
class RoomCommands;
class CapacityChart;

class FacilityWindow : public DocumentWindow {
    Q_OBJECT
  public:
    using Figures = std::function<const FacilityCalculation&()>;
    FacilityWindow(Session& session, FacilityDocument& rooms, ProjectHistory& history, RoomCommands& commands,
                   Figures figures, QWidget* parent = nullptr);

    Status refreshFromRecord() override;
    void broughtForward() override { showFacility(); }
    // The tables, totals, chart and checks as the project stands now.
    void showFacility();

  signals:
    // A room was chosen here (a row of the rooms table, a check): the window to show it in.
    void roomOpened(bool atItsSurface);

  private:
    void groupEdited(int row, int column);

    FacilityDocument& rooms_;
    ProjectHistory& history_;
    RoomCommands& commands_;
    Figures figures_;
    QTableWidget* roomTable_;
    QTableWidget* groupTable_;
    QTableWidget* spaceTable_;
    QTableWidget* totalTable_;
    QListWidget* checkList_;
    CapacityChart* chart_;
};

} // namespace kelvara
