#pragma once
// The commands of the Rooms menu and the rooms panel: choose, add, copy, rename, delete and
// move rooms, go to the previous or next room, and add, edit and delete the spaces around
// them. Every change is one step of the project's history; choosing a room is none.
#include <QObject>
#include <QString>

#include "entry/refresh_views.h"
#include "facility/facility_document.h"
#include "project/session.h"
#include "shell/project_history.h"

class QAction;
class QWidget;

namespace kelvara {

class RoomCommands : public QObject {
    Q_OBJECT
  public:
    RoomCommands(Session& session, FacilityDocument& rooms, ProjectHistory& history, ViewSynchroniser& views,
                 QWidget* window);

    // Makes `room` the one the windows show, after the field being typed in has finished.
    void chooseRoom(int room);
    void addRoom();
    void copyRoom();
    // Renames `room` to `wanted` (a name of its own when another room has it).
    void renameRoom(int room, const QString& wanted);
    // Asks first, naming the rooms whose links lead to it.
    void deleteRoom(int room);
    // Moves the current room one place up (-1) or down (+1) in the list.
    void moveRoom(int by);
    // Takes the rooms of a .crf or .kelvara file into the project, each under a name of its
    // own (one step); a file that cannot be read is told and changes nothing.
    void importRooms(const QString& path);
    // Asks for the file first.
    void askImportRooms();
    void addSpace();
    void editSpace(int space);
    void deleteSpace(int space);

    // The actions, named for the menu and the tests ("mnuRoomAdd"…), enabled as the project allows.
    QAction* action(const char* name) const;
    QList<QAction*> actions() const { return actions_; }
    void updateActions();

  signals:
    // The current room or the list of rooms and spaces changed: the panel and the title follow.
    void roomsChanged();

  private:
    QAction* makeAction(const QString& caption, const char* name, const QString& tip,
                        const QList<QKeySequence>& keys, std::function<void()> run);
    // Asks for a space's name and design air; false when cancelled.
    bool askSpace(AdjacentSpace& space, const QString& title);

    Session& session_;
    FacilityDocument& rooms_;
    ProjectHistory& history_;
    ViewSynchroniser& views_;
    QWidget* window_;
    QList<QAction*> actions_;
};

} // namespace kelvara
