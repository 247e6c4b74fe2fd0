// Pictures of the "Print Preview" window and the File menu, for looking at the printed
// report as the user first sees it. Written only when KELVARA_SCREENSHOTS names a folder.
#include <QAction>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "entry/refresh_views.h"
#include "services/printer_dialog.h"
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
    QTimer::singleShot(300, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(preview), nullptr);
        preview->resize(900, 760);
        QTest::qWait(300);
        EXPECT_TRUE(preview->grab().save(folder + "/print_preview.png"));
        preview->close();
    });
    program.find<QAction>("mnuFilePrintSetup")->trigger();
    setPrinterSetupHook(nullptr);
}

} // namespace
} // namespace kelvara
