#include "windows/scroll_page.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kelvara {

QWidget* makeScrollPage(QWidget* window) {
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("scrollPage"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    outer->addWidget(area);
    auto* page = new QWidget(area);
    area->setWidget(page);
    QObject::connect(qApp, &QApplication::focusChanged, area, [area, page](QWidget*, QWidget* now) {
        if (now && page->isAncestorOf(now)) area->ensureWidgetVisible(now);
    });
    return page;
}

} // namespace kelvara
