// Pictures of the main frame on a 1024x768 screen - each document window in both unit
// systems - and of the shell's dialogs, for looking at the layout. Written only when
// KELVARA_SCREENSHOTS names a folder.
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "entry/refresh_views.h"
#include "services/help_viewer.h"
#include "shell/about_dialog.h"
#include "shell/database_choice_dialog.h"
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
    // A project that fills the windows: L-shaped, insulated, three loads, a city, doors.
    ProjectRecord& r = program.session.document.record;
    const auto& lists = *program.lists;
    r.roomLayout = 1;
    r.wallLength = {0, 12000, 9000};
    r.lWallLength = {0, 0, 0, 8000, 5000};
    for (int s = 0; s < kSurfaces; ++s) {
        r.isolName[s] = fixedText(lists.isol.entries()[1], kIsolNameWidth);
        r.intPos[s] = s == 2 ? 6 : 3;
    }
    for (int b = 1; b <= 3; ++b) {
        r.prodName[b] = fixedText(lists.prod.entries()[size_t(b)], kProdNameWidth);
        r.refProc[b] = static_cast<int16_t>(b == 3 ? 3 : 0);
        r.procTime[b] = 240;
        r.packMaterial[b] = 1;
        r.prodWeight[b] = 2500 * b;
        r.prodTemp[b] = 20;
        r.endTemp[b] = 2;
    }
    r.cityName = fixedText(lists.city.entries()[1], kCityNameWidth);
    r.roomTemp = 2;
    r.doors = 5;
    r.people = 2;
    w.views().RefreshViews();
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
