#pragma once
// report/: the Report window and printing; it may use entry/ and services/, never shell/.
// The Report window: the results of the last calculation in two tables, the heat gains by
// source and the refrigeration load by kind, and the two notes of the project.
//
// The window computes nothing. The main window calls ViewSynchroniser::Recalculate every
// time the Report window becomes the active document window (and shows a warning when it
// fails); the results reach the cells through showResults(), the synchroniser's results view.
// The unit headers and the notes follow the record in refreshFromRecord().
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/load_results.h"
#include "entry/document_window.h"
#include "refdb/print_database.h"
#include "report/cause_chart.h"
#include "report/cell_label.h"
#include "report/note_field.h"
#include "report/report_shortcuts.h"

class QGridLayout;

namespace kelvara {

class ReportWindow : public DocumentWindow {
    Q_OBJECT
  public:
    explicit ReportWindow(Session& session, QWidget* parent = nullptr);

    // The notes (without trailing blanks) and the unit headers of both tables.
    Status refreshFromRecord() override;
    // Replaces every value and ratio cell and sets or clears the warning underlines.
    void showResults(const LoadResults& results);
    // The results last shown, working included (the printed calculation sheet reads them).
    const LoadResults& results() const { return results_; }
    // What the unit coolers' line's Copy puts on the clipboard: the part selected, else the
    // whole line, as one sentence with plain spaces.
    QString coilLineToCopy() const;

    // The windows the row captions lead to, and how the main window brings one of them to
    // the front. Rows whose window is not given do nothing when clicked.
    void setShortcutTargets(ShortcutTargets targets, std::function<void(DocumentWindow*)> activate);

    // The print table's fields as the window shows them: the 64 result fields in table
    // order, then "Customer Info" and "Project Info" with line breaks as CR LF.
    std::vector<PrintField> printTexts() const;

    // The link to the one row of "totals" in the print database, opened shared when the
    // window loads. The row's texts are shown until the first calculation replaces them. On
    // failure the window stays detached and the description is returned for the warning.
    Status linkPrintTable(const std::string& path);
    // Saving the Report window's row: printTexts() into "totals". A detached window tries
    // the link once more first (the file may have been locked only at start-up), and fails
    // with the reason it could not be linked.
    Status savePrintRow();
    // The row as the printed report reads it.
    Result<std::vector<PrintField>> readPrintRow() const;

    // The plant table beside the two result tables rather than below them: a screen too short
    // for the page is wide enough for it. The window keeps it beside while it is wide enough.
    void setPlantBeside(bool beside);
    bool plantBeside() const { return plantBeside_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Row {
        CellLabel* caption = nullptr;
        CellLabel* value = nullptr;
        CellLabel* ratio = nullptr;
    };
    void buildTables();
    void buildLayout();
    void connectCaptions();
    void highlight(LoadRow pressed, bool bold);
    void follow(const Shortcut& shortcut);

    QGridLayout* tables_ = nullptr;     // the result tables, and the plant below or beside them
    QGridLayout* plantTable_ = nullptr; // the plant's cells
    bool plantBeside_ = false;
    QSize belowNeeds_, besideNeeds_; // the page's size with the plant below and beside
    QSize pageNeeds() const;
    // The plant grid's rows: the header, a row per figure and the unit coolers' line.
    int plantRows() const { return static_cast<int>(plant_.size()) + 2; }
    std::array<Row, kGainRows> gains_;
    std::array<Row, kLoadRows> loads_;
    // The plant below both tables: caption, value, unit.
    Row plantHeader_;
    std::vector<Row> plant_;
    QLabel* coil_ = nullptr; // lblUnitCoolers: the unit coolers' line under the plant
    // Beside the plant: the load by cause, the plant a cause of its own once it adds any.
    CauseChart* chart_ = nullptr;
    Row gainHeader_;
    Row loadHeader_;
    NoteField* customerInfo_ = nullptr;
    NoteField* projectInfo_ = nullptr;
    std::map<std::string, CellLabel*> printCells_; // result cells by print field name
    std::optional<PrintDatabase> printTable_;
    LoadResults results_;
    std::string printPath_;
    QLabel* incomplete_ = nullptr; // lblIncomplete: results without a table's values
    void showIncompleteness();
    std::string printLinkFailure_ = "The Report window is not linked to the print database.";

    ShortcutTargets targets_;
    std::function<void(DocumentWindow*)> activate_;
};

} // namespace kelvara
