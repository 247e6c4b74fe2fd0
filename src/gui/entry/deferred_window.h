#pragma once
// An input window built the first time someone needs it: shown, followed from a Report row,
// or looked into. Until then, bringing it in line with the record is the core's step for
// the same inputs, so the record, the looked-up values and the results are what the window
// would have left; building it later only shows them.
#include <QString>
#include <functional>

#include "common/result.h"
#include "entry/document_window.h"

namespace kelvara {

class DeferredWindow {
  public:
    // `make` builds the window, `place` puts it where it shows once it holds the project;
    // `coreStep` is its refresh while it is unbuilt.
    DeferredWindow(Session& session, QString title, std::function<DocumentWindow*()> make,
                   std::function<void(DocumentWindow*)> place, std::function<Status()> coreStep);

    const QString& title() const { return title_; }
    bool built() const { return window_ != nullptr; }
    // The window, built now if it is not yet, showing the record as it stands; showing it
    // neither makes the project changed nor unchanged.
    DocumentWindow* window();
    // This window's step of RefreshViews.
    Status refresh();

  private:
    Session& session_;
    QString title_;
    std::function<DocumentWindow*()> make_;
    std::function<void(DocumentWindow*)> place_;
    std::function<Status()> coreStep_;
    DocumentWindow* window_ = nullptr;
};

} // namespace kelvara
