#pragma once
// A numeric box of a reference editor, built from its row of the editor's field table. The
// box shows its field in the unit system of the opening; every conversion and limit comes
// from the field.
#include "editor_box.h"
#include "refdb/editor_fields.h"

namespace kelvara {

class NumberBox : public EditorBox {
    Q_OBJECT
  public:
    NumberBox(const EditorField& field, UnitSystem units, QWidget* parent);

    const EditorField& field() const { return field_; }
    UnitSystem units() const { return units_; }

    // Shows a stored value, as a record is displayed.
    void display(double stored);
    // Puts in the default of a new record, marked so that it is saved.
    void putDefault();
    // The value to write into the field for what the box shows.
    FieldValue writtenValue() const;
    // Limits an edited value to its range and shows it in the box's format.
    void leave() override;

  private:
    // Every change: a number the field cannot hold empties the box.
    void change();

    const EditorField& field_;
    UnitSystem units_;
};

} // namespace kelvara
