#pragma once
// One cell of the Report window's tables: a bordered, centred text, drawn by the cell itself
// (a style sheet over the window would make every control of it costly to set up). Row captions react to
// the mouse: a click leads to the input behind the row, pressing and holding highlights.
#include <QLabel>

namespace kelvara {

class CellLabel : public QLabel {
    Q_OBJECT
  public:
    enum class Role { Caption, Value };
    CellLabel(const QString& objectName, Role role, QWidget* parent = nullptr);

    // Captions lie on button face, values on the window's base colour.
    void setRole(Role role);
    // A cell joined to the one on its left shares that cell's border.
    void setJoined(bool joined);
    void setBold(bool bold);
    void setUnderline(bool underline);

    // One line of plain text: its width and the font's height, measured once per text. A
    // general label lays its text out three times to learn how it could wrap.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void clicked();
    void pressed();
    void released();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    Role role_;
    bool joined_ = false;
    // The text last measured and its size inside the border; a new font measures anew.
    mutable QString measuredText_;
    mutable QSize measured_;
};

} // namespace kelvara
