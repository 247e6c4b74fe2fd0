// The reference editors driven as a user drives them: browsing, typing, adding, deleting,
// finding and closing, on a real reference database.
#include <QGroupBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "editor_support.h"
#include "services/help_viewer.h"

namespace kelvara {
namespace {

using testing::answerFind;
using testing::EditorWindow;
using testing::ReferenceRows;
using testing::sampleReferenceRows;
using S = std::string;
using T = ReferenceTable;

constexpr UnitSystem SI = UnitSystem::International;
constexpr UnitSystem US = UnitSystem::American;

ReferenceRows isolRows(std::vector<std::vector<FieldValue>> rows) {
    ReferenceRows all = sampleReferenceRows();
    all.isol = std::move(rows);
    return all;
}

TEST(RecordEditorTest, OpensOnTheFirstRecordWithItsCaptionsInTheUnitSystem) {
    struct Case {
        T table;
        UnitSystem units;
        const char* window;
        const char* title;
        int helpTopic;
        QStringList captions; // of the boxes, top to bottom
        QStringList texts;    // the first record
    } cases[] = {
        {T::Isol,
         SI,
         "frmIsol",
         "Insulation",
         121,
         {"Insulation Name", "Standard Layer Thickness, mm",
          "Thermal Transmittance Coefficient, W/(m \u00B7\u00B0C)"},
         {"Polyurethane", "100", "0.023"}},
        {T::Isol,
         US,
         "frmIsol",
         "Insulation",
         121,
         {"Insulation Name", "Standard Layer Thickness, in",
          "Thermal Transmittance Coefficient, BTU/(h \u00B7ft \u00B7\u00B0F)"},
         {"Polyurethane", "4", "0.013"}},
        {T::Prod,
         US,
         "frmProd",
         "Product",
         122,
         {"Product Name", "Water Content, % mass", "Highest Freezing Point, \u00B0F",
          "Specific Heat Capacity Above Freezing, BTU/(lb \u00B7\u00B0F)",
          "Specific Heat Capacity Below Freezing, BTU/(lb \u00B7\u00B0F)",
          "Respiration Specific Heat Gain at 32\u00B0F, BTU/(h \u00B7lb)",
          "Respiration Temperature Rate Coefficient, 1/\u00B0F"},
         {"Apples", "84", "30.0", "0.910", "0.473", "0.0163", "0.0503"}},
        {T::City,
         SI,
         "frmCity",
         "City",
         123,
         {"City Name", "Location Latitude, \u00B0", "Summer Design Air Temperature, \u00B0C",
          "Summer Design Air Relative Humidity, %"},
         {"Athens", "38", "36", "35"}},
        {T::City,
         US,
         "frmCity",
         "City",
         123,
         {"City Name", "Location Latitude, \u00B0", "Summer Design Air Temperature, \u00B0F",
          "Summer Design Air Relative Humidity, %"},
         {"Athens", "38", "97", "35"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window + QString(c.units == US ? " US" : " SI").toStdString());
        EditorWindow w(c.table, c.units);
        RecordEditor& e = *w.editor;
        EXPECT_EQ(e.objectName(), c.window);
        EXPECT_EQ(e.windowTitle(), c.title);
        EXPECT_EQ(e.property(kHelpTopicProperty).toInt(), c.helpTopic);
        EXPECT_EQ(e.findChild<QGroupBox*>()->title(), "Current Record");
        EXPECT_GE(e.width(), 461);
        QStringList captions, texts;
        for (QLineEdit* box : e.findChildren<QLineEdit*>()) {
            if (box->window() != &e) continue; // the Find Record dialog's box
            captions << e.findChild<QLabel*>("lbl" + box->objectName().mid(3))->text();
            texts << box->text();
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(w.find("txtName")->maxLength(), nameWidth(c.table));
        EXPECT_EQ(w.count(), c.table == T::City ? "Total Records: 3" : "Total Records: 4");
        EXPECT_TRUE(w.enabled("cmdFind") && w.enabled("cmdAddNew") && w.enabled("cmdDelete"));
    }
}

TEST(RecordEditorTest, TheKeyboardWalksTheBoxesThenTheButtonsAndEnterClicksNothing) {
    EditorWindow w(T::City, SI);
    QStringList order;
    for (int i = 0; i < 8; ++i) {
        order << QApplication::focusWidget()->objectName();
        w.tab();
    }
    EXPECT_EQ(order, QStringList({"txtName", "txtGeoLat", "txtHwTemp", "txtHwHum", "cmdFind", "cmdAddNew",
                                  "cmdDelete", "cmdClose"}));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtName");
    QTest::keyClick(w.find("txtName"), Qt::Key_Return);
    EXPECT_TRUE(w.editor->isVisible());
    EXPECT_EQ(w.count(), "Total Records: 3");
    EXPECT_TRUE(w.messages.shown.empty());
}

TEST(RecordEditorTest, OneRecordCanBeNeitherSearchedNorDeletedUntilAnotherIsAdded) {
    EditorWindow w(T::Isol, SI, isolRows({{S("Cork"), int64_t{80}, 0.043}}));
    EXPECT_EQ(w.count(), "Total Records: 1");
    EXPECT_FALSE(w.enabled("cmdFind"));
    EXPECT_FALSE(w.enabled("cmdDelete"));
    EXPECT_TRUE(w.enabled("cmdAddNew"));
    w.click("cmdAddNew");
    EXPECT_EQ(w.count(), "Total Records: 2");
    EXPECT_TRUE(w.enabled("cmdFind"));
    EXPECT_TRUE(w.enabled("cmdDelete"));
}

TEST(RecordEditorTest, DeletingShowsTheFollowingRecordOrTheOneBeforeTheLast) {
    struct Case {
        const char* moveTo; // navigator button reaching the record deleted
        int nexts;          // then this many times "next"
        const char* shown;
    } cases[] = {
        {"cmdMoveLast", 0, "Mineral Wool"},  // the last record: the one before it
        {"cmdMoveFirst", 1, "Mineral Wool"}, // Cork, a middle record: the one after it
    };
    for (const Case& c : cases) {
        EditorWindow w(T::Isol, SI);
        w.navigate(c.moveTo);
        for (int i = 0; i < c.nexts; ++i)
            w.navigate("cmdMoveNext");
        const std::string deleted = w.text("txtName").toStdString();
        w.messages.answer(QMessageBox::No);
        w.click("cmdDelete");
        EXPECT_EQ(w.count(), "Total Records: 4") << "No keeps the record";
        w.messages.answer(QMessageBox::Yes);
        w.click("cmdDelete");
        EXPECT_EQ(w.messages.shown.back().text, "Delete current record?");
        EXPECT_EQ(w.messages.shown.back().icon, QMessageBox::Question);
        EXPECT_EQ(w.text("txtName"), c.shown) << deleted;
        EXPECT_EQ(w.count(), "Total Records: 3");
        const auto names = w.names();
        EXPECT_EQ(std::count(names.begin(), names.end(), deleted), 0);
    }
}

TEST(RecordEditorTest, AddRecordThreeTimesRefusesTheSecondUntitled) {
    EditorWindow w(T::Isol, SI);
    w.click("cmdAddNew");
    EXPECT_EQ(w.count(), "Total Records: 5");
    EXPECT_EQ(w.text("txtName"), " ");
    EXPECT_EQ(w.text("txtThickness"), "25");
    EXPECT_EQ(w.text("txtHtk"), "0.001");
    EXPECT_EQ(QApplication::focusWidget(), w.find("txtName"));

    w.click("cmdAddNew"); // leaving the blank name names the first new record "Untitled"
    EXPECT_EQ(w.count(), "Total Records: 6");
    EXPECT_TRUE(w.messages.shown.empty());

    w.click("cmdAddNew"); // the second new record cannot be "Untitled" as well
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_EQ(w.messages.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(w.messages.shown[0].text, "Such insulation name already exists in database.");
    EXPECT_EQ(QApplication::focusWidget(), w.find("txtName"));
    EXPECT_EQ(w.text("txtName"), "Untitled");
    EXPECT_EQ(w.count(), "Total Records: 6");
    EXPECT_EQ(w.names(), (std::vector<S>{"Polyurethane", "Cork", "Mineral Wool", "expanded polystyrene",
                                         "Untitled", " "}));
}

TEST(RecordEditorTest, ANameTypedInAnyLetterCaseMustBeNew) {
    EditorWindow w(T::Prod, SI);
    w.type("txtName", "BUTTER");
    w.navigate("cmdMoveNext");
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_EQ(w.messages.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(w.messages.shown[0].text, "Such product name already exists in database.");
    EXPECT_EQ(QApplication::focusWidget(), w.find("txtName"));
    EXPECT_EQ(w.text("txtName"), "BUTTER"); // the record stays, with what the user typed
    EXPECT_EQ(w.text("txtWaterCont"), "84");

    w.type("txtName", "Green apples");
    w.navigate("cmdMoveNext");
    EXPECT_EQ(w.text("txtName"), "Beef, lean");
    EXPECT_EQ(std::get<S>(w.stored("Green apples", "name")), "Green apples");
}

TEST(RecordEditorTest, NamesGetAGraveAccentForAnApostropheAndUntitledForBlanks) {
    EditorWindow w(T::City, SI);
    w.type("txtName", "Xi'an");
    EXPECT_EQ(w.text("txtName"), "Xi`an");
    w.type("txtName", "   ");
    EXPECT_EQ(w.text("txtName"), "   "); // only leaving the box names it
    w.tab();
    EXPECT_EQ(w.text("txtName"), "Untitled");
    w.navigate("cmdMoveNext");
    EXPECT_EQ(w.names().front(), "Untitled");
}

TEST(RecordEditorTest, LeavingANumericBoxLimitsItInEitherUnitSystem) {
    struct Case {
        T table;
        UnitSystem units;
        const char* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {T::Isol, SI, "txtThickness", "5", "25"},      {T::Isol, SI, "txtHtk", "0.0004", "0.001"},
        {T::Isol, SI, "txtHtk", "1.5", "0.999"},       {T::Isol, US, "txtThickness", "0.5", "1"},
        {T::Prod, SI, "txtFreezTemp", "-55", "-40.0"}, {T::Prod, SI, "txtWaterCont", "12.4abc", "12"},
        {T::Prod, US, "txtFreezTemp", "40", "31.8"},   {T::Prod, US, "txtAfShc", "1", "1.000"},
        {T::City, SI, "txtGeoLat", "-100", "-90"},     {T::City, US, "txtHwTemp", "60", "68"},
        {T::City, US, "txtHwTemp", "130", "122"},      {T::City, SI, "txtHwHum", "abc", "0"},
    };
    for (const Case& c : cases) {
        EditorWindow w(c.table, c.units);
        w.type(c.box, c.typed);
        EXPECT_EQ(w.text(c.box), c.typed) << "nothing is limited while typing";
        w.tab();
        EXPECT_EQ(w.text(c.box), c.shown) << c.box << " " << c.typed;
    }
}

TEST(RecordEditorTest, ANumberTooLargeForItsFieldEmptiesTheBoxWhileTyping) {
    EditorWindow w(T::Isol, SI);
    w.type("txtThickness", "2147483648"); // one more than a 32-bit whole number holds
    EXPECT_EQ(w.text("txtThickness"), "");
    w.tab();
    EXPECT_EQ(w.text("txtThickness"), "25");
}

TEST(RecordEditorTest, AmericanUnitsShowInchesAndStoreOnlyWhatWasEdited) {
    EditorWindow w(T::Isol, US);
    EXPECT_EQ(w.text("txtThickness"), "4"); // 100 mm
    w.navigate("cmdMoveNext");
    w.navigate("cmdMovePrevious");
    EXPECT_EQ(w.stored("Polyurethane", "thickness"), FieldValue{int64_t{100}});
    EXPECT_EQ(w.stored("Polyurethane", "htk"), FieldValue{0.023});

    w.type("txtThickness", "4");
    w.navigate("cmdMoveNext");
    EXPECT_EQ(w.stored("Polyurethane", "thickness"), FieldValue{int64_t{102}});
    EXPECT_EQ(w.stored("Polyurethane", "htk"), FieldValue{0.023});
}

TEST(RecordEditorTest, TheNavigatorFinishesTheBoxBeingTypedIntoBeforeItMoves) {
    EditorWindow w(T::Isol, SI);
    w.type("txtThickness", "5");
    w.navigate("cmdMoveNext"); // takes no focus: the box is still being typed into
    EXPECT_EQ(w.text("txtName"), "Cork");
    EXPECT_EQ(w.stored("Polyurethane", "thickness"), FieldValue{int64_t{25}});
}

TEST(RecordEditorTest, ANewProductKeepsItsDefaultsWhenAddedInAmericanUnits) {
    EditorWindow w(T::Prod, US);
    w.click("cmdAddNew");
    QStringList shown;
    for (const char* box :
         {"txtWaterCont", "txtFreezTemp", "txtAfShc", "txtBfShc", "txtRespSh", "txtRespRate"})
        shown << w.text(box);
    EXPECT_EQ(shown, QStringList({"0", "31.8", "0.002", "0.002", "0.0002", "0.0001"}));
    w.type("txtName", "Quince");
    w.navigate("cmdMoveFirst");
    // 0.002 BTU/(lb·°F) converted back would be 0.008, below the lowest heat capacity.
    EXPECT_EQ(w.stored("Quince", "afshc"), FieldValue{0.01});
    EXPECT_EQ(w.stored("Quince", "freeztemp"), FieldValue{-0.1});
    EXPECT_EQ(w.stored("Quince", "watercont"), FieldValue{int64_t{0}});
}

TEST(RecordEditorTest, FindRecordGoesToTheFirstNameWithinTheAnswer) {
    EditorWindow w(T::Isol, SI);
    w.navigate("cmdMoveLast");

    QString offered;
    answerFind("Cork board", &offered);
    w.click("cmdFind");
    EXPECT_EQ(offered, "");
    EXPECT_EQ(w.text("txtName"), "Cork");

    answerFind("MINERAL WOOL", &offered);
    w.click("cmdFind");
    EXPECT_EQ(offered, "Cork board"); // the last search is offered again
    EXPECT_EQ(w.text("txtName"), "Mineral Wool");

    answerFind(std::nullopt); // Cancel
    w.click("cmdFind");
    EXPECT_EQ(w.text("txtName"), "Mineral Wool");

    answerFind("Granite");
    w.click("cmdFind");
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_EQ(w.messages.shown[0].icon, QMessageBox::Information);
    EXPECT_EQ(w.messages.shown[0].text, "Record not found.");
    EXPECT_EQ(w.text("txtName"), "Mineral Wool");

    answerFind("   "); // OK on a blank answer searches for "Untitled"
    w.click("cmdFind");
    answerFind(std::nullopt, &offered);
    w.click("cmdFind");
    EXPECT_EQ(offered, "Untitled");
    EXPECT_FALSE(w.editor->findChild<QWidget*>("frmQuery")->isVisible());
}

TEST(RecordEditorTest, ClosingAsksOnlyAfterChangesAndCancelKeepsEverything) {
    {
        EditorWindow w(T::Isol, SI);
        w.navigate("cmdMoveNext");
        w.click("cmdClose"); // browsing only: no question
        EXPECT_TRUE(w.messages.shown.empty());
        EXPECT_FALSE(w.editor->isVisible());
        EXPECT_FALSE(w.database.connection().value()->inTransaction());
    }
    EditorWindow w(T::Isol, SI);
    w.type("txtHtk", "0.05");
    w.close(QMessageBox::Cancel);
    EXPECT_EQ(w.messages.texts(), std::vector<QString>{"Save changes in database?"});
    EXPECT_TRUE(w.editor->isVisible());
    EXPECT_EQ(w.text("txtHtk"), "0.050");
    EXPECT_TRUE(w.database.connection().value()->inTransaction());
    w.close(QMessageBox::Yes); // the pending edit is saved before the changes are kept
    EXPECT_FALSE(w.editor->isVisible());
    EXPECT_EQ(w.stored("Polyurethane", "htk"), FieldValue{0.05});
}

TEST(RecordEditorTest, NoUndoesEveryChangeOfTheOpeningToTheLastByte) {
    EditorWindow w(T::Isol, SI);
    w.type("txtName", "PUR foam");
    w.click("cmdAddNew");
    w.type("txtName", "Foam glass");
    w.navigate("cmdMoveFirst");
    w.navigate("cmdMoveNext");
    w.messages.answer(QMessageBox::Yes);
    w.click("cmdDelete");
    w.type("txtThickness", "300"); // pending when the window closes
    ASSERT_EQ(w.names(), (std::vector<S>{"PUR foam", "Mineral Wool", "expanded polystyrene", "Foam glass"}));
    w.close(QMessageBox::No);
    EXPECT_FALSE(w.editor->isVisible());
    EXPECT_FALSE(w.database.connection().value()->inTransaction());
    EXPECT_EQ(w.fileBytes(), w.before);
}

TEST(RecordEditorTest, EscFinishesTheBoxBeingTypedIntoBeforeClosing) {
    EditorWindow w(T::City, SI);
    w.type("txtHwTemp", "5");
    w.messages.answer(QMessageBox::Yes);
    QTest::keyClick(w.find("txtHwTemp"), Qt::Key_Escape);
    EXPECT_FALSE(w.editor->isVisible());
    EXPECT_EQ(w.stored("Athens", "hwtemp"), FieldValue{int64_t{20}}); // limited, not 5
}

TEST(RecordEditorTest, ClosingWithARefusedNameKeepsTheWindowAndItsTransaction) {
    EditorWindow w(T::Isol, SI);
    w.type("txtName", "cork");
    w.close(QMessageBox::Yes);
    EXPECT_EQ(w.messages.shown.back().text, "Such insulation name already exists in database.");
    EXPECT_TRUE(w.editor->isVisible());
    EXPECT_TRUE(w.database.connection().value()->inTransaction());
    w.close(QMessageBox::No);
    EXPECT_EQ(w.fileBytes(), w.before);
}

TEST(RecordEditorTest, AWindowGoneWithoutClosingLeavesNoTransactionOpen) {
    EditorWindow w(T::Prod, SI);
    w.click("cmdAddNew");
    w.editor.reset();
    EXPECT_FALSE(w.database.connection().value()->inTransaction());
    EXPECT_EQ(w.fileBytes(), w.before);
}

TEST(RecordEditorTest, DetachedListsOpenTheEditorDisabled) {
    EditorWindow w(T::City, SI, sampleReferenceRows(), /*fillLists=*/false);
    for (const char* button : {"cmdFind", "cmdAddNew", "cmdDelete"})
        EXPECT_FALSE(w.enabled(button)) << button;
    EXPECT_TRUE(w.enabled("cmdClose"));
    EXPECT_FALSE(w.find<QWidget>("dtaTable")->isEnabled());
    EXPECT_EQ(w.text("txtName"), "");
    w.click("cmdClose");
    EXPECT_FALSE(w.editor->isVisible());
    EXPECT_TRUE(w.messages.shown.empty());
}

} // namespace
} // namespace kelvara
