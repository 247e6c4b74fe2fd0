// The Report window's row captions lead into the real Enclosures and Goods windows: to the
// layer count or the insulation list of a surface, to the layout list of a rectangular
// room, and to the net quantity or the product list of a load.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <gtest/gtest.h>

#include "entry/refresh_views.h"
#include "shell_support.h"
#include "window_test_support.h"

namespace kelvara {
namespace {

struct ReportShortcutsIntoInputWindows : ::testing::Test {
    testing::Program program;
    ProjectRecord& record = program.session.document.record;

    // Clicks a caption of the Report window; tells which window came forward and which
    // control has the focus.
    std::pair<QString, QString> click(const QString& caption) {
        QTest::mouseClick(
            program.find<QToolBar>("tbrToolBar")->widgetForAction(program.find<QAction>("Report")),
            Qt::LeftButton);
        QWidget* label = program.find<QWidget>("frm4")->findChild<QWidget*>(caption);
        EXPECT_NE(label, nullptr) << caption.toStdString();
        QTest::mouseClick(label, Qt::LeftButton);
        QMdiSubWindow* active = program.find<QMdiArea>("mdiArea")->activeSubWindow();
        QWidget* focus = QApplication::focusWidget();
        return {active ? active->widget()->objectName() : QString(), focus ? focus->objectName() : QString()};
    }
    // Shows the record as File, Open would.
    void open() { program.window->views().RefreshViews(); }
};

TEST_F(ReportShortcutsIntoInputWindows, SurfaceAndLoadRowsFollowWhatTheWindowsShow) {
    using Target = std::pair<QString, QString>;
    // A new project: rectangular, no insulation, no products.
    EXPECT_EQ(click("lblWall(0)"), (Target{"frm1", "cboRoomLayout"}));
    EXPECT_EQ(click("lblWall(2)"), (Target{"frm1", "cboIsolName(2)"}));
    EXPECT_EQ(click("lblWall(5)"), (Target{"frm1", "cboIsolName(5)"}));
    EXPECT_EQ(click("lblLoad(7)"), (Target{"frm2", "cboProdName(7)"}));

    record.roomLayout = 1;
    record.isolName[0] = fixedText("Cork", kIsolNameWidth);
    record.isolName[2] = fixedText("Cork", kIsolNameWidth);
    record.isolName[6] = fixedText("Polyurethane", kIsolNameWidth);
    record.prodName[7] = fixedText("Butter", kProdNameWidth);
    open();
    EXPECT_EQ(click("lblWall(0)"), (Target{"frm1", "txtIsolCount(0)"}));
    EXPECT_EQ(click("lblWall(2)"), (Target{"frm1", "txtIsolCount(2)"}));
    EXPECT_EQ(click("lblWall(6)"), (Target{"frm1", "txtIsolCount(6)"}));
    EXPECT_EQ(click("lblWall(5)"), (Target{"frm1", "cboIsolName(5)"}));
    EXPECT_EQ(click("lblLoad(7)"), (Target{"frm2", "txtProdWeight(7)"}));
    EXPECT_EQ(click("lblLoad(8)"), (Target{"frm2", "cboProdName(8)"}));

    // L-shaped but without insulation for walls 5 and 6: their insulation list.
    record.isolName[0] = fixedText("(none)", kIsolNameWidth);
    open();
    EXPECT_EQ(click("lblWall(0)"), (Target{"frm1", "cboIsolName(0)"}));
}

} // namespace
} // namespace kelvara
