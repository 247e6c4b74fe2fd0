#include "services/messages.h"

#include <utility>

namespace kelvara {

namespace {
MessageHook& hook() {
    static MessageHook h;
    return h;
}
MessageHook& defaultHook() {
    static MessageHook h;
    return h;
}

QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                 QMessageBox::StandardButtons buttons) {
    if (hook()) return hook()(icon, text);
    if (defaultHook()) return defaultHook()(icon, text);
    QMessageBox box(icon, QStringLiteral("Kelvara"), text, buttons, parent);
    // File names, database rows and paths come from outside: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
} // namespace

void showWarning(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Warning, text, QMessageBox::Ok);
}

void showError(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Critical, text, QMessageBox::Ok);
}

void showInformation(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Information, text, QMessageBox::Ok);
}

QMessageBox::StandardButton askQuestion(QWidget* parent, const QString& text,
                                        QMessageBox::StandardButtons buttons) {
    return show(parent, QMessageBox::Question, text, buttons);
}

void setMessageHook(MessageHook h) {
    hook() = std::move(h);
}

MessageHook setDefaultMessageHook(MessageHook h) {
    return std::exchange(defaultHook(), std::move(h));
}

} // namespace kelvara
