// The program's own pictures: toolbar icons drawn at the size they are shown, greyed when
// their command is unavailable, and the style's frame pictures read only when first drawn
// yet the same as the platform style's.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

#include "shell/program_icons.h"
#include "shell/program_style.h"

namespace kelvara {
namespace {

bool hasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
}

TEST(ProgramPicturesTest, ToolbarIconsAreDrawnAtTheSizeAskedAndGreyedWhenDisabled) {
    const QIcon icon = saveIcon();
    for (const int side : {16, 24, 48, 96}) {
        const QPixmap normal = icon.pixmap(QSize(side, side), 1.0);
        EXPECT_EQ(normal.size(), QSize(side, side));
        EXPECT_TRUE(hasInk(normal.toImage())) << side;
    }
    const QImage normal = icon.pixmap(QSize(24, 24), 1.0).toImage();
    const QImage disabled = icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage();
    EXPECT_TRUE(hasInk(disabled));
    EXPECT_NE(normal, disabled);
    // Twice the pixels on a screen of twice the density, not the small picture blown up.
    const QPixmap sharp = icon.pixmap(QSize(24, 24), 2.0);
    EXPECT_EQ(sharp.size(), QSize(48, 48));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
}

TEST(ProgramPicturesTest, FramePicturesAreThoseOfThePlatformStyle) {
    auto style = std::make_unique<ProgramStyle>();
    std::unique_ptr<QStyle> platform(QStyleFactory::create(style->baseStyle()->name()));
    ASSERT_TRUE(platform);
    for (const auto which : {QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
                             QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton,
                             QStyle::SP_ToolBarHorizontalExtensionButton,
                             QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_DialogOkButton}) {
        const QIcon ours = style->standardIcon(which);
        const QIcon theirs = platform->standardIcon(which);
        ASSERT_FALSE(ours.isNull()) << which;
        EXPECT_EQ(ours.pixmap(QSize(16, 16), 1.0).toImage(), theirs.pixmap(QSize(16, 16), 1.0).toImage())
            << which;
        EXPECT_EQ(ours.actualSize(QSize(64, 64)), theirs.actualSize(QSize(64, 64))) << which;
    }
}

} // namespace
} // namespace kelvara
