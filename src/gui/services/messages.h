#pragma once
// services/ is the floor of the desktop program: message boxes, file and printer dialogs,
// the help viewer and the settings store, used by every room above and using none of them.
// Every message box of the program goes through here: they all carry the title "Kelvara",
// and tests can answer them without a modal loop.
#include <QMessageBox>
#include <QString>
#include <functional>

namespace kelvara {

void showWarning(QWidget* parent, const QString& text);
void showError(QWidget* parent, const QString& text);
void showInformation(QWidget* parent, const QString& text);
// A question with a question icon; returns the button pressed.
QMessageBox::StandardButton askQuestion(QWidget* parent, const QString& text,
                                        QMessageBox::StandardButtons buttons);

// Test hook: when set, message boxes are not shown; the hook receives icon and text and
// returns the answer (ignored for warnings and errors).
using MessageHook = std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString&)>;
void setMessageHook(MessageHook hook);
// The hook used while no other is set (a test program's catch-all for boxes nobody expected);
// returns the one it replaces.
MessageHook setDefaultMessageHook(MessageHook hook);

} // namespace kelvara
