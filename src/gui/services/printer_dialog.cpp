#include "services/printer_dialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "services/report_sections_box.h"

namespace kelvara {

namespace {
PrinterSetupHook& hook() {
    static PrinterSetupHook h;
    return h;
}
} // namespace

bool askPrinterSetup(QWidget* parent, QPrinter& printer, ReportSections* sections) {
    if (hook()) return hook()(printer);
    QPrintDialog dialog(&printer, parent);
    // The set-up form: printer, paper, orientation and the pages the preview shows and prints.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintPageRange);
    ReportSectionsBox* parts = nullptr;
    if (sections) {
        // Beside the printer, above the buttons, where Qt's own dialog shows its printer; a
        // dialog laid out otherwise offers them as a tab of its options.
        parts = new ReportSectionsBox(*sections);
        parts->setWindowTitle(QStringLiteral("Report"));
        if (auto* column = qobject_cast<QBoxLayout*>(dialog.layout()); column && column->count() > 0)
            column->insertWidget(column->count() - 1, parts);
        else
            dialog.setOptionTabs({parts});
    }
    // Confirming leads to the preview, which prints only when asked to.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    if (dialog.exec() != QDialog::Accepted) return false;
    if (parts) *sections = parts->sections();
    return true;
}

void setPrinterSetupHook(PrinterSetupHook h) {
    hook() = std::move(h);
}

} // namespace kelvara
