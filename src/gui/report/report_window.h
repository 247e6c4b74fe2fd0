#pragma once
// The Report window: the results of the last calculation in two tables, the heat gains by
// source and the refrigeration load by kind, and the two notes of the project.
//
// Recalculation on activation: the main window calls ViewSynchroniser::Recalculate every
// time the Report window becomes the active document window and shows a warning when it
// fails; the results reach this window through showResults().
#include <functional>
#include <vector>

#include "calc/load_results.h"
#include "entry/document_window.h"

namespace kelvara {

class ReportWindow : public DocumentWindow {
    Q_OBJECT
  public:
    explicit ReportWindow(Session& session, QWidget* parent = nullptr);

    // The notes and the unit headers.
    Status refreshFromRecord() override;
    // Replaces every value and ratio cell and the warning underlines.
    void showResults(const LoadResults& results);

    // The windows the row captions lead to, and how the main window brings one to the
    // front. A window not given (nullptr) leaves its rows inert.
    void setShortcutTargets(DocumentWindow* enclosures, DocumentWindow* goods, DocumentWindow* regime,
                            std::function<void(DocumentWindow*)> activate);

    // The texts of the print table's fields as the window shows them: the 64 result cells
    // and then the two notes, by print field name.
    std::vector<PrintField> printTexts() const;
};

} // namespace kelvara
