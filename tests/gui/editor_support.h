#pragma once
// What the reference editor tests share: an editor window over a real reference database in
// a temporary folder, opened as the program opens it (the pick lists filled first, so the
// program holds the file), and the few gestures a user makes in it.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "editors/record_editor.h"
#include "refdb/pick_list_source.h"
#include "refdb/record_set.h"
#include "shell_support.h"

namespace kelvara::testing {

// Runs `drive` on the modal window that the next blocking call shows. When an assertion
// stopped the driver before it answered, the window is closed so the test goes on.
inline void whenModal(std::function<void(QWidget*)> drive) {
    QTimer::singleShot(0, [drive = std::move(drive)] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no modal window was shown";
        drive(modal);
        if (modal && modal->isVisible() && ::testing::Test::HasFailure()) modal->close();
    });
}

// Answers the Find Record dialog that the next click shows: the text typed, then OK; or
// Cancel when there is no text.
inline void answerFind(std::optional<QString> text, QString* offered = nullptr) {
    whenModal([text, offered](QWidget* query) {
        ASSERT_EQ(query->objectName(), "frmQuery");
        auto* box = query->findChild<QLineEdit*>("txtQuery");
        if (offered) *offered = box->text();
        if (text) {
            box->selectAll();
            QTest::keyClicks(box, *text);
        }
        QTest::mouseClick(query->findChild<QAbstractButton*>(text ? "cmdOK" : "cmdCancel"), Qt::LeftButton);
    });
}

class EditorWindow {
  public:
    EditorWindow(ReferenceTable table, UnitSystem units, const ReferenceRows& rows = sampleReferenceRows(),
                 bool fillLists = true)
        : path(dir.filePath(QStringLiteral("kelvar.mdb")).toStdString()), database(path),
          lists(database, table) {
        writeReferenceDatabase(path, rows);
        if (fillLists) {
            EXPECT_TRUE(lists.fill());
        }
        session.unitSystem = units;
        before = fileBytes();
        editor = std::make_unique<RecordEditor>(session, database, lists);
        editor->show();
        QApplication::setActiveWindow(editor.get());
    }

    template <class T = QLineEdit> T* find(const char* name) const {
        T* widget = editor->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString text(const char* box) const { return find(box)->text(); }
    QString count() const { return find<QLabel>("lblTotalRecords")->text(); }
    bool enabled(const char* button) const { return find<QAbstractButton>(button)->isEnabled(); }

    // Clicks into a box and types over its text.
    void type(const char* box, const QString& typed) {
        QLineEdit* b = find(box);
        b->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        b->selectAll();
        QTest::keyClicks(b, typed);
    }
    // Tab to the next control: the box being typed into is left.
    void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    void click(const char* button) { QTest::mouseClick(find<QAbstractButton>(button), Qt::LeftButton); }
    // The navigator takes no focus: the box being typed into keeps it.
    void navigate(const char* button) { click(button); }
    void close(QMessageBox::StandardButton answer) {
        messages.answer(answer);
        click("cmdClose");
    }

    // A field of the record with that name, as the program's connection reads it now.
    FieldValue stored(const std::string& name, const std::string& field) {
        auto set = RecordSet::open(database.connection().value(), std::string(tableName(lists.table())));
        EXPECT_TRUE(set.ok()) << set.error();
        auto found = set.value().findFirst(name);
        EXPECT_TRUE(found.ok() && found.value()) << name;
        return set.value().readValue(field).value();
    }
    std::vector<std::string> names() {
        std::vector<std::string> all;
        auto set = RecordSet::open(database.connection().value(), std::string(tableName(lists.table())));
        for (RecordSet& s = set.value(); !s.eof(); s.moveNext())
            all.push_back(s.readText("name").value());
        return all;
    }
    QByteArray fileBytes() const {
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    AnsweredMessages messages;
    QTemporaryDir dir;
    std::string path;
    ReferenceDatabase database;
    PickListSource lists;
    Session session;
    QByteArray before; // the file as it was before the editor opened
    std::unique_ptr<RecordEditor> editor;
};

} // namespace kelvara::testing
