#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "entry/numeric_field.h"

namespace kelvara {
namespace {

struct NumericFieldTest : ::testing::Test {
    Session session;
    QWidget window;
    NumericField* height = new NumericField(session, *findInputField("txtWallHeight"), &window);
    NumericField* roomTemp = new NumericField(session, *findInputField("txtRoomTemp"), &window);

    void SetUp() override {
        window.show();
        QApplication::setActiveWindow(&window);
        height->showStored();
        roomTemp->showStored();
        session.document.projectModified = false;
    }
    void typeInto(NumericField* field, const char* keys) {
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, keys);
    }
};

TEST_F(NumericFieldTest, StoresEveryKeystrokeAndReformatsOnLeaving) {
    std::vector<int32_t> seen;
    height->setSideEffect([&] {
        seen.push_back(session.document.record.wallHeight);
        return true;
    });
    typeInto(height, "2500");
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 2, 25, 250, 2500}));
    EXPECT_TRUE(session.document.projectModified);
    roomTemp->setFocus(); // leaving the height field
    EXPECT_EQ(height->text(), "2500 mm");
    EXPECT_EQ(session.document.record.wallHeight, 2500);
}

TEST_F(NumericFieldTest, OverflowEmptiesTheFieldAndStoresZero) {
    height->setFocus();
    height->setText("1e400"); // pasted
    EXPECT_EQ(height->text(), "");
    EXPECT_EQ(session.document.record.wallHeight, 0);
    finishFieldBeingEdited();
    EXPECT_EQ(height->text(), "2000 mm"); // raised to the lower bound
    EXPECT_EQ(session.document.record.wallHeight, 2000);
}

TEST_F(NumericFieldTest, AmericanUnitsStoreTheShownValueReadBack) {
    session.unitSystem = UnitSystem::American;
    height->showStored();
    EXPECT_EQ(height->text(), "79 in");
    EXPECT_EQ(session.document.record.wallHeight, 2007);
    typeInto(roomTemp, "-50");
    height->setFocus();
    EXPECT_EQ(roomTemp->text(), QString::fromUtf8("-40 \u00B0F"));
    EXPECT_EQ(session.document.record.roomTemp, -40);
}

} // namespace
} // namespace kelvara
