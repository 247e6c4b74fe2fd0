#include "report/print_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "report/report_window.h"
#include "report_pdf.h"
#include "report_renderer.h"
#include "services/file_dialog.h"
#include "services/messages.h"
#include "services/printer_dialog.h"
#include "views/calculation_sheet.h"
#include "views/project_description.h"

namespace kelvara {

namespace {

constexpr const char* kNoPrinter = "No printer is installed, so the report cannot be printed.\n"
                                   "Use File, Export PDF... to save it as a PDF file instead.";

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

QString projectFileName(const Document& document) {
    return QFileInfo(fromStd(document.currentFileName)).fileName();
}

} // namespace

PrintCommands::PrintCommands(Session& session, ViewSynchroniser& views, ReportWindow& report, QWidget* window)
    : QObject(window), session_(session), views_(views), report_(report), window_(window),
      chosenPrinter_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PrintCommands::~PrintCommands() = default;

std::optional<PrintCommands::Prepared> PrintCommands::prepare() {
    auto fail = [this](const std::string& description) {
        showWarning(window_, fromStd(description));
        return std::nullopt;
    };
    if (Status calculated = views_.Recalculate(); !calculated) return fail(calculated.error());
    if (Status saved = report_.savePrintRow(); !saved) return fail(saved.error());
    auto row = report_.readPrintRow();
    if (!row) return fail(row.error());
    auto layout = loadReportTemplate(session_.appPath + "kelvprne.rpt");
    if (!layout) return fail(layout.error());

    Prepared prepared{std::move(layout).value(), {}};
    prepared.report.fields = std::move(row).value();
    prepared.report.projectFile = projectFileName(session_.document).toStdString();
    prepared.report.printedOn = printDate();
    prepared.report.projectData =
        describeProject(session_.document.record, session_.derived, session_.unitSystem);
    prepared.report.calculationSheet = calculationSheet(report_.results());
    prepared.report.plant = plantLines(report_.results());
    prepared.report.footnotes = infiltrationNotes(report_.results());
    return prepared;
}

bool PrintCommands::render(const Prepared& prepared, QPrinter& printer) {
    printer.setDocName(QStringLiteral("Kelvara - ") + fromStd(prepared.report.projectFile));
    Status drawn = renderReport(prepared.layout, prepared.report, printer);
    if (drawn && printer.printerState() == QPrinter::Error)
        drawn = Failure{"The printer " + printer.printerName().toStdString() +
                        " reported an error; the report was not printed."};
    if (!drawn) showWarning(window_, fromStd(drawn.error()));
    return drawn.ok();
}

void PrintCommands::print() {
    auto prepared = prepare();
    if (!prepared) return;
    QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        target = QPrinterInfo::availablePrinters().constFirst();
    if (target.isNull()) {
        showWarning(window_, QString::fromLatin1(kNoPrinter));
        return;
    }
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setCopyCount(1);
    render(*prepared, printer);
}

void PrintCommands::printSetupAndPreview() {
    if (!askPrinterSetup(window_, *chosenPrinter_)) return;
    auto prepared = prepare();
    if (!prepared) return;
    QPrintPreviewDialog preview(chosenPrinter_.get(), window_);
    preview.setObjectName(QStringLiteral("frmPreview"));
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &prepared](QPrinter* printer) { render(*prepared, *printer); });
    preview.exec();
}

void PrintCommands::exportPdf() {
    const QFileInfo project(fromStd(session_.document.currentFileName));
    QString initial = project.completeBaseName() + QStringLiteral(".pdf");
    if (!session_.document.untitled()) initial = project.absoluteDir().filePath(initial);
    const auto path = askForDataFile(window_, FileDialogMode::ExportPdf, initial);
    if (!path) return;
    auto prepared = prepare();
    if (!prepared) return;
    if (Status written = writeReportPdf(prepared->layout, prepared->report, path->toStdString()); !written)
        showWarning(window_, fromStd(written.error()));
}

} // namespace kelvara
