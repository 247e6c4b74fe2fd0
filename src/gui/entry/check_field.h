#pragma once
// A check box bound to a record field stored as 0 or 1; setting it from code runs its
// click behaviour just as a click does.
#include <QCheckBox>
#include <functional>

#include "project/session.h"

namespace kelvara {

class CheckField : public QCheckBox {
    Q_OBJECT
  public:
    CheckField(Session& session, const QString& objectName, const QString& caption, int16_t& field,
               QWidget* parent = nullptr);

    void setSideEffect(std::function<void()> effect) { sideEffect_ = std::move(effect); }
    // Shows the stored value (0 or 1) and runs the click behaviour.
    void showStored();

  private:
    void clickBehaviour();

    Session& session_;
    int16_t& field_;
    std::function<void()> sideEffect_;
};

} // namespace kelvara
