#pragma once
// The Goods window: up to eight loads of goods brought into the room, each with its
// product, quantity, processing, container and temperatures.
#include "entry/document_window.h"
#include "refdb/pick_list_source.h"

namespace kelvara {

class GoodsWindow : public DocumentWindow {
    Q_OBJECT
  public:
    GoodsWindow(Session& session, PickListSource& prod, QWidget* parent = nullptr);

    // FillProdLists: the eight product lists from table prod; a failed fill is reported
    // and leaves them holding "(none)" only.
    void FillProdLists();
    Status refreshFromRecord() override;

  private:
    PickListSource& prod_;
};

} // namespace kelvara
