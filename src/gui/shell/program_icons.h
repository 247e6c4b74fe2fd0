#pragma once
// Pictures drawn by the program itself where the platform's standard icons have nothing
// that fits: the program icon and the buttons that bring a document window forward.
#include <QIcon>

namespace kelvara {

QIcon programIcon();
// The program icon as a square picture of `side` pixels, for the desktop's icon theme.
QImage programIconImage(int side);
QIcon enclosuresIcon(); // a room plan
QIcon goodsIcon();      // stacked crates
QIcon regimeIcon();     // a thermometer
QIcon plantIcon();      // an evaporator fan
QIcon reportIcon();     // a results table

} // namespace kelvara
