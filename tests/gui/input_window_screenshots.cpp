// Pictures of the Enclosures and Goods windows in the program's frame on a 1024x768 screen,
// in both unit systems, rectangular and L-shaped, with several loads filled, for a person to
// look at. Written only when KELVARA_SCREENSHOTS names a folder (run under xvfb-run for the
// platform's real fonts).
#include <QAction>
#include <QDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "entry/refresh_views.h"
#include "shell_support.h"

namespace kelvara {
namespace {

void fillProject(ProjectRecord& r) {
    r.wallHeight = 3500;
    r.wallLength[1] = 12000;
    r.wallLength[2] = 8000;
    r.lWallLength[3] = 7000;
    r.lWallLength[4] = 5000;
    r.isolName[1] = fixedText("expanded polystyrene", kIsolNameWidth);
    r.isolName[0] = fixedText("Polyurethane", kIsolNameWidth);
    r.isolName[6] = fixedText("Cork", kIsolNameWidth);
    r.intPos[2] = 1; // Internal (glass)
    r.intPos[3] = 6; // External (glass)
    r.intPos[6] = 3; // External (heater)
    r.intTemp[2] = -25;
    r.wallOrient = 7;
    const char* products[] = {"", "Apples", "Beef, lean", "Cabbage", "(none)", "Butter", "Apples", "Cabbage"};
    for (int load = 1; load <= 7; ++load) {
        r.prodName[load] = fixedText(products[load], kProdNameWidth);
        r.refProc[load] = static_cast<int16_t>(load % 4);
        r.packMaterial[load] = static_cast<int16_t>(load % 3);
        r.prodWeight[load] = 1000 * load;
        r.procTime[load] = 90;
        r.prodTemp[load] = 20 + load;
        r.endTemp[load] = -18;
    }
}

TEST(InputWindowScreenshots, EnclosuresAndGoodsInBothUnitSystemsAndLayouts) {
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "set KELVARA_SCREENSHOTS to a folder to write the pictures";
    QDir().mkpath(folder);
    for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
        testing::Program program(units);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program.window.get()));
        // At the frame's first size the windows scroll rather than clip.
        for (const char* window : {"Enclosures", "Goods"}) {
            QTest::mouseClick(
                program.find<QToolBar>("tbrToolBar")->widgetForAction(program.find<QAction>(window)),
                Qt::LeftButton);
            QTest::qWait(50);
            ASSERT_TRUE(program.window->grab().save(
                QStringLiteral("%1/%2-%3-start.png")
                    .arg(folder, QString(window).toLower(), units == UnitSystem::American ? "us" : "si")));
        }
        program.window->setGeometry(0, 0, 1024, 768); // the frame maximised; no window manager here
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program.window.get()));
        for (int16_t layout : {0, 1}) {
            ProjectRecord& r = program.session.document.record;
            fillProject(r);
            r.roomLayout = layout;
            program.window->views().RefreshViews();
            ASSERT_TRUE(program.messages.shown.empty());
            for (const char* window : {"Enclosures", "Goods"}) {
                if (layout == 1 && QString(window) == "Goods") continue; // the layout does not show there
                auto* bar = program.find<QToolBar>("tbrToolBar");
                QTest::mouseClick(bar->widgetForAction(program.find<QAction>(window)), Qt::LeftButton);
                QTest::qWait(50);
                const QString name =
                    QStringLiteral("%1/%2-%3-%4.png")
                        .arg(folder, QString(window).toLower(), units == UnitSystem::American ? "us" : "si",
                             layout ? "l" : "rect");
                ASSERT_TRUE(program.window->grab().save(name));
            }
        }
    }
}

} // namespace
} // namespace kelvara
