#pragma once
// Driving the input windows as a person would: typing into a field, leaving it, picking a
// list entry, and finding controls by their names.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>

#include "entry/list_field.h"
#include "entry/numeric_field.h"

QT_BEGIN_NAMESPACE
// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace kelvara {

// A tooltip's text as the user reads it: what looks like markup is read as markup, as the
// tooltip itself does.
inline QString shownTip(const QWidget* widget) {
    const QString tip = widget->toolTip();
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

template <class T> T* control(QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

inline NumericField* field(QWidget* window, const QString& name) {
    return control<NumericField>(window, name);
}
inline ListField* list(QWidget* window, const QString& name) {
    return control<ListField>(window, name);
}
inline QLabel* label(QWidget* window, const QString& name) {
    return control<QLabel>(window, name);
}

// Replaces the field's text keystroke by keystroke (the field keeps the focus).
inline void typeInto(NumericField* f, const QString& keys) {
    f->setFocus();
    f->clear();
    QTest::keyClicks(f, keys);
}

// Leaves the field being edited, as clicking elsewhere would.
inline void leaveField() {
    finishFieldBeingEdited();
}

inline void typeAndLeave(NumericField* f, const QString& keys) {
    typeInto(f, keys);
    f->leave();
}

// Picks an entry by its text, as the user does from the drop-down.
inline void pick(ListField* l, const QString& entry) {
    const int index = l->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    l->setCurrentIndex(index);
}

// Turns the mouse wheel `notches` notches towards the user with the pointer over the middle
// of `w`, as the platform delivers it: to the widget under the pointer, then up through its
// parents until one takes it. (An event sent from a test stops at its receiver, so the walk
// up is done here.)
inline void turnWheelOver(QWidget* w, int notches = 1) {
    QWidget* top = w->window();
    const QPoint pointer = w->mapTo(top, w->rect().center());
    QWidget* under = top->childAt(pointer);
    for (int n = 0; n < notches; ++n) {
        for (QWidget* receiver = under ? under : top; receiver; receiver = receiver->parentWidget()) {
            const QPointF at = receiver->mapFrom(top, pointer);
            QWheelEvent down(at, receiver->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(receiver, &down);
            if (down.isAccepted() || receiver->isWindow()) break;
        }
        QApplication::processEvents();
    }
}

inline bool shown(QWidget* window, QWidget* w) {
    return w->isVisibleTo(window);
}

inline QString degrees(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace kelvara
