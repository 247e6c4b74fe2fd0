#pragma once
// The rooms panel, docked at the left of the frame: the project's rooms with their set-points
// and required capacities, the current one selected, then the spaces around them. Choosing a
// room shows it in every window; F2 or a double-click renames it in place.
#include <QDockWidget>
#include <memory>

#include "facility/facility_document.h"
#include "facility/facility_results.h"
#include "project/session.h"
#include "shell/reference_lists.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace kelvara {

class RoomCommands;

class RoomsPanel : public QDockWidget {
    Q_OBJECT
  public:
    RoomsPanel(Session& session, FacilityDocument& rooms, const ReferenceLists& lists, RoomCommands& commands,
               QWidget* parent);
    ~RoomsPanel() override;

    // The lists again, with each room's figures as it stands now.
    void showRooms();
    // Each room's figures, calculated again only for the rooms that changed since.
    const FacilityCalculation& figures();

  private:
    void fillRooms(const Facility& facility);
    void fillSpaces(const Facility& facility);

    Session& session_;
    FacilityDocument& rooms_;
    const ReferenceLists& lists_;
    RoomCommands& commands_;
    QTreeWidget* roomList_;
    QTreeWidget* spaceList_;
    std::unique_ptr<FacilityCalculation> calculation_;
    Facility seen_;       // the rooms, spaces and links as last calculated
    Facility calculated_; // the same as the calculation keeps it, links applied
    UnitSystem calculatedUnits_ = UnitSystem::International;
    bool filling_ = false;
};

} // namespace kelvara
