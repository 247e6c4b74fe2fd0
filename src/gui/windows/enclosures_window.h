#pragma once
// windows/ holds the input windows; each builds its controls from the core's tables
// (input_fields, input_captions) and may use entry/ and services/, never shell/.
// The Enclosures window: plan layout, construction, orientation, wall sizes and, for every
// enclosing surface, its insulation, type and what lies beyond it. It keeps the properties
// of each surface's insulation (SurfaceInsulation) in the session's derived inputs.
#include <QLabel>
#include <array>

#include "entry/document_window.h"
#include "entry/list_field.h"
#include "entry/numeric_field.h"
#include "refdb/pick_list_source.h"

namespace kelvara {

class ColumnGrid;
class RoomSketch;

class EnclosuresWindow : public DocumentWindow {
    Q_OBJECT
  public:
    // `isol` is the window's record set over table isol (dtaIsol); the insulation lists are
    // filled from it at once (from what it holds when it has been read already).
    EnclosuresWindow(Session& session, PickListSource& isol, QWidget* parent = nullptr);

    // FillIsolLists: the seven insulation lists from table isol, nothing selected. A failed
    // fill is reported with a warning and leaves them holding "(none)" only.
    void FillIsolLists();
    Status refreshFromRecord() override;

  private:
    // Beside each insulation name of the open lists: its thickness and conductivity.
    void showInsulationDetails();
    void buildWallBlock(ColumnGrid& grid);
    void buildCeilingFloorBlock(ColumnGrid& grid, int firstRow);
    // The control of surface s in one of the rows Insulation to Adjacent of the wall block.
    QWidget* surfaceControl(int row, int s, QWidget* host);
    QWidget* newSurfaceControl(int row, int s, QWidget* host);
    NumericField* numericField(const std::string& name, QWidget* parent);
    ListField* listField(const QString& name, QWidget* parent, ListField::Store store);

    void showWallOrientations();
    void switchLayout();
    void showSurfaceType(int surface);
    void lookUpInsulation(int surface);
    // Shows the derived length of wall 5 or 6; false when it does not fit a stored length.
    bool showDerivedLength(int wall);
    bool rectangular() const;

    PickListSource& isol_;
    bool refreshing_ = false;
    Status lookupFailure_; // of the latest insulation selection

    ListField* wallOrient_ = nullptr;
    ListField* roomLayout_ = nullptr;
    ListField* roomConstr_ = nullptr;
    NumericField* wallHeight_ = nullptr;
    NumericField* heaterTemp_ = nullptr;
    QLabel* heaterCaption_ = nullptr;
    QWidget* picL_ = nullptr;
    RoomSketch* sketch_ = nullptr;
    std::array<NumericField*, 5> length_{}; // txtWallLength(1..2), txtLWallLength(3..4)
    std::array<QLabel*, 7> orientLabel_{};  // lblWallOrient(2..6)
    std::array<QLabel*, 7> heightLabel_{};  // lblWallHeight(2..6)
    std::array<QLabel*, 7> lengthLabel_{};  // lblWallLength(5..6)
    // Per surface 0..6 (glass: walls 0..4).
    std::array<ListField*, 7> isolName_{};
    std::array<NumericField*, 7> isolCount_{};
    std::array<ListField*, 7> intPos_{};
    std::array<NumericField*, 5> glassPercent_{};
    std::array<NumericField*, 7> intTemp_{};
};

} // namespace kelvara
