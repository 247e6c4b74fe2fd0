#pragma once
// The Enclosures window: plan layout, construction, orientation, wall sizes and, for every
// enclosing surface, its insulation, type and what lies beyond it.
#include "entry/document_window.h"
#include "refdb/pick_list_source.h"

namespace kelvara {

class EnclosuresWindow : public DocumentWindow {
    Q_OBJECT
  public:
    EnclosuresWindow(Session& session, PickListSource& isol, QWidget* parent = nullptr);

    // FillIsolLists: the seven insulation lists from table isol; a failed fill is reported
    // and leaves them holding "(none)" only.
    void FillIsolLists();
    Status refreshFromRecord() override;

  private:
    PickListSource& isol_;
};

} // namespace kelvara
