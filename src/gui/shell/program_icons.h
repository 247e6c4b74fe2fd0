#pragma once
// Pictures drawn by the program itself: the program icon and the toolbar's buttons.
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
QIcon facilityIcon();   // the plan of a cold store of several rooms
QIcon newIcon();        // a blank sheet
QIcon openIcon();       // a folder
QIcon saveIcon();       // a diskette
QIcon printIcon();      // a printer

} // namespace kelvara
