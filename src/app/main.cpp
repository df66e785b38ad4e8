#include "app/form1.h"
#include "app/qt_texts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Lets the desktop match the window with its menu entry and icon (korvanta.desktop).
    QGuiApplication::setDesktopFileName(QStringLiteral("korvanta"));
    korvanta::UseGermanQtTexts();
    korvanta::Form1 window;
    window.show();
    return app.exec();
}
