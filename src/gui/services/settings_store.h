#pragma once
// The per-user settings store: one section "Startup" under the application name
// "Kelvara 5.0e", holding the chosen reference database and the unit system.
#include <QString>
#include <QVariant>

#include "common/result.h"

namespace kelvara {

inline const QString kDatabaseFileKey = QStringLiteral("Databasefile");
inline const QString kUnitsKey = QStringLiteral("Units");
// The folder where a project file dialog was last used, in a section of its own.
inline const QString kFileDialogsSection = QStringLiteral("FileDialogs");
inline const QString kLastFolderKey = QStringLiteral("LastFolder");

// The text stored under the key, or the empty text when there is none.
QString ReadStartupSetting(const QString& key);
// Stores the text under the key; a store that cannot be written is a failure.
Status WriteStartupSetting(const QString& key, const QString& value);

// Other sections of the same store ("Recent", "Window"): what the desktop remembers for
// the user besides the start-up choices.
QVariant ReadSetting(const QString& section, const QString& key);
Status WriteSetting(const QString& section, const QString& key, const QVariant& value);

} // namespace kelvara
