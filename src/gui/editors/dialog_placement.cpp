#include "dialog_placement.h"

#include <QScreen>

namespace kelvara {

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->parentWidget() ? window->parentWidget()->screen() : window->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    window->move(area.center().x() - window->width() / 2, area.center().y() - window->height() / 2);
}

} // namespace kelvara
