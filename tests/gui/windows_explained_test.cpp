// Windows that explain themselves: every input has a tooltip and a name a screen reader can
// say, the keyboard walks the controls as they stand on the screen, and every menu command
// has a status-bar tip and the usual keys.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "report/note_field.h"
#include "report/report_window.h"
#include "shell_support.h"
#include "window_test_support.h"
#include "windows/enclosures_window.h"
#include "windows/goods_window.h"
#include "windows/plant_window.h"
#include "windows/regime_window.h"

namespace kelvara {
namespace {

using testing::Program;

// Every control the user can put a value into.
QList<QWidget*> inputs(QWidget* window) {
    // Uses findChildren, which searches every descendant, hidden or disabled ones included; the
    // tab-order checks below filter by visibility and enablement themselves. Buttons and labels
    // are left out, so only these four kinds of control must carry a tooltip or be reached by Tab.
    QList<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (qobject_cast<NumericField*>(w) || qobject_cast<ListField*>(w) || qobject_cast<QCheckBox*>(w) ||
            qobject_cast<NoteField*>(w))
            found << w;
    return found;
}

// Checks all five windows of the main frame, whether or not they are showing; a failure names the
// control by its object name.
TEST(WindowsExplainedTest, EveryInputHasATooltipAndASpokenName) {
    Program program;
    MainWindow& w = *program.window;
    for (QWidget* window :
         std::initializer_list<QWidget*>{w.enclosures(), w.goods(), w.regime(), w.plant(), w.report()})
        for (QWidget* input : inputs(window)) {
            EXPECT_FALSE(input->toolTip().isEmpty()) << input->objectName().toStdString();
            EXPECT_FALSE(input->accessibleName().isEmpty()) << input->objectName().toStdString();
        }

    // Pairs of object name and the exact accessible name expected. They are samples from each
    // window, so a change to one wording fails here even though the check above only asks for a
    // non-empty name.
    const std::pair<const char*, const char*> names[] = {
        {"txtLWallLength(3)", "Length, Wall 3"},
        {"cboWallOrient", "Orientation, Wall 1"},
        {"cboIsolName(0)", "Insulation, Walls 5 and 6"},
        {"txtGlassPercent(0)", "Percentage of Glass Area, Walls 5 and 6"},
        {"txtIntTemp(5)", "Adjacent Room Temperature, Ceiling"},
        {"txtHeaterTemp", "Heater Temperature, Floor"},
        {"cboRoomLayout", "Configuration"},
        {"cboProdName(6)", "Product, Load 6"},
        {"txtEndTemp(7)", "Required Temperature, Load 7"},
        {"txtRoomHum", "Cold Room Air Relative Humidity"},
        {"txtDoorWidth", "Opening Width"},
        {"txtOpenTime", "Open per 24 hours"},
        {"txtSanNorm", "Minimum Rate of Outside Air Supply per Person"},
        {"txtMiscGains", "Service Heat Gains Percentage"},
        {"cboCityName", "City"},
        {"txtCustomerInfo", "Customer Info"},
    };
    for (auto [name, spoken] : names) {
        // Searches the whole program rather than one window, so these names must be unique
        // program-wide; ASSERT stops at the first missing name, because the next line would
        // dereference it.
        auto* control = program.find<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->accessibleName(), spoken) << name;
    }
}

// Tooltips carry the unit and the accepted range, so they must be rebuilt when the units change.
TEST(WindowsExplainedTest, FieldTooltipsFollowTheUnitSwitch) {
    Program program;
    const struct {
        const char* field;
        const char* international;
        const char* american;
    } cases[] = {
        {"txtWallHeight", "Height of all walls, inside, mm: 2000 to 999 999 999",
         "Height of all walls, inside, in: 79 to 39 370 079"},
        {"txtProdTemp(2)", "Temperature of load 2 when it comes in, \u00B0C: -40 to +99",
         "Temperature of load 2 when it comes in, \u00B0F: -40 to +210"},
        {"txtGasRate", "Rate of gas flowing into the room, cu.m/h: 0 to 999 999 999",
         "Rate of gas flowing into the room, cu.ft/min: 0 to 588 581 518"},
    };
    // American comes first and International second, so the second pass proves that the tooltips
    // switch back, not just that they start right.
    for (UnitSystem units : {UnitSystem::American, UnitSystem::International}) {
        program.window->switchUnits(units);
        for (const auto& c : cases)
            EXPECT_EQ(program.find<NumericField>(c.field)->toolTip(),
                      QString::fromUtf8(units == UnitSystem::American ? c.american : c.international));
    }
}

// Where a control stands in its window.
QPoint placeIn(QWidget* window, QWidget* control) {
    // The control's top-left corner in the window's coordinates; nested frames are accounted for
    // by mapTo.
    return control->mapTo(window, QPoint(0, 0));
}

// Walks the window with Tab from its first control until the focus leaves the window or
// comes round again.
QList<QWidget*> tabWalk(QWidget* window, QWidget* first) {
    QList<QWidget*> walked;
    // The focus is given with TabFocusReason, so the first control behaves as if it had been
    // reached by Tab.
    first->setFocus(Qt::TabFocusReason);
    for (QWidget* now = first; now && window->isAncestorOf(now) && !walked.contains(now);
         now = QApplication::focusWidget()) {
        walked << now;
        QTest::keyClick(now, Qt::Key_Tab);
    }
    return walked;
}

// Each control stands right of the one before on the same row, or on a lower row.
void expectScreenOrder(QWidget* window, const QList<QWidget*>& walked) {
    // With the 4-pixel tolerance, before.y=100 and now.y=103 count as the same row, so now.x must
    // exceed before.x; now.y=105 counts as a lower row, whatever its x.
    constexpr int sameRow = 4; // pixels: controls of one row stand at one height
    for (qsizetype i = 1; i < walked.size(); ++i) {
        const QPoint before = placeIn(window, walked[i - 1]), now = placeIn(window, walked[i]);
        const bool lowerRow = now.y() > before.y() + sameRow;
        const bool rightOnSameRow = std::abs(now.y() - before.y()) <= sameRow && now.x() > before.x();
        EXPECT_TRUE(lowerRow || rightOnSameRow)
            << walked[i - 1]->objectName().toStdString() << " then " << walked[i]->objectName().toStdString();
    }
}

// Every control that can take the focus and is seen is walked once; nothing hidden is.
void expectAllSeenControls(QWidget* window, const QList<QWidget*>& walked) {
    // Tab must never land on a hidden or disabled control.
    for (QWidget* w : walked)
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
    // Only visible, enabled inputs must have been reached; buttons and other focusable widgets are
    // not required.
    for (QWidget* input : inputs(window))
        if (input->isVisible() && input->isEnabled()) {
            EXPECT_TRUE(walked.contains(input)) << input->objectName().toStdString() << " never reached";
        }
}

struct TabOrderTest : ::testing::Test {
    Program program;
    MainWindow& w = *program.window;
    // Every tab-order test works on one fixed frame size, so the rows and columns compared come
    // from the same layout.
    void SetUp() override { w.resize(1600, 1200); }
    void show(QWidget* window, const char* toolbarKey) {
        // Opens the window by triggering its toolbar action, found by object name; processEvents
        // lets it appear before visibility is asserted.
        program.find<QAction>(toolbarKey)->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(window->isVisible());
    }
};

TEST_F(TabOrderTest, EnclosuresWalkRowsLeftToRightThenDown) {
    show(w.enclosures(), "Enclosures");
    // These picks make dependent controls appear, so the walk also covers controls that are shown
    // only for these choices.
    pick(list(w.enclosures(), "cboRoomLayout"), "L-Shaped");
    for (int s = 0; s <= 4; ++s)
        pick(list(w.enclosures(), QStringLiteral("cboIntPos(%1)").arg(s)), "Internal (glass)");
    pick(list(w.enclosures(), "cboIntPos(6)"), "External (heater)");
    pick(list(w.enclosures(), "cboIsolName(2)"), "Cork");
    // Lets the show and hide changes from the picks take effect before focus is walked.
    QApplication::processEvents();
    const auto walked = tabWalk(w.enclosures(), list(w.enclosures(), "cboWallOrient"));
    expectScreenOrder(w.enclosures(), walked);
    expectAllSeenControls(w.enclosures(), walked);
    EXPECT_FALSE(walked.contains(field(w.enclosures(), "txtIsolCount(1)"))); // no insulation: hidden
}

TEST_F(TabOrderTest, GoodsWalkAcrossTheLoadsRowByRow) {
    show(w.goods(), "Goods");
    // Load 3 is left untouched and load 2 is then set to Storage, so the loads differ in which
    // controls they show.
    for (int load : {1, 2, 4, 5}) {
        pick(list(w.goods(), QStringLiteral("cboProdName(%1)").arg(load)), "Apples");
        pick(list(w.goods(), QStringLiteral("cboRefProc(%1)").arg(load)), "Cooling/Freezing (time)");
        pick(list(w.goods(), QStringLiteral("cboPackName(%1)").arg(load)), "Wood");
    }
    pick(list(w.goods(), "cboRefProc(2)"), "Storage");
    QApplication::processEvents();
    const auto walked = tabWalk(w.goods(), list(w.goods(), "cboProdName(1)"));
    expectScreenOrder(w.goods(), walked);
    expectAllSeenControls(w.goods(), walked);
    ASSERT_GE(walked.size(), 5);
    // The second control is load 2's product, not load 1's next control: Tab moves across the
    // loads before it moves down.
    EXPECT_EQ(walked[1]->objectName(), "cboProdName(2)"); // across first
}

TEST_F(TabOrderTest, RegimeWalksDownTheLeftColumnThenTheRightPart) {
    show(w.regime(), "Regime");
    pick(list(w.regime(), "cboDoors"), "Open Doors With Vestibule (Wall 3)");
    program.find<QCheckBox>("chkSanNorm")->setChecked(true);
    QApplication::processEvents();
    const auto walked = tabWalk(w.regime(), field(w.regime(), "txtRoomTemp"));
    expectAllSeenControls(w.regime(), walked);
    // The two parts stand side by side; each is walked as it reads.
    const int rightPart = placeIn(w.regime(), program.find<QWidget>("fraMiscGains")).x();
    QList<QWidget*> left, right;
    for (QWidget* c : walked)
        (placeIn(w.regime(), c).x() < rightPart ? left : right) << c;
    // Equality means every left-column control comes before any right-part control, with order
    // kept inside each part.
    EXPECT_EQ(left + right, walked);
    expectScreenOrder(w.regime(), left);
    expectScreenOrder(w.regime(), right);
    const auto at = [&](const char* name) { return walked.indexOf(field(w.regime(), name)); };
    EXPECT_LT(at("txtDoorHeight"), at("txtDoorWidth"));
    EXPECT_LT(at("txtDoorWidth"), at("txtOpenTime"));
}

TEST(MenuCommandsTest, EveryCommandHasAStatusTipAndTheFileMenuTheUsualKeys) {
    Program program;
    for (QAction* title : program.window->menuBar()->actions()) {
        QMenu* menu = title->menu();
        // Menus filled on demand get their entries here; the Window menu lists its windows only
        // then.
        emit menu->aboutToShow(); // the Window menu lists its windows only then
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isVisible()) {
                EXPECT_FALSE(a->statusTip().isEmpty()) << a->text().toStdString();
            }
    }
    const std::pair<const char*, const char*> keys[] = {
        {"mnuFileNew", "Ctrl+N"},          {"mnuFileOpen", "Ctrl+O"},  {"mnuFileSave", "Ctrl+S"},
        {"mnuFileSaveAs", "Ctrl+Shift+S"}, {"mnuFilePrint", "Ctrl+P"}, {"mnuFileExit", "Ctrl+Q"},
    };
    // The shortcut is compared with a sequence parsed from the portable text, such as
    // "Ctrl+Shift+S".
    for (auto [name, key] : keys)
        EXPECT_EQ(program.find<QAction>(name)->shortcut(), QKeySequence(QString::fromLatin1(key))) << name;
}

} // namespace
} // namespace kelvara
