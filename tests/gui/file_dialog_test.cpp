#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "services/file_dialog.h"
#include "services/settings_store.h"

namespace kelvara {
namespace {

// The real dialogs, inspected while they are open and then answered.
TEST(FileDialogTest, DataFileDialogsCarryTheirTitlesFiltersAndDefaultExtension) {
    QTemporaryDir dir;
    const struct {
        FileDialogMode mode;
        const char* title;
        QFileDialog::AcceptMode accept;
        QFileDialog::FileMode files;
    } cases[] = {
        {FileDialogMode::OpenData, "Open Data File", QFileDialog::AcceptOpen, QFileDialog::ExistingFile},
        {FileDialogMode::SaveDataAs, "Save Data File As", QFileDialog::AcceptSave, QFileDialog::AnyFile},
    };
    for (const auto& c : cases) {
        bool inspected = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), c.title);
            EXPECT_EQ(dialog->nameFilters(), QStringList({"Data Files (*.crf)", "All Files (*)"}));
            EXPECT_EQ(dialog->selectedNameFilter(), "Data Files (*.crf)");
            EXPECT_EQ(dialog->defaultSuffix(), "crf");
            EXPECT_EQ(dialog->acceptMode(), c.accept);
            EXPECT_EQ(dialog->fileMode(), c.files);
            EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            inspected = true;
            dialog->reject();
        });
        EXPECT_EQ(askForDataFile(nullptr, c.mode, dir.filePath("Untitled")), std::nullopt);
        EXPECT_TRUE(inspected);
    }
}

TEST(FileDialogTest, ANameTypedWithoutExtensionReceivesCrf) {
    QTemporaryDir dir;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
        dialog->selectFile("cold store");
        QMetaObject::invokeMethod(dialog, "accept"); // as the Save button does
    });
    EXPECT_EQ(askForDataFile(nullptr, FileDialogMode::SaveDataAs, dir.filePath("Untitled")),
              dir.filePath("cold store.crf"));
}

// Answers the dialog that opens next: notes the folder it starts in, then picks `name`
// in `folder` (or cancels when `name` is empty).
struct NextDialog {
    QString startedIn;
    NextDialog(const QString& folder = {}, const QString& name = {}) {
        QTimer::singleShot(0, [this, folder, name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            startedIn = dialog->directory().absolutePath();
            if (name.isEmpty()) return dialog->reject();
            dialog->setDirectory(folder);
            dialog->selectFile(QDir(folder).filePath(name));
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }
};

TEST(FileDialogTest, OpenAndSaveAsStartInTheFolderUsedLastElseInTheDocuments) {
    QTemporaryDir settings, started, projects, other;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString workingFolder = QDir::currentPath();
    QDir::setCurrent(started.path()); // where the program happened to be started
    QFile(QDir(projects.path()).filePath("cold store.crf")).open(QIODevice::WriteOnly);

    // Nothing remembered yet: the documents folder (or home where there is none).
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(documents).exists()) documents = QDir::homePath();
    {
        NextDialog next;
        EXPECT_EQ(askForDataFile(nullptr, FileDialogMode::OpenData, {}), std::nullopt);
        EXPECT_EQ(next.startedIn, QDir(documents).absolutePath());
        EXPECT_NE(next.startedIn, started.path());
    }
    // A name typed without extension opens the data file of that name.
    {
        NextDialog next(projects.path(), "cold store");
        EXPECT_EQ(askForDataFile(nullptr, FileDialogMode::OpenData, {}),
                  QDir(projects.path()).filePath("cold store.crf"));
    }
    EXPECT_EQ(ReadSetting(kFileDialogsSection, kLastFolderKey).toString(), projects.path());
    EXPECT_EQ(ReadStartupSetting(kLastFolderKey), ""); // a group of its own
    {
        NextDialog next(other.path(), "second.crf");
        askForDataFile(nullptr, FileDialogMode::SaveDataAs, "Untitled");
        EXPECT_EQ(next.startedIn, projects.path());
    }
    {
        NextDialog next;
        askForDataFile(nullptr, FileDialogMode::OpenData, {});
        EXPECT_EQ(next.startedIn, other.path());
    }
    // A project with a name is saved anew from its own folder; a PDF of an untitled one goes
    // where the projects were last, and is not remembered itself.
    {
        NextDialog next;
        askForDataFile(nullptr, FileDialogMode::SaveDataAs, QDir(projects.path()).filePath("cold store.crf"));
        EXPECT_EQ(next.startedIn, projects.path());
    }
    {
        NextDialog next(projects.path(), "report.pdf");
        askForDataFile(nullptr, FileDialogMode::ExportPdf, "Untitled.pdf");
        EXPECT_EQ(next.startedIn, other.path());
    }
    EXPECT_EQ(ReadSetting(kFileDialogsSection, kLastFolderKey).toString(), other.path());
    QDir::setCurrent(workingFolder);
}

} // namespace
} // namespace kelvara
