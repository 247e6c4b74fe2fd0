// Entry that never changes a value by accident: the whole text is selected when the user
// enters a box, not when the focus only comes back to it; Enter and the commands finish a
// field where it stands; the mouse wheel scrolls the page rather than change a list it
// merely passes over.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "report/note_field.h"
#include "shell_support.h"
#include "window_test_support.h"
#include "windows/goods_window.h"

namespace kelvara {
namespace {

using testing::Program;

struct SafeEntryTest : ::testing::Test {
    Program program;
    ProjectRecord& record = program.session.document.record;

    void SetUp() override { program.find<QAction>("Enclosures")->trigger(); }

    NumericField* numeric(const char* name) { return program.find<NumericField>(QString::fromLatin1(name)); }
    // Enters the field as the user does, which selects its text, and types over it.
    void enterAndType(NumericField* f, const char* keys) {
        f->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(f, keys);
    }
    void clickToolbar(const char* key) {
        auto* bar = program.find<QToolBar>("tbrToolBar");
        QTest::mouseClick(bar->widgetForAction(program.find<QAction>(key)), Qt::LeftButton);
    }
    // Opens the box's own context menu, as a right click does, and picks Paste from it. The
    // focus passes to the menu and back as the platform passes it (the offscreen platform
    // moves no keyboard focus to a popup of its own).
    void pasteFromContextMenu(QWidget* box) {
        QWidget* target = box;
        if (auto* text = qobject_cast<QAbstractScrollArea*>(box)) target = text->viewport();
        QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &right);
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QPointer<QAction> paste;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QStringLiteral("&Paste"))) paste = a;
        ASSERT_TRUE(paste);
        QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(box, &toMenu);
        menu->close();
        QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
        QApplication::sendEvent(box, &back);
        paste->trigger();
        QApplication::processEvents();
    }
    // A message box takes the focus for a while and gives it back.
    void messageBoxComesAndGoes() {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Kelvara"), QStringLiteral("Note"),
                        QMessageBox::Ok, program.window.get());
        box.show();
        QApplication::setActiveWindow(&box);
        QApplication::processEvents();
        box.close();
        QApplication::setActiveWindow(program.window.get());
        QApplication::processEvents();
    }
};

TEST_F(SafeEntryTest, TabIntoAFieldSelectsItsWholeText) {
    NumericField* height = numeric("txtWallHeight");
    NumericField* length = numeric("txtWallLength(1)");
    height->setFocus();
    QTest::keyClick(height, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(length->hasFocus());
    EXPECT_EQ(length->selectedText(), "2000 mm");
    QTest::keyClick(length, Qt::Key_Backtab);
    QApplication::processEvents();
    ASSERT_TRUE(height->hasFocus());
    EXPECT_EQ(height->selectedText(), "2000 mm");
}

TEST_F(SafeEntryTest, AFieldsOwnContextMenuOrAMessageBoxKeepsItsCursor) {
    NumericField* height = numeric("txtWallHeight");
    enterAndType(height, "25");
    QApplication::clipboard()->setText(QStringLiteral("00"));
    pasteFromContextMenu(height); // where the cursor stands
    QApplication::processEvents();
    EXPECT_EQ(height->text(), "2500");
    EXPECT_FALSE(height->hasSelectedText());

    messageBoxComesAndGoes();
    ASSERT_TRUE(height->hasFocus());
    EXPECT_FALSE(height->hasSelectedText());
    QTest::keyClicks(height, "0");
    EXPECT_EQ(height->text(), "25000");
    EXPECT_EQ(record.wallHeight, 25000);
}

TEST_F(SafeEntryTest, PastingIntoANoteFromItsMenuKeepsTheRestOfTheNote) {
    program.find<QAction>("Report")->trigger();
    auto* note = program.find<NoteField>("txtCustomerInfo");
    note->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(note, "Cold store for apples");
    QApplication::clipboard()->setText(QStringLiteral(", Oslo"));
    pasteFromContextMenu(note);
    QApplication::processEvents();
    QTest::keyClicks(note, "!");
    EXPECT_EQ(note->toPlainText(), "Cold store for apples, Oslo!");

    messageBoxComesAndGoes();
    QTest::keyClick(note, Qt::Key_Return); // a line break, not the end of the note
    QTest::keyClicks(note, "Phone 123");
    EXPECT_EQ(note->toPlainText(), "Cold store for apples, Oslo!\nPhone 123");
    EXPECT_EQ(trimmedText(record.customerInfo), "Cold store for apples, Oslo!\r\nPhone 123");
}

TEST_F(SafeEntryTest, EnterFinishesTheFieldWhereItStands) {
    NumericField* height = numeric("txtWallHeight");
    enterAndType(height, "500");
    QTest::keyClick(height, Qt::Key_Return);
    EXPECT_TRUE(height->hasFocus());
    EXPECT_EQ(height->text(), "2000 mm"); // limited and reformatted
    EXPECT_EQ(height->selectedText(), "2000 mm");
    EXPECT_EQ(record.wallHeight, 2000);
    QTest::keyClicks(height, "3100");
    QTest::keyClick(height, Qt::Key_Enter); // the keypad's Enter
    EXPECT_EQ(height->text(), "3100 mm");
    EXPECT_EQ(record.wallHeight, 3100);
}

TEST_F(SafeEntryTest, ARectangularRoomsWallLengthStopsAtItsCap) {
    for (const char* wall : {"txtWallLength(1)", "txtWallLength(2)"}) {
        NumericField* length = numeric(wall);
        enterAndType(length, "2000000000");
        QTest::keyClick(length, Qt::Key_Return);
        EXPECT_EQ(length->text(), "999999999 mm") << wall;
    }
    EXPECT_EQ(record.wallLength[1], 999999999);
    EXPECT_EQ(record.lWallLength[3], 999999999); // wall 3 follows wall 1
    EXPECT_EQ(numeric("txtLWallLength(4)")->text(), "999999999 mm");
}

TEST_F(SafeEntryTest, AfterAToolbarCommandTypingReplacesTheValue) {
    NumericField* height = numeric("txtWallHeight");
    enterAndType(height, "500");
    program.dialogs.answer(program.folder.file("room.crf"));
    clickToolbar("Save");
    ASSERT_TRUE(height->hasFocus());
    EXPECT_EQ(height->selectedText(), "2000 mm");
    QTest::keyClicks(height, "3000");
    EXPECT_EQ(height->text(), "3000");
    EXPECT_EQ(record.wallHeight, 3000);

    // A menu dropping down finishes the field too; when it closes, the value is selected.
    height->selectAll();
    QTest::keyClicks(height, "700");
    QMenu* file = program.find<QMenu>("mnuFile");
    file->popup(QPoint(0, 0));
    QApplication::processEvents();
    file->close();
    QApplication::processEvents();
    ASSERT_TRUE(height->hasFocus());
    EXPECT_EQ(height->selectedText(), "2000 mm");
}

TEST_F(SafeEntryTest, TheWheelScrollsThePageAndChangesOnlyAListWithTheFocus) {
    program.find<QAction>("Goods")->trigger();
    GoodsWindow* goods = program.window->goods();
    program.window->resize(500, 300); // too small for both blocks of loads
    QApplication::processEvents();
    auto* page = goods->findChild<QScrollArea*>("scrollPage");
    ASSERT_NE(page, nullptr);
    QScrollBar* scroll = page->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    ListField* product = list(goods, "cboProdName(1)");
    list(goods, "cboProdName(2)")->setFocus(); // the keyboard is elsewhere
    // The platform's wheel event goes up from the widget under the mouse to the first one
    // that takes it; one sent from a test stops at its receiver, so the walk is done here.
    auto turnWheelOver = [](QWidget* under) {
        for (QWidget* w = under; w; w = w->parentWidget()) {
            const QPointF at(w->width() / 2.0, w->height() / 2.0);
            QWheelEvent down(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &down);
            if (down.isAccepted()) return;
        }
    };

    turnWheelOver(product);
    EXPECT_EQ(product->currentText(), "(none)");
    EXPECT_GT(scroll->value(), 0);
    EXPECT_FALSE(product->hasFocus());

    pick(product, "Apples");
    scroll->setValue(0);
    turnWheelOver(list(goods, "cboRefProc(1)"));
    turnWheelOver(numeric("txtProdWeight(1)"));
    EXPECT_EQ(list(goods, "cboRefProc(1)")->currentText(), "Cooling/Freezing (24 hrs)");
    EXPECT_GT(scroll->value(), 0);

    product->setFocus();
    turnWheelOver(product);
    EXPECT_EQ(product->currentText(), "Beef, lean"); // the next entry, on purpose
}

} // namespace
} // namespace kelvara
