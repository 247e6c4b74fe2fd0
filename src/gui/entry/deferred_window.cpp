#include "entry/deferred_window.h"

#include "services/messages.h"

namespace kelvara {

DeferredWindow::DeferredWindow(Session& session, QString title, std::function<DocumentWindow*()> make,
                               std::function<void(DocumentWindow*)> place, std::function<Status()> coreStep)
    : session_(session), title_(std::move(title)), make_(std::move(make)), place_(std::move(place)),
      coreStep_(std::move(coreStep)) {}

DocumentWindow* DeferredWindow::window() {
    if (window_) return window_;
    // The record is already in line with this window, so its behaviours store back what
    // they read.
    const bool modified = session_.document.projectModified;
    window_ = make_();
    const Status shown = window_->refreshFromRecord();
    session_.document.projectModified = modified;
    place_(window_);
    if (!shown) showWarning(window_, QString::fromStdString(shown.error()));
    return window_;
}

Status DeferredWindow::refresh() {
    return window_ ? window_->refreshFromRecord() : coreStep_();
}

} // namespace kelvara
