#include "entry/scroll_page.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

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
    // Focus coming back to the control that had it (a dialog or another window closed), or
    // moved by a click (which the window answers by focusing its first control, wherever
    // that lies), leaves the page where the user scrolled it.
    auto focused = std::make_shared<QPointer<QWidget>>();
    QObject::connect(qApp, &QApplication::focusChanged, area, [area, page, focused](QWidget*, QWidget* now) {
        if (!now || !page->isAncestorOf(now) || *focused == now) return;
        *focused = now;
        if (QGuiApplication::mouseButtons() == Qt::NoButton) area->ensureWidgetVisible(now);
    });
    // The controls keep their size at the top; spare height stays below them.
    auto* pageLayout = new QVBoxLayout(page);
    auto* blocks = new QWidget(page);
    pageLayout->addWidget(blocks);
    pageLayout->addStretch(1);
    return blocks;
}

} // namespace kelvara
