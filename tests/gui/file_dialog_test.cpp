#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "shell/file_dialog.h"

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
            EXPECT_EQ(dialog->nameFilters(), QStringList({"Data Files (*.crf)", "All Files (*.*)"}));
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

} // namespace
} // namespace kelvara
