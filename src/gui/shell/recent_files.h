#pragma once
// The recently opened or saved projects the File menu lists, newest first, kept in the
// settings (section "Recent").
#include <QStringList>

namespace kelvara {

inline constexpr int kRecentFileCount = 4;

// The stored list, newest first, at most kRecentFileCount paths.
QStringList readRecentFiles();
// Puts the path first (moving it up if already listed), drops what no longer fits and
// stores the list; returns the new list.
QStringList rememberRecentFile(const QString& path);
// Takes the path off the stored list; returns the new list.
QStringList forgetRecentFile(const QString& path);

} // namespace kelvara
