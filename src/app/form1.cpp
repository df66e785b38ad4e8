#include "app/form1.h"

#include "app/icon.h"

#include <QCloseEvent>
#include <QPainter>

namespace korvanta {

Form1::Form1()
    : m_shapes(std::make_unique<ShapeLayer>(this, TwipsToPixelPoint))
{
    UseClassicLook();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf16(kWindowTitle));
    setWindowIcon(KorvantaIcon());
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
    // The client area is 12780 x 9990 twips; the window stays sizable, but nothing is laid out
    // anew: the controls keep their places and sizes.
    resize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
    createControls();
    wireEvents();
    createZoomActions();
    DescribeControls();
    Load();
    txtZielx.widget()->setFocus();
}

Form1::~Form1() = default;

// A mouse move reaches the window itself only over its bare client area: every control takes
// the moves over it, lines and outlines are painted on the window and take none.
bool Form1::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::MouseMove && onMouseMove)
        onMouseMove();
    Refresher::afterEvent(event->type());
    return handled;
}

void Form1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_shapes->paint(painter);
}

// Closing the window through its title bar ends the program at once, also during a routine that
// lets events run.
void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    End();
}

}  // namespace korvanta
