#include "entry/numeric_field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "views/typed_text_note.h"

namespace kelvara {

NumericField::NumericField(Session& session, const InputField& input, QWidget* parent)
    : QLineEdit(parent), session_(session), input_(input) {
    setObjectName(QString::fromStdString(input.name));
    connect(this, &QLineEdit::textChanged, this, &NumericField::change);
    explain();
}

void NumericField::explain() {
    setToolTip(QString::fromStdString(fieldTip(input_, session_.unitSystem)));
}

void NumericField::change() {
    auto stored = storedFromText(session_.unitSystem, input_.kind, text().toStdString());
    if (!stored) {
        setText(QString()); // the empty text stores 0 through this same behaviour
        return;
    }
    input_.target(session_.document.record, session_.document.extras) = *stored;
    session_.document.projectModified = true;
    if (sideEffect_ && !sideEffect_()) setText(QString());
}

void NumericField::setTextAndStore(const QString& newText) {
    if (text() == newText)
        change();
    else
        setText(newText);
}

void NumericField::showStored() {
    explain(); // the unit system may have changed
    const QString shown = QString::fromStdString(shownText(
        session_.unitSystem, input_.kind, input_.target(session_.document.record, session_.document.extras)));
    if (input_.extrasField) {
        // A plant input keeps the value it holds: read back through inches or feet it would drift,
        // and an untouched project would no longer be at its defaults.
        const QSignalBlocker quiet(this);
        setText(shown);
        return;
    }
    setTextAndStore(shown);
}

void NumericField::leave() {
    const std::string typed = text().toStdString();
    const std::string used = leftFieldText(input_, session_.document.record, session_.unitSystem, typed);
    setText(QString::fromStdString(used));
    if (const auto note = typedTextNote(input_, session_.unitSystem, typed, used))
        emit corrected(QString::fromStdString(*note));
}

void NumericField::finish() {
    leave();
    selectAll();
}

void NumericField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    focus_.arrived(event);
}

void NumericField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (focus_.departed(event)) leave();
}

void NumericField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        finish();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void finishFieldBeingEdited() {
    if (auto* field = qobject_cast<NumericField*>(QApplication::focusWidget())) field->finish();
}

} // namespace kelvara
