#pragma once
// entry/ is the room above services/: the fields every input window is built from, the
// focus rule, and bringing the windows in line with the record. It knows no window.
// Brings all document windows in line with the project record (RefreshViews) and
// recomputes the results (Recalculate).
#include <QObject>
#include <functional>
#include <vector>

#include "calc/load_results.h"
#include "common/result.h"
#include "entry/document_window.h"
#include "project/session.h"

namespace kelvara {

class ViewSynchroniser : public QObject {
    Q_OBJECT
  public:
    ViewSynchroniser(Session& session, QWidget* messageParent);

    // Each window's step in the order they are refreshed: Report, Enclosures, Goods, Regime.
    // An input window not built yet has the core's step for its inputs.
    using Step = std::function<Status()>;
    void setSteps(std::vector<Step> inRefreshOrder) { steps_ = std::move(inRefreshOrder); }
    void setWindows(const std::vector<DocumentWindow*>& inRefreshOrder);
    // Where the results of every calculation go (the Report window).
    void setResultsView(std::function<void(const LoadResults&)> show) { showResults_ = std::move(show); }
    // What the room's neighbours put into its calculation (the air beyond a door linked to a
    // space or another room), applied to copies of the inputs before every calculation.
    using NeighbourInputs = std::function<void(DerivedInputs&, ProjectExtras&)>;
    void setNeighbourInputs(NeighbourInputs apply) { neighbourInputs_ = std::move(apply); }

    // Writes every window from the record, clears projectModified and recalculates. A
    // project the windows cannot show is reported and replaced by a new untitled one.
    void RefreshViews();
    // Runs the calculation and hands the results to the Report window.
    Status Recalculate();

  signals:
    // The document was replaced behind the caller's back (fall-back to a new project):
    // the title must follow currentFileName.
    void documentReplaced();
    // The windows were brought in line with the record (RefreshViews).
    void refreshed();

  private:
    Status refreshOnce();

    Session& session_;
    QWidget* messageParent_;
    std::vector<Step> steps_;
    std::function<void(const LoadResults&)> showResults_;
    NeighbourInputs neighbourInputs_;
};

} // namespace kelvara
