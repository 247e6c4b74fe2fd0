/*
 * Builds the Report page and fills it with results: a heat-gain table and a refrigeration-load
 * table of label cells, a plant table with the unit coolers' line and a cause chart, two note
 * boxes, and a warning line for unreadable reference tables. buildTables creates every cell and
 * records the result cells in printCells_ under their print field names. buildLayout places those
 * cells in grids sized in twips, and connectCaptions wires the captions. The constructor must run
 * these in that order, measuring the page between them. showResults writes values, underlines and
 * working tooltips into the same cells. The print database row is read into those cells and
 * written back from them, and resizeEvent moves the plant table below or beside the result tables.
 */
#include "report/report_window.h"

#include "calc/working.h"
#include "entry/indexed_object_name.h"
#include "entry/scroll_page.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "refdb/print_database.h"
#include "services/plain_tip.h"
#include "units/units.h"
#include "views/plant_lines.h"

namespace kelvara {

namespace {

constexpr int kHelpTopic = 144;
constexpr double kFontPoints = 8.25;

// Sizes of the tables in twips (1/1440 inch).
constexpr int kCellHeight = 255;
constexpr int kRowPitch = 300;
// Design widths in twips of the caption, value and ratio columns; buildLayout widens a column when
// the measured text needs more.
constexpr int kGainColumns[] = {1875, 1875, 1875};
constexpr int kLoadColumns[] = {2595, 1875, 1095};
constexpr int kTableGap = 480;
constexpr int kNoteBoxWidth = 2775;
constexpr int kNoteBoxHeight = 3315;
constexpr int kNoteGap = 120;
// The heat-load table starts on the row of "From Load 6".
const int kLoadTableRow = 1 + static_cast<int>(GainRow::Load6);

// Object names of a row's three labels: caption, value and ratio.
struct CellNames {
    QString caption, value, ratio;
};

// Surfaces are matched first through surfaceRow. Any other row up to Load8 is then numbered as a
// load from 1, ventilation and total have fixed names, and every remaining row is numbered from
// GainRow::Service starting at 0.
CellNames gainCellNames(GainRow row) {
    const int r = static_cast<int>(row);
    for (int s = 0; s < kSurfaces; ++s)
        if (surfaceRow(s) == row) return {indexed("lblWall", s), indexed("lblQ1", s), indexed("lblQ1p", s)};
    if (r <= static_cast<int>(GainRow::Load8)) {
        // Load1 gives 1 and Load8 gives 8, so the names run lblLoad(1) to lblLoad(8) when indexed
        // formats them that way.
        const int b = r - static_cast<int>(GainRow::Load1) + 1;
        return {indexed("lblLoad", b), indexed("lblQ2", b), indexed("lblQ2p", b)};
    }
    if (row == GainRow::Ventilation) return {"lblAir", "lblQ3", "lblQ3p"};
    if (row == GainRow::Total) return {"lblTotal", "lblQtotal", "lblQtotalp"};
    const int k = r - static_cast<int>(GainRow::Service); // service rows 0..4
    return {indexed("lblService", k), indexed("lblQ4", k), indexed("lblQ4p", k)};
}

// Indexed in LoadRow order, one entry per load row; buildTables takes entry i for LoadRow i.
const CellNames kLoadCellNames[kLoadRows] = {
    {"lblEnv(0)", "lblEnvLoad", "lblEnvRatio"},    {"lblEnv(1)", "lblSolLoad", "lblSolRatio"},
    {"lblProd(0)", "lblProdLoad", "lblProdRatio"}, {"lblProd(1)", "lblRespLoad", "lblRespRatio"},
    {"lblProd(2)", "lblContLoad", "lblContRatio"}, {"lblAmb", "lblAmbLoad", "lblAmbRatio"},
    {"lblSup", "lblSupLoad", "lblSupRatio"},       {"lblSafe", "lblSafeLoad", "lblSafeRatio"},
    {"lblRefTotal", "lblRefLoad", "lblRefRatio"}};

// The heat-gain rows a heat-load line is made of, and the load lines shown with it.
struct Highlight {
    // The load captions bolded together while any one of them is held down.
    std::vector<LoadRow> loads;
    GainRow firstGain, lastGain; // a run of heat-gain rows
    // Gain rows bolded in addition to the run, outside it.
    std::vector<GainRow> moreGains;
};

// Rows without a highlight give nullopt; connectCaptions wires press and release only for rows
// that have one. Pressing Amb bolds Amb, Ventilation and Doors.
std::optional<Highlight> highlightOf(LoadRow row) {
    switch (row) {
    case LoadRow::Env:
    case LoadRow::Sol:
        return Highlight{{LoadRow::Env, LoadRow::Sol}, GainRow::Wall1, GainRow::Floor, {}};
    case LoadRow::Prod:
    case LoadRow::Resp:
    case LoadRow::Cont:
        return Highlight{{LoadRow::Prod, LoadRow::Resp, LoadRow::Cont}, GainRow::Load1, GainRow::Load8, {}};
    case LoadRow::Amb:
        return Highlight{{LoadRow::Amb}, GainRow::Ventilation, GainRow::Ventilation, {GainRow::Doors}};
    case LoadRow::Sup:
        return Highlight{{LoadRow::Sup}, GainRow::People, GainRow::Motors, {GainRow::Service}};
    default:
        return std::nullopt;
    }
}

} // namespace

// The order matters. The cells must exist before the layout places them. The page is measured with
// the plant below and then beside, and left below; resizeEvent later compares the window with both
// sizes.
ReportWindow::ReportWindow(Session& session, QWidget* parent)
    : DocumentWindow(session, QStringLiteral("frm4"), QStringLiteral("Report"), kHelpTopic, parent) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(kFontPoints);
    setFont(f);
    QPalette p = palette();
    // The window role takes the palette's Base colour, and auto-fill paints it behind the page.
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    setPalette(p);
    setAutoFillBackground(true);

    buildTables();
    buildLayout();
    // plantBeside_ starts false, so this first measure is with the plant below the tables.
    belowNeeds_ = pageNeeds();
    setPlantBeside(true);
    besideNeeds_ = pageNeeds();
    // Back to below; the next resize decides where the plant goes.
    setPlantBeside(false);
    connectCaptions();
}

void ReportWindow::buildTables() {
    // Each label is parented to the window, so Qt deletes it with the window. Only the value and
    // ratio cells are joined, and bold is used for the total rows and the plant header.
    auto row = [this](const CellNames& names, bool bold) {
        Row r{new CellLabel(names.caption, CellLabel::Role::Caption, this),
              new CellLabel(names.value, CellLabel::Role::Value, this),
              new CellLabel(names.ratio, CellLabel::Role::Value, this)};
        for (CellLabel* cell : {r.value, r.ratio})
            cell->setJoined(true);
        for (CellLabel* cell : {r.caption, r.value, r.ratio})
            cell->setBold(bold);
        return r;
    };
    // The headers' value cells show the unit captions later set by refreshFromRecord; their ratio
    // cells keep a fixed text.
    gainHeader_ = row({"lblTableHead", "lblGain", "lblRatio"}, false);
    loadHeader_ = row({"lblRLHead", "lblRL", "lblRLRatio"}, false);
    for (Row* header : {&gainHeader_, &loadHeader_}) {
        header->value->setRole(CellLabel::Role::Caption);
        header->ratio->setRole(CellLabel::Role::Caption);
        header->ratio->setText(QStringLiteral("Ratio (%)"));
    }
    // The header value cells are print fields too, so the printed header follows the unit system
    // shown.
    printCells_["gains"] = gainHeader_.value;
    printCells_["rloads"] = loadHeader_.value;

    // Each gain row's value and ratio are keyed as "gain " and "ratio " followed by the row's
    // printName; printTexts and linkPrintTable find the cells by these keys.
    for (int i = 0; i < kGainRows; ++i) {
        const auto gain = static_cast<GainRow>(i);
        gains_[i] = row(gainCellNames(gain), gain == GainRow::Total);
        gains_[i].caption->setText(QString::fromUtf8(gainRowInfo(gain).caption));
        const std::string name(gainRowInfo(gain).printName);
        printCells_["gain " + name] = gains_[i].value;
        printCells_["ratio " + name] = gains_[i].ratio;
    }
    for (int i = 0; i < kLoadRows; ++i) {
        const auto load = static_cast<LoadRow>(i);
        loads_[i] = row(kLoadCellNames[i], load == LoadRow::Total);
        loads_[i].caption->setText(QString::fromUtf8(loadRowInfo(load).caption));
        const std::string name(loadRowInfo(load).printName);
        printCells_["rload " + name] = loads_[i].value;
        printCells_["rlratio " + name] = loads_[i].ratio;
    }

    plantHeader_ = row({"lblPlantHead", "lblPlantValue", "lblPlantUnit"}, true);
    plantHeader_.caption->setText(QStringLiteral("Refrigeration Plant"));
    plantHeader_.value->setText(QStringLiteral("Value"));
    plantHeader_.ratio->setText(QStringLiteral("Unit"));
    for (CellLabel* cell : {plantHeader_.value, plantHeader_.ratio})
        cell->setProperty("cell", "caption");
    // Plant lines are built from empty results only for their count and captions, so the number of
    // plant rows is fixed here. showResults therefore bounds its loop by both counts.
    const auto lines = plantLines(LoadResults{});
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString n = QString::number(i);
        // The plant rows are numbered from 0 in their object names.
        Row r = row({QStringLiteral("lblPlant(%1)").arg(n), QStringLiteral("lblPlantQ(%1)").arg(n),
                     QStringLiteral("lblPlantU(%1)").arg(n)},
                    false);
        r.caption->setText(QString::fromStdString(lines[i].caption));
        plant_.push_back(r);
    }
    // Selectable: it goes into an enquiry to the coil makers as it stands.
    coil_ = new QLabel(this);
    coil_->setObjectName(QStringLiteral("lblUnitCoolers"));
    coil_->setWordWrap(true);
    coil_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A label of plain text offers no menu of its own: this one copies the line, or what of it
    // is selected, as one sentence.
    coil_->setContextMenuPolicy(Qt::CustomContextMenu);
    // exec blocks until the menu closes and returns the chosen action; only Copy writes the
    // clipboard.
    connect(coil_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(coil_);
        QAction* copy = menu.addAction(QStringLiteral("&Copy"));
        if (menu.exec(coil_->mapToGlobal(at)) == copy)
            QGuiApplication::clipboard()->setText(coilLineToCopy());
    });
    chart_ = new CauseChart(this);

    // Each note box is bound to its field of the project record through a member pointer.
    customerInfo_ =
        new NoteField(session_, QStringLiteral("txtCustomerInfo"), &ProjectRecord::customerInfo, this);
    projectInfo_ =
        new NoteField(session_, QStringLiteral("txtProjectInfo"), &ProjectRecord::projectInfo, this);
}

void ReportWindow::buildLayout() {
    // At 96 dpi a twip is 1/15 px, so 1875 twips become 125 px.
    const double perTwip = logicalDpiX() / 1440.0;
    auto px = [perTwip](int twips) { return qRound(twips * perTwip); };
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The bold font's height plus 2 is the floor; at 96 dpi px(255) is 17.
    const int cellHeight = std::max(px(kCellHeight), metrics.height() + 2);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    // The row gap is the pitch less the cell height: 45 twips, or 3 px at 96 dpi, and never below
    // 1.
    grid->setVerticalSpacing(std::max(1, px(kRowPitch - kCellHeight)));
    // A column is as wide as designed, or wider when a text of the platform's font needs it.
    std::array<int, 7> widths{};
    // widths is indexed by grid column 0 to 6. Text is measured in the bold font, so bold total
    // and highlighted captions still fit, with 8 px of padding.
    auto place = [&](const Row& r, int row, int firstColumn) {
        int column = firstColumn;
        for (CellLabel* cell : {r.caption, r.value, r.ratio}) {
            cell->setFixedHeight(cellHeight);
            widths[column] = std::max(widths[column], metrics.horizontalAdvance(cell->text()) + 8);
            grid->addWidget(cell, row, column++);
        }
    };
    // Gain rows occupy grid rows 1 onward in columns 0–2, and load rows occupy columns 4–6 from
    // kLoadTableRow. Column 3 is the gap between the two tables.
    place(gainHeader_, 0, 0);
    for (int i = 0; i < kGainRows; ++i)
        place(gains_[i], 1 + i, 0);
    place(loadHeader_, kLoadTableRow, 4);
    for (int i = 0; i < kLoadRows; ++i)
        place(loads_[i], kLoadTableRow + 1 + i, 4);

    // The unit headers take their longer texts later.
    for (int column : {1, 5})
        widths[column] =
            std::max(widths[column], metrics.horizontalAdvance(QStringLiteral("Heat Gain (BTU/h)")) + 8);
    // Each column gets the larger of its design width and its measured width.
    for (int c = 0; c < 3; ++c) {
        grid->setColumnMinimumWidth(c, std::max(px(kGainColumns[c]), widths[c]));
        grid->setColumnMinimumWidth(4 + c, std::max(px(kLoadColumns[c]), widths[4 + c]));
    }
    grid->setColumnMinimumWidth(3, px(kTableGap));

    // The notes stand side by side over the heat-load table, as wide as it together.
    const int loadTableWidth = std::max(px(kLoadColumns[0]), widths[4]) +
                               std::max(px(kLoadColumns[1]), widths[5]) +
                               std::max(px(kLoadColumns[2]), widths[6]);
    const int noteGap = px(kNoteGap);
    // At 96 dpi the load table is 173 + 125 + 73 = 371 px and the gap is 8 px, so each box takes
    // min(185, 181) = 181 px.
    const int noteWidth = std::min(px(kNoteBoxWidth), (loadTableWidth - noteGap) / 2);
    auto* notes = new QHBoxLayout;
    notes->setContentsMargins(0, 0, 0, 0);
    notes->setSpacing(noteGap);
    // Each pair holds a caption literal and the note box it labels.
    for (auto [caption, box] :
         {std::pair{"Customer Info:", customerInfo_}, std::pair{"Project Info:", projectInfo_}}) {
        auto* label = new QLabel(QLatin1String(caption), this);
        label->setFont(bold);
        box->setAccessibleName(label->text().chopped(1)); // without the colon
        box->setToolTip(QStringLiteral("%1, printed with the report: at most %2 characters in a .crf file")
                            .arg(box->accessibleName())
                            .arg(kNoteWidth));
        box->setFixedWidth(noteWidth);
        box->setMaximumHeight(px(kNoteBoxHeight));
        // The box takes the rows beside it rather than stretching them.
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(label);
        // Stretch factor 1 gives the box the height left under its caption, up to the maximum set
        // above.
        column->addWidget(box, 1);
        notes->addLayout(column);
    }
    // The trailing stretch takes spare width, so the boxes keep their fixed widths at the left.
    notes->addStretch();
    // The notes span grid rows 0 to kLoadTableRow−2 over the load columns, leaving one grid row
    // free above the load header.
    grid->addLayout(notes, 0, 4, kLoadTableRow - 1, 3);

    // The plant below both tables, in a grid of its own so that theirs stay as they are.
    auto* plant = new QGridLayout;
    plant->setHorizontalSpacing(0);
    plant->setVerticalSpacing(grid->verticalSpacing());
    // The plant columns start from the gain table's design widths, not from the widths measured
    // for the gain table.
    std::array<int, 3> plantWidths{px(kGainColumns[0]), px(kGainColumns[1]), px(kGainColumns[2])};
    // Row 0 is the header, and row r holds plant_[r−1], so the loop runs to plant_.size()
    // inclusive.
    for (int r = 0; r <= static_cast<int>(plant_.size()); ++r) {
        const Row& cells = r == 0 ? plantHeader_ : plant_[r - 1];
        int column = 0;
        for (CellLabel* cell : {cells.caption, cells.value, cells.ratio}) {
            cell->setFixedHeight(cellHeight);
            plantWidths[column] = std::max(plantWidths[column], metrics.horizontalAdvance(cell->text()) + 8);
            plant->addWidget(cell, r, column++);
        }
    }
    // Room is reserved for a unit text that showResults writes later.
    plantWidths[2] = std::max(plantWidths[2], metrics.horizontalAdvance(QStringLiteral("BTU/24 h")) + 8);
    for (int c = 0; c < 3; ++c)
        plant->setColumnMinimumWidth(c, plantWidths[c]);
    // The load by cause beside the plant, below the heat-load table (setPlantBeside moves it).
    plant->addWidget(coil_, static_cast<int>(plant_.size()) + 1, 0, 1, 3);
    plant->setColumnMinimumWidth(3, px(kTableGap));
    // The chart takes column 4 across every plant row, and column 3 is the gap.
    plant->addWidget(chart_, 0, 4, plantRows(), 1, Qt::AlignTop | Qt::AlignLeft);
    // Column 5 absorbs surplus width, so the plant columns do not spread.
    plant->setColumnStretch(5, 1);
    tables_ = new QGridLayout;
    // One cell height separates the result tables from the plant below them.
    tables_->setVerticalSpacing(cellHeight);
    tables_->setHorizontalSpacing(px(kTableGap));
    tables_->addLayout(grid, 0, 0);
    // Kept so that setPlantBeside can take the plant grid out of tables_ and put it back
    // elsewhere.
    plantTable_ = plant;
    tables_->addLayout(plant, 1, 0);

    // Equal stretches on both sides centre the tables on a wide page.
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addLayout(tables_);
    centred->addStretch();
    // Taller than a small screen with the plant below the tables: the page scrolls.
    auto* outer = new QVBoxLayout(makeScrollPage(this));
    outer->setContentsMargins(px(120), px(120), px(120), px(120));
    incomplete_ = new QLabel(this);
    incomplete_->setObjectName(QStringLiteral("lblIncomplete"));
    // Plain text, so table names are never read as markup.
    incomplete_->setTextFormat(Qt::PlainText);
    incomplete_->setWordWrap(true);
    incomplete_->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    // Hidden until showIncompleteness finds a table that cannot be read.
    incomplete_->hide();
    outer->addWidget(incomplete_);
    outer->addLayout(centred);
    // The final stretch keeps the page at the top when the window is taller.
    outer->addStretch();
}

// Each lambda reads targets_ when clicked, not when connected, so a later setShortcutTargets takes
// effect without reconnecting.
void ReportWindow::connectCaptions() {
    for (int i = 0; i < kGainRows; ++i) {
        const auto row = static_cast<GainRow>(i);
        connect(gains_[i].caption, &CellLabel::clicked, this,
                [this, row] { follow(gainRowShortcut(row, targets_)); });
    }
    connect(loads_[static_cast<int>(LoadRow::Safe)].caption, &CellLabel::clicked, this,
            [this] { follow(safetyShortcut(targets_)); });
    for (int i = 0; i < kLoadRows; ++i) {
        const auto row = static_cast<LoadRow>(i);
        // Skipping rows without a highlight keeps the dereference in highlight() valid.
        if (!highlightOf(row)) continue;
        connect(loads_[i].caption, &CellLabel::pressed, this, [this, row] { highlight(row, true); });
        connect(loads_[i].caption, &CellLabel::released, this, [this, row] { highlight(row, false); });
    }
}

// Targets and the activation callback are replaced together, and the cursors are recomputed from
// the new targets.
void ReportWindow::setShortcutTargets(ShortcutTargets targets,
                                      std::function<void(DocumentWindow*)> activate) {
    targets_ = std::move(targets);
    activate_ = std::move(activate);
    // Captions that lead somewhere show it with the pointer.
    auto pointer = [](CellLabel* caption, bool leads) {
        if (leads)
            caption->setCursor(Qt::PointingHandCursor);
        else
            caption->unsetCursor();
    };
    for (int i = 0; i < kGainRows; ++i)
        pointer(gains_[i].caption, gainRowLeads(static_cast<GainRow>(i), targets_));
    // The safety caption leads somewhere only when a regime target is set, matching
    // safetyShortcut.
    pointer(loads_[static_cast<int>(LoadRow::Safe)].caption, bool(targets_.regime));
}

// The window is activated before the focus is set, so the focus lands in the window now in front;
// a shortcut without a window does nothing.
void ReportWindow::follow(const Shortcut& shortcut) {
    if (!shortcut.window) return;
    if (activate_) activate_(shortcut.window);
    if (shortcut.focus) shortcut.focus->setFocus(Qt::OtherFocusReason);
}

// Called with true on press and false on release. Sup, for example, bolds Sup, People through
// Motors, and Service.
void ReportWindow::highlight(LoadRow pressed, bool bold) {
    const Highlight h = *highlightOf(pressed);
    for (LoadRow row : h.loads)
        loads_[static_cast<int>(row)].caption->setBold(bold);
    for (int i = static_cast<int>(h.firstGain); i <= static_cast<int>(h.lastGain); ++i)
        gains_[i].caption->setBold(bold);
    for (GainRow row : h.moreGains)
        gains_[static_cast<int>(row)].caption->setBold(bold);
}

Status ReportWindow::refreshFromRecord() {
    customerInfo_->showStored();
    projectInfo_->showStored();
    gainHeader_.value->setText(QString::fromUtf8(heatGainCaption(session_.unitSystem)));
    loadHeader_.value->setText(QString::fromUtf8(heatLoadCaption(session_.unitSystem)));
    return {};
}

// Each flagged table adds its name by position in kWhat. With products and cities flagged, the
// text reads "products and cities".
void ReportWindow::showIncompleteness() {
    static const char* const kWhat[] = {"insulation materials", "products", "cities"};
    QStringList missing;
    for (size_t table = 0; table < session_.referenceUnavailable.size(); ++table)
        if (session_.referenceUnavailable[table]) missing << QString::fromLatin1(kWhat[table]);
    // The text is set even when hidden, and the label shows only when something is missing.
    incomplete_->setVisible(!missing.isEmpty());
    incomplete_->setText(
        QStringLiteral("Incomplete: the reference table of %1 cannot be read, so the values behind "
                       "the names the project holds are missing from these results.")
            .arg(missing.join(QStringLiteral(" and "))));
}

void ReportWindow::showResults(const LoadResults& results) {
    showIncompleteness();
    auto show = [](const Row& cells, const ShownRow& shown) {
        cells.value->setText(QString::fromStdString(shown.value));
        cells.ratio->setText(QString::fromStdString(shown.ratio));
    };
    for (int i = 0; i < kGainRows; ++i)
        show(gains_[i], results.gains[i]);
    for (int i = 0; i < kLoadRows; ++i)
        show(loads_[i], results.loads[i]);
    // Loads are counted from 1 here; each load's gain value is underlined when its final
    // temperature is below the room's.
    for (int b = 1; b < kLoads; ++b)
        gains_[static_cast<int>(loadRow(b))].value->setUnderline(results.finalBelowRoom[b]);
    // The doors value is underlined when either door check is set.
    gains_[static_cast<int>(GainRow::Doors)].value->setUnderline(results.doorTooLarge ||
                                                                 results.doorRuleFails);
    // Hovering a value shows the working behind it; captions keep their own behaviour.
    // The working names equipment and goods as the project names them: shown as plain text.
    std::array<std::string, kGainRows> working;
    for (GainRow row : explainedRows(results))
        working[static_cast<int>(row)] = workingText(results.workingOf(row), results.units);
    // A door rule that counts nothing, or doors by traffic in its place, is said first.
    std::string doorNotes;
    for (const std::string& note : infiltrationNotes(results))
        doorNotes += note + "\n\n";
    std::string& doors = working[static_cast<int>(GainRow::Doors)];
    // Each infiltration note is followed by a blank line, ahead of the doors' own working.
    doors = doorNotes + doors;
    for (int i = 0; i < kGainRows; ++i)
        gains_[i].value->setToolTip(plainTip(QString::fromStdString(working[i])));
    const auto lines = plantLines(results);
    // A coil difference the room's humidity does not want is said first on the evaporating temperature.
    const std::string coilNote = coilTdNote(results);
    // plant_ was sized from empty results at construction, so only lines present in both are
    // shown.
    for (size_t i = 0; i < lines.size() && i < plant_.size(); ++i) {
        plant_[i].value->setText(QString::fromStdString(lines[i].value));
        plant_[i].ratio->setText(QString::fromStdString(lines[i].unit));
        std::string tip =
            lines[i].working.empty() ? std::string() : workingText(lines[i].working, results.units);
        if (lines[i].key == "plant evaporating temperature" && !coilNote.empty())
            tip = coilNote + "\n\n" + tip;
        // An empty tip clears any tooltip left by earlier results.
        plant_[i].value->setToolTip(tip.empty() ? QString() : plainTip(QString::fromStdString(tip)));
    }
    // The shown text comes from unitCoolerLineSet; the line is hidden when unitCoolerLine is
    // empty.
    const std::string coil = unitCoolerLine(results);
    coil_->setText(QString::fromStdString(unitCoolerLineSet(coil)));
    coil_->setVisible(!coil.empty());
    // The second argument tells the chart whether the plant adds any load causes.
    chart_->setCauses(loadCauses(results), !plantLoadCauses(results).empty());
    // Kept for results() and for copying the whole coil line.
    results_ = results;
}

// Field names come from printFields on empty results. std::map::at throws if a name has no cell in
// printCells_, so every such name must have been registered by buildTables.
std::vector<PrintField> ReportWindow::printTexts() const {
    std::vector<PrintField> texts;
    for (const PrintField& field : printFields(LoadResults{}))
        texts.push_back({field.name, printCells_.at(field.name)->text().toStdString()});
    texts.push_back({kCustomerInfoField, customerInfo_->storedText()});
    texts.push_back({kProjectInfoField, projectInfo_->storedText()});
    return texts;
}

// Without a selection the whole line is rebuilt from the stored results, not read from the label's
// text.
QString ReportWindow::coilLineToCopy() const {
    if (!coil_->hasSelectedText()) return QString::fromStdString(unitCoolerLine(results_));
    QString text = coil_->selectedText();
    // The page's unbreakable spaces and line ends (a paragraph separator once selected).
    for (QChar c : {QChar(QChar::Nbsp), QChar(QChar::ParagraphSeparator), QChar(QChar::LineFeed)})
        text.replace(c, QLatin1Char(' '));
    return text;
}

// The old link is dropped first, so a failed open leaves the window detached. The path is kept so
// savePrintRow can try again. If the row cannot be read, the table stays linked.
Status ReportWindow::linkPrintTable(const std::string& path) {
    printTable_.reset();
    printPath_ = path;
    auto opened = PrintDatabase::open(path);
    if (!opened) {
        printLinkFailure_ = opened.error();
        return Failure{opened.error()};
    }
    printTable_ = std::move(opened).value();
    auto row = printTable_->readRow();
    if (!row) return Failure{row.error()};
    // Fields without a cell, the notes among them, are ignored here; only result cells take the
    // stored texts.
    for (const PrintField& field : row.value())
        if (auto cell = printCells_.find(field.name); cell != printCells_.end())
            cell->second->setText(QString::fromStdString(field.text));
    return {};
}

// A detached window with a known path retries the open on every save. If that fails, the reason is
// the latest failed open's, or the default message.
Status ReportWindow::savePrintRow() {
    if (!printTable_ && !printPath_.empty()) {
        auto opened = PrintDatabase::open(printPath_);
        if (opened)
            printTable_ = std::move(opened).value();
        else
            printLinkFailure_ = opened.error();
    }
    if (!printTable_) return Failure{printLinkFailure_};
    return printTable_->writeRow(printTexts());
}

// A detached window returns the stored failure reason without trying to open the table.
Result<std::vector<PrintField>> ReportWindow::readPrintRow() const {
    if (!printTable_) return Failure{printLinkFailure_};
    return printTable_->readRow();
}

// The call does nothing if the position is unchanged. The plant grid leaves tables_ and the chart
// leaves the plant grid before both are added back in their new places.
void ReportWindow::setPlantBeside(bool beside) {
    if (beside == plantBeside_) return;
    plantBeside_ = beside;
    tables_->removeItem(plantTable_);
    plantTable_->removeWidget(chart_);
    if (beside) {
        // Beside the tables the plant grid takes column 1 of row 0, top-aligned.
        tables_->addLayout(plantTable_, 0, 1, Qt::AlignTop);
        // Beside the tables the chart stands below the plant, keeping the page narrow.
        plantTable_->addWidget(chart_, plantRows(), 0, 1, 3, Qt::AlignTop | Qt::AlignLeft);
    } else {
        tables_->addLayout(plantTable_, 1, 0);
        plantTable_->addWidget(chart_, 0, 4, plantRows(), 1, Qt::AlignTop | Qt::AlignLeft);
    }
    // The page and the scroll area above it measure the page anew.
    for (QLayout* l = tables_; l; l = qobject_cast<QLayout*>(l->parent()))
        l->invalidate();
    // Each widget between the page and the window is re-laid out, so the scroll area sees the new
    // size.
    for (QWidget* w = tables_->parentWidget(); w && w != this; w = w->parentWidget()) {
        if (w->layout()) w->layout()->invalidate();
        w->updateGeometry();
    }
}

// This is the minimum size hint of the widget inside the scroll area named scrollPage, measured
// with the plant where it currently stands.
QSize ReportWindow::pageNeeds() const {
    const auto* area = findChild<QScrollArea*>(QStringLiteral("scrollPage"));
    return area->widget()->minimumSizeHint();
}

// If the needs were 1200 × 900 below and 1150 wide beside, a 1300 × 800 window puts the plant
// beside and a 1300 × 1000 window puts it below.
void ReportWindow::resizeEvent(QResizeEvent* event) {
    DocumentWindow::resizeEvent(event);
    // The plant stands beside the tables only where the page is too short for it below and
    // wide enough for it beside.
    setPlantBeside(width() >= besideNeeds_.width() && height() < belowNeeds_.height());
}

} // namespace kelvara
