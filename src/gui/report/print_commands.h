#pragma once
// File, Print; File, Print Setup and Preview; File, Export PDF. Each brings the Report
// window up to date, saves its row into "totals" and prints what it reads back from there.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "entry/refresh_views.h"
#include "printed_report.h"
#include "project/session.h"
#include "report_template.h"

class QPrinter;

namespace kelvara {

class ReportWindow;

class PrintCommands : public QObject {
    Q_OBJECT
  public:
    // `window` is the main window: parent of the dialogs and message boxes.
    PrintCommands(Session& session, ViewSynchroniser& views, ReportWindow& report, QWidget* window);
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

  private:
    struct Prepared {
        ReportTemplate layout;
        PrintedReport report;
    };
    // Recalculate, save the Report window's row, read it back, read the template. A failure
    // is shown and gives nullopt.
    std::optional<Prepared> prepare();
    // Does `work` on a thread of its own, so the windows go on painting meanwhile; a work
    // that takes a while says so with `note` under `title`, over `parent`, and a failure is
    // shown there once the work is done.
    void runAside(QWidget* parent, const QString& title, const QString& note,
                  const std::function<Status()>& work);
    // Draws the report on the printer; safe on any thread.
    static Status draw(const Prepared& prepared, QPrinter& printer);
    // A printer set up as File, Print uses it; nullptr when the system has none.
    std::unique_ptr<QPrinter> printTarget() const;

    Session& session_;
    ViewSynchroniser& views_;
    ReportWindow& report_;
    QWidget* window_;
    std::unique_ptr<QPrinter> chosenPrinter_; // kept from one set-up to the next
    bool setUp_ = false;                      // a set-up was confirmed in this run
};

} // namespace kelvara
