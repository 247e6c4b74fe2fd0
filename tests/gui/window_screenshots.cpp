// Pictures of the Regime and Report windows as the main frame shows them on a 1024x768
// screen, in both unit systems, for looking at the layout. Written only when
// KELVARA_SCREENSHOTS names a folder.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "calc/calculate_loads.h"
#include "city_table.h"
#include "report/report_window.h"
#include "windows/regime_window.h"

namespace kelvara {
namespace {

TEST(WindowScreenshots, RegimeAndReportInBothUnitSystems) {
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KELVARA_SCREENSHOTS not set";
    testing::CityDatabase db;
    Session session;
    ProjectRecord& r = session.document.record;
    r.roomTemp = -20;
    r.doors = 4;
    r.doorHeight = 2000;
    r.doorWidth = 1000;
    r.openTime = 60;
    r.people = 2;
    r.lights = 300;
    r.motors = 1500;
    r.sanNormOn = 1;
    r.sanNorm = 20;
    r.safety = 10;
    r.customerInfo = fixedText("Nordfrost Ltd.\r\nHarbour Road 12", kNoteWidth);
    QMdiArea area;
    auto* regime = new RegimeWindow(session, db.cities);
    auto* report = new ReportWindow(session);
    for (QWidget* w : {static_cast<QWidget*>(regime), static_cast<QWidget*>(report)})
        area.addSubWindow(w)->showMaximized();
    area.resize(1024, 768 - 90); // less menu bar, toolbar and status bar
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
        session.unitSystem = units;
        ASSERT_TRUE(regime->refreshFromRecord().ok());
        ASSERT_TRUE(report->refreshFromRecord().ok());
        auto results = CalculateLoads(r, session.derived, units);
        ASSERT_TRUE(results.ok());
        report->showResults(results.value());
        const QString suffix = units == UnitSystem::American ? "us" : "si";
        for (QWidget* w : {static_cast<QWidget*>(regime), static_cast<QWidget*>(report)}) {
            area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
            QTest::qWait(50);
            ASSERT_TRUE(area.grab().save(folder + "/" + w->windowTitle().toLower() + "_" + suffix + ".png"));
        }
    }
    // The other face of the Regime window: a gas atmosphere and the plain percentage.
    r.roomAmb = 1;
    r.miscDetailed = 0;
    r.cityName = fixedText("Cape Town", kCityNameWidth);
    ASSERT_TRUE(regime->refreshFromRecord().ok());
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(regime->parentWidget()));
    QTest::qWait(50);
    ASSERT_TRUE(area.grab().save(folder + "/regime_gas_us.png"));
}

} // namespace
} // namespace kelvara
