#include "entry/check_field.h"

#include <QSignalBlocker>

namespace kelvara {

CheckField::CheckField(Session& session, const QString& objectName, const QString& caption, int16_t& field,
                       QWidget* parent)
    : QCheckBox(caption, parent), session_(session), field_(field) {
    setAccessibleName(caption);
    setObjectName(objectName);
    connect(this, &QCheckBox::toggled, this, &CheckField::clickBehaviour);
}

void CheckField::clickBehaviour() {
    field_ = isChecked() ? 1 : 0;
    session_.document.projectModified = true;
    if (sideEffect_) sideEffect_();
}

void CheckField::showStored() {
    {
        QSignalBlocker block(this);
        setChecked(field_ != 0);
    }
    clickBehaviour();
}

} // namespace kelvara
