// The focus rule every entry box shares: its whole text selected on entry; its leave step
// run when the user leaves, not when a message box or dialog takes the focus for a while.
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "editors/editor_box.h"
#include "entry/numeric_field.h"

namespace kelvara {
namespace {

struct CountingBox : EditorBox {
    explicit CountingBox(QWidget* parent) : EditorBox(QStringLiteral("txtBox"), parent) {}
    void leave() override { ++left; }
    int left = 0;
};

TEST(FieldFocusTest, EntrySelectsAllAndOnlyARealLeavingLeaves) {
    Session session;
    QWidget window;
    auto* height = new NumericField(session, *findInputField("txtWallHeight"), &window);
    auto* box = new CountingBox(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    height->showStored();
    box->setText(QStringLiteral("Cork"));

    for (QLineEdit* edit : {static_cast<QLineEdit*>(height), static_cast<QLineEdit*>(box)}) {
        edit->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(edit->selectedText(), edit->text()) << edit->objectName().toStdString();
    }

    // A dialog taking the focus for a while is not leaving; going to another box is.
    height->setText(QStringLiteral("12"));
    QFocusEvent aside(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(height, &aside);
    QApplication::sendEvent(box, &aside);
    EXPECT_EQ(height->text(), "12");
    EXPECT_EQ(box->left, 0);
    QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(height, &away);
    QApplication::sendEvent(box, &away);
    EXPECT_EQ(height->text(), "2000 mm"); // limited to its lower bound and reformatted
    EXPECT_EQ(box->left, 1);
    other->setFocus();
}

} // namespace
} // namespace kelvara
