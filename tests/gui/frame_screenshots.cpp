// Pictures of the main frame on a 1024x768 screen - each document window in both unit
// systems - and of the shell's dialogs, for looking at the layout. Written only when
// KELVARA_SCREENSHOTS names a folder.
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "shell/about_dialog.h"
#include "shell/database_choice_dialog.h"
#include "shell/help_viewer.h"
#include "shell_support.h"

namespace kelvara {
namespace {

TEST(FrameScreenshots, MainFrameDialogsAndHelp) {
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KELVARA_SCREENSHOTS not set";
    testing::Program program;
    MainWindow& w = *program.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto save = [&](QWidget* widget, const QString& name) {
        QTest::qWait(50);
        ASSERT_TRUE(widget->grab().save(folder + "/" + name + ".png"));
    };
    for (int units : {0, 1}) {
        program.find<QAction>(QString("mnuUnitsOption(%1)").arg(units))->trigger();
        for (const char* key : {"Enclosures", "Goods", "Regime", "Report"}) {
            program.find<QAction>(key)->trigger();
            save(&w, QString("frame_%1_%2").arg(QString(key).toLower(), units ? "us" : "si"));
        }
    }
    for (const char* menu : {"mnuFile", "mnuEdit", "mnuUnits", "mnuWindow", "mnuHelp"}) {
        QMenu* m = program.find<QMenu>(menu);
        m->popup(w.mapToGlobal(QPoint(0, 0)));
        save(m, QString("menu_%1").arg(menu));
        m->close();
    }
    w.showHelp(helptopic::kEnclosures);
    save(&w.helpViewer(), "help_enclosures");
    w.showHelp(helptopic::kContents);
    save(&w.helpViewer(), "help_contents");

    DatabaseChoiceDialog choice;
    choice.show();
    save(&choice, "database_choice");
    AboutDialog about;
    about.show();
    save(&about, "about");
}

} // namespace
} // namespace kelvara
