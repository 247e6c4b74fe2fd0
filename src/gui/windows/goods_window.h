#pragma once
// The Goods window: up to eight loads of goods brought into the room, each with its
// product, quantity, processing, container and temperatures. It keeps the properties of
// each load's product (BatchProduct) in the session's derived inputs.
#include <QWidget>
#include <array>

#include "entry/document_window.h"
#include "entry/list_field.h"
#include "entry/numeric_field.h"
#include "refdb/pick_list_source.h"

namespace kelvara {

class ColumnGrid;

class GoodsWindow : public DocumentWindow {
    Q_OBJECT
  public:
    // `prod` is the window's record set over table prod (dtaProd); the product lists are
    // filled from it at once (from what it holds when it has been read already).
    GoodsWindow(Session& session, PickListSource& prod, QWidget* parent = nullptr);

    // FillProdLists: the eight product lists from table prod, nothing selected. A failed
    // fill is reported with a warning and leaves them holding "(none)" only.
    void FillProdLists();
    Status refreshFromRecord() override;

  private:
    std::vector<ListField*> productLists() const;
    struct Load {
        ListField* prodName = nullptr;
        QWidget* picP = nullptr; // everything below the product list
        NumericField* prodWeight = nullptr;
        ListField* refProc = nullptr;
        QWidget* picR = nullptr; // everything below the process list
        NumericField* procTime = nullptr;
        ListField* packName = nullptr;
        NumericField* packPercent = nullptr;
        NumericField* prodTemp = nullptr;
        NumericField* endTemp = nullptr;
    };

    void buildLoadColumn(ColumnGrid& grid, int load, int firstRow, int column);
    void lookUpProduct(int load);
    void showProcessing(int load);
    Status refreshLoad(int load);

    PickListSource& prod_;
    bool refreshing_ = false;
    Status lookupFailure_;             // of the latest product selection
    std::array<Load, kLoads> loads_{}; // loads 1..8
};

} // namespace kelvara
