// A whole project typed by hand into the running program, saved, and calculated again by
// kelvara-calc from the saved file: the Report window and the command-line tool must show
// the same texts in every cell, since both read the same project the same way.
#include <QAction>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QToolBar>
#include <gtest/gtest.h>

#include "report/report_window.h"
#include "shell_support.h"
#include "window_test_support.h"

namespace kelvara {
namespace {

using testing::Program;

struct Typed {
    const char* name;
    const char* international;
    const char* american;
};

class HandEnteredProject : public ::testing::TestWithParam<UnitSystem> {
  protected:
    Program program{GetParam()};

    bool american() const { return GetParam() == UnitSystem::American; }
    void show(const char* toolbarKey) {
        auto* bar = program.find<QToolBar>("tbrToolBar");
        QTest::mouseClick(bar->widgetForAction(program.find<QAction>(toolbarKey)), Qt::LeftButton);
    }
    // Picks the entries in turn, each shown at the moment it is picked.
    void pickAll(std::initializer_list<std::pair<const char*, const char*>> choices) {
        for (auto [name, entry] : choices) {
            ListField* l = list(program.window.get(), name);
            ASSERT_TRUE(l->isVisible()) << name;
            pick(l, entry);
        }
    }
    // Types each value in the units shown and leaves the field with the Tab key.
    void typeAll(std::initializer_list<Typed> values) {
        for (const Typed& v : values) {
            NumericField* f = field(program.window.get(), v.name);
            ASSERT_TRUE(f->isVisible()) << v.name;
            typeInto(f, american() ? v.american : v.international);
            QTest::keyClick(f, Qt::Key_Tab);
            EXPECT_FALSE(f->hasFocus()) << v.name;
        }
    }
    QJsonObject calculatedByTheTool(const QString& file) {
        program.lists->database.close(); // the tool holds the file exclusively, as the program does
        QProcess tool;
        tool.start(QStringLiteral(KELVARA_OUT "/kelvara-calc"),
                   {"--db", QString::fromStdString(program.folder.databasePath()), "--units",
                    american() ? "us" : "si", "--format", "json", file});
        EXPECT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
    }
};

TEST_P(HandEnteredProject, ReportWindowAndKelvaraCalcAgreeOnTheSavedFile) {
    show("Enclosures");
    pickAll({{"cboRoomLayout", "L-Shaped"}, {"cboRoomConstr", "Heavy"}, {"cboWallOrient", "South-East"}});
    typeAll({{"txtWallHeight", "3500", "138"},
             {"txtWallLength(1)", "12000", "472"},
             {"txtWallLength(2)", "9000", "354"},
             {"txtLWallLength(3)", "7000", "276"},
             {"txtLWallLength(4)", "5000", "197"}});
    pickAll({{"cboIsolName(1)", "Polyurethane"},
             {"cboIsolName(2)", "Cork"},
             {"cboIsolName(3)", "Mineral Wool"},
             {"cboIsolName(4)", "expanded polystyrene"},
             {"cboIsolName(0)", "Polyurethane"},
             {"cboIsolName(5)", "Polyurethane"},
             {"cboIsolName(6)", "Cork"},
             {"cboIntPos(1)", "External (dark)"},
             {"cboIntPos(2)", "Internal (glass)"},
             {"cboIntPos(3)", "External (glass)"},
             {"cboIntPos(4)", "Internal (opaque)"},
             {"cboIntPos(0)", "External (shade)"},
             {"cboIntPos(5)", "External (attic)"},
             {"cboIntPos(6)", "External (heater)"}});
    typeAll({{"txtIsolCount(1)", "2", "2"},
             {"txtIsolCount(3)", "3", "3"},
             {"txtIsolCount(6)", "2", "2"},
             {"txtIntTemp(2)", "5", "41"},
             {"txtGlassPercent(2)", "30", "30"},
             {"txtGlassPercent(3)", "20", "20"},
             {"txtIntTemp(4)", "10", "50"},
             {"txtHeaterTemp", "10", "50"}});

    show("Goods");
    pickAll({{"cboProdName(1)", "Apples"}, {"cboPackName(1)", "Wood"}});
    typeAll({{"txtProdWeight(1)", "5000", "11023"},
             {"txtPackPercent(1)", "10", "10"},
             {"txtProdTemp(1)", "20", "68"},
             {"txtEndTemp(1)", "2", "36"}});
    pickAll({{"cboProdName(2)", "Beef, lean"},
             {"cboRefProc(2)", "Cooling/Freezing (time)"},
             {"cboPackName(2)", "Steel"}});
    typeAll({{"txtProdWeight(2)", "800", "1764"},
             {"txtProcTime(2)", "600", "600"},
             {"txtPackPercent(2)", "5", "5"},
             {"txtProdTemp(2)", "30", "86"},
             {"txtEndTemp(2)", "-18", "0"}}); // below the room: a marked row
    pickAll({{"cboProdName(5)", "Apples"}, {"cboRefProc(5)", "Storage"}});
    typeAll({{"txtProdWeight(5)", "2000", "4409"}});
    pickAll({{"cboProdName(8)", "Butter"},
             {"cboRefProc(8)", "Cooling/Freezing (1 hr)"},
             {"cboPackName(8)", "Paper"}});
    typeAll({{"txtProdWeight(8)", "300", "661"},
             {"txtPackPercent(8)", "3", "3"},
             {"txtProdTemp(8)", "10", "50"},
             {"txtEndTemp(8)", "4", "39"}});

    show("Regime");
    pickAll({{"cboCityName", "Athens"}, {"cboDoors", "Open Doors With Vestibule (Wall 1)"}});
    typeAll({{"txtRoomTemp", "2", "36"},
             {"txtRoomHum", "85", "85"},
             {"txtVentRate", "4", "4"},
             {"txtDoorHeight", "2500", "98"},
             {"txtDoorWidth", "1500", "59"},
             {"txtOpenTime", "120", "120"},
             {"txtPeople", "2", "2"},
             {"txtLights", "400", "400"},
             {"txtMotors", "1500", "1500"},
             {"txtSafety", "10", "10"}});

    const QString file = program.folder.file("typed by hand.crf");
    program.dialogs.answer(file);
    show("Save");
    ASSERT_FALSE(program.session.document.projectModified);
    show("Report");
    auto* report = program.find<ReportWindow>("frm4");
    ASSERT_NE(report, nullptr);
    const std::vector<PrintField> shown = report->printTexts();

    const QJsonObject tool = calculatedByTheTool(file);
    ASSERT_FALSE(tool.isEmpty());
    EXPECT_EQ(tool.value("file").toString(), file);
    for (const PrintField& f : shown)
        EXPECT_EQ(tool.value(QString::fromStdString(f.name)).toString().toStdString(), f.text) << f.name;
    // Something was computed: every surface and load that was entered has a gain.
    for (const char* name : {"gain wall 0", "gain wall 1", "gain ceiling", "gain floor", "gain load 1",
                             "gain load 2", "gain load 5", "gain load 8", "gain doors", "rload total"}) {
        const auto it =
            std::find_if(shown.begin(), shown.end(), [&](const PrintField& f) { return f.name == name; });
        ASSERT_NE(it, shown.end()) << name;
        EXPECT_GT(QString::fromStdString(it->text).toDouble(), 0.0) << name;
    }
    // The marked cells agree as well: only load 2 is cooled below the room.
    QStringList marks;
    for (const QJsonValue& m : tool.value("marks").toArray())
        marks << m.toString();
    EXPECT_EQ(marks, QStringList{"gain load 2"});
    for (int load = 1; load <= 8; ++load)
        EXPECT_EQ(label(report, QStringLiteral("lblQ2(%1)").arg(load))->font().underline(), load == 2)
            << load;
}

INSTANTIATE_TEST_SUITE_P(BothUnitSystems, HandEnteredProject,
                         ::testing::Values(UnitSystem::International, UnitSystem::American),
                         [](const auto& info) {
                             return info.param == UnitSystem::American ? "American" : "International";
                         });

} // namespace
} // namespace kelvara
