// The Report window's page as the frame shows it: left where the user scrolled it by a click
// on a cell.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "report/cell_label.h"
#include "report/report_window.h"
#include "shell_support.h"

namespace kelvara {
namespace {

using testing::Program;

QScrollArea* reportPage(Program& program) {
    return program.window->report()->findChild<QScrollArea*>(QStringLiteral("scrollPage"));
}

// A click on a cell of the scrolled page, with either button, leaves the page where it was:
// the focus the click hands back to the window's first control does not scroll it there.
TEST(ReportPage, AClickOnACellAfterScrollingKeepsThePlace) {
    Program program;
    program.window->showNormal();
    program.window->resize(820, 420); // the page scrolls
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.window.get()));
    QApplication::processEvents();
    QScrollArea* page = reportPage(program);
    QScrollBar* scroll = page->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton, Qt::RightButton}) {
        scroll->setValue(scroll->maximum());
        QApplication::processEvents();
        auto* cell = program.window->report()->findChild<CellLabel*>(QStringLiteral("lblPlantQ(7)"));
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell, button, {}, cell->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(scroll->value(), scroll->maximum()) << button;
    }
    // Focus moving to another control, as the keyboard moves it, still brings it into view.
    scroll->setValue(scroll->maximum());
    for (const char* note : {"txtCustomerInfo", "txtProjectInfo"}) {
        QWidget* field = program.window->report()->findChild<QWidget*>(QString::fromLatin1(note));
        ASSERT_NE(field, nullptr);
        if (field->hasFocus()) continue;
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_LT(scroll->value(), scroll->maximum());
        break;
    }
}

} // namespace
} // namespace kelvara
