// Entry that never changes a value by accident: the whole text is selected when the user
// enters a box, not when the focus only comes back to it; Enter and the commands finish a
// field where it stands; the mouse wheel scrolls the page rather than change a closed list,
// whether or not the list has the focus.
#include <QAbstractItemView>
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

#include "entry/document_window.h"
#include "report/note_field.h"
#include "shell_support.h"
#include "window_test_support.h"
#include "windows/enclosures_window.h"
#include "windows/goods_window.h"
#include "windows/plant_window.h"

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

// A note is selected whole only when the user moves into it. Given the focus by its window,
// brought back by the toolbar or by a message box closing, it keeps its cursor: an Enter
// after the box is a line break, not a note replaced by one.
TEST_F(SafeEntryTest, ANoteComesBackAsItWasLeftFromAMessageBoxOrAnotherWindow) {
    program.find<NoteField>("txtCustomerInfo")->setPlainText(QStringLiteral("Hillside Orchard"));
    program.find<NoteField>("txtProjectInfo")->setPlainText(QStringLiteral("Hillside Orchard"));
    clickToolbar("Report");
    QApplication::processEvents();
    auto* note = qobject_cast<NoteField*>(QApplication::focusWidget()); // the window's own first focus
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->textCursor().hasSelection());

    messageBoxComesAndGoes();
    ASSERT_TRUE(note->hasFocus());
    EXPECT_FALSE(note->textCursor().hasSelection());
    QTest::keyClick(note, Qt::Key_End);
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, "Packing house");
    EXPECT_EQ(note->toPlainText(), "Hillside Orchard\nPacking house");

    // To another window and back by the toolbar, in the middle of a word.
    clickToolbar("Enclosures");
    QApplication::processEvents();
    clickToolbar("Report");
    QApplication::processEvents();
    ASSERT_TRUE(note->hasFocus());
    EXPECT_FALSE(note->textCursor().hasSelection());
    QTest::keyClicks(note, "s");
    EXPECT_EQ(note->toPlainText(), "Hillside Orchard\nPacking houses");

    // A click is the user moving in: the other note is selected whole.
    auto* other = program.find<NoteField>(note->objectName() == "txtProjectInfo" ? "txtCustomerInfo"
                                                                                 : "txtProjectInfo");
    QTest::mouseClick(other->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QApplication::processEvents();
    ASSERT_TRUE(other->hasFocus());
    EXPECT_EQ(other->textCursor().selectedText(), "Hillside Orchard");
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

// As it was met: the Goods window opened from the toolbar gives load 1's product list the
// focus (no focus frame shows until the keyboard is used); three notches over that list
// scroll the page and leave the product alone.
TEST_F(SafeEntryTest, TheWheelOverAClosedListScrollsThePageEvenWhenTheListHasTheFocus) {
    program.window->resize(500, 300); // too small for both blocks of loads
    clickToolbar("Goods");
    QApplication::processEvents();
    GoodsWindow* goods = program.window->goods();
    ListField* product = list(goods, "cboProdName(1)");
    ASSERT_EQ(QApplication::focusWidget(), product); // the window's own first focus
    pick(product, "Apples");
    program.session.document.projectModified = false;
    QScrollBar* scroll = goods->findChild<QScrollArea*>("scrollPage")->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);

    turnWheelOver(product, 3);
    EXPECT_EQ(product->currentText(), "Apples");
    EXPECT_EQ(trimmedText(record.prodName[1]), "Apples");
    EXPECT_FALSE(program.session.document.projectModified);
    EXPECT_GT(scroll->value(), 0);

    // Another list, and a field, without the focus: the page scrolls as well.
    for (QWidget* over : {static_cast<QWidget*>(list(goods, "cboRefProc(1)")),
                          static_cast<QWidget*>(numeric("txtProdWeight(1)"))}) {
        scroll->setValue(0);
        turnWheelOver(over);
        EXPECT_GT(scroll->value(), 0) << over->objectName().toStdString();
    }
    EXPECT_EQ(list(goods, "cboRefProc(1)")->currentText(), "Cooling/Freezing (24 hrs)");
}

// Every list of every window, each given the focus in turn: the wheel changes none.
TEST_F(SafeEntryTest, NoClosedListOfAnyWindowTakesTheWheel) {
    // A project that shows every list: an L-shaped room, a product in every load.
    pick(list(program.window->enclosures(), "cboRoomLayout"), "L-Shaped");
    for (int load = 1; load <= 8; ++load)
        pick(list(program.window->goods(), QStringLiteral("cboProdName(%1)").arg(load)), "Apples");
    pick(list(program.window->plant(), "cboInfiltration"), "Doors by Traffic"); // shows the door's list
    const QList<QComboBox*> lists = program.window->findChildren<QComboBox*>();
    ASSERT_GE(lists.size(), 7 + 8 * 3 + 5); // insulation, goods, regime lists at the least
    int turned = 0, standingAside = 0;
    for (const char* window : {"Enclosures", "Goods", "Regime", "Plant", "Report"}) {
        clickToolbar(window);
        QApplication::processEvents();
        const QWidget* active = program.window->activeDocument();
        for (QComboBox* l : lists) {
            if (!active->isAncestorOf(l)) continue;
            // The Regime window's door list stands aside while the Plant window's doors count.
            if (l->objectName() == QLatin1String("cboDoors")) {
                EXPECT_FALSE(l->isVisible());
                ++standingAside;
                continue;
            }
            EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
            l->setFocus();
            ASSERT_TRUE(l->hasFocus()) << l->objectName().toStdString();
            const int before = l->currentIndex();
            turnWheelOver(l);
            EXPECT_EQ(l->currentIndex(), before) << l->objectName().toStdString();
            QWheelEvent up(QPointF(5, 5), l->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(l, &up);
            EXPECT_EQ(l->currentIndex(), before) << l->objectName().toStdString();
            ++turned;
        }
    }
    EXPECT_EQ(standingAside, 1);
    EXPECT_EQ(turned + standingAside, lists.size()) << "lists never shown";
}

// An open list is its drop-down: the wheel scrolls its entries, and only a click chooses.
TEST_F(SafeEntryTest, TheWheelScrollsAnOpenListsEntries) {
    clickToolbar("Goods");
    ListField* product = list(program.window->goods(), "cboProdName(1)");
    std::vector<std::string> many{"(none)"}; // more products than the screen holds
    for (int i = 1; i <= 80; ++i)
        many.push_back("Product " + std::to_string(i));
    product->setEntries(many);
    product->setCurrentIndex(0);
    product->showPopup();
    QApplication::processEvents();
    QAbstractItemView* entries = product->view();
    ASSERT_TRUE(entries->isVisible());
    const int top = entries->verticalScrollBar()->value();

    turnWheelOver(entries->viewport(), 2);
    EXPECT_GT(entries->verticalScrollBar()->value(), top);
    EXPECT_EQ(product->currentText(), "(none)");
    product->hidePopup();
}

} // namespace
} // namespace kelvara
