#pragma once
// The open and save dialogs for project data files, and the save dialog of File, Export PDF. A file dialog
// blocks, so tests put a hook in its place that returns the chosen path or cancels.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace kelvara {

enum class FileDialogMode { OpenData, SaveDataAs, ExportPdf };

// The full path the user confirmed, or nullopt when the dialog was cancelled. A dialog for a
// name that is not a full path starts in the folder where a project was last opened or
// saved (kept in the settings), else in the user's documents folder; opening or saving a
// project remembers its folder. Export PDF given `sections` offers the parts of the report to
// print below the file list and leaves the user's choice there.
struct ReportSections;
std::optional<QString> askForDataFile(QWidget* parent, FileDialogMode mode, const QString& initialName,
                                      ReportSections* sections = nullptr);

using FileDialogHook = std::function<std::optional<QString>(FileDialogMode mode, const QString& initialName)>;
// Test hook: when set, no dialog is shown and the hook gives the answer.
void setFileDialogHook(FileDialogHook hook);

} // namespace kelvara
