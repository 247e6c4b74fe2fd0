#pragma once
// Start-up: settles the program folder, the reference database and the starting unit
// system before the main window exists, asking for the database on the first run.
#include <QString>

#include "project/session.h"

namespace kelvara {

// The folder with blanks trimmed and exactly one trailing "/".
std::string programFolder(const QString& folder);
// The stored "Units" text as a unit system: the whole number the text begins with; a
// missing, empty or unknown value starts in International units.
UnitSystem unitSystemFromSetting(const QString& text);

// Sets appPath, databasePath and unitSystem from the settings, showing the database
// choice dialog while no database is chosen. `folder` is the executable's folder; an
// installed program's shipped files are in share/kelvara/ and its databases are copied
// once into `dataFolder`, the user's data folder unless given (a copy that cannot be made is reported). False
// when the program is to end: the user left the dialog, or the settings could not be written (already
// reported).
bool settleStartup(Session& session, const QString& folder, const QString& dataFolder = QString());

} // namespace kelvara
