#include "shell/program_icons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <functional>

namespace kelvara {

namespace {
constexpr int kSide = 24;
const QColor kInk(40, 60, 90);
const QColor kCold(70, 130, 200);
using Drawing = std::function<void(QPainter&)>;

// Draws `draw`, made on a grid of kSide units, into a square of `side` pixels.
void drawScaled(QPainter& painter, const Drawing& draw, int side) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / double(kSide), side / double(kSide));
    painter.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(painter);
}

// A picture drawn at the size and scale it is shown, the first time it is shown there:
// sharp on every screen, and nothing is drawn before the window needs it.
class DrawnIcon : public QIconEngine {
  public:
    explicit DrawnIcon(Drawing draw) : draw_(std::move(draw)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const quint64 key = (quint64(size.width()) << 32) | (quint64(size.height()) << 4) | quint64(mode);
        if (const auto found = drawn_.constFind(key); found != drawn_.cend()) return *found;
        const int side = std::min(size.width(), size.height());
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.translate((size.width() - side) / 2, (size.height() - side) / 2);
            drawScaled(painter, draw_, side);
        }
        if (mode != QIcon::Normal && mode != QIcon::Active) { // greyed as the style greys pictures
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return drawn_[key] = picture;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }
    QIconEngine* clone() const override { return new DrawnIcon(draw_); }

  private:
    Drawing draw_;
    QHash<quint64, QPixmap> drawn_;
};

QIcon drawn(Drawing draw) {
    return QIcon(new DrawnIcon(std::move(draw)));
}

void drawProgramIcon(QPainter& p) {
    p.setBrush(QColor(225, 238, 250));
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 3, 3);
    p.setPen(QPen(kCold, 1.8, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(12, 12);
    for (int i = 0; i < 3; ++i) { // a snowflake: three crossing strokes
        QTransform t;
        t.translate(c.x(), c.y()).rotate(60.0 * i);
        p.drawLine(t.map(QPointF(0, -7)), t.map(QPointF(0, 7)));
    }
}
} // namespace

QIcon programIcon() {
    // Pixmaps, not a drawn engine: the window system takes a window's icon in the sizes it has.
    QPixmap pixmap = QPixmap::fromImage(programIconImage(kSide * 2));
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

QImage programIconImage(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawScaled(painter, drawProgramIcon, side);
    return image;
}

QIcon enclosuresIcon() {
    return drawn([](QPainter& p) {
        p.setBrush(QColor(230, 236, 244));
        QPainterPath plan; // an L-shaped room seen from above
        plan.moveTo(3, 4);
        plan.lineTo(21, 4);
        plan.lineTo(21, 20);
        plan.lineTo(11, 20);
        plan.lineTo(11, 13);
        plan.lineTo(3, 13);
        plan.closeSubpath();
        p.drawPath(plan);
    });
}

QIcon goodsIcon() {
    return drawn([](QPainter& p) {
        p.setBrush(QColor(222, 190, 140));
        p.drawRect(QRectF(3, 12, 9, 8));
        p.drawRect(QRectF(12, 12, 9, 8));
        p.drawRect(QRectF(7.5, 4, 9, 8));
    });
}

QIcon regimeIcon() {
    return drawn([](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(9.5, 2.5, 5, 14), 2.5, 2.5);
        p.setBrush(kCold);
        p.drawEllipse(QPointF(12, 18), 3.8, 3.8);
        p.setPen(QPen(kCold, 2));
        p.drawLine(QPointF(12, 16), QPointF(12, 8));
    });
}

// The file commands are drawn here too: the platform's icon theme is read from disk on first
// use, a cost the first window would pay for four pictures.
QIcon newIcon() {
    return drawn([](QPainter& p) {
        p.setBrush(Qt::white);
        QPainterPath page; // a sheet with its top right corner folded
        page.moveTo(5.5, 2.5);
        page.lineTo(14.5, 2.5);
        page.lineTo(19.5, 7.5);
        page.lineTo(19.5, 21.5);
        page.lineTo(5.5, 21.5);
        page.closeSubpath();
        p.drawPath(page);
        p.drawPolyline(QPolygonF({QPointF(14.5, 2.5), QPointF(14.5, 7.5), QPointF(19.5, 7.5)}));
    });
}

QIcon openIcon() {
    return drawn([](QPainter& p) {
        p.setBrush(QColor(240, 214, 150));
        QPainterPath back; // a folder with its tab
        back.moveTo(2.5, 19.5);
        back.lineTo(2.5, 5.5);
        back.lineTo(8.5, 5.5);
        back.lineTo(10.5, 7.5);
        back.lineTo(18.5, 7.5);
        back.lineTo(18.5, 19.5);
        back.closeSubpath();
        p.drawPath(back);
        p.setBrush(QColor(250, 230, 180));
        p.drawPolygon(
            QPolygonF({QPointF(2.5, 19.5), QPointF(6.5, 11.5), QPointF(22, 11.5), QPointF(18.5, 19.5)}));
    });
}

QIcon saveIcon() {
    return drawn([](QPainter& p) {
        p.setBrush(QColor(200, 218, 240));
        QPainterPath disk; // a diskette: label above, shutter below
        disk.moveTo(3.5, 3.5);
        disk.lineTo(17.5, 3.5);
        disk.lineTo(20.5, 6.5);
        disk.lineTo(20.5, 20.5);
        disk.lineTo(3.5, 20.5);
        disk.closeSubpath();
        p.drawPath(disk);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3.5, 9, 6));
        p.drawRect(QRectF(6.5, 13.5, 11, 7));
    });
}

QIcon printIcon() {
    return drawn([](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 2.5, 10, 7)); // the paper going in
        p.setBrush(QColor(200, 205, 215));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15, 10, 6.5)); // the printed sheet coming out
    });
}

QIcon plantIcon() {
    return drawn([](QPainter& p) {
        p.setBrush(QColor(230, 236, 244));
        p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 2, 2);
        p.setBrush(kCold);
        const QPointF c(12, 12);
        for (int i = 0; i < 3; ++i) { // three fan blades
            QTransform t;
            t.translate(c.x(), c.y()).rotate(120.0 * i);
            p.drawEllipse(t.map(QPolygonF(QRectF(-2.2, -8, 4.4, 7))).boundingRect());
        }
        p.setBrush(Qt::white);
        p.drawEllipse(c, 1.8, 1.8);
    });
}

QIcon facilityIcon() {
    return drawn([](QPainter& p) {
        p.setBrush(QColor(230, 236, 244));
        p.drawRect(QRectF(2.5, 4.5, 19, 15));
        p.setBrush(kCold);
        p.drawRect(QRectF(2.5, 4.5, 8, 8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10.5, 4.5, 11, 8));
        p.drawLine(QPointF(2.5, 12.5), QPointF(21.5, 12.5));
    });
}

QIcon reportIcon() {
    return drawn([](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        p.setPen(QPen(kInk, 1));
        for (double y : {8.0, 12.0, 16.0})
            p.drawLine(QPointF(3.5, y), QPointF(20.5, y));
        p.drawLine(QPointF(10, 3.5), QPointF(10, 20.5));
        p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 20.5));
    });
}

} // namespace kelvara
