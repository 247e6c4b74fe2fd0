#include <QApplication>
#include <gtest/gtest.h>

#include "reference_fixture.h"
#include "services/messages.h"
#include "window_test_support.h"
#include "windows/goods_window.h"

namespace kelvara {
namespace {

struct GoodsWindowTest : ::testing::Test {
    ReferenceFixture refs;
    Session session;
    std::unique_ptr<GoodsWindow> window;
    ProjectRecord& record = session.document.record;

    void SetUp() override { open(UnitSystem::International); }

    void open(UnitSystem units) {
        session.unitSystem = units;
        if (!window) window = std::make_unique<GoodsWindow>(session, refs.prod);
        ASSERT_TRUE(window->refreshFromRecord().ok());
        window->show();
        QApplication::setActiveWindow(window.get());
        session.document.projectModified = false;
    }
    NumericField* f(const char* name, int load) {
        return field(window.get(), QStringLiteral("%1(%2)").arg(name).arg(load));
    }
    ListField* l(const char* name, int load) {
        return list(window.get(), QStringLiteral("%1(%2)").arg(name).arg(load));
    }
    bool visible(const char* name, int load) {
        return shown(window.get(),
                     control<QWidget>(window.get(), QStringLiteral("%1(%2)").arg(name).arg(load)));
    }
};

TEST_F(GoodsWindowTest, ANewProjectShowsOnlyTheProductListsOnNone) {
    for (int load = 1; load <= 8; ++load) {
        EXPECT_TRUE(visible("cboProdName", load));
        EXPECT_EQ(l("cboProdName", load)->currentText(), "(none)");
        EXPECT_FALSE(visible("picP", load));
        EXPECT_FALSE(visible("txtProdWeight", load));
    }
}

TEST_F(GoodsWindowTest, ProductProcessAndContainerDecideWhatTheColumnShows) {
    struct Row {
        const char* product;
        const char* process;
        const char* container;
        // net quantity, process, process time, container, percentage, entering, required
        std::array<bool, 7> visible;
    };
    const Row rows[] = {
        {"(none)", "Storage", "Wood", {false, false, false, false, false, false, false}},
        {"(none)", "Cooling/Freezing (time)", "Wood", {false, false, false, false, false, false, false}},
        {"Apples", "Storage", "Wood", {true, true, false, false, false, false, false}},
        {"Apples", "Cooling/Freezing (24 hrs)", "(none)", {true, true, false, true, false, true, true}},
        {"Apples", "Cooling/Freezing (1 hr)", "(none)", {true, true, false, true, false, true, true}},
        {"Apples", "Cooling/Freezing (1 hr)", "Paper", {true, true, false, true, true, true, true}},
        {"Apples", "Cooling/Freezing (time)", "(none)", {true, true, true, true, false, true, true}},
        {"Cabbage", "Cooling/Freezing (time)", "Steel", {true, true, true, true, true, true, true}},
    };
    const char* controls[] = {"txtProdWeight",  "cboRefProc",  "txtProcTime", "cboPackName",
                              "txtPackPercent", "txtProdTemp", "txtEndTemp"};
    for (int load : {3, 8}) {
        for (const Row& row : rows) {
            // The product last, so every order of choosing is covered by some row.
            pick(l("cboRefProc", load), row.process);
            pick(l("cboPackName", load), row.container);
            pick(l("cboProdName", load), row.product);
            for (size_t c = 0; c < std::size(controls); ++c)
                EXPECT_EQ(visible(controls[c], load), row.visible[c])
                    << "load " << load << ": " << row.product << ", " << row.process << ", " << row.container
                    << ": " << controls[c];
        }
    }
}

TEST_F(GoodsWindowTest, ChoosingAProductShowsItsInputsOnTheDefaultProcess) {
    pick(l("cboProdName", 2), "Apples");
    EXPECT_EQ(l("cboRefProc", 2)->currentText(), "Cooling/Freezing (24 hrs)");
    EXPECT_TRUE(visible("txtProdWeight", 2));
    EXPECT_TRUE(visible("cboPackName", 2));
    EXPECT_TRUE(visible("txtProdTemp", 2));
    EXPECT_TRUE(visible("txtEndTemp", 2));
    EXPECT_FALSE(visible("txtPackPercent", 2));
    EXPECT_FALSE(visible("txtProcTime", 2));
    EXPECT_TRUE(session.document.projectModified);
}

TEST_F(GoodsWindowTest, StorageHidesTheRestAndSwitchingBackKeepsTheValues) {
    pick(l("cboProdName", 7), "Cabbage");
    pick(l("cboRefProc", 7), "Cooling/Freezing (time)");
    pick(l("cboPackName", 7), "Glass");
    typeAndLeave(f("txtProdWeight", 7), "800");
    typeAndLeave(f("txtProcTime", 7), "90");
    typeAndLeave(f("txtPackPercent", 7), "12");
    typeAndLeave(f("txtProdTemp", 7), "18");
    typeAndLeave(f("txtEndTemp", 7), "-2");

    pick(l("cboRefProc", 7), "Storage");
    EXPECT_FALSE(visible("picR", 7));
    EXPECT_TRUE(visible("txtProdWeight", 7));
    EXPECT_EQ(record.refProc[7], 2);
    pick(l("cboRefProc", 7), "Cooling/Freezing (time)");
    EXPECT_TRUE(visible("picR", 7));
    EXPECT_EQ(f("txtProcTime", 7)->text(), "90 min");
    EXPECT_EQ(f("txtPackPercent", 7)->text(), "12 %");
    EXPECT_EQ(f("txtProdTemp", 7)->text(), degrees("+18 °C"));
    EXPECT_EQ(f("txtEndTemp", 7)->text(), degrees("-2 °C"));
    EXPECT_EQ(record.prodWeight[7], 800);
    EXPECT_EQ(record.procTime[7], 90);
    EXPECT_EQ(record.packMaterial[7], 3);
    EXPECT_EQ(record.packPercent[7], 12);
    EXPECT_EQ(record.prodTemp[7], 18);
    EXPECT_EQ(record.endTemp[7], -2);

    // "(none)" hides the column and forgets the product, but not the inputs.
    pick(l("cboProdName", 7), "(none)");
    EXPECT_FALSE(visible("picP", 7));
    EXPECT_EQ(session.derived.batchProduct[7], ProductProps{});
    EXPECT_EQ(record.prodWeight[7], 800);
    EXPECT_EQ(record.prodTemp[7], 18);
    EXPECT_EQ(record.prodName[7], fixedText("(none)", kProdNameWidth));
}

TEST_F(GoodsWindowTest, FieldsKeepTheirRangesInBothUnitSystems) {
    struct Row {
        UnitSystem units;
        const char* field;
        const char* typed;
        const char* shown;
        int32_t stored;
    };
    const Row rows[] = {
        {UnitSystem::International, "txtProdWeight", "0", "1 kg", 1},
        {UnitSystem::International, "txtPackPercent", "150", "100 %", 100},
        {UnitSystem::International, "txtProcTime", "0", "1 min", 1},
        {UnitSystem::International, "txtEndTemp", "-60", "-40 \u00B0C", -40},
        {UnitSystem::American, "txtProdWeight", "0", "2 lb", 1},
        {UnitSystem::American, "txtProdWeight", "2", "2 lb", 1}, // 0.907 kg
        {UnitSystem::American, "txtProdWeight", "220", "220 lb", 100},
        {UnitSystem::American, "txtProdTemp", "250", "+210 \u00B0F", 99},
        {UnitSystem::American, "txtEndTemp", "-50", "-40 \u00B0F", -40},
        {UnitSystem::American, "txtPackPercent", "150", "100 %", 100},
    };
    pick(l("cboProdName", 4), "Apples");
    pick(l("cboRefProc", 4), "Cooling/Freezing (time)");
    pick(l("cboPackName", 4), "Tin");
    for (const Row& row : rows) {
        open(row.units);
        NumericField* field = f(row.field, 4);
        typeAndLeave(field, row.typed);
        EXPECT_EQ(field->text(), QString::fromUtf8(row.shown)) << row.field << " " << row.typed;
        EXPECT_EQ(field->input().value(record), row.stored) << row.field << " " << row.typed;
    }
}

TEST_F(GoodsWindowTest, ProductLookUpDropsRespirationValuesBelowATenthOfAPerCent) {
    struct Row {
        const char* product;
        ProductProps props;
    };
    const Row rows[] = {
        {"Apples", {84, -1.1, 3.6, 1.9, 0, 0.1}},        // respsh 0.0005
        {"Beef, lean", {70, -2.2, 3.2, 1.7, 0, 0}},      // both 0.0001
        {"Cabbage", {92, -0.9, 3.9, 1.97, 0.001, 0.09}}, // exactly 0.001 stays
        {"(none)", {}},
    };
    for (const Row& row : rows) {
        pick(l("cboProdName", 5), row.product);
        EXPECT_EQ(session.derived.batchProduct[5], row.props) << row.product;
    }
}

TEST_F(GoodsWindowTest, OpeningAProjectSetsEveryLoadFromTheRecord) {
    for (int load = 1; load <= 8; ++load) {
        record.prodName[load] =
            fixedText(load % 2 ? "Strawberries and cream" : "Gone from the table", kProdNameWidth);
        record.refProc[load] = static_cast<int16_t>(load % 4);
        record.packMaterial[load] = static_cast<int16_t>(load % 8);
        record.prodWeight[load] = 100 * load;
        record.prodTemp[load] = load;
        record.endTemp[load] = -load;
    }
    open(UnitSystem::American);
    for (int load = 1; load <= 8; ++load) {
        const bool known = load % 2;
        EXPECT_EQ(l("cboProdName", load)->currentText(), known ? "Strawberries and cream" : "(none)");
        EXPECT_EQ(visible("picP", load), known);
        EXPECT_EQ(l("cboRefProc", load)->currentIndex(), load % 4);
        EXPECT_EQ(l("cboPackName", load)->currentIndex(), load % 8);
        EXPECT_EQ(session.derived.batchProduct[load].respsh, known ? 0.05 : 0.0);
        EXPECT_EQ(record.prodWeight[load], 100 * load); // whole kg survive the round trip through lb
        EXPECT_EQ(record.prodTemp[load], load);
        EXPECT_EQ(record.endTemp[load], -load);
    }
    EXPECT_EQ(f("txtProdWeight", 3)->text(), "661 lb");
    EXPECT_EQ(record.prodName[2], fixedText("(none)", kProdNameWidth));
}

TEST(GoodsWindowFill, AMissingTableLeavesOnlyNoneAndWarnsWithPathAndTable) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("missing.mdb").toStdString();
    ReferenceDatabase database(path);
    PickListSource prod(database, ReferenceTable::Prod);
    Session session;
    std::vector<QString> warnings;
    setMessageHook([&](QMessageBox::Icon, const QString& text) {
        warnings.push_back(text);
        return QMessageBox::Ok;
    });
    GoodsWindow window(session, prod);
    setMessageHook(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].startsWith(QString::fromStdString(path) + " - PROD\n"));
    for (int load = 1; load <= 8; ++load) {
        ListField* names = list(&window, QStringLiteral("cboProdName(%1)").arg(load));
        ASSERT_EQ(names->count(), 1);
        EXPECT_EQ(names->itemText(0), "(none)");
    }
}

} // namespace
} // namespace kelvara
