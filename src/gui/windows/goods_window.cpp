#include "windows/goods_window.h"

namespace kelvara {

GoodsWindow::GoodsWindow(Session& session, PickListSource& prod, QWidget* parent)
    : DocumentWindow(session, "frm2", "Goods", 142, parent), prod_(prod) {}

void GoodsWindow::FillProdLists() {}

Status GoodsWindow::refreshFromRecord() {
    return {};
}

} // namespace kelvara
