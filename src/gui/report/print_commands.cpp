#include "report/print_commands.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QtConcurrent/QtConcurrentRun>

#include "logo_image.h"
#include "printed_facility.h"
#include "report/report_window.h"
#include "report_pdf.h"
#include "report_renderer.h"
#include "report_settings.h"
#include "services/file_dialog.h"
#include "services/messages.h"
#include "services/printer_dialog.h"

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
    : QObject(window), session_(session), views_(views), report_(report), window_(window) {
    connect(&aside_, &QFutureWatcher<Status>::finished, this, &PrintCommands::finishAside);
}

PrintCommands::~PrintCommands() {
    aside_.waitForFinished();
    if (preview_) { // it draws on the printer kept here; nobody waits for it any more
        preview_->disconnect(this);
        delete preview_;
    }
}

void PrintCommands::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    emit busyChanged(busy);
}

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

    Prepared prepared{std::move(layout).value(), {}, std::nullopt};
    fillReportContent(prepared.report, session_.document.record, session_.derived, session_.document.extras,
                      report_.results());
    // The texts come as the print table holds them, which a linked table may have changed.
    prepared.report.fields = std::move(row).value();
    prepared.report.projectFile = projectFileName(session_.document).toStdString();
    prepared.report.printedOn = printDate();
    prepared.report.sections = readReportSections();
    prepared.report.letterhead = readLetterhead();
    // A logo that cannot be read is told, and the report goes out without it.
    if (!prepared.report.letterhead.logoFile.isEmpty()) {
        auto logo = loadLogo(prepared.report.letterhead.logoFile);
        if (logo)
            prepared.report.logo = std::move(logo).value();
        else
            showWarning(window_, fromStd(logo.error()));
    }
    if (facility_) prepared.facility = facility_(prepared.report);
    return prepared;
}

Status PrintCommands::draw(const Prepared& prepared, QPrinter& printer) {
    printer.setDocName(reportTitle(prepared.report));
    // The page range chosen in the print dialog, if any.
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int from = range ? printer.fromPage() : 1, to = range ? printer.toPage() : 0;
    Status drawn = prepared.facility
                       ? FacilityReportRenderer(prepared.layout, *prepared.facility).draw(printer, from, to)
                       : ReportRenderer(prepared.layout, prepared.report).draw(printer, from, to);
    if (drawn && printer.printerState() == QPrinter::Error)
        drawn = Failure{"The printer " + printer.printerName().toStdString() +
                        " reported an error; the report was not printed."};
    return drawn;
}

std::unique_ptr<QPrinter> PrintCommands::printTarget() const {
    if (setUp_) {
        const QPrinterInfo chosen = QPrinterInfo::printerInfo(chosenPrinter_->printerName());
        const bool toFile = chosenPrinter_->outputFormat() == QPrinter::PdfFormat;
        if (toFile || !chosen.isNull()) {
            auto printer = toFile ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                  : std::make_unique<QPrinter>(chosen, QPrinter::HighResolution);
            if (toFile) printer->setOutputFileName(chosenPrinter_->outputFileName());
            printer->setPageLayout(chosenPrinter_->pageLayout());
            printer->setDuplex(chosenPrinter_->duplex());
            printer->setColorMode(chosenPrinter_->colorMode());
            return printer;
        }
        // The queue chosen has gone from the system since: the default serves.
    }
    QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        target = QPrinterInfo::availablePrinters().constFirst();
    if (target.isNull()) return nullptr;
    return std::make_unique<QPrinter>(target, QPrinter::HighResolution);
}

void PrintCommands::print() {
    if (busy_) return;
    auto prepared = prepare();
    if (!prepared) return;
    std::shared_ptr<QPrinter> printer = printTarget();
    if (!printer) {
        showWarning(window_, QString::fromLatin1(kNoPrinter));
        return;
    }
    printer->setCopyCount(1);
    // Drawn aside, as for Export PDF: a long report does not hold the windows still.
    auto report = std::make_shared<const Prepared>(std::move(prepared).value());
    runAside(QStringLiteral("Print"), QStringLiteral("Printing the report..."),
             [report, printer] { return draw(*report, *printer); });
}

// The parts chosen are kept for the next print; a settings file that cannot be written only
// loses that memory, so it is not worth a message.
static void rememberSections(const ReportSections& sections) {
    (void)writeReportSections(sections);
}

ReportSections PrintCommands::sectionsToAsk() const {
    ReportSections sections = readReportSections();
    sections.severalRooms = severalRooms_ && severalRooms_();
    return sections;
}

void PrintCommands::printSetupAndPreview() {
    if (busy_) return;
    // Made on first use: finding the print system's printers has no place in the start.
    if (!chosenPrinter_) chosenPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    ReportSections sections = sectionsToAsk();
    if (!askPrinterSetup(window_, *chosenPrinter_, &sections)) return;
    rememberSections(sections);
    setUp_ = true;
    auto prepared = prepare();
    if (!prepared) return;
    openPreview(std::make_shared<const Prepared>(std::move(prepared).value()));
}

void PrintCommands::openPreview(std::shared_ptr<const Prepared> prepared) {
    auto* preview = new QPrintPreviewDialog(chosenPrinter_.get(), window_);
    preview_ = preview;
    preview->setObjectName(QStringLiteral("frmPreview"));
    preview->setWindowTitle(QStringLiteral("Print Preview"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowModality(Qt::WindowModal);
    // The preview drops its pages as the drawing begins and takes the new ones only when this
    // returns: nothing may repaint it in between, so the pages are drawn here, at once, on
    // the window's thread, and a failure is told only afterwards.
    connect(preview, &QPrintPreviewDialog::paintRequested, preview, [prepared, preview](QPrinter* printer) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Status drawn = draw(*prepared, *printer);
        QApplication::restoreOverrideCursor();
        if (!drawn)
            QMetaObject::invokeMethod(
                preview, [preview, error = fromStd(drawn.error())] { showWarning(preview, error); },
                Qt::QueuedConnection);
    });
    connect(preview, &QObject::destroyed, this, [this] { setBusy(false); });
    setBusy(true);
    preview->show();
}

void PrintCommands::runAside(const QString& title, const QString& note, std::function<Status()> work) {
    setBusy(true);
    // Not modal: the windows go on working; only the print commands wait for this one.
    progress_ = new QProgressDialog(note, QString(), 0, 0, window_);
    progress_->setObjectName(QStringLiteral("dlgReportProgress"));
    progress_->setWindowTitle(title);
    progress_->setMinimumDuration(300);
    aside_.setFuture(QtConcurrent::run(std::move(work)));
}

void PrintCommands::finishAside() {
    delete progress_;
    const Status done = aside_.result();
    setBusy(false);
    if (!done) showWarning(window_, fromStd(done.error()));
}

void PrintCommands::exportPdf() {
    if (busy_) return;
    const QFileInfo project(fromStd(session_.document.currentFileName));
    QString initial = project.completeBaseName() + QStringLiteral(".pdf");
    if (!session_.document.untitled()) initial = project.absoluteDir().filePath(initial);
    ReportSections sections = sectionsToAsk();
    const auto path = askForDataFile(window_, FileDialogMode::ExportPdf, initial, &sections);
    if (!path) return;
    rememberSections(sections);
    auto prepared = prepare();
    if (!prepared) return;
    const QString note = QStringLiteral("Writing the report to %1...").arg(QFileInfo(*path).fileName());
    auto report = std::make_shared<const Prepared>(std::move(prepared).value());
    runAside(QStringLiteral("Export PDF"), note, [report, file = path->toStdString()] {
        return report->facility ? writeFacilityPdf(report->layout, *report->facility, file)
                                : writeReportPdf(report->layout, report->report, file);
    });
}

} // namespace kelvara
