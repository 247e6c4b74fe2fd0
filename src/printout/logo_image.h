#pragma once
// The letterhead's logo: read from its file and brought to the size it is printed at.
#include <QImage>
#include <QSize>
#include <QString>

#include "common/result.h"

namespace kelvara {

// The box at the head of each page the logo is printed in, its proportions kept.
constexpr double kLogoHeightMm = 13;
constexpr double kLogoWidestMm = 55;
// Pixels per inch the logo is kept at: print quality at its printed size, and no more.
constexpr int kLogoDpi = 300;
// The most pixels a picture may have to be decoded at all (160 MB in memory).
constexpr qint64 kLogoMostPixels = 40'000'000;

// The printed box in pixels at kLogoDpi.
QSize logoPixels();

// The logo as an image no larger than logoPixels(): a larger picture is scaled down, a
// smaller one kept as it is, an SVG drawing drawn to fill the box. A missing, broken or
// too large file, or a drawing that refers to other files (which would go into every
// report), is a failure that names the file and says why.
Result<QImage> loadLogo(const QString& file);

} // namespace kelvara
