#include "entry/scroll_page.h"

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
    area->setFocusPolicy(Qt::NoFocus); // the keyboard goes from control to control, not to the page
    area->setWidgetResizable(true);
    outer->addWidget(area);
    auto* page = new QWidget(area);
    area->setWidget(page);
    QObject::connect(qApp, &QApplication::focusChanged, area, [area, page](QWidget*, QWidget* now) {
        if (now && page->isAncestorOf(now)) area->ensureWidgetVisible(now);
    });
    // The controls keep their size at the top; spare height stays below them.
    auto* pageLayout = new QVBoxLayout(page);
    auto* blocks = new QWidget(page);
    pageLayout->addWidget(blocks);
    pageLayout->addStretch(1);
    return blocks;
}

} // namespace kelvara
