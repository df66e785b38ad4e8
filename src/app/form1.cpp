#include "app/form1.h"

#include "lesson/icon.h"
#include "lesson/designer_state.h"
#include "toolkit/accessible_role.h"
#include "toolkit/zoom.h"
#include "walk/block_search.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QLayout>
#include <QPainter>

namespace korvanta {

// The client area: the surface beneath the menu bar on which the controls sit and the window's
// lines and outlines are painted. A mouse move reaches it only where no control lies: every
// control takes the moves over it, lines and outlines take none.
class ClientArea : public QWidget {
public:
    ClientArea(Form1& form)
        : QWidget(&form),
          m_form(form)
    {
        setObjectName(QStringLiteral("clientArea"));
        // A plain surface to assistive technology, that shows only the controls in sight.
        SetAccessibleRole(this, QAccessible::Client);
        setMouseTracking(true);
    }

    // 12780 x 9990 twips at the window's zoom.
    QSize sizeHint() const override
    {
        return ZoomedSize({TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight)}, m_form.zoom.factor());
    }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::MouseMove && m_form.onMouseMove)
            m_form.onMouseMove();
        Refresher::afterEvent(event->type());
        return handled;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_form.m_shapes->paint(painter);
    }

private:
    Form1& m_form;
};

// The owners are built from the controls they touch and the owners below them; the controls
// themselves get their widgets later, in createControls.
Form1::Form1()
    : m_client(new ClientArea(*this)),
      m_shapes(std::make_unique<ShapeLayer>(m_client, TwipsToPixelPoint)),
      m_display(makeDisplay()),
      table(txtN, txtBis, txtVon, txtSchritt, txtds),
      walker(table, {txtxakt, txtyakt, txtProtokoll, Check1}, tally, *m_display),
      results(txtSammlung, txtAnzahl),
      search(table, {txtZielx, txtZiely, txtxakt, txtyakt, Check1}, walker, tally, results, *m_display),
      view(table, {picWeg, txtSkala, hscSkala, txtxakt, txtyakt}, tally),
      hand({picWeg, txtKoordinate, lineX, lineY, Line5}, view),
      steps(view, table),
      panel(table, {txtSchritte, Label14}, {walker, tally, results, view, hand}),
      hints(table, {txtHilfe, txtKommentar}, hand),
      document(*this, table,
               {txtSchritte, txtZielx, txtZiely, txtSkala, hscSkala, Check1, txtSammlung, txtAnzahl},
               {walker, tally, results, search, view, hand, panel, [this] { Load(); }, remembered}),
      pictures(lessonInputs()),
      worksheet(lessonInputs()),
      help(*this),
      count({*this, table, txtZielx, txtZiely, txtSammlung, view, hints, search,
             [this](const std::vector<double>& codes) { ShowWalkCodes(codes); }}),
      history(document, table, walker, search, {*this, txtSammlung, txtProtokoll, txtxakt, txtyakt, picWeg, Label14}),
      recovery(document, history),
      board({picWeg, table, txtSammlung}, this),
      zoom(*this),
      recentTasks(remembered, document),
      recoveryBar(recovery)
{
    UseClassicLook();
    setObjectName(QStringLiteral("Form1"));
    SetAccessibleRole(this, QAccessible::Window);
    document.UseHistory(history);
    setWindowTitle(document.WindowTitle());
    setWindowIcon(KorvantaIcon());
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCentralWidget(m_client);
    createMenus();
    // The client area is 12780 x 9990 twips; the window is that and the menu bar above it. It
    // stays sizable: nothing is laid out anew, the controls keep their twips, and a window made
    // larger or smaller shows the client area zoomed to fit, in its middle (WindowZoom).
    resize(sizeHint());
    layout()->activate();  // places the menu bar and the client area before the window is shown
    createControls();
    RememberDesign();
    wireEvents();
    SetUpKeyboard();
    SetUpAreas();
    DescribeControls();
    Load();
    history.MarkSaved();  // the start-up state holds no changes
    txtZielx.widget()->setFocus();
}

Form1::~Form1() = default;

LessonInputs Form1::lessonInputs()
{
    return {*this, table, txtZielx, txtZiely, txtSammlung, picWeg, hints.directionNames(), remembered};
}

QWidget* Form1::clientArea() const
{
    return m_client;
}

// Input to the window's own parts (the menu bar, the frame) brings the widgets up to date like
// input to any control.
bool Form1::event(QEvent* event)
{
    if (m_paintPacer.holds(*event))
        return true;
    const bool handled = QMainWindow::event(event);
    // The window's layout ran on these: the client area back to the middle of the room.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        zoom.centreClientArea();
    m_paintPacer.handled(*event);
    Refresher::afterEvent(event->type());
    return handled;
}

// At the first show the window fits itself to the screen it is shown on.
void Form1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownBefore && !event->spontaneous()) {
        m_shownBefore = true;
        zoom.FitToScreen();
    }
}

// Closing the window through its title bar ends the program at once, also during a routine that
// lets events run.
void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    End();
}

}  // namespace korvanta
