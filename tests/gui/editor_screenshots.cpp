// Pictures of the three reference editors in both unit systems, of a new record, of an
// editor opened disabled and of the Find Record dialog, for looking at the layout. Written
// only when KELVARA_SCREENSHOTS names a folder.
#include <gtest/gtest.h>

#include "editor_support.h"

namespace kelvara {
namespace {

TEST(EditorScreenshots, TheThreeEditorsAndFindRecord) {
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KELVARA_SCREENSHOTS not set";
    auto save = [&](QWidget* widget, const QString& name) {
        QTest::qWait(50);
        ASSERT_TRUE(widget->grab().save(folder + "/" + name + ".png"));
    };
    for (ReferenceTable table : {ReferenceTable::Isol, ReferenceTable::Prod, ReferenceTable::City}) {
        for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
            testing::EditorWindow w(table, units);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w.editor.get()));
            const QString name = QStringLiteral("editor_%1_%2")
                                     .arg(QString::fromStdString(std::string(tableName(table))),
                                          units == UnitSystem::American ? "us" : "si");
            save(w.editor.get(), name);
            w.click("cmdAddNew");
            save(w.editor.get(), name + "_new");
        }
    }
    testing::EditorWindow w(ReferenceTable::Isol, UnitSystem::International);
    testing::whenModal([&](QWidget* query) {
        QTest::keyClicks(query->findChild<QLineEdit*>("txtQuery"), "Cork board");
        save(query, "find_record");
        QTest::keyClick(query, Qt::Key_Escape);
    });
    w.click("cmdFind");

    testing::EditorWindow detached(ReferenceTable::City, UnitSystem::American, testing::sampleReferenceRows(),
                                   false);
    save(detached.editor.get(), "editor_city_disabled");
}

} // namespace
} // namespace kelvara
