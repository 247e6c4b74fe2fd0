#pragma once
// What saves killed half way left beside projects: removed when the program next meets the
// project (at start-up among the recent files, on opening or saving it), with a note.
#include <QString>
#include <QStringList>

namespace kelvara {

// Removes the unfinished saves of these projects; the note for the status bar, empty when
// there were none.
QString removeUnfinishedSavesOf(const QStringList& projects);

} // namespace kelvara
