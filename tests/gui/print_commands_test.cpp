// File, Print; Print Setup and Preview; Export PDF, driven from the main window over a real
// print database, the shipped template and, where the machine has one, the print system.
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "refdb/print_database.h"

#include "entry/numeric_field.h"
#include "pdf_text.h"
#include "report/print_commands.h"
#include "report/report_window.h"
#include "services/printer_dialog.h"
#include "shell_support.h"

namespace kelvara {
namespace {

using testing::pdfText;
using testing::Program;

// Calls `use` at the next turn of the event loop on the Print Preview, open with its pages
// drawn.
void whenPreviewIsDrawn(std::function<void(QPrintPreviewDialog*)> use) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, use = std::move(use)] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview || !preview->isVisible()) return;
        poll->deleteLater();
        poll->stop();
        use(preview);
    });
    poll->start(10);
}

// Waits until the report printed, exported or previewed is done with.
void waitForPrinting(Program& program) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !program.window->printing().busy(); }, 120000))
        << "the report is still being printed";
}

// Whether the four print commands can be given: File's three and the toolbar's Print.
std::vector<bool> printCommandsEnabled(Program& program) {
    std::vector<bool> enabled;
    for (const char* name : {"mnuFilePrint", "mnuFilePrintSetup", "mnuFileExportPdf", "Print"})
        enabled.push_back(program.find<QAction>(name)->isEnabled());
    return enabled;
}

// The row of "totals" as a report tool reading the file would see it.
std::vector<PrintField> totalsRow(const Program& program) {
    auto print = PrintDatabase::open(program.session.appPath + "kelvprne.mdb");
    EXPECT_TRUE(print.ok()) << print.error();
    if (!print.ok()) return {};
    auto row = print.value().readRow();
    EXPECT_TRUE(row.ok()) << row.error();
    return row.ok() ? row.value() : std::vector<PrintField>{};
}

bool sameTexts(const std::vector<PrintField>& a, const std::vector<PrintField>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].text != b[i].text) return false;
    return true;
}

struct PrinterSetupAnswer {
    explicit PrinterSetupAnswer(bool confirm) {
        setPrinterSetupHook([this, confirm](QPrinter&) {
            ++asked;
            return confirm;
        });
    }
    ~PrinterSetupAnswer() { setPrinterSetupHook(nullptr); }
    int asked = 0;
};

struct PrintCommandsTest : ::testing::Test {
    Program program;
    ReportWindow* report = program.window->report();

    void trigger(const char* action) { program.find<QAction>(action)->trigger(); }
    void typeNote(const char* box, const QString& text) {
        auto* note = program.find<QPlainTextEdit>(box);
        note->setFocus();
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) QTest::keyClick(note, Qt::Key_Return);
            QTest::keyClicks(note, lines[i]);
        }
    }
    void setSafety(const char* percent) {
        auto* safety = program.find<NumericField>("txtSafety");
        safety->setText(percent);
        safety->leave();
    }
    QString exported(const char* name) {
        const QString path = program.folder.file(name);
        program.dialogs.answer(path);
        trigger("mnuFileExportPdf");
        waitForPrinting(program);
        return path;
    }
};

TEST_F(PrintCommandsTest, ExportSavesTheWindowsRowAndPrintsWhatItHolds) {
    typeNote("txtCustomerInfo", "Hillside Orchard\nPacking house 2");
    setSafety("15");
    const QString pdf = exported("store.pdf");
    ASSERT_TRUE(program.messages.shown.empty()) << program.messages.shown[0].text.toStdString();
    ASSERT_EQ(program.dialogs.asked.size(), 1u);
    EXPECT_EQ(program.dialogs.asked[0].mode, FileDialogMode::ExportPdf);
    EXPECT_EQ(program.dialogs.asked[0].initialName, "Untitled.pdf");

    // The export recalculated first: the safety row follows the new factor.
    const auto row = totalsRow(program);
    EXPECT_TRUE(sameTexts(row, report->printTexts()));
    EXPECT_EQ(row[64].text, "Hillside Orchard\r\nPacking house 2");
    EXPECT_EQ(row[1].text, "Heat Load (Watts)");

    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Packing house 2"));
    EXPECT_TRUE(text.contains("Untitled"));
    for (const PrintField& field : row)
        if (field.name.rfind("rload", 0) == 0) {
            EXPECT_TRUE(text.contains(QString::fromStdString(field.text))) << field.name;
        }

    // Nothing changed: a second export writes the same texts.
    exported("again.pdf");
    EXPECT_TRUE(sameTexts(totalsRow(program), row));

    // A named project offers its own name, in its own folder.
    program.session.document.currentFileName = program.folder.file("Cold store 3.crf").toStdString();
    program.dialogs.answer(std::nullopt);
    trigger("mnuFileExportPdf");
    EXPECT_EQ(program.dialogs.asked.back().initialName, program.folder.file("Cold store 3.pdf"));
}

// The command returns at once and the report is written aside: the windows go on working
// meanwhile, and only the print commands wait for it.
TEST_F(PrintCommandsTest, ExportReturnsAtOnceAndThePrintCommandsWaitForIt) {
    int turns = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++turns; });
    tick.start(0);
    const QString pdf = program.folder.file("long.pdf");
    program.dialogs.answer(pdf);
    trigger("mnuFileExportPdf");
    // No event loop turned inside the command: no timer, paint or hand-over ran in it.
    EXPECT_EQ(turns, 0);
    EXPECT_EQ(printCommandsEnabled(program), std::vector<bool>(4, false));
    trigger("mnuFileExportPdf"); // given again meanwhile: nothing is asked
    EXPECT_EQ(program.dialogs.asked.size(), 1u);

    waitForPrinting(program);
    tick.stop();
    ASSERT_TRUE(program.messages.shown.empty()) << program.messages.shown[0].text.toStdString();
    EXPECT_GT(turns, 0);
    EXPECT_EQ(printCommandsEnabled(program), std::vector<bool>(4, true));
    EXPECT_TRUE(pdfText(pdf).contains("Calculation sheet"));
    // A folder that cannot be written is still told, after the drawing.
    exported("no such folder/long.pdf");
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_TRUE(program.messages.shown[0].text.contains("could not be written"))
        << program.messages.shown[0].text.toStdString();
}

TEST_F(PrintCommandsTest, ExitLeavesTheRowOfTheLastExport) {
    typeNote("txtProjectInfo", "Exported");
    exported("store.pdf");
    const auto before = totalsRow(program);
    ASSERT_EQ(before[65].text, "Exported");

    // A note typed afterwards into a project the user then chose not to save, in other units.
    typeNote("txtProjectInfo", " and changed");
    program.find<QAction>("mnuUnitsOption(1)")->trigger();
    program.messages.answer(QMessageBox::No); // Save changes in current file?
    ASSERT_TRUE(program.window->close());
    EXPECT_EQ(program.messages.shown.size(), 1u);
    EXPECT_TRUE(sameTexts(totalsRow(program), before));
}

TEST_F(PrintCommandsTest, CancellingThePrinterSetupChangesNothing) {
    exported("before.pdf"); // totals holds the results of this moment
    const auto before = totalsRow(program);
    const QString safetyShown = program.find<QLabel>("lblSafeLoad")->text();
    setSafety("40");

    PrinterSetupAnswer cancel(false);
    trigger("mnuFilePrintSetup");
    EXPECT_EQ(cancel.asked, 1);
    EXPECT_EQ(program.find<QLabel>("lblSafeLoad")->text(), safetyShown); // not recalculated
    EXPECT_TRUE(sameTexts(totalsRow(program), before));
    EXPECT_TRUE(program.messages.shown.empty());
}

TEST_F(PrintCommandsTest, PreviewShowsTheReportOnThePrinterChosen) {
    PrinterSetupAnswer confirm(true);
    setSafety("25");
    trigger("mnuFilePrintSetup");
    // The command returns with the preview open and its pages drawn.
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), "Print Preview");
    auto* widget = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(widget, nullptr);
    EXPECT_GE(widget->pageCount(), 3);
    EXPECT_EQ(printCommandsEnabled(program), std::vector<bool>(4, false));
    EXPECT_TRUE(sameTexts(totalsRow(program), report->printTexts()));
    EXPECT_TRUE(program.messages.shown.empty());
    preview->close();
    waitForPrinting(program);
    EXPECT_EQ(printCommandsEnabled(program), std::vector<bool>(4, true));
}

// The preview drops its pages as their drawing begins and takes the new ones only when it is
// done: a paint of the preview in between reads pages already freed. Whatever the user does
// to it, nothing of the preview's runs while its printer is being drawn on.
TEST_F(PrintCommandsTest, NothingRunsWhileThePreviewsPagesAreDrawn) {
    PrinterSetupAnswer confirm(true);
    QPointer<QPrintPreviewDialog> preview;
    int turns = 0, turnsWhileDrawing = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!preview) preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) return;
        ++turns;
        if (preview->printer()->paintingActive()) ++turnsWhileDrawing;
        // Resized and repainted as often as the loop turns.
        preview->resize(700 + turns % 2 * 40, 600);
        preview->repaint();
    });
    tick.start(0);
    trigger("mnuFilePrintSetup");
    ASSERT_TRUE(QTest::qWaitFor([&] { return turns > 3; }, 10000));
    QAction* landscape = nullptr;
    for (QAction* action : preview->findChildren<QAction*>())
        if (action->text() == "Landscape") landscape = action;
    ASSERT_NE(landscape, nullptr);
    landscape->trigger();
    const int turnsBefore = turns;
    ASSERT_TRUE(QTest::qWaitFor([&] { return turns > turnsBefore + 3; }, 10000));
    EXPECT_EQ(preview->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_GE(preview->findChild<QPrintPreviewWidget*>()->pageCount(), 3);
    preview->close();
    waitForPrinting(program);
    tick.stop();
    EXPECT_EQ(turnsWhileDrawing, 0);
    EXPECT_TRUE(program.messages.shown.empty());
}

// The program may end with the preview still open (a second start's hand-over, a session
// ending): the preview goes with the main window.
TEST(PrintCommandsEndTest, TheProgramEndsWithThePreviewOpen) {
    PrinterSetupAnswer confirm(true);
    auto program = std::make_unique<Program>();
    program->find<QAction>("mnuFilePrintSetup")->trigger();
    QPointer<QPrintPreviewDialog> preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    program.reset();
    EXPECT_EQ(preview, nullptr);
}

TEST_F(PrintCommandsTest, AMissingTemplateStopsTheCommandAndIsNamed) {
    ASSERT_TRUE(QFile::remove(program.folder.file("kelvprne.rpt")));
    const QString pdf = exported("store.pdf");
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_EQ(program.messages.shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(program.messages.shown[0].text,
              "The report template " + program.folder.file("kelvprne.rpt") +
                  " cannot be read: " + QString::fromLocal8Bit(std::strerror(ENOENT)) + ".");
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(PrintCommandsDetachedTest, AReportWindowWithoutItsPrintTableFailsEveryPrintCommand) {
    Program program(UnitSystem::International, true, /*withPrintDatabase=*/false);
    ASSERT_EQ(program.messages.shown.size(), 1u); // once, when the Report window loads
    const QString cause = program.messages.shown[0].text;
    EXPECT_EQ(cause, program.folder.file("kelvprne.mdb") +
                         ": unable to open database file: " + QString::fromLocal8Bit(std::strerror(ENOENT)));

    const QString pdf = program.folder.file("store.pdf");
    program.dialogs.answer(pdf);
    program.find<QAction>("mnuFileExportPdf")->trigger();
    PrinterSetupAnswer confirm(true);
    program.find<QAction>("mnuFilePrintSetup")->trigger();
    program.find<QAction>("mnuFilePrint")->trigger();
    ASSERT_EQ(program.messages.shown.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(program.messages.shown[i].icon, QMessageBox::Warning);
        EXPECT_EQ(program.messages.shown[i].text, cause);
    }
    EXPECT_FALSE(QFile::exists(pdf));
}

// A print database that could not be opened at start-up (locked, missing, damaged) is tried
// again at the next print; a damaged one is named in the message.
TEST(PrintCommandsDetachedTest, ThePrintDatabaseIsTriedAgainAtTheNextPrint) {
    Program program(UnitSystem::International, true, /*withPrintDatabase=*/false);
    const QString path = program.folder.file("kelvprne.mdb");
    {
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, 'x'));
    }
    const QString pdf = program.folder.file("store.pdf");
    program.dialogs.answer(pdf);
    program.find<QAction>("mnuFileExportPdf")->trigger();
    ASSERT_EQ(program.messages.shown.size(), 2u);
    EXPECT_EQ(program.messages.shown[1].text, path + ": file is not a database");
    EXPECT_FALSE(QFile::exists(pdf));

    QFile::remove(path);
    {
        auto made = Database::create(path.toStdString(), OpenMode::Shared);
        ASSERT_TRUE(made.ok()) << made.error();
        ASSERT_TRUE(createPrintTable(*made.value()).ok());
    }
    program.dialogs.answer(pdf);
    program.find<QAction>("mnuFileExportPdf")->trigger();
    waitForPrinting(program);
    EXPECT_EQ(program.messages.shown.size(), 2u);
    EXPECT_TRUE(QFile::exists(pdf));
}

// The queue the print system sends a job to, when it is a PDF printer (cups-pdf): then
// printing makes a file, never paper.
bool defaultQueueIsPdfPrinter() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) return false;
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-v"), printer.printerName()});
    return lpstat.waitForFinished(10000) && lpstat.readAllStandardOutput().contains("cups-pdf:/");
}

// Waits for a PDF the queue writes into its output folder, complete enough to be read.
QString nextPrintedFile(const QDir& folder, const QStringList& before) {
    for (int tries = 0; tries < 600; ++tries) {
        for (const QString& name : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files))
            if (!before.contains(name) &&
                QProcess::execute(QStringLiteral("pdfinfo"), {folder.filePath(name)}) == 0)
                return folder.filePath(name);
        QTest::qWait(100);
    }
    return {};
}

TEST_F(PrintCommandsTest, PrintGoesThroughThePrintSystem) {
    const bool ci = qEnvironmentVariable("CI") == QLatin1String("true");
    if (!defaultQueueIsPdfPrinter()) {
        if (ci) FAIL() << "CI must provide a default cups-pdf queue";
        GTEST_SKIP() << "no default cups-pdf queue on this machine";
    }
    const QDir output(QDir::homePath() + QStringLiteral("/PDF")); // cups-pdf's folder for its user
    const QStringList before = output.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    typeNote("txtProjectInfo", "Printed through the queue");

    // The pages are drawn aside: the command returns at once, the windows go on meanwhile.
    int turns = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++turns; });
    tick.start(0);
    auto* bar = program.find<QToolBar>("tbrToolBar");
    QTest::mouseClick(bar->widgetForAction(program.find<QAction>("Print")), Qt::LeftButton);
    EXPECT_EQ(turns, 0);
    waitForPrinting(program);
    tick.stop();
    ASSERT_TRUE(program.messages.shown.empty()) << program.messages.shown[0].text.toStdString();
    EXPECT_GT(turns, 0);

    const QString printed = nextPrintedFile(output, before);
    ASSERT_FALSE(printed.isEmpty()) << "no new PDF in " << output.path().toStdString();
    const QString text = pdfText(printed);
    QFile::remove(printed);
    EXPECT_TRUE(text.contains("Printed through the queue"));
    EXPECT_TRUE(text.contains("Heat Gain (Watts)"));
    EXPECT_TRUE(text.contains(program.find<QLabel>("lblRefLoad")->text()));
    EXPECT_TRUE(sameTexts(totalsRow(program), report->printTexts()));
}

// The lines lpstat prints for the arguments, or empty when it cannot be asked.
QStringList lpstat(const QStringList& arguments) {
    QProcess run;
    run.start(QStringLiteral("lpstat"), arguments);
    if (!run.waitForFinished(10000)) return {};
    return QString::fromLocal8Bit(run.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The queue's jobs, pending and done.
qsizetype jobsOf(const QString& queue) {
    return lpstat({QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue}).size();
}

// What pdfinfo says of the first page's size, e.g. "595.276 x 419.528 pts (A5)".
QString pageSizeOf(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(10000);
    for (const QString& line : QString::fromLocal8Bit(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Page size:"))) return line.mid(10).trimmed();
    return {};
}

// Whether the words of the first page run across the sheet, as landscape pages come out of
// a printer that keeps its paper upright: the words' boxes are taller than wide.
bool printedAcross(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    text.waitForFinished(10000);
    const QRegularExpression word(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">\w{4,}</word>)re"));
    int tall = 0, wide = 0;
    for (const auto& m : word.globalMatch(QString::fromUtf8(text.readAllStandardOutput()))) {
        const double width = m.captured(3).toDouble() - m.captured(1).toDouble();
        const double height = m.captured(4).toDouble() - m.captured(2).toDouble();
        ++(height > width ? tall : wide);
    }
    return tall > wide;
}

// Print Setup chooses a second queue, A5 and landscape; from then on File, Print and the
// toolbar's Print use them, not the system's default.
TEST_F(PrintCommandsTest, PrintUsesThePrinterPaperAndOrientationChosenInTheSetUp) {
    const bool ci = qEnvironmentVariable("CI") == QLatin1String("true");
    QStringList others;
    for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters())
        if (!printer.isDefault() &&
            lpstat({QStringLiteral("-v"), printer.printerName()}).join("").contains("cups-pdf:/"))
            others << printer.printerName();
    if (!defaultQueueIsPdfPrinter() || others.isEmpty()) {
        if (ci) FAIL() << "CI must provide two cups-pdf queues, one of them the default";
        GTEST_SKIP() << "no print server with two cups-pdf queues on this machine";
    }
    const QString defaultQueue = QPrinterInfo::defaultPrinter().printerName();
    const QString chosen = others.constFirst();
    const QDir output(QDir::homePath() + QStringLiteral("/PDF"));

    setPrinterSetupHook([&](QPrinter& printer) {
        printer.setPrinterName(chosen);
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    whenPreviewIsDrawn([](QPrintPreviewDialog* preview) { preview->close(); });
    trigger("mnuFilePrintSetup");
    waitForPrinting(program);
    setPrinterSetupHook(nullptr);

    auto* bar = program.find<QToolBar>("tbrToolBar");
    for (int pass = 0; pass < 2; ++pass) {
        const qsizetype onDefault = jobsOf(defaultQueue), onChosen = jobsOf(chosen);
        const QStringList before = output.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        if (pass == 0)
            QTest::mouseClick(bar->widgetForAction(program.find<QAction>("Print")), Qt::LeftButton);
        else
            trigger("mnuFilePrint");
        waitForPrinting(program);
        ASSERT_TRUE(program.messages.shown.empty()) << program.messages.shown[0].text.toStdString();
        EXPECT_EQ(jobsOf(chosen), onChosen + 1) << "pass " << pass;
        EXPECT_EQ(jobsOf(defaultQueue), onDefault) << "pass " << pass;

        const QString printed = nextPrintedFile(output, before);
        ASSERT_FALSE(printed.isEmpty()) << "no new PDF in " << output.path().toStdString();
        const QString size = pageSizeOf(printed);
        const bool across = printedAcross(printed);
        QFile::remove(printed);
        EXPECT_TRUE(size.endsWith(QStringLiteral("(A5)"))) << size.toStdString();
        EXPECT_TRUE(across) << "not printed in landscape";
    }
}

} // namespace
} // namespace kelvara

namespace kelvara {
namespace {

// Run with a print system that has no printers (ctest does, with CUPS_SERVER pointing at
// no server); elsewhere it skips.
TEST(PrintWithoutPrinterTest, PrintSaysSoAndPointsToExportPdf) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has printers";
    Program program;
    program.find<QAction>("mnuFilePrint")->trigger();
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_EQ(program.messages.shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(program.messages.shown[0].text, "No printer is installed, so the report cannot be printed.\n"
                                              "Use File, Export PDF... to save it as a PDF file instead.");
    // The row is saved all the same, as before any print.
    EXPECT_TRUE(sameTexts(totalsRow(program), program.window->report()->printTexts()));
}

} // namespace
} // namespace kelvara
