#include "shell/printer_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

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
    return dialog.exec() == QDialog::Accepted;
}

void setPrinterSetupHook(PrinterSetupHook h) {
    hook() = std::move(h);
}

} // namespace kelvara
