#pragma once
// The editors and the Find Record dialog open in the middle of the screen.
#include <QWidget>

namespace kelvara {

void centreOnScreen(QWidget* window);

} // namespace kelvara
