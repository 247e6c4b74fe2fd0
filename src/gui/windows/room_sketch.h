#pragma once
// The plan sketch of the Enclosures window: the rectangle shpRoomLayout with the labels
// lblWall(1)..lblWall(4), and the L outline of the six lines linRoomLayout(1)..(6) with the
// labels lblWall(11)..lblWall(16). Both outlines are drawn; the chosen one stands out and
// only its labels are shown.
#include <QLabel>
#include <QWidget>
#include <array>

namespace kelvara {

class RoomSketch : public QWidget {
    Q_OBJECT
  public:
    explicit RoomSketch(QWidget* parent = nullptr);

    // Shows the labels of one outline and hides those of the other.
    void setLShaped(bool lShaped);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Plan; // the corner points of both outlines in widget coordinates
    Plan plan() const;
    void placeLabels();

    bool lShaped_ = false;
    std::array<QLabel*, 4> rectLabels_{}; // lblWall(1..4)
    std::array<QLabel*, 6> lLabels_{};    // lblWall(11..16)
};

} // namespace kelvara
