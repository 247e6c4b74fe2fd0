/*
 * Draws the room's floor plan as a rectangle or an L, with a "Wall n" label beside each wall.
 * plan() derives the geometry from the widget's size: the outer rectangle sits one label's size
 * plus two gaps in from each edge, and the L's inner corner at fixed fractions of it. Both label
 * sets are made once; setLShaped shows one set and repaints, resizeEvent moves the labels, and
 * paintEvent draws the other shape dotted under the chosen one.
 */
#include "windows/room_sketch.h"

#include <QPainter>
#include <QPolygonF>

namespace kelvara {

namespace {
// Where the L's missing corner begins, as fractions of the plan's width and depth.
constexpr double kCutWidth = 0.45;
constexpr double kCutDepth = 0.5;
constexpr int kLabelGap = 3;

// The object name carries the index, not the wall: rectangle labels are 1 to 4 and L labels 11 to
// 16, so both sets can name the same wall.
QLabel* wallLabel(QWidget* parent, int index, int wall) {
    auto* label = new QLabel(QStringLiteral("Wall %1").arg(wall), parent);
    label->setObjectName(QStringLiteral("lblWall(%1)").arg(index));
    label->setAlignment(Qt::AlignCenter);
    label->adjustSize();
    return label;
}

enum class Side { Above, Below, Left, Right };

// Puts a label beside the point on the given side of a line.
void placeBeside(QLabel* label, QPointF at, Side side) {
    // The size comes from adjustSize in wallLabel; above or below, a 40-pixel label at x 100
    // starts at x 80.
    const QSize s = label->size();
    QPointF topLeft;
    switch (side) {
    case Side::Above:
        topLeft = {at.x() - s.width() / 2.0, at.y() - kLabelGap - s.height()};
        break;
    case Side::Below:
        topLeft = {at.x() - s.width() / 2.0, at.y() + kLabelGap};
        break;
    case Side::Left:
        topLeft = {at.x() - kLabelGap - s.width(), at.y() - s.height() / 2.0};
        break;
    case Side::Right:
        topLeft = {at.x() + kLabelGap, at.y() - s.height() / 2.0};
        break;
    }
    label->move(topLeft.toPoint());
}
} // namespace

struct RoomSketch::Plan {
    double x0, x1, y0, y1; // the rectangle: wall 1 on top, 2 right, 3 bottom, 4 left
    double xc, yc;         // the inner corner of the L, where walls 5 and 6 meet

    QPolygonF rectangle() const { return QPolygonF({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }
    // The six walls of the L round its corners: 1, 2, 3, then 6 and 5 round the missing
    // corner, then 4 back to the start.
    QPolygonF lOutline() const {
        return QPolygonF({{x0, y0}, {x1, y0}, {x1, y1}, {xc, y1}, {xc, yc}, {x0, yc}});
    }
};

RoomSketch::RoomSketch(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shpRoomLayout"));
    for (int wall = 1; wall <= 4; ++wall)
        rectLabels_[wall - 1] = wallLabel(this, wall, wall);
    for (int wall = 1; wall <= 6; ++wall)
        lLabels_[wall - 1] = wallLabel(this, 10 + wall, wall);
    setLShaped(false);
}

void RoomSketch::setLShaped(bool lShaped) {
    lShaped_ = lShaped;
    for (QLabel* label : rectLabels_)
        label->setVisible(!lShaped);
    for (QLabel* label : lLabels_)
        label->setVisible(lShaped);
    update();
}

QSize RoomSketch::sizeHint() const {
    return {280, 190};
}
QSize RoomSketch::minimumSizeHint() const {
    return {200, 150};
}

RoomSketch::Plan RoomSketch::plan() const {
    // With a 40 by 16 label: margins 46 and 22; in 280 by 190, x runs 46 to 234 and y 22 to 168,
    // so xc = 46 + 0.45 × 188 = 130.6 and yc = 22 + 0.5 × 146 = 95.
    const QSize label = lLabels_[0]->size();
    const double marginX = label.width() + 2 * kLabelGap;
    const double marginY = label.height() + 2 * kLabelGap;
    Plan p{};
    p.x0 = marginX;
    p.x1 = width() - marginX;
    p.y0 = marginY;
    p.y1 = height() - marginY;
    p.xc = p.x0 + kCutWidth * (p.x1 - p.x0);
    p.yc = p.y0 + kCutDepth * (p.y1 - p.y0);
    return p;
}

void RoomSketch::placeLabels() {
    const Plan p = plan();
    const double midX = (p.x0 + p.x1) / 2, midY = (p.y0 + p.y1) / 2;
    placeBeside(rectLabels_[0], {midX, p.y0}, Side::Above);
    placeBeside(rectLabels_[1], {p.x1, midY}, Side::Right);
    placeBeside(rectLabels_[2], {midX, p.y1}, Side::Below);
    placeBeside(rectLabels_[3], {p.x0, midY}, Side::Left);
    placeBeside(lLabels_[0], {midX, p.y0}, Side::Above);
    placeBeside(lLabels_[1], {p.x1, midY}, Side::Right);
    // The L's wall 3 runs only from xc to x1 along the bottom, and wall 4 from y0 to yc, so their
    // labels centre on those spans.
    placeBeside(lLabels_[2], {(p.xc + p.x1) / 2, p.y1}, Side::Below);
    placeBeside(lLabels_[3], {p.x0, (p.y0 + p.yc) / 2}, Side::Left);
    // Walls 5 and 6 are labelled inside the missing corner.
    placeBeside(lLabels_[4], {(p.x0 + p.xc) / 2, p.yc}, Side::Below);
    placeBeside(lLabels_[5], {p.xc, (p.yc + p.y1) / 2}, Side::Left);
}

// The labels are placed by hand, not by a layout, so they must move on every resize; painting
// computes the plan anew itself.
void RoomSketch::resizeEvent(QResizeEvent*) {
    placeLabels();
}

void RoomSketch::paintEvent(QPaintEvent*) {
    const Plan p = plan();
    const QPolygonF chosen = lShaped_ ? p.lOutline() : p.rectangle();
    const QPolygonF other = lShaped_ ? p.rectangle() : p.lOutline();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // The other shape is drawn first, dotted and unfilled, so the chosen outline and its tinted
    // floor cover it.
    painter.drawPolygon(other);
    QColor floor = palette().color(QPalette::Highlight);
    // An alpha of 40 out of 255 tints the floor lightly so the dotted outline still shows through.
    floor.setAlpha(40);
    painter.setBrush(floor);
    painter.setPen(
        QPen(palette().color(QPalette::WindowText), 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolygon(chosen);
}

} // namespace kelvara
