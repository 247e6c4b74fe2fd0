#pragma once
// File, Print; File, Print Setup and Preview; File, Export PDF. Each brings the Report
// window up to date, saves its row into "totals" and prints what it reads back from there.
//
// Each command returns at once: printing and exporting go on aside and finish through a
// future, the preview is a window of its own. No command turns the event loop under a
// drawing, so no timer, paint or hand-over from a second start can run in the middle of one.
// While one of them is under way the three commands are unavailable (busyChanged).
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "entry/refresh_views.h"
#include "printed_facility.h"
#include "printed_report.h"
#include "project/session.h"
#include "report_template.h"

class QPrinter;
class QProgressDialog;

namespace kelvara {

class ReportWindow;

class PrintCommands : public QObject {
    Q_OBJECT
  public:
    // `window` is the main window: parent of the dialogs and message boxes.
    PrintCommands(Session& session, ViewSynchroniser& views, ReportWindow& report, QWidget* window);
    // Waits for a report being printed or exported, so that it is finished, not cut off.
    ~PrintCommands() override;

    // One copy to the printer, paper size and orientation of the last confirmed printer
    // set-up, for the rest of the run; to the system's default printer until then.
    void print();
    // The printer set-up dialog, then the report in the "Print Preview" window on the printer
    // chosen there. Cancelling the set-up changes nothing.
    void printSetupAndPreview();
    // The same pages into a PDF file chosen in a save dialog, drawn while the windows stay
    // responsive.
    void exportPdf();

    // A project of several rooms prints the cold store's report: the summary, then each
    // room's report framed as `frame`. Gives nothing for a project of one room.
    using FacilityReport = std::function<std::optional<PrintedFacility>(const PrintedReport& frame)>;
    // `severalRooms` tells whether the project has rooms to choose from in the print dialogs.
    void setFacilityReport(FacilityReport facility, std::function<bool()> severalRooms) {
        facility_ = std::move(facility);
        severalRooms_ = std::move(severalRooms);
    }

    // A report is being printed or exported, or the preview is open.
    bool busy() const { return busy_; }

  signals:
    void busyChanged(bool busy);

  private:
    struct Prepared {
        ReportTemplate layout;
        PrintedReport report;
        std::optional<PrintedFacility> facility; // a cold store's, in place of `report`
    };
    // Recalculate, save the Report window's row, read it back, read the template. A failure
    // is shown and gives nullopt.
    std::optional<Prepared> prepare();
    // Starts `work` on a thread of the pool and returns; a work that takes a while says so
    // with `note` under `title`, and a failure is shown once the work is done.
    void runAside(const QString& title, const QString& note, std::function<Status()> work);
    // The work aside is done: its note goes, a failure is told.
    void finishAside();
    // Opens the preview of `prepared` on the chosen printer; its pages are drawn on this
    // thread whenever it asks for them.
    void openPreview(std::shared_ptr<const Prepared> prepared);
    void setBusy(bool busy);
    // Draws the report on the printer.
    static Status draw(const Prepared& prepared, QPrinter& printer);
    // A printer set up as File, Print uses it; nullptr when the system has none.
    std::unique_ptr<QPrinter> printTarget() const;

    Session& session_;
    ViewSynchroniser& views_;
    ReportWindow& report_;
    QWidget* window_;
    FacilityReport facility_;
    std::function<bool()> severalRooms_;
    // The parts to print as last chosen, with the rooms to choose from when there are.
    ReportSections sectionsToAsk() const;
    std::unique_ptr<QPrinter> chosenPrinter_; // kept from one set-up to the next
    bool setUp_ = false;                      // a set-up was confirmed in this run
    bool busy_ = false;
    QFutureWatcher<Status> aside_;
    QPointer<QProgressDialog> progress_;
    QPointer<QWidget> preview_;
};

} // namespace kelvara
