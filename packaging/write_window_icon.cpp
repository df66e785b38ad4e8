// Build-time tool: writes the program's 16 x 16 window icon to the PNG file named by its argument,
// so the desktop icon at that size has exactly the window icon's pixels. A drawing scaled down to
// 16 pixels blurs its grid and walk; the window icon was drawn pixel by pixel for that size.
// Runs without a display: the build starts it on Qt's offscreen platform.
#include "lesson/icon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const QIcon icon = korvanta::KorvantaIcon();
    const QImage image = icon.pixmap(QSize(16, 16)).toImage();
    if (image.size() != QSize(16, 16)) {
        std::fprintf(stderr, "the window icon is %d x %d, not 16 x 16\n", image.width(), image.height());
        return 1;
    }
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
