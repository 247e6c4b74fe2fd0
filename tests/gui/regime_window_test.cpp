/*
 * Tests the Regime window against a small city database. It checks which lists the window fills
 * and in what order, which controls show for each atmosphere, door, detailed-gains and
 * minimum-rate choice, and how a city or hemisphere sets the site climate. It also checks that
 * typed values are limited and converted when focus leaves a field, that records the window cannot
 * show are refused, and that a refresh ends where refreshRecord ends. Warnings go to a message
 * hook instead of being shown, and the fixture refreshes the window from the default record before
 * each test.
 */
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "city_table.h"
#include "services/messages.h"
#include "views/refresh_record.h"
#include "windows/regime_window.h"

namespace kelvara {
namespace {

using testing::CityDatabase;

// The degree sign is built from UTF-8 so the expected texts match the labels exactly.
const QString kDegree = QString::fromUtf8("\u00B0");

// Warnings are collected instead of shown.
struct WarningLog {
    std::vector<QString> texts;
    // The hook answers Ok to every message, so no dialog waits for a click.
    WarningLog() {
        setMessageHook([this](QMessageBox::Icon, const QString& text) {
            texts.push_back(text);
            return QMessageBox::Ok;
        });
    }
    // The hook is cleared here so later tests show messages again.
    ~WarningLog() { setMessageHook(nullptr); }
};

struct RegimeWindowTest : ::testing::Test {
    // As the first member, the log is built before the window and destroyed after it, so warnings
    // raised while the window fills its lists are caught.
    WarningLog warnings;
    CityDatabase db;
    Session session;
    // Declared after session and db, so both exist when the window is built, and the window is
    // destroyed before them.
    std::unique_ptr<RegimeWindow> window = std::make_unique<RegimeWindow>(session, db.cities);

    void SetUp() override { refresh(); }

    // A failed refresh ends only this helper; the calling test goes on and reports the failure.
    void refresh() { ASSERT_TRUE(window->refreshFromRecord().ok()); }
    template <class T = QWidget> T* find(const QString& name) const {
        T* w = window->findChild<T*>(name);
        // A missing child adds a non-fatal failure that names it.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // isVisibleTo asks whether the widget would show within the window, so it works without the
    // window being shown.
    bool seen(const QString& name) const { return find(name)->isVisibleTo(window.get()); }
    bool captionSeen(const QString& text) const {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text() == text) return label->isVisibleTo(window.get());
        ADD_FAILURE() << "no caption " << text.toStdString();
        return false;
    }
    // Chooses an entry as the user does.
    void choose(const QString& list, const QString& entry) {
        auto* combo = find<QComboBox>(list);
        const int index = combo->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        // Setting the index runs the window's handlers just as a user's choice does, which writes
        // into the record.
        combo->setCurrentIndex(index);
    }
    QStringList entries(const QString& list) const {
        QStringList texts;
        auto* combo = find<QComboBox>(list);
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    // Focus changes, which trigger the checks made on leaving a field, need a shown and active
    // window.
    void showActive() {
        window->show();
        QApplication::setActiveWindow(window.get());
    }
};

// The cities follow the default entry in alphabetical order.
TEST_F(RegimeWindowTest, ListsHoldTheirEntriesWithTheCitiesSortedBehindTheDefault) {
    EXPECT_EQ(entries("cboCityName"), (QStringList{"(default parameters)", "Athens", "Cape Town", "Zurich"}));
    EXPECT_EQ(entries("cboRoomAmb"), (QStringList{"Ambient Air Atmosphere", "Modified Gas Atmosphere"}));
    EXPECT_EQ(entries("cboUtopia"), (QStringList{"Northern Hemisphere", "Southern Hemisphere"}));
    EXPECT_EQ(entries("cboDoors").size(), 9);
    EXPECT_EQ(entries("cboDoors").last(), "Open Doors With Vestibule (Walls 5 & 6)");
    EXPECT_TRUE(warnings.texts.empty());

    // This window is never refreshed, so each of its lists has index -1.
    RegimeWindow fresh(session, db.cities); // nothing is selected until the record is shown
    for (const char* list : {"cboCityName", "cboRoomAmb", "cboUtopia", "cboDoors"})
        EXPECT_EQ(fresh.findChild<QComboBox*>(list)->currentIndex(), -1) << list;
}

TEST(RegimeWindowFill, MissingDatabaseIsReportedAndLeavesTheDefaultClimateOnly) {
    WarningLog warnings;
    // Without the file, building the window raises one warning and the city list holds only the
    // default entry.
    CityDatabase db(/*withFile=*/false);
    Session session;
    // The site is zeroed first, so only the refresh can set the default northern climate {45, 35,
    // 50}.
    session.derived.site = {0, 0, 0};
    RegimeWindow window(session, db.cities);
    ASSERT_EQ(warnings.texts.size(), 1u);
    const QStringList lines = warnings.texts[0].split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString::fromStdString(db.path) + " - CITY");
    EXPECT_FALSE(lines[1].isEmpty());
    auto* cities = window.findChild<QComboBox*>("cboCityName");
    ASSERT_EQ(cities->count(), 1);
    EXPECT_EQ(cities->itemText(0), "(default parameters)");

    ASSERT_TRUE(window.refreshFromRecord().ok());
    EXPECT_EQ(session.derived.site, (SiteClimate{45, 35, 50}));
}

TEST_F(RegimeWindowTest, AtmosphereSwitchesBetweenAirAndGasControls) {
    const QStringList airControls{"txtRoomHum", "txtVentRate", "chkSanNorm",
                                  "cboDoors",   "txtPeople",   "txtLights"};
    const QStringList gasControls{"txtGasRate", "txtGasTemp", "txtRoomOxyg"};
    // Running gas then air switches from the default air setting to gas and back again.
    for (int gas : {1, 0}) {
        SCOPED_TRACE(gas);
        choose("cboRoomAmb", gas ? "Modified Gas Atmosphere" : "Ambient Air Atmosphere");
        EXPECT_EQ(session.document.record.roomAmb, gas);
        for (const QString& name : airControls)
            EXPECT_EQ(seen(name), !gas) << name.toStdString();
        for (const QString& name : gasControls)
            EXPECT_EQ(seen(name), bool(gas)) << name.toStdString();
        EXPECT_TRUE(seen("txtMotors"));
        // Captions outside the panels stay.
        for (const char* caption :
             {"Cold Room Air Relative Humidity", "Rate of Gas Flow into Cold Room", "Infiltration",
              "Opening Height", "Number of People Working Inside at One Time"})
            EXPECT_TRUE(captionSeen(caption)) << caption;
    }
}

TEST_F(RegimeWindowTest, DoorSizeFieldsOnlyForVestibules) {
    const QStringList doors = entries("cboDoors");
    for (int i = 0; i < doors.size(); ++i) {
        SCOPED_TRACE(doors[i].toStdString());
        choose("cboDoors", doors[i]);
        // The stored doors value is the position of the entry in the list.
        EXPECT_EQ(session.document.record.doors, i);
        const bool vestibule = doors[i].startsWith("Open Doors With Vestibule");
        for (const char* name : {"txtDoorHeight", "txtDoorWidth", "txtOpenTime"})
            EXPECT_EQ(seen(name), vestibule) << name;
        EXPECT_TRUE(seen("cboDoors"));
    }
}

// The Plant window's doors by traffic show in place of the door list, which keeps its choice for
// when the Plant window goes back to the door rule; the window follows when brought forward.
TEST_F(RegimeWindowTest, DoorsByTrafficShowInPlaceOfTheDoorList) {
    // This is position 5 in the door list, as the check on doors below shows.
    choose("cboDoors", "Open Doors With Vestibule (Wall 2)");
    session.document.extras.doorTraffic = true;
    // The traffic flag is read on refresh, which hides the door list and shows the label.
    refresh();
    EXPECT_FALSE(seen("cboDoors"));
    EXPECT_TRUE(seen("lblDoorsByTraffic"));
    EXPECT_EQ(find<QLabel>("lblDoorsByTraffic")->text(), QString::fromUtf8(kDoorsByTrafficInUse.data()));
    for (const char* name : {"txtDoorHeight", "txtDoorWidth", "txtOpenTime"})
        EXPECT_FALSE(seen(name)) << name;
    EXPECT_EQ(session.document.record.doors, 5);

    session.document.extras.doorTraffic = false;
    // Bringing the window forward picks up the cleared flag without a full refresh.
    window->broughtForward();
    EXPECT_TRUE(seen("cboDoors"));
    EXPECT_FALSE(seen("lblDoorsByTraffic"));
    // The list still holds the choice made before traffic was switched on.
    EXPECT_EQ(find<QComboBox>("cboDoors")->currentText(), "Open Doors With Vestibule (Wall 2)");
    EXPECT_TRUE(seen("txtDoorWidth"));
}

TEST_F(RegimeWindowTest, DetailedOffShowsOnlyThePercentageAndKeepsTheDetails) {
    ProjectRecord& r = session.document.record;
    r.people = 4;
    r.lights = 300;
    r.motors = 1200;
    r.doors = 5;
    refresh();
    ASSERT_TRUE(seen("fraMiscGains"));
    // Unticking the box hides the detailed gains but keeps their stored values for when it is
    // ticked again.
    find<QCheckBox>("chkMiscDet")->setChecked(false);
    EXPECT_EQ(r.miscDetailed, 0);
    EXPECT_TRUE(session.document.projectModified);
    for (const char* hidden : {"fraMiscGains", "chkSanNorm", "txtMotors", "txtPeople", "cboDoors"})
        EXPECT_FALSE(seen(hidden)) << hidden;
    EXPECT_TRUE(seen("lblMiscGains"));
    EXPECT_TRUE(seen("txtMiscGains"));
    EXPECT_EQ(find<QLabel>("lblMiscGains")->text(), "Service Heat Gains Percentage");
    EXPECT_EQ(r.people, 4);
    EXPECT_EQ(r.lights, 300);
    EXPECT_EQ(r.motors, 1200);
    EXPECT_EQ(r.doors, 5);

    find<QCheckBox>("chkMiscDet")->setChecked(true);
    EXPECT_TRUE(seen("fraMiscGains"));
    EXPECT_FALSE(seen("txtMiscGains"));
    EXPECT_FALSE(seen("lblMiscGains"));
}

TEST_F(RegimeWindowTest, MinimumRateFieldNeedsAirDetailedAndTheBox) {
    struct Case {
        int16_t roomAmb, detailed, minimumRate;
        bool fieldSeen;
    };
    for (const Case& c :
         {Case{0, 1, 1, true}, Case{0, 1, 0, false}, Case{1, 1, 1, false}, Case{0, 0, 1, false}}) {
        SCOPED_TRACE(::testing::Message() << c.roomAmb << c.detailed << c.minimumRate);
        ProjectRecord& r = session.document.record;
        r.roomAmb = c.roomAmb;
        r.miscDetailed = c.detailed;
        r.sanNormOn = c.minimumRate;
        refresh();
        EXPECT_EQ(seen("txtSanNorm"), c.fieldSeen);
        EXPECT_EQ(find<QCheckBox>("chkSanNorm")->isChecked(), c.minimumRate == 1);
    }
    // Starting from the default record, ticking the box by hand must both store 1 and show the
    // field.
    session.document.record = defaultProjectRecord();
    refresh();
    find<QCheckBox>("chkSanNorm")->setChecked(true);
    EXPECT_EQ(session.document.record.sanNormOn, 1);
    EXPECT_TRUE(seen("txtSanNorm"));
}

TEST_F(RegimeWindowTest, CityOrDefaultClimateOfTheHemisphere) {
    // 35 °C shows as 95 °F. Cape Town's 32 °C shows as 90 °F and Zurich's 30 °C as 86 °F, so 89.6
    // is rounded.
    const QString north = "Lat: 45" + kDegree + "N; Temp: 35" + kDegree + "C (95" + kDegree + "F); Hum: 50%";
    const QString south = "Lat: 45" + kDegree + "S; Temp: 35" + kDegree + "C (95" + kDegree + "F); Hum: 50%";
    auto* label = find<QLabel>("lblUtopiaDef");
    EXPECT_EQ(session.derived.site, (SiteClimate{45, 35, 50}));
    EXPECT_EQ(label->text(), north);
    EXPECT_TRUE(seen("cboUtopia"));
    EXPECT_TRUE(seen("lblUtopiaDef"));

    choose("cboUtopia", "Southern Hemisphere");
    EXPECT_EQ(session.document.record.hemisphere, 1);
    // With no city chosen, the southern hemisphere flips the sign of the default latitude from 45
    // to -45.
    EXPECT_EQ(session.derived.site, (SiteClimate{-45, 35, 50}));
    EXPECT_EQ(label->text(), south);

    choose("cboCityName", "Cape Town");
    EXPECT_EQ(session.document.record.cityName, fixedText("Cape Town", kCityNameWidth));
    // A city's own latitude, temperature and humidity replace the default climate, and a latitude
    // of -34 shows as 34°S.
    EXPECT_EQ(session.derived.site, (SiteClimate{-34, 32, 60}));
    EXPECT_FALSE(seen("cboUtopia"));
    EXPECT_FALSE(seen("lblUtopiaDef"));
    // The city's design air stays in sight, read-only, where the default climate stood.
    auto* city = find<QLabel>("lblCityClimate");
    EXPECT_TRUE(seen("lblCityClimate"));
    EXPECT_EQ(city->text(),
              "Lat: 34" + kDegree + "S; Temp: 32" + kDegree + "C (90" + kDegree + "F); Hum: 60%");
    choose("cboCityName", "Zurich");
    EXPECT_EQ(city->text(),
              "Lat: 47" + kDegree + "N; Temp: 30" + kDegree + "C (86" + kDegree + "F); Hum: 45%");

    choose("cboCityName", "(default parameters)"); // the hemisphere list still shows south
    // Going back to the default climate uses the hemisphere choice that was kept, which is still
    // south.
    EXPECT_EQ(session.derived.site, (SiteClimate{-45, 35, 50}));
    EXPECT_TRUE(seen("cboUtopia"));
    EXPECT_TRUE(seen("lblUtopiaDef"));
    EXPECT_FALSE(seen("lblCityClimate"));
    EXPECT_EQ(label->text(), south);
}

TEST_F(RegimeWindowTest, RefreshSelectsTheCityBeforeTheHemisphere) {
    struct Case {
        const char* city;
        int16_t hemisphere;
        QString shown;
        SiteClimate site;
    };
    // Athens is found. Oslo is not in the table, and a lowercase "athens" does not match, so both
    // fall back to the default and are rewritten in the record. Only the default climate follows
    // the hemisphere.
    for (const Case& c : {Case{"Athens", 1, "Athens", {38, 36, 40}},
                          Case{"Oslo", 1, "(default parameters)", {-45, 35, 50}}, // no longer in the table
                          Case{"athens", 0, "(default parameters)", {45, 35, 50}}}) {
        SCOPED_TRACE(c.city);
        session.document.record.cityName = fixedText(c.city, kCityNameWidth);
        session.document.record.hemisphere = c.hemisphere;
        refresh();
        EXPECT_EQ(find<QComboBox>("cboCityName")->currentText(), c.shown);
        EXPECT_EQ(session.document.record.cityName, fixedText(c.shown.toStdString(), kCityNameWidth));
        EXPECT_EQ(session.derived.site, c.site);
        EXPECT_EQ(seen("lblUtopiaDef"), c.shown == "(default parameters)");
        EXPECT_EQ(seen("lblCityClimate"), c.shown != "(default parameters)");
    }
}

TEST_F(RegimeWindowTest, FieldsAreLimitedAndConvertedOnLeaving) {
    struct Case {
        const char* field;
        UnitSystem units;
        const char* typed;
        QString shown;
        int32_t stored;
    };
    const auto SI = UnitSystem::International;
    const auto US = UnitSystem::American;
    // Typed values are held to their ranges: for example, 25 °C becomes +20 and 2000 min becomes
    // 1440. American entries are stored converted: 80 in is stored as 2032 (80 × 25.4), and 10
    // cu.ft/min is stored as 17.
    const Case cases[] = {
        {"txtRoomTemp", SI, "25", "+20 " + kDegree + "C", 20},
        {"txtRoomTemp", SI, "-50", "-40 " + kDegree + "C", -40},
        {"txtRoomOxyg", SI, "30", "21 %", 21},
        {"txtOpenTime", SI, "0", "1 min", 1},
        {"txtOpenTime", SI, "2000", "1440 min", 1440},
        {"txtGroundTemp", SI, "-5", "0 " + kDegree + "C", 0},
        {"txtGasRate", US, "10", "10 cu.ft/min", 17},
        {"txtDoorHeight", US, "80", "80 in", 2032},
        {"txtPeople", SI, "12", "12", 12},
        {"txtPeople", US, "12", "12", 12},
        {"txtLights", US, "500", "500 W", 500},
        {"txtMotors", SI, "750", "750 W", 750},
        {"txtSafety", SI, "150", "100 %", 100},
    };
    ProjectRecord& r = session.document.record;
    showActive();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.field << " " << c.typed);
        session.unitSystem = c.units;
        // Gas fields show only with roomAmb 1. doors 4 keeps the door fields in sight, which the
        // visibility assertion requires.
        r.roomAmb = QStringList{"txtGasRate", "txtGasTemp", "txtRoomOxyg"}.contains(c.field) ? 1 : 0;
        r.doors = 4;
        refresh();
        auto* field = find<NumericField>(c.field);
        ASSERT_TRUE(field->isVisible());
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, c.typed);
        // Moving focus to another field is what triggers the limit and conversion; txtSafety's own
        // case moves to txtMotors instead.
        find(c.field == std::string("txtSafety") ? "txtMotors" : "txtSafety")->setFocus();
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_EQ(findInputField(c.field)->value(r), c.stored);
    }
}

TEST_F(RegimeWindowTest, RecordsTheWindowsCannotShowFail) {
    ProjectRecord& r = session.document.record;
    // The door list has positions 0 to 8, so 9 is past its end.
    r.doors = 9;
    Status s = window->refreshFromRecord();
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.error(), "Invalid value 9 for the infiltration (doors); the list has positions 0 to 8.");

    r = defaultProjectRecord();
    // -1 is neither of the two checkbox values, 0 and 1.
    r.miscDetailed = -1;
    s = window->refreshFromRecord();
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error().find("Detailed"), std::string::npos) << s.error();
}

// Bringing the window in line with a record must end where the core's normalisation of an
// opened project ends, in both unit systems.
TEST_F(RegimeWindowTest, RefreshEndsLikeTheCoreNormalisation) {
    ProjectRecord sample = defaultProjectRecord();
    sample.roomTemp = -18;
    sample.roomHum = 85;
    sample.ventRate = 4;
    sample.gasRate = 2000;
    sample.gasTemp = 5;
    sample.roomOxyg = 3;
    sample.groundTemp = 10;
    sample.doorHeight = 2000;
    sample.doorWidth = 1000;
    sample.openTime = 60;
    sample.people = 3;
    sample.sanNorm = 20;
    sample.lights = 500;
    sample.motors = 1500;
    sample.miscGains = 10;
    sample.safety = 250; // out of range: no range applies
    sample.doors = 5;
    sample.sanNormOn = 1;
    // The insulation and product sources serve only refreshRecord's signature; the checks below
    // cover just the Regime fields, the city and the site.
    PickListSource noIsol(db.database, ReferenceTable::Isol);
    PickListSource noProd(db.database, ReferenceTable::Prod);
    for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
        // Oslo is not in the table, so the hemisphere decides the site; with Cape Town it does
        // not.
        for (const char* city : {"Cape Town", "Oslo"}) {
            for (int16_t hemisphere : {0, 1}) {
                SCOPED_TRACE(::testing::Message() << int(units) << city << hemisphere);
                sample.cityName = fixedText(city, kCityNameWidth);
                sample.hemisphere = hemisphere;
                ProjectRecord expected = sample;
                auto derived = refreshRecord(expected, units, noIsol, noProd, db.cities);
                ASSERT_TRUE(derived.ok()) << derived.error();

                session.unitSystem = units;
                session.document.record = sample;
                refresh();
                const ProjectRecord& shown = session.document.record;
                for (const InputField& f : inputFields())
                    if (f.window == InputWindow::Regime) {
                        EXPECT_EQ(f.value(shown), f.value(expected)) << f.name;
                    }
                EXPECT_EQ(shown.cityName, expected.cityName);
                EXPECT_EQ(session.derived.site, derived->site);
            }
        }
    }
}

} // namespace
} // namespace kelvara
