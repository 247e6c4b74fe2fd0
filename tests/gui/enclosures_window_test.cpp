#include <QAbstractItemView>
#include <QApplication>
#include <gtest/gtest.h>

#include "entry/entry_detail_delegate.h"
#include "reference_fixture.h"
#include "services/messages.h"
#include "window_test_support.h"
#include "windows/enclosures_window.h"

namespace kelvara {
namespace {

struct EnclosuresWindowTest : ::testing::Test {
    ReferenceFixture refs;
    Session session;
    std::unique_ptr<EnclosuresWindow> window;
    ProjectRecord& record = session.document.record;

    void SetUp() override { open(UnitSystem::International); }

    // Shows the record as a newly opened project would be shown.
    void open(UnitSystem units) {
        session.unitSystem = units;
        if (!window) window = std::make_unique<EnclosuresWindow>(session, refs.isol);
        ASSERT_TRUE(window->refreshFromRecord().ok());
        window->show();
        QApplication::setActiveWindow(window.get());
        session.document.projectModified = false;
    }
    NumericField* f(const QString& name) { return field(window.get(), name); }
    ListField* l(const QString& name) { return list(window.get(), name); }
    QString text(const QString& labelName) { return label(window.get(), labelName)->text(); }
    bool visible(const QString& name) { return shown(window.get(), control<QWidget>(window.get(), name)); }
};

TEST_F(EnclosuresWindowTest, SwitchingToLShapedShowsWalls5And6WithDerivedLengths) {
    typeAndLeave(f("txtWallLength(1)"), "4000");
    EXPECT_EQ(f("txtLWallLength(3)")->text(), "4000 mm"); // copied while rectangular
    EXPECT_FALSE(f("txtLWallLength(3)")->isEnabled());
    EXPECT_FALSE(visible("picL"));

    pick(l("cboRoomLayout"), "L-Shaped");
    EXPECT_EQ(record.roomLayout, 1);
    EXPECT_TRUE(visible("picL"));
    EXPECT_TRUE(f("txtLWallLength(3)")->isEnabled());
    EXPECT_TRUE(f("txtLWallLength(4)")->isEnabled());
    EXPECT_EQ(text("lblWallLength(5)"), "0 mm");
    EXPECT_EQ(text("lblWallLength(6)"), "0 mm");

    typeAndLeave(f("txtLWallLength(3)"), "1500");
    EXPECT_EQ(text("lblWallLength(5)"), "2500 mm");
    EXPECT_EQ(record.lWallLength[3], 1500);
    EXPECT_EQ(record.wallLength[1], 4000);
}

TEST_F(EnclosuresWindowTest, DerivedLengthFollowsEveryKeystrokeAndTheCrossBoundOnLeaving) {
    typeAndLeave(f("txtWallLength(1)"), "4000");
    pick(l("cboRoomLayout"), "L-Shaped");
    NumericField* wall3 = f("txtLWallLength(3)");
    wall3->setFocus();
    wall3->clear();
    const std::pair<const char*, const char*> steps[] = {
        {"5", "3995 mm"}, {"0", "3950 mm"}, {"0", "3500 mm"}, {"0", "-1000 mm"}};
    for (auto [key, derived] : steps) {
        QTest::keyClicks(wall3, key);
        EXPECT_EQ(text("lblWallLength(5)"), derived) << wall3->text().toStdString();
    }
    EXPECT_EQ(record.lWallLength[3], 5000);
    f("txtWallHeight")->setFocus(); // leaving wall 3 lowers it to wall 1
    EXPECT_EQ(wall3->text(), "4000 mm");
    EXPECT_EQ(record.lWallLength[3], 4000);
    EXPECT_EQ(text("lblWallLength(5)"), "0 mm");

    // Wall 1 cannot end shorter than wall 3 either.
    typeAndLeave(wall3, "3000");
    typeAndLeave(f("txtWallLength(1)"), "2500");
    EXPECT_EQ(f("txtWallLength(1)")->text(), "3000 mm");
    EXPECT_EQ(text("lblWallLength(5)"), "0 mm");

    // Wall 6 from walls 2 and 4, in the units shown.
    typeAndLeave(f("txtWallLength(2)"), "6000");
    typeAndLeave(f("txtLWallLength(4)"), "2000");
    EXPECT_EQ(text("lblWallLength(6)"), "4000 mm");
    open(UnitSystem::American);
    EXPECT_EQ(text("lblWallLength(6)"), "157 in"); // 236 in (5994 mm) less 79 in (2007 mm)
}

TEST_F(EnclosuresWindowTest, ADerivedLengthBeyondAStoredLengthIsAFailureOfTheField) {
    typeAndLeave(f("txtWallLength(1)"), "4000");
    pick(l("cboRoomLayout"), "L-Shaped");
    f("txtLWallLength(3)")->setFocus();
    f("txtLWallLength(3)")->setText("-2147483648"); // pasted: 4000 mm minus that does not fit
    EXPECT_EQ(f("txtLWallLength(3)")->text(), "");
    EXPECT_EQ(record.lWallLength[3], 0);
    EXPECT_EQ(text("lblWallLength(5)"), "4000 mm");
}

TEST_F(EnclosuresWindowTest, SwitchingBackToRectangularCopiesWalls1And2AndKeepsWalls5And6Inputs) {
    pick(l("cboRoomLayout"), "L-Shaped");
    typeAndLeave(f("txtWallLength(1)"), "9000");
    typeAndLeave(f("txtLWallLength(3)"), "3000");
    typeAndLeave(f("txtLWallLength(4)"), "1000");
    pick(l("cboIntPos(0)"), "Internal (glass)");
    typeAndLeave(f("txtIntTemp(0)"), "12");
    typeAndLeave(f("txtGlassPercent(0)"), "40");
    typeAndLeave(f("txtIsolCount(0)"), "3");

    pick(l("cboRoomLayout"), "Rectangular");
    EXPECT_EQ(f("txtLWallLength(3)")->text(), "9000 mm");
    EXPECT_EQ(f("txtLWallLength(4)")->text(), "2000 mm");
    EXPECT_EQ(record.lWallLength[3], 9000);
    EXPECT_EQ(record.lWallLength[4], 2000);
    EXPECT_EQ(text("lblWallLength(5)"), "0 mm");
    EXPECT_FALSE(f("txtLWallLength(3)")->isEnabled());
    EXPECT_FALSE(f("txtLWallLength(4)")->isEnabled());
    EXPECT_FALSE(visible("picL"));
    EXPECT_TRUE(visible("txtLWallLength(3)"));         // still showing the length of wall 3
    for (const char* heading : {"Wall 5", "Wall 6"}) { // the column headings stay above the hidden panel
        int seen = 0;
        for (QLabel* l : window->findChildren<QLabel*>())
            seen += l->text() == heading && l->objectName().isEmpty() && shown(window.get(), l);
        EXPECT_EQ(seen, 1) << heading;
    }
    EXPECT_EQ(record.intPos[0], 1);
    EXPECT_EQ(record.intTemp[0], 12);
    EXPECT_EQ(record.glassPercent[0], 40);
    EXPECT_EQ(record.isolCount[0], 3);

    // While rectangular, every keystroke in wall 2 reaches wall 4 at once.
    typeInto(f("txtWallLength(2)"), "71");
    EXPECT_EQ(f("txtLWallLength(4)")->text(), "71");
    EXPECT_EQ(record.lWallLength[4], 71);
}

TEST_F(EnclosuresWindowTest, TheSketchLabelsTheChosenLayoutsWalls) {
    auto labelsShown = [&](std::initializer_list<int> indexes) {
        for (int i : indexes)
            if (!visible(QStringLiteral("lblWall(%1)").arg(i))) return false;
        return true;
    };
    auto labelsHidden = [&](std::initializer_list<int> indexes) {
        for (int i : indexes)
            if (visible(QStringLiteral("lblWall(%1)").arg(i))) return false;
        return true;
    };
    EXPECT_TRUE(labelsShown({1, 2, 3, 4}));
    EXPECT_TRUE(labelsHidden({11, 12, 13, 14, 15, 16}));
    pick(l("cboRoomLayout"), "L-Shaped");
    EXPECT_TRUE(labelsHidden({1, 2, 3, 4}));
    EXPECT_TRUE(labelsShown({11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(text("lblWall(15)"), "Wall 5");
    EXPECT_EQ(text("lblWall(16)"), "Wall 6");
}

TEST_F(EnclosuresWindowTest, OrientationLabelsTurnClockwiseFromWall1) {
    struct Row {
        const char* wall1;
        std::array<const char*, 5> walls2to6;
    };
    const Row rows[] = {
        {"North", {"East", "South", "West", "South", "West"}},
        {"East", {"South", "West", "North", "West", "North"}},
        {"South", {"West", "North", "East", "North", "East"}},
        {"West", {"North", "East", "South", "East", "South"}},
        {"North-East", {"South-East", "South-West", "North-West", "South-West", "North-West"}},
        {"South-East", {"South-West", "North-West", "North-East", "North-West", "North-East"}},
        {"South-West", {"North-West", "North-East", "South-East", "North-East", "South-East"}},
        {"North-West", {"North-East", "South-East", "South-West", "South-East", "South-West"}},
    };
    for (const Row& row : rows) {
        pick(l("cboWallOrient"), row.wall1);
        for (int wall = 2; wall <= 6; ++wall)
            EXPECT_EQ(text(QStringLiteral("lblWallOrient(%1)").arg(wall)), row.walls2to6[wall - 2])
                << row.wall1 << ", wall " << wall;
    }
    EXPECT_EQ(record.wallOrient, 7);
}

TEST_F(EnclosuresWindowTest, HeightLabelsRepeatEveryPartialText) {
    NumericField* height = f("txtWallHeight");
    height->setFocus();
    height->clear();
    for (const char* partial : {"2", "25", "250", "2500"}) {
        QTest::keyClicks(height, QString(partial).right(1));
        for (int wall = 2; wall <= 6; ++wall)
            EXPECT_EQ(text(QStringLiteral("lblWallHeight(%1)").arg(wall)), partial);
    }
    leaveField();
    EXPECT_EQ(text("lblWallHeight(6)"), "2500 mm");
    EXPECT_EQ(record.wallHeight, 2500);
}

TEST_F(EnclosuresWindowTest, SurfaceTypeDecidesWhichFieldsShow) {
    struct Row {
        int surface;
        const char* type;
        bool adjacent;
        bool glass;
    };
    const Row rows[] = {
        {1, "Internal (opaque)", true, false},  {1, "Internal (glass)", true, true},
        {1, "External (glass)", false, true},   {1, "External (dark)", false, false},
        {0, "Internal (glass)", true, true},    {0, "External (glass)", false, true},
        {0, "External (shade)", false, false},  {5, "Internal", true, false},
        {5, "External (attic)", false, false},  {6, "Internal", true, false},
        {6, "External (ground)", false, false},
    };
    pick(l("cboRoomLayout"), "L-Shaped");
    for (const Row& row : rows) {
        pick(l(QStringLiteral("cboIntPos(%1)").arg(row.surface)), row.type);
        EXPECT_EQ(visible(QStringLiteral("txtIntTemp(%1)").arg(row.surface)), row.adjacent) << row.type;
        if (row.surface <= 4) {
            EXPECT_EQ(visible(QStringLiteral("txtGlassPercent(%1)").arg(row.surface)), row.glass) << row.type;
        }
    }
    // The ceiling and the floor have no glass at all.
    EXPECT_EQ(window->findChild<QWidget*>("txtGlassPercent(5)"), nullptr);
    EXPECT_EQ(window->findChild<QWidget*>("txtGlassPercent(6)"), nullptr);
}

TEST_F(EnclosuresWindowTest, HeaterTemperatureShowsOnlyForAHeatedFloorAndKeepsItsRange) {
    EXPECT_FALSE(visible("txtHeaterTemp"));
    EXPECT_FALSE(visible("lblHeaterTemp"));
    pick(l("cboIntPos(6)"), "External (heater)");
    EXPECT_TRUE(visible("txtHeaterTemp"));
    EXPECT_TRUE(visible("lblHeaterTemp"));
    EXPECT_FALSE(visible("txtIntTemp(6)"));
    typeAndLeave(f("txtHeaterTemp"), "25");
    EXPECT_EQ(f("txtHeaterTemp")->text(), degrees("+20 °C"));
    typeAndLeave(f("txtHeaterTemp"), "0");
    EXPECT_EQ(f("txtHeaterTemp")->text(), degrees("+2 °C"));
    EXPECT_EQ(record.heaterTemp, 2);
    pick(l("cboIntPos(6)"), "External (ambient)");
    EXPECT_FALSE(visible("txtHeaterTemp"));
    EXPECT_EQ(record.heaterTemp, 2);
}

TEST_F(EnclosuresWindowTest, InsulationChosenAndThenNoneSetsSurfaceInsulation) {
    const std::vector<QString> expected{"(none)", "Cork", "Expanded Polystyrene", "Mineral Wool",
                                        "Polyurethane"};
    for (int s = 0; s < kSurfaces; ++s) {
        ListField* names = l(QStringLiteral("cboIsolName(%1)").arg(s));
        ASSERT_EQ(names->count(), static_cast<int>(expected.size()));
        for (int i = 0; i < names->count(); ++i)
            EXPECT_EQ(names->itemText(i), expected[i]);
    }
    EXPECT_FALSE(visible("txtIsolCount(2)")); // a new project has no insulation

    pick(l("cboIsolName(2)"), "Cork");
    EXPECT_EQ(record.isolName[2], fixedText("Cork", kIsolNameWidth));
    EXPECT_EQ(session.derived.surfaceInsulation[2],
              (InsulationProps{102, 0.045})); // 102.5 mm, halves to even
    EXPECT_TRUE(visible("txtIsolCount(2)"));
    EXPECT_TRUE(session.document.projectModified);
    typeAndLeave(f("txtIsolCount(2)"), "3");

    pick(l("cboIsolName(2)"), "(none)");
    EXPECT_EQ(session.derived.surfaceInsulation[2], InsulationProps{});
    EXPECT_FALSE(visible("txtIsolCount(2)"));
    EXPECT_EQ(record.isolCount[2], 3);
    EXPECT_EQ(record.isolName[2], fixedText("(none)", kIsolNameWidth));
}

// The open list shows what each material is beside its name, in the units shown; the entry
// chosen and stored is the name alone.
TEST_F(EnclosuresWindowTest, OpenInsulationListShowsThicknessAndConductivityBesideEachName) {
    const QString dot = QString::fromUtf8("\u00B7"), degree = QString::fromUtf8("\u00B0");
    struct Case {
        UnitSystem units;
        QString cork, mineralWool;
    };
    for (const Case& c :
         {Case{UnitSystem::International, "102 mm, 0.045 W/(m " + dot + degree + "C)",
               "150 mm, 0.040 W/(m " + dot + degree + "C)"},
          Case{UnitSystem::American, "4 in, 0.026 BTU/(h " + dot + "ft " + dot + degree + "F)",
               "6 in, 0.023 BTU/(h " + dot + "ft " + dot + degree + "F)"}}) {
        open(c.units);
        for (int s = 0; s < kSurfaces; ++s) {
            ListField* names = l(QStringLiteral("cboIsolName(%1)").arg(s));
            SCOPED_TRACE(names->objectName().toStdString());
            auto detail = [&](const QString& name) {
                return names->itemData(names->findText(name), EntryDetailDelegate::kDetailRole).toString();
            };
            EXPECT_EQ(detail("(none)"), "");
            EXPECT_EQ(detail("Cork"), c.cork);
            EXPECT_EQ(detail("Mineral Wool"), c.mineralWool);
            // The open list is wide enough for the longest name with its detail.
            const QModelIndex widest = names->model()->index(names->findText("Expanded Polystyrene"), 0);
            EXPECT_GE(names->view()->minimumWidth(), names->view()->sizeHintForIndex(widest).width());
            EXPECT_GT(names->view()->sizeHintForIndex(widest).width(),
                      names->fontMetrics().horizontalAdvance("Expanded Polystyrene" + detail("Expanded Polystyrene")));
        }
    }
    pick(l("cboIsolName(3)"), "Mineral Wool");
    EXPECT_EQ(l("cboIsolName(3)")->currentText(), "Mineral Wool");
    EXPECT_EQ(record.isolName[3], fixedText("Mineral Wool", kIsolNameWidth));
}

TEST_F(EnclosuresWindowTest, ANameNoLongerInTheTableOpensAsNone) {
    record.isolName[5] = fixedText("Straw", kIsolNameWidth);
    record.isolName[6] = fixedText("cork", kIsolNameWidth); // names are matched exactly
    record.isolName[1] = fixedText("Mineral Wool", kIsolNameWidth);
    open(UnitSystem::International);
    EXPECT_EQ(l("cboIsolName(5)")->currentText(), "(none)");
    EXPECT_EQ(l("cboIsolName(6)")->currentText(), "(none)");
    EXPECT_EQ(record.isolName[5], fixedText("(none)", kIsolNameWidth));
    EXPECT_EQ(session.derived.surfaceInsulation[1], (InsulationProps{150, 0.04}));
    EXPECT_FALSE(session.document.projectModified);
}

TEST_F(EnclosuresWindowTest, AListPositionOutsideItsListFailsTheRefresh) {
    record.intPos[6] = 7; // the floor list has four entries
    EXPECT_FALSE(window->refreshFromRecord().ok());
}

TEST(EnclosuresWindowFill, AMissingTableLeavesOnlyNoneAndWarnsWithPathAndTable) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("missing.mdb").toStdString();
    ReferenceDatabase database(path);
    PickListSource isol(database, ReferenceTable::Isol);
    Session session;
    std::vector<QString> warnings;
    setMessageHook([&](QMessageBox::Icon icon, const QString& text) {
        EXPECT_EQ(icon, QMessageBox::Warning);
        warnings.push_back(text);
        return QMessageBox::Ok;
    });
    EnclosuresWindow window(session, isol);
    setMessageHook(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].startsWith(QString::fromStdString(path) + " - ISOL\n"))
        << warnings[0].toStdString();
    for (int s = 0; s < kSurfaces; ++s) {
        ListField* names = list(&window, QStringLiteral("cboIsolName(%1)").arg(s));
        ASSERT_EQ(names->count(), 1);
        EXPECT_EQ(names->itemText(0), "(none)");
        EXPECT_EQ(names->currentIndex(), -1); // nothing selected until the project is shown
    }
    EXPECT_TRUE(window.refreshFromRecord().ok());
}

} // namespace
} // namespace kelvara
