// Pictures of the Enclosures and Goods windows for a person to look at: written only when
// KELVARA_SCREENSHOTS names a folder (run under xvfb-run for the platform's real fonts).
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "reference_fixture.h"
#include "windows/enclosures_window.h"
#include "windows/goods_window.h"

namespace kelvara {
namespace {

void fillProject(ProjectRecord& r) {
    r.wallLength[1] = 12000;
    r.wallLength[2] = 8000;
    r.lWallLength[3] = 7000;
    r.lWallLength[4] = 5000;
    r.isolName[1] = fixedText("Expanded Polystyrene", kIsolNameWidth);
    r.isolName[0] = fixedText("Polyurethane", kIsolNameWidth);
    r.isolName[6] = fixedText("Cork", kIsolNameWidth);
    r.intPos[2] = 1; // Internal (glass)
    r.intPos[3] = 6; // External (glass)
    r.intPos[6] = 3; // External (heater)
    r.wallOrient = 7;
    const char* products[] = {"",           "Apples", "Strawberries and cream", "Cabbage", "(none)",
                              "Beef, lean", "Apples"};
    for (int load = 1; load <= 6; ++load) {
        r.prodName[load] = fixedText(products[load], kProdNameWidth);
        r.refProc[load] = static_cast<int16_t>(load % 4);
        r.packMaterial[load] = static_cast<int16_t>(load % 3);
        r.prodWeight[load] = 1000 * load;
        r.prodTemp[load] = 20 + load;
        r.endTemp[load] = -18;
    }
}

TEST(InputWindowScreenshots, EnclosuresAndGoodsInBothUnitSystemsAndLayouts) {
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "set KELVARA_SCREENSHOTS to a folder to write the pictures";
    QDir().mkpath(folder);
    ReferenceFixture refs;
    Session session;
    fillProject(session.document.record);

    QMainWindow frame;
    frame.menuBar()->addMenu(QStringLiteral("&File"));
    frame.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Report"));
    frame.statusBar()->showMessage(QStringLiteral("For Help, press F1"));
    auto* mdi = new QMdiArea(&frame);
    frame.setCentralWidget(mdi);
    auto* enclosures = new EnclosuresWindow(session, refs.isol);
    auto* goods = new GoodsWindow(session, refs.prod);
    QMdiSubWindow* subs[] = {mdi->addSubWindow(enclosures), mdi->addSubWindow(goods)};
    frame.resize(1024, 768);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
        for (int16_t layout : {0, 1}) {
            session.unitSystem = units;
            session.document.record.roomLayout = layout;
            ASSERT_TRUE(enclosures->refreshFromRecord().ok());
            ASSERT_TRUE(goods->refreshFromRecord().ok());
            const QString tag = QStringLiteral("%1-%2").arg(units == UnitSystem::American ? "us" : "si",
                                                            layout ? "l" : "rect");
            for (QMdiSubWindow* sub : subs) {
                mdi->setActiveSubWindow(sub);
                sub->showMaximized();
                QTest::qWait(50);
                const QString name = sub->widget()->windowTitle().toLower();
                if (name == "goods" && layout) continue; // the layout does not touch the Goods window
                frame.grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, name, tag));
            }
        }
    }
}

} // namespace
} // namespace kelvara
