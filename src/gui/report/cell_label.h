#pragma once
// One cell of the Report window's tables: a bordered, centred text. Row captions react to
// the mouse: a click leads to the input behind the row, pressing and holding highlights.
#include <QLabel>

namespace kelvara {

class CellLabel : public QLabel {
    Q_OBJECT
  public:
    enum class Role { Caption, Value };
    CellLabel(const QString& objectName, Role role, QWidget* parent = nullptr);

    void setBold(bool bold);
    void setUnderline(bool underline);

  signals:
    void clicked();
    void pressed();
    void released();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace kelvara
