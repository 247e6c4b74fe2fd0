#include "services/printer_dialog.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace kelvara {

namespace {
PrinterSetupHook& hook() {
    static PrinterSetupHook h;
    return h;
}
} // namespace

bool askPrinterSetup(QWidget* parent, QPrinter& printer) {
    if (hook()) return hook()(printer);
    QPrintDialog dialog(&printer, parent);
    // The set-up form: printer, paper and orientation; the preview prints the whole report.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // Confirming leads to the preview, which prints only when asked to.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    return dialog.exec() == QDialog::Accepted;
}

void setPrinterSetupHook(PrinterSetupHook h) {
    hook() = std::move(h);
}

} // namespace kelvara
