// One caption per input: each control of the Enclosures, Goods, Regime and Plant windows is named
// by its caption in the table, beside it on the screen and to a screen reader, and the printed
// "Project Data" page shows the same caption for it.
#include <QLabel>
#include <gtest/gtest.h>
#include <set>

#include "calc/room_geometry.h"
#include "shell_support.h"
#include "views/input_captions.h"
#include "views/project_description.h"
#include "window_test_support.h"
#include "windows/enclosures_window.h"
#include "windows/goods_window.h"
#include "windows/plant_window.h"
#include "windows/regime_window.h"

namespace kelvara {
namespace {

using testing::Program;

QWidget* windowOf(MainWindow& w, InputWindow window) {
    switch (window) {
    case InputWindow::Enclosures:
        return w.enclosures();
    case InputWindow::Goods:
        return w.goods();
    case InputWindow::Plant:
        return w.plant();
    case InputWindow::Regime:
        break;
    }
    return w.regime();
}

// The controls named `control`, or `control(i)` for an indexed group.
QList<QWidget*> controls(QWidget* window, std::string_view control) {
    const QString name = QString::fromUtf8(control.data(), static_cast<int>(control.size()));
    QList<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->objectName() == name || w->objectName().startsWith(name + '(')) found << w;
    return found;
}

TEST(InputCaptionsTest, EachControlIsNamedByItsCaptionInItsWindow) {
    Program program;
    for (const InputCaption& c : inputCaptions()) {
        QWidget* window = windowOf(*program.window, c.window);
        const QString caption = QString::fromUtf8(c.caption.data(), static_cast<int>(c.caption.size()));
        const QList<QWidget*> found = controls(window, c.control);
        ASSERT_FALSE(found.isEmpty()) << c.control;
        for (QWidget* control : found)
            EXPECT_TRUE(control->accessibleName() == caption ||
                        control->accessibleName().startsWith(caption + ", "))
                << c.control << ": " << control->accessibleName().toStdString();
        // The caption stands on the screen; the hemisphere list stands beside the city list
        // and is named only to a screen reader.
        if (c.control == "cboUtopia") continue;
        bool shown = false;
        for (QLabel* label : window->findChildren<QLabel*>())
            shown = shown || label->text() == caption;
        EXPECT_TRUE(shown) << c.caption;
        if (c.control.starts_with("txt") && c.control != "txtEquipName") {
            EXPECT_TRUE(c.kind.has_value()) << c.control;
        }
        if (c.control.starts_with("cbo")) {
            EXPECT_FALSE(c.kind.has_value()) << c.control;
        }
    }
}

// Every label and column header of the page, for projects that between them show every input.
std::set<std::string> printedCaptions() {
    std::set<std::string> texts;
    auto add = [&](const ProjectRecord& r, const ProjectExtras& x = {}) {
        for (const DescribedTable& block : describeProject(r, DerivedInputs{}, UnitSystem::International, x)) {
            texts.insert(block.columns.begin(), block.columns.end());
            if (block.columns.empty())
                for (const auto& row : block.rows)
                    texts.insert(row.front());
        }
    };
    ProjectRecord air = defaultProjectRecord();
    air.roomLayout = 1;
    air.intPos[6] = 3; // a heater under the floor
    air.sanNormOn = 1;
    air.doors = 4; // a vestibule
    air.prodName[1] = fixedText("Apples", kProdNameWidth);
    add(air);
    ProjectRecord gas = air;
    gas.roomAmb = 1;
    gas.miscDetailed = 0;
    gas.intPos[6] = 2; // laid on the ground
    add(gas);
    ProjectExtras plant;
    plant.defrostMethod = DefrostMethod::Electric;
    plant.doorTraffic = true;
    plant.doorBeyond = {DoorOtherSide::Typed, 7, 70};
    plant.equipment[2] = {"Conveyor", 750, 16};
    add(air, plant);
    return texts;
}

TEST(InputCaptionsTest, ThePrintedPageShowsTheWindowsCaptions) {
    const std::set<std::string> printed = printedCaptions();
    for (const InputCaption& c : inputCaptions()) {
        const std::string caption(c.caption);
        bool found = printed.contains(caption) || printed.contains("Wall 1 " + caption) ||
                     printed.contains("Wall 3 " + caption);
        for (const std::string& text : printed)
            found = found || text.starts_with(caption + ",");
        EXPECT_TRUE(found) << caption;
    }
}

} // namespace
} // namespace kelvara
