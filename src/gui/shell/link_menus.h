#pragma once
// Links chosen where their inputs are: the right-click menu of a surface's adjacent
// temperature (Enclosures) and of a door's other side (Plant) offers every other room and
// space of the project besides the value typed there. A linked surface shows the temperature it
// takes, read-only, and a linked door the air it takes, each with a tooltip naming its source.
#include <QObject>
#include <QPointer>
#include <array>

#include "entry/refresh_views.h"
#include "facility/facility_document.h"
#include "project/session.h"
#include "shell/project_history.h"

class QComboBox;
class QMenu;
class QWidget;
class QLineEdit;

namespace kelvara {

class LinkMenus : public QObject {
    Q_OBJECT
  public:
    LinkMenus(Session& session, FacilityDocument& rooms, ProjectHistory& history, QObject* parent);

    // The Enclosures window's adjacent temperatures, once it is built.
    void attachSurfaces(QWidget* window);
    // The Plant window's doors, once it is built.
    void attachDoors(QWidget* window);
    // The fields show the links of the current room.
    void showLinks();
    // Links `part` `index` of the current room to `target` (a room or space), or unlinks it.
    void link(LinkedPart part, int index, Beyond beyond, const std::string& target);

  private:
    void offerTargets(QMenu* menu, LinkedPart part, int index);
    const FacilityLink* linkOf(LinkedPart part, int index) const;

    Session& session_;
    FacilityDocument& rooms_;
    ProjectHistory& history_;
    std::array<QPointer<QLineEdit>, 7> surfaces_;
    std::array<QPointer<QComboBox>, kFacilityDoors> doors_;
};

} // namespace kelvara
