#pragma once
// Undo and redo for every change to a project: one history per project, each change a
// command that holds the state before and after it. A change typed, picked or ticked in a
// window is seen when the event loop next waits, named after the field it was made in, and
// merged with the next change of that field while the field keeps the focus. Changes to the
// rooms (added, renamed, deleted, moved) and to the facility are recorded by whoever makes
// them. Saving marks the clean point: undoing back to it makes the project unchanged again.
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>

#include "entry/refresh_views.h"
#include "facility/facility_document.h"
#include "project/session.h"

namespace kelvara {

class ProjectHistory : public QObject {
    Q_OBJECT
  public:
    ProjectHistory(Session& session, FacilityDocument& rooms, ViewSynchroniser& views, QObject* parent);
    // The stack empties itself as it goes and says so: nobody is left to hear it then.
    ~ProjectHistory() override { stack_.blockSignals(true); }

    QUndoStack& stack() { return stack_; }
    // A new project, an opened or a restored one: an empty history, clean when unchanged.
    void start();
    // The project was saved: this is its clean point.
    void markSaved();
    // Takes in what has changed since the last look (a field being typed in) as its own step.
    void capture();
    // Runs `change` on the rooms of the project and records it as one step named `text`.
    // `change` works on the whole facility (the current room stored in it) and returns the
    // room to show afterwards.
    void change(const QString& text, const std::function<int(Facility&)>& change);
    // Shows the state of a step: the facility with `current` as the document's room, the
    // windows in line with it and the modified mark as the history says.
    void show(const Facility& facility, int current);
    // The windows were brought in line with the record by a command that is not a change of
    // the project (units, a reference table, a room chosen): the history goes on from here.
    void resync();
    // The facility with the document's room in it, as it is now.
    Facility facilityNow() const;

  signals:
    // After undo, redo or a recorded change: the rooms and the title must follow.
    void shown();

  private:
    void lookForChanges();

    Session& session_;
    FacilityDocument& rooms_;
    ViewSynchroniser& views_;
    QUndoStack stack_;
    // The current room as the history last saw it.
    ProjectRecord lastRecord_;
    ProjectExtras lastExtras_;
    int lastRoom_ = 0;
    bool showing_ = false;
};

} // namespace kelvara
