#include "shell/project_history.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>
#include <QUndoCommand>
#include <QWidget>

#include "views/input_captions.h"

namespace kelvara {

namespace {

// A field's caption, with its row or column when it is one of a group: "Length (1)".
QString captionOf(const QWidget* field) {
    for (const QWidget* w = field; w; w = w->parentWidget()) {
        const std::string name = w->objectName().toStdString();
        const size_t open = name.find('(');
        const std::string_view control = std::string_view(name).substr(0, open);
        for (const InputCaption& c : inputCaptions()) {
            if (c.control != control) continue;
            QString caption = QString::fromUtf8(c.caption.data(), int(c.caption.size()));
            if (open != std::string::npos)
                caption += QLatin1Char(' ') + QString::fromStdString(name.substr(open));
            return caption;
        }
    }
    // A box outside the caption table (a note of the Report window) goes by its spoken name.
    return field ? field->accessibleName() : QString();
}

// Each change of one field in one room is a step; the next change of the same field joins it.
class FieldChange : public QUndoCommand {
  public:
    struct State {
        ProjectRecord record;
        ProjectExtras extras;
    };
    FieldChange(ProjectHistory& history, int room, State before, State after, const QString& field)
        : history_(history), room_(room), before_(std::move(before)), after_(std::move(after)),
          field_(field) {
        setText(field.isEmpty() ? QStringLiteral("Change") : field);
    }
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const FieldChange*>(other);
        if (next->room_ != room_ || next->field_ != field_ || field_.isEmpty()) return false;
        after_ = next->after_;
        setObsolete(after_.record == before_.record && after_.extras == before_.extras);
        return true;
    }
    // The change is on screen already when it is taken in.
    void redo() override {
        if (std::exchange(taken_, true)) show(after_);
    }
    void undo() override { show(before_); }

  private:
    void show(const State& state) {
        Facility facility = history_.facilityNow();
        facility.rooms[room_].record = state.record;
        facility.rooms[room_].extras = state.extras;
        history_.show(facility, room_);
    }
    ProjectHistory& history_;
    int room_;
    State before_, after_;
    QString field_;
    bool taken_ = false;
};

// A change to the rooms or the facility: the whole facility before and after.
class FacilityChange : public QUndoCommand {
  public:
    FacilityChange(ProjectHistory& history, const QString& text, Facility before, int currentBefore,
                   Facility after, int currentAfter)
        : history_(history), before_(std::move(before)), after_(std::move(after)),
          currentBefore_(currentBefore), currentAfter_(currentAfter) {
        setText(text);
    }
    void redo() override { history_.show(after_, currentAfter_); }
    void undo() override { history_.show(before_, currentBefore_); }

  private:
    ProjectHistory& history_;
    Facility before_, after_;
    int currentBefore_, currentAfter_;
};

} // namespace

ProjectHistory::ProjectHistory(Session& session, FacilityDocument& rooms, ViewSynchroniser& views,
                               QObject* parent)
    : QObject(parent), session_(session), rooms_(rooms), views_(views) {
    // Steps of a large cold store hold it whole; a long afternoon's work is kept all the same.
    stack_.setUndoLimit(500);
    connect(QThread::currentThread()->eventDispatcher(), &QAbstractEventDispatcher::aboutToBlock, this,
            &ProjectHistory::lookForChanges);
    connect(&stack_, &QUndoStack::indexChanged, this,
            [this] { session_.document.projectModified = !stack_.isClean(); });
}

void ProjectHistory::start() {
    const bool modified = session_.document.projectModified;
    stack_.clear();
    resync();
    // A restored copy starts changed: its clean point is the file it came from, not reached here.
    if (!modified)
        stack_.setClean();
    else
        stack_.resetClean();
    session_.document.projectModified = modified;
}

void ProjectHistory::markSaved() {
    capture();
    stack_.setClean();
}

void ProjectHistory::resync() {
    lastRecord_ = session_.document.record;
    lastExtras_ = session_.document.extras;
    lastRoom_ = rooms_.current;
}

Facility ProjectHistory::facilityNow() const {
    return wholeFacility(rooms_, session_.document);
}

void ProjectHistory::lookForChanges() {
    if (showing_) return;
    capture();
}

void ProjectHistory::capture() {
    const Document& d = session_.document;
    if (rooms_.current != lastRoom_) return resync();
    if (d.record == lastRecord_ && d.extras == lastExtras_) return;
    // Only the user's input marks a project changed; anything else that moved a value (a
    // record brought in line with the windows) is where the history goes on from.
    if (!d.projectModified) return resync();
    auto* step = new FieldChange(*this, rooms_.current, {lastRecord_, lastExtras_}, {d.record, d.extras},
                                 captionOf(QApplication::focusWidget()));
    resync();
    stack_.push(step);
}

void ProjectHistory::change(const QString& text, const std::function<int(Facility&)>& change) {
    capture();
    const Facility before = facilityNow();
    Facility after = before;
    const int current = change(after);
    stack_.push(new FacilityChange(*this, text, before, rooms_.current, std::move(after), current));
}

void ProjectHistory::show(const Facility& facility, int current) {
    showing_ = true;
    restoreFacility(rooms_, session_.document, facility, current);
    views_.RefreshViews();
    resync();
    showing_ = false;
    // The stack moves its index once the step is done; until then the mark follows the step.
    session_.document.projectModified = true;
    emit shown();
}

} // namespace kelvara
