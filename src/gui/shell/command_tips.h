#pragma once
// What the commands of the main window tell the user: a status-bar tip for every menu
// command and toolbar button, and the usual keys beside the access keys of the File menu.
class QWidget;

namespace kelvara {

// Gives the actions found under `frame` (by their names) their tips and keys.
void explainCommands(QWidget* frame);

} // namespace kelvara
