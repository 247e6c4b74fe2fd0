#pragma once
// The per-user settings store: one section "Startup" under the application name
// "Kelvara 5.0e", holding the chosen reference database and the unit system.
#include <QString>

#include "common/result.h"

namespace kelvara {

inline const QString kDatabaseFileKey = QStringLiteral("Databasefile");
inline const QString kUnitsKey = QStringLiteral("Units");

// The text stored under the key, or the empty text when there is none.
QString ReadStartupSetting(const QString& key);
// Stores the text under the key; a store that cannot be written is a failure.
Status WriteStartupSetting(const QString& key, const QString& value);

} // namespace kelvara
