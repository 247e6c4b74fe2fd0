// Pictures of the "Print Preview" window and the File menu, for looking at the printed
// report as the user first sees it. Written only when KELVARA_SCREENSHOTS names a folder.
#include <QAction>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "entry/refresh_views.h"
#include "report_settings.h"
#include "services/printer_dialog.h"
#include "shell/preferences_dialog.h"
#include "shell_support.h"

namespace kelvara {
namespace {

TEST(PrintScreenshots, PreviewAndFileMenu) {
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KELVARA_SCREENSHOTS not set";
    testing::Program program(UnitSystem::American);
    MainWindow& w = *program.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ProjectRecord& r = program.session.document.record;
    r.prodName[1] = fixedText(program.lists->prod.entries()[1], kProdNameWidth);
    r.prodWeight[1] = 8000;
    r.prodTemp[1] = 20;
    r.endTemp[1] = 2;
    r.people = 2;
    r.customerInfo = fixedText("Hillside Orchard Cooperative", kNoteWidth);
    w.views().RefreshViews();

    QMenu* file = program.find<QMenu>("mnuFile");
    file->popup(w.mapToGlobal(QPoint(0, 0)));
    QTest::qWait(50);
    ASSERT_TRUE(file->grab().save(folder + "/menu_file_printing.png"));
    file->close();

    setPrinterSetupHook([](QPrinter&) { return true; });
    program.find<QAction>("mnuFilePrintSetup")->trigger(); // returns with the preview open
    setPrinterSetupHook(nullptr);
    QWidget* preview = QApplication::activeModalWidget();
    ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(preview), nullptr);
    preview->resize(900, 760);
    QTest::qWait(300);
    EXPECT_TRUE(preview->grab().save(folder + "/print_preview.png"));
    preview->close();
}

TEST(PrintScreenshots, PreferencesAndThePartsBesideThePrinter) {
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KELVARA_SCREENSHOTS not set";
    testing::ProgramFolder settings;
    Letterhead letterhead;
    letterhead.firm = "Frost & Partners Refrigeration Ltd";
    letterhead.address = {"12 Harbour Road", "Kingston upon Hull HU1 2AB", ""};
    letterhead.engineer = "Ada Lindqvist";
    ASSERT_TRUE(writeLetterhead(letterhead).ok());
    {
        PreferencesDialog preferences;
        preferences.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preferences));
        EXPECT_TRUE(preferences.grab().save(folder + "/preferences_report.png"));
    }
    QPrinter printer;
    ReportSections sections{true, false, true};
    QTimer::singleShot(300, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        if (auto* tabs = dialog->findChild<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == "Report") tabs->setCurrentIndex(i);
        QTest::qWait(100);
        EXPECT_TRUE(dialog->grab().save(folder + "/print_setup_parts.png"));
        dialog->close();
    });
    askPrinterSetup(nullptr, printer, &sections);
}

} // namespace
} // namespace kelvara
