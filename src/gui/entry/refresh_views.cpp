#include "entry/refresh_views.h"

#include <QApplication>

#include "calc/calculate_loads.h"
#include "services/messages.h"

namespace kelvara {

ViewSynchroniser::ViewSynchroniser(Session& session, QWidget* messageParent)
    : session_(session), messageParent_(messageParent) {}

void ViewSynchroniser::setWindows(const std::vector<DocumentWindow*>& inRefreshOrder) {
    steps_.clear();
    for (DocumentWindow* window : inRefreshOrder)
        steps_.push_back([window] { return window->refreshFromRecord(); });
}

Status ViewSynchroniser::Recalculate() {
    // The Report window explains each value in its tooltip, and prints the working.
    DerivedInputs derived = session_.derived;
    ProjectExtras extras = session_.document.extras;
    if (neighbourInputs_) neighbourInputs_(derived, extras);
    auto results =
        CalculateLoads(session_.document.record, derived, session_.unitSystem, extras, WithWorking::Yes);
    if (!results) return Failure{results.error()};
    if (showResults_) showResults_(results.value());
    return {};
}

Status ViewSynchroniser::refreshOnce() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Status status;
    for (const Step& step : steps_) {
        status = step();
        if (!status) break;
    }
    if (status) {
        session_.document.projectModified = false;
        status = Recalculate();
    }
    QApplication::restoreOverrideCursor();
    return status;
}

void ViewSynchroniser::RefreshViews() {
    Status status = refreshOnce();
    if (status) {
        emit refreshed();
        return;
    }
    showWarning(messageParent_,
                QString::fromStdString(session_.document.currentFileName + "\n" + status.error()));
    session_.document.currentFileName = std::string(kUntitled);
    LoadProject(session_.document);
    emit documentReplaced();
    // A new project's defaults always fit the windows; if even they fail, stop here.
    refreshOnce();
    emit refreshed();
}

} // namespace kelvara
