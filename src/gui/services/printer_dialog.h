#pragma once
// The printer set-up dialog of File, Print Setup and Preview: choice of printer, paper and
// orientation. It blocks, so tests put a hook in its place.
#include <functional>

class QPrinter;
class QWidget;

namespace kelvara {

struct ReportSections;

// True when the user confirmed the dialog; the printer then carries the choices made, and
// `sections`, when given, the parts of the report to print, offered beside the printer.
bool askPrinterSetup(QWidget* parent, QPrinter& printer, ReportSections* sections = nullptr);

using PrinterSetupHook = std::function<bool(QPrinter& printer)>;
// Test hook: when set, no dialog is shown and the hook gives the answer.
void setPrinterSetupHook(PrinterSetupHook hook);

} // namespace kelvara
