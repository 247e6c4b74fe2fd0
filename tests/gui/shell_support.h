#pragma once
// What the shell's GUI tests share: a program folder of their own with a small reference
// database and the help pages, settings kept in that folder, message boxes and file
// dialogs answered from a script, and a main window over all of it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

#include "project/session.h"
#include "refdb/database.h"
#include "refdb/print_database.h"
#include "refdb/record_set.h"
#include "refdb/reference_tables.h"
#include "services/file_dialog.h"
#include "services/messages.h"
#include "shell/main_window.h"
#include "shell/reference_lists.h"

namespace kelvara::testing {

// Message boxes answered in turn; every box shown is kept with its icon and text. A
// question nobody expected fails the test and is answered Cancel.
class AnsweredMessages {
  public:
    struct Shown {
        QMessageBox::Icon icon;
        QString text;
    };
    AnsweredMessages() {
        setMessageHook([this](QMessageBox::Icon icon, const QString& text) {
            shown.push_back({icon, text});
            if (icon != QMessageBox::Question) return QMessageBox::Ok;
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected question: " << text.toStdString();
                return QMessageBox::Cancel;
            }
            const auto answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~AnsweredMessages() { setMessageHook(nullptr); }
    void answer(QMessageBox::StandardButton button) { answers.push_back(button); }
    std::vector<QString> texts() const {
        std::vector<QString> t;
        for (const auto& s : shown)
            t.push_back(s.text);
        return t;
    }

    std::deque<QMessageBox::StandardButton> answers;
    std::vector<Shown> shown;
};

// File dialogs answered in turn: a path, or nullopt for Cancel.
class AnsweredFileDialogs {
  public:
    struct Asked {
        FileDialogMode mode;
        QString initialName;
    };
    AnsweredFileDialogs() {
        setFileDialogHook([this](FileDialogMode mode, const QString& initialName) -> std::optional<QString> {
            asked.push_back({mode, initialName});
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected file dialog";
                return std::nullopt;
            }
            // Taken apart rather than copied whole: g++ 12 mistakes a copied optional<QString>
            // for one read uninitialised.
            const bool cancelled = !answers.front().has_value();
            const QString path = answers.front().value_or(QString());
            answers.pop_front();
            if (cancelled)
                return std::nullopt;
            return path;
        });
    }
    ~AnsweredFileDialogs() { setFileDialogHook(nullptr); }
    void answer(std::optional<QString> path) { answers.push_back(std::move(path)); }

    std::deque<std::optional<QString>> answers;
    std::vector<Asked> asked;
};

struct ReferenceRows {
    std::vector<std::vector<FieldValue>> isol, prod, city;
};

// A few materials, products and cities, enough to exercise look-ups and unknown names.
inline const ReferenceRows& sampleReferenceRows() {
    static const ReferenceRows rows{
        {{std::string("Polyurethane"), int64_t(100), 0.023},
         {std::string("Cork"), int64_t(80), 0.043},
         {std::string("Mineral Wool"), int64_t(50), 0.04},
         {std::string("expanded polystyrene"), int64_t(120), 0.035}},
        {{std::string("Apples"), int64_t(84), -1.1, 3.81, 1.98, 0.0105, 0.0906},
         {std::string("Beef, lean"), int64_t(70), -1.7, 3.5, 1.93, 0.0, 0.0},
         {std::string("Butter"), int64_t(16), -20.0, 2.04, 1.04, 0.0, 0.0},
         {std::string("Cabbage"), int64_t(92), -0.9, 3.94, 1.97, 0.0005, 0.12}},
        {{std::string("Athens"), int64_t(38), int64_t(36), int64_t(35)},
         {std::string("Oslo"), int64_t(60), int64_t(25), int64_t(60)},
         {std::string("Sydney"), int64_t(-34), int64_t(32), int64_t(50)}},
    };
    return rows;
}

inline void writeReferenceDatabase(const std::string& path,
                                   const ReferenceRows& rows = sampleReferenceRows()) {
    auto db = Database::create(path, OpenMode::Shared);
    ASSERT_TRUE(db.ok()) << db.error();
    ASSERT_TRUE(db.value()->begin().ok());
    const std::pair<ReferenceTable, const std::vector<std::vector<FieldValue>>*> tables[] = {
        {ReferenceTable::Isol, &rows.isol},
        {ReferenceTable::Prod, &rows.prod},
        {ReferenceTable::City, &rows.city}};
    for (const auto& [table, records] : tables) {
        ASSERT_TRUE(createReferenceTable(*db.value(), table).ok());
        auto set = RecordSet::open(db.value(), std::string(tableName(table)));
        ASSERT_TRUE(set.ok()) << set.error();
        for (const auto& record : *records) {
            set.value().addNew();
            for (size_t i = 0; i < record.size(); ++i)
                set.value().setField(tableFields(table)[i].name, record[i]);
            ASSERT_TRUE(set.value().update().ok());
        }
    }
    ASSERT_TRUE(db.value()->commit().ok());
}

inline void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + "/" + name, to + "/" + name);
}

inline QString sourceDataFolder() {
    // An absolute path from the build: __FILE__ is relative when a compiler cache rewrites paths.
    return QStringLiteral(KELVARA_SOURCE_DATA);
}

// A program folder in a temporary directory: "kelvar.mdb" and "kelvprne.mdb" (unless left
// out), the report template, the help pages, and the settings store inside it.
struct ProgramFolder {
    QTemporaryDir dir;
    explicit ProgramFolder(bool withDatabase = true, bool withPrintDatabase = true) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
        if (withDatabase) writeReferenceDatabase(databasePath());
        if (withPrintDatabase) {
            auto print = Database::create(appPath() + "kelvprne.mdb", OpenMode::Shared);
            EXPECT_TRUE(print.ok()) << print.error();
            if (print.ok()) {
                EXPECT_TRUE(createPrintTable(*print.value()).ok());
            }
        }
        QFile::copy(sourceDataFolder() + "/kelvprne.rpt", dir.filePath("kelvprne.rpt"));
        copyFolder(sourceDataFolder() + "/help", dir.filePath("help"));
    }
    std::string appPath() const { return dir.path().toStdString() + "/"; }
    std::string databasePath() const { return appPath() + "kelvar.mdb"; }
    QString file(const QString& name) const { return dir.filePath(name); }
};

// A running main window over its own program folder. Failed fills (no database) are
// reported through the message script.
struct Program {
    explicit Program(UnitSystem units = UnitSystem::International, bool withDatabase = true,
                     bool withPrintDatabase = true)
        : folder(withDatabase, withPrintDatabase) {
        session.appPath = folder.appPath();
        session.databasePath = folder.databasePath();
        session.unitSystem = units;
        lists = std::make_unique<ReferenceLists>(session.databasePath);
        window = std::make_unique<MainWindow>(session, *lists);
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    ~Program() {
        window.reset();
        lists.reset();
    }
    // Looks into every window, building the input windows not shown yet.
    template <class T> T* find(const QString& name) const {
        window->enclosures();
        window->goods();
        window->regime();
        window->plant();
        return window->findChild<T*>(name);
    }

    AnsweredMessages messages; // before the window: its start-up may report
    AnsweredFileDialogs dialogs;
    ProgramFolder folder;
    Session session;
    std::unique_ptr<ReferenceLists> lists;
    std::unique_ptr<MainWindow> window;
};

} // namespace kelvara::testing
