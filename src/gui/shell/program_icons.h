#pragma once
// Pictures drawn by the program itself where the platform's standard icons have nothing
// that fits: the program icon and the buttons that bring a document window forward.
#include <QIcon>

namespace kelvara {

QIcon programIcon();
QIcon enclosuresIcon(); // a room plan
QIcon goodsIcon();      // stacked crates
QIcon regimeIcon();     // a thermometer
QIcon reportIcon();     // a results table

} // namespace kelvara
