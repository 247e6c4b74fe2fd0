#pragma once
// The program's widget style: the platform's own, except that the few pictures the style
// reads from image files are read when first drawn rather than when a window is made.
#include <QProxyStyle>

namespace kelvara {

class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace kelvara
