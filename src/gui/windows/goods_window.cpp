#include "windows/goods_window.h"

#include "entry/indexed_object_name.h"
#include "entry/pick_list_fill.h"
#include "entry/spoken_name.h"

#include <QApplication>
#include <QVBoxLayout>

#include "services/messages.h"
#include "views/input_captions.h"
#include "windows/column_grid.h"
#include "entry/scroll_page.h"

namespace kelvara {

namespace {

constexpr int kHelpTopic = 142;
constexpr int kLoadsPerBlock = 4;

// Rows of one block of four loads, below its headings.
enum LoadRow {
    Product,
    NetQuantity,
    Process,
    ProcessTime,
    Container,
    ContainerPercent,
    Entering,
    Required,
    LoadRows
};
// The control of each row, whose caption the row shows.
constexpr const char* kRowControls[LoadRows] = {"cboProdName", "txtProdWeight",  "cboRefProc",  "txtProcTime",
                                                "cboPackName", "txtPackPercent", "txtProdTemp", "txtEndTemp"};
QString rowCaption(int row) {
    return QString::fromUtf8(inputCaption(kRowControls[row]));
}
constexpr int kBlockRows = LoadRows + 1; // headings and the rows

QString loadHeading(int load) {
    return QStringLiteral("Load %1").arg(load);
}

} // namespace

GoodsWindow::GoodsWindow(Session& session, PickListSource& prod, QWidget* parent)
    : DocumentWindow(session, "frm2", "Goods", kHelpTopic, parent), prod_(prod) {
    ColumnGrid grid(makeScrollPage(this));
    for (int block = 0; block < 2; ++block) {
        // The second block starts below a gap row.
        const int headings = block * (kBlockRows + 1);
        if (block > 0) grid.addGap(headings - 1);
        for (int row = 0; row < LoadRows; ++row)
            grid.addCaption(headings + 1 + row, 0, rowCaption(row));
        for (int column = 1; column <= kLoadsPerBlock; ++column) {
            const int load = block * kLoadsPerBlock + column;
            grid.addHeading(headings, column, loadHeading(load));
            buildLoadColumn(grid, load, headings + 1, column);
        }
    }
    grid.shareColumns(1, kLoadsPerBlock,
                      ColumnGrid::columnWidth(this, QStringLiteral("Cooling/Freezing (24 hrs)")));

    for (int load = 1; load < kLoads; ++load) {
        loads_[load].refProc->setEntries(lists::processing);
        loads_[load].packName->setEntries(lists::containerMaterial);
    }
    showPickLists(this, prod_, productLists());
    grid.orderTabs();
}

void GoodsWindow::buildLoadColumn(ColumnGrid& grid, int load, int firstRow, int column) {
    ProjectRecord& r = session_.document.record;
    Load& l = loads_[load];
    auto numeric = [this](const char* name, int load, QWidget* parent) {
        return new NumericField(session_, *findInputField(indexedName(name, load)), parent);
    };
    const QString heading = loadHeading(load);
    auto name = [&heading](QWidget* control, LoadRow row) {
        setSpokenName(control, rowCaption(row), heading);
    };

    l.prodName = new ListField(
        session_, indexed("cboProdName", load),
        [&r, load](int, const std::string& text) { r.prodName[load] = fixedText(text, kProdNameWidth); },
        grid.widget());
    l.prodName->setSideEffect([this, load] { lookUpProduct(load); });
    l.prodName->setToolTip(QStringLiteral("Product of load %1, from the product table").arg(load));
    name(l.prodName, Product);
    grid.add(l.prodName, firstRow + Product, column);

    ColumnGrid p =
        grid.addPanel(indexed("picP", load), firstRow + NetQuantity, column, LoadRows - NetQuantity);
    l.picP = p.widget();
    auto inP = [](int row) { return row - NetQuantity; };
    l.prodWeight = numeric("txtProdWeight", load, l.picP);
    name(l.prodWeight, NetQuantity);
    p.add(l.prodWeight, inP(NetQuantity), 0);
    l.refProc = new ListField(
        session_, indexed("cboRefProc", load),
        [&r, load](int i, const std::string&) { r.refProc[load] = static_cast<int16_t>(i); }, l.picP);
    l.refProc->setSideEffect([this, load] { showProcessing(load); });
    l.refProc->setToolTip(
        QStringLiteral("How load %1 is treated: stored, or cooled or frozen within a time").arg(load));
    name(l.refProc, Process);
    p.add(l.refProc, inP(Process), 0);

    ColumnGrid pr = p.addPanel(indexed("picR", load), inP(ProcessTime), 0, LoadRows - ProcessTime);
    l.picR = pr.widget();
    auto inR = [](int row) { return row - ProcessTime; };
    l.procTime = numeric("txtProcTime", load, l.picR);
    name(l.procTime, ProcessTime);
    pr.add(l.procTime, inR(ProcessTime), 0);
    l.packName = new ListField(
        session_, indexed("cboPackName", load),
        [&r, load](int i, const std::string&) { r.packMaterial[load] = static_cast<int16_t>(i); }, l.picR);
    l.packName->setSideEffect([this, load] {
        loads_[load].packPercent->setVisible(loads_[load].packName->currentEntry() != "(none)");
    });
    l.packName->setToolTip(QStringLiteral("Material of the containers of load %1").arg(load));
    name(l.packName, Container);
    pr.add(l.packName, inR(Container), 0);
    l.packPercent = numeric("txtPackPercent", load, l.picR);
    name(l.packPercent, ContainerPercent);
    pr.add(l.packPercent, inR(ContainerPercent), 0);
    l.prodTemp = numeric("txtProdTemp", load, l.picR);
    name(l.prodTemp, Entering);
    pr.add(l.prodTemp, inR(Entering), 0);
    l.endTemp = numeric("txtEndTemp", load, l.picR);
    name(l.endTemp, Required);
    pr.add(l.endTemp, inR(Required), 0);
}

std::vector<ListField*> GoodsWindow::productLists() const {
    std::vector<ListField*> lists;
    for (int load = 1; load < kLoads; ++load)
        lists.push_back(loads_[load].prodName);
    return lists;
}

void GoodsWindow::FillProdLists() {
    fillPickLists(this, prod_, productLists());
}

void GoodsWindow::lookUpProduct(int load) {
    Load& l = loads_[load];
    const std::string name = l.prodName->currentEntry();
    ProductProps& props = session_.derived.batchProduct[load];
    lookupFailure_ = {};
    session_.referenceUnavailable[1] = showsUnavailableName(productLists(), prod_);
    if (name == topEntry(ReferenceTable::Prod)) {
        props = {};
        l.picP->hide();
        return;
    }
    if (prod_.detached()) { // the name is kept; its values are missing
        props = {};
        l.picP->show();
        return;
    }
    auto found = prod_.lookupProduct(name);
    if (!found) {
        props = {};
        lookupFailure_ = Failure{found.error()};
        if (!refreshing_) showWarning(this, QString::fromStdString(found.error()));
        return;
    }
    props = found.value();
    l.picP->show();
}

void GoodsWindow::showProcessing(int load) {
    Load& l = loads_[load];
    const std::string process = l.refProc->currentEntry();
    if (process == "Storage") {
        l.picR->hide();
        return;
    }
    l.picR->show();
    l.procTime->setVisible(process == "Cooling/Freezing (time)");
}

Status GoodsWindow::refreshLoad(int load) {
    const ProjectRecord& r = session_.document.record;
    Load& l = loads_[load];
    selectStoredName(*l.prodName, prod_, r.prodName[load]);
    if (!lookupFailure_) return lookupFailure_;
    if (Status s = l.refProc->selectIndex(r.refProc[load]); !s) return s;
    if (Status s = l.packName->selectIndex(r.packMaterial[load]); !s) return s;
    l.procTime->showStored();
    l.packPercent->showStored();
    l.prodWeight->showStored();
    l.prodTemp->showStored();
    l.endTemp->showStored();
    return {};
}

Status GoodsWindow::refreshFromRecord() {
    refreshing_ = true;
    Status status;
    for (int load = 1; load < kLoads && status; ++load)
        status = refreshLoad(load);
    refreshing_ = false;
    return status;
}

} // namespace kelvara
