#include "report/report_window.h"

namespace kelvara {

ReportWindow::ReportWindow(Session& session, QWidget* parent)
    : DocumentWindow(session, QStringLiteral("frm4"), QStringLiteral("Report"), 144, parent) {}

Status ReportWindow::refreshFromRecord() {
    return {};
}

void ReportWindow::showResults(const LoadResults&) {}

void ReportWindow::setShortcutTargets(DocumentWindow*, DocumentWindow*, DocumentWindow*,
                                      std::function<void(DocumentWindow*)>) {}

std::vector<PrintField> ReportWindow::printTexts() const {
    return {};
}

} // namespace kelvara
