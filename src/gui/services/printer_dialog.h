#pragma once
// The printer set-up dialog of File, Print Setup and Preview: choice of printer, paper and
// orientation. It blocks, so tests put a hook in its place.
#include <functional>

class QPrinter;
class QWidget;

namespace kelvara {

// True when the user confirmed the dialog; the printer then carries the choices made.
bool askPrinterSetup(QWidget* parent, QPrinter& printer);

using PrinterSetupHook = std::function<bool(QPrinter& printer)>;
// Test hook: when set, no dialog is shown and the hook gives the answer.
void setPrinterSetupHook(PrinterSetupHook hook);

} // namespace kelvara
