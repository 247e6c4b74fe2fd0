#include "shell/program_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QStyleOption>
#include <memory>

namespace kelvara {

namespace {
// Every document frame asks for its title-bar pictures, and the menu bar and toolbar for
// their overflow chevrons, as they are made; the first picture read from a file loads every
// image-format plug-in before the main window shows. They appear only in a frame's menu, on
// a maximised frame's buttons or on a bar too narrow for its contents.
bool readOnFirstDraw(QStyle::StandardPixmap which) {
    switch (which) {
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_ToolBarHorizontalExtensionButton:
    case QStyle::SP_ToolBarVerticalExtensionButton:
        return true;
    default:
        return false;
    }
}

// Stands in for the style's own picture and asks the style for it when first drawn.
class FirstDrawIcon : public QIconEngine {
public:
    FirstDrawIcon(const QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option)
        : style_(style), which_(which), option_(option ? *option : QStyleOption()),
          icon_(std::make_shared<QIcon>()) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new FirstDrawIcon(*this); }

private:
    const QIcon& icon() {
        if (icon_->isNull()) *icon_ = style_->standardIcon(which_, &option_);
        return *icon_;
    }

    const QStyle* style_;
    QStyle::StandardPixmap which_;
    QStyleOption option_; // its direction turns the chevron in right-to-left languages
    std::shared_ptr<QIcon> icon_; // copies read the file once between them
};
} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (readOnFirstDraw(which)) return QIcon(new FirstDrawIcon(baseStyle(), which, option));
    return QProxyStyle::standardIcon(which, option, widget);
}

} // namespace kelvara
