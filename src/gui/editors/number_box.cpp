#include "number_box.h"

#include "editor_number.h"

namespace kelvara {

NumberBox::NumberBox(const EditorField& field, UnitSystem units, QWidget* parent)
    : EditorBox(QString::fromStdString(field.box), parent), field_(field), units_(units) {
    connect(this, &QLineEdit::textChanged, this, &NumberBox::change);
}

void NumberBox::change() {
    if (!field_.holds(units_, ParseEditorNumber(text()))) {
        setText(QString());
        return;
    }
    if (edited()) emit recordsChanged();
}

void NumberBox::display(double stored) {
    setText(QString::fromStdString(field_.displayText(units_, stored, editorDecimalSeparator())));
}

void NumberBox::putDefault() {
    setText(QString::fromStdString(field_.defaultText(units_, editorDecimalSeparator())));
    setEdited(true);
}

FieldValue NumberBox::writtenValue() const {
    return field_.writtenValue(units_, ParseEditorNumber(text()));
}

void NumberBox::leave() {
    if (!edited()) return;
    setText(
        QString::fromStdString(field_.leftText(units_, ParseEditorNumber(text()), editorDecimalSeparator())));
}

} // namespace kelvara
