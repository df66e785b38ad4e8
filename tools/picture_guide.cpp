// picture_guide: makes the pictures of the guide (docs/guide.md).
//
//   picture_guide <folder>
//
// Opens the window, drives it with the mouse and the keyboard the way a user does (moves over a
// control before clicking it, types into boxes) and saves the window's client area as a PNG file
// after each step, in the order of the guide; an open menu is saved with the whole window around
// it, a worksheet as the first page of the PDF file the window writes, rendered by pdftoppm.
// Before each picture it checks that the window shows what the picture is meant to show; if not,
// it names the picture and what is missing and exits with 1 without writing that picture, so a
// broken program never yields a guide that looks right. The pointer moves and clicks reach the
// window through Qt's window-system interface, not through the real pointer, and the window is
// made active first, so nothing outside the program changes what it shows: every run gives the
// same files. scripts/guide.sh runs it under Xvfb; on the offscreen platform the screen must be
// large enough for the window's natural size (tests/screens/large.json), else the window opens
// zoomed down, and the pictures sized by the screen (the manual, full screen) differ.
#include "app/form1.h"
#include "lesson/manual_window.h"
#include "app/qt_texts.h"
#include "toolkit/zoom.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

using namespace korvanta;

namespace {

// The window's client area.
constexpr QSize kClientArea(852, 666);

// The target of the search: four walks of the default lengths 1, 2, 3, 4 end there.
constexpr int kTargetX = 1;
constexpr int kTargetY = 3;
constexpr int kSearches = 3;

// Hand-drawn segments, in grid points: two clicks each; then the first click of one more segment
// and the pointer where its second click would go, so the rubber band and the cross show.
struct GridPoint {
    int x;
    int y;
};
constexpr GridPoint kSegments[][2] = {{{0, 0}, {-6, 0}}, {{-6, 0}, {-6, 7}}, {{-6, 7}, {4, 7}}};
constexpr GridPoint kBandStart{4, 7};
constexpr GridPoint kBandEnd{4, -3};

// The column of the step table whose length box the pointer rests on in the last picture.
constexpr int kHintColumn = 2;

// The worksheet: a task of many steps turning by 90 degrees that comes back to where it began,
// and the number of its walks found before the sheet is written.
constexpr int kSheetSteps = 8;
constexpr int kSheetSearches = 4;
// The worksheet page is rendered at this resolution: an A4 page of 827 x 1170 pixels.
constexpr int kSheetDpi = 100;
// The row of the worksheet's list shown with a double click, and the step the drawing step by
// step is held at.
constexpr int kShownRow = 1;
constexpr int kHeldStep = 4;

// A picture whose window does not show what it is meant to show.
struct NotReached : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void require(bool reached, const QString& what)
{
    if (!reached)
        throw NotReached(what.toStdString());
}

// How many pixels of the image have exactly this colour.
int pixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] & 0xffffff) == (colour & 0xffffff) ? 1 : 0;
    }
    return count;
}

// What a widget shows on the screen now.
QImage shown(QWidget* widget)
{
    QCoreApplication::processEvents();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class Guide {
public:
    Guide(Form1& form, const QString& folder)
        : m_form(form),
          m_folder(folder)
    {
    }

    void start();
    void search();
    void tally();
    void handDrawing();
    void hint();
    void help();
    void fitted();
    void fullScreen();
    void fileMenu();
    void worksheet();
    void blankWorksheet();
    void listedWalk();
    void stepByStep();

private:
    // The window point of a point of the widget (its middle by default).
    QPoint inWindow(QWidget* widget, QPoint at = {}) const;
    // Moves the pointer onto a point of the widget, as the user does before clicking it. The
    // move comes to the window the way the platform delivers it and reaches the control under
    // the pointer; so does a click.
    void moveTo(QWidget* widget, QPoint at = {});
    void moveTo(Control& control) { moveTo(control.widget()); }
    void clickAt(QWidget* widget, QPoint at = {});
    void clickOn(Control& control) { clickAt(control.widget()); }
    // Clicks into the box, selects its text and types the new one.
    void typeInto(TextBox& box, const QString& text);
    // The widget point of picWeg where the grid point lies at the current scale.
    QPoint surfacePoint(GridPoint point) const;
    void clickOnSurface(GridPoint point);
    // The result list as the user reads it, one line per row.
    QStringList listedRows() const;
    // Saves the client area as <number>-<name>.png.
    void save(const QString& name);
    // Saves the whole window, menu bar included, the same way.
    void saveWindow(const QString& name);
    // Saves the picture as <number>-<name>.png.
    void write(QImage picture, const QString& name);
    // Writes the worksheet through the window's own routine and saves its first page.
    void worksheetPage(bool solutions, const QString& name);

    Form1& m_form;
    QDir m_folder;
    int m_saved = 0;
};

QPoint Guide::inWindow(QWidget* widget, QPoint at) const
{
    return widget->mapTo(&m_form, at.isNull() ? widget->rect().center() : at);
}

void Guide::moveTo(QWidget* widget, QPoint at)
{
    QCoreApplication::processEvents();
    QTest::mouseMove(m_form.windowHandle(), inWindow(widget, at));
    QCoreApplication::processEvents();
}

void Guide::clickAt(QWidget* widget, QPoint at)
{
    moveTo(widget, at);
    QTest::mouseClick(m_form.windowHandle(), Qt::LeftButton, {}, inWindow(widget, at));
    QCoreApplication::processEvents();
}

void Guide::typeInto(TextBox& box, const QString& text)
{
    clickOn(box);
    QTest::keyClick(box.lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box.lineEdit(), text);
    QCoreApplication::processEvents();
}

QPoint Guide::surfacePoint(GridPoint point) const
{
    // The pixel the surface maps the grid point into, at the scale in force.
    return m_form.picWeg.imageOffset() + m_form.picWeg.pixelAt(point.x, point.y);
}

void Guide::clickOnSurface(GridPoint point)
{
    QWidget* surface = m_form.picWeg.widget();
    const QPoint at = surfacePoint(point);
    moveTo(surface, at);
    // The cross and the coordinate boxes follow the pointer: it stands on the grid point.
    require(m_form.txtKoordinate[0].text() == QString::number(point.x)
                && m_form.txtKoordinate[1].text() == QString::number(point.y),
            QStringLiteral("the pointer over grid point (%1, %2) shows (%3, %4) in the coordinate boxes")
                .arg(point.x)
                .arg(point.y)
                .arg(m_form.txtKoordinate[0].text(), m_form.txtKoordinate[1].text()));
    clickAt(surface, at);
}

QStringList Guide::listedRows() const
{
    return m_form.txtSammlung.textEdit()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void Guide::save(const QString& name)
{
    QImage picture = shown(m_form.clientArea());
    require(picture.size() == kClientArea,
            QStringLiteral("the client area is %1 x %2 pixels, not %3 x %4")
                .arg(picture.width())
                .arg(picture.height())
                .arg(kClientArea.width())
                .arg(kClientArea.height()));
    write(picture, name);
}

void Guide::saveWindow(const QString& name)
{
    write(shown(&m_form), name);
}

void Guide::write(QImage picture, const QString& name)
{
    // 96 dots per inch, whatever the platform reports, so the files do not differ in that.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    const QString file =
        m_folder.filePath(QStringLiteral("%1-%2.png").arg(++m_saved, 2, 10, QLatin1Char('0')).arg(name));
    QImageWriter writer(file, "png");
    if (!writer.write(picture))
        throw std::runtime_error(
            QStringLiteral("cannot write %1: %2").arg(file, writer.errorString()).toStdString());
    std::printf("saved %s\n", qPrintable(QFileInfo(file).fileName()));
    std::fflush(stdout);
}

// 1: the window as it opens: four steps to the left, endpoint (-10, 0), grid with its dot.
void Guide::start()
{
    require(m_form.isVisible(), QStringLiteral("the window is not shown"));
    require(m_form.txtxakt.lineEdit()->text().trimmed() == QLatin1String("-10")
                && m_form.txtyakt.lineEdit()->text().trimmed() == QLatin1String("0"),
            QStringLiteral("the endpoint boxes show (%1, %2), not the default walk's (-10, 0)")
                .arg(m_form.txtxakt.lineEdit()->text(), m_form.txtyakt.lineEdit()->text()));
    require(
        m_form.txtHilfe.lineEdit()->text() == QLatin1String("Hilfe"),
        QStringLiteral("the hint bar shows \"%1\", not \"Hilfe\"").arg(m_form.txtHilfe.lineEdit()->text()));
    require(pixelsOf(shown(m_form.picWeg.widget()), qRgb(200, 200, 200)) > 1000,
            QStringLiteral("the drawing surface shows no grid"));
    save(QStringLiteral("start"));
}

// 2: the target typed in, "(Weiter) Suche" pressed a few times: one row per walk found, the last
// one drawn.
void Guide::search()
{
    typeInto(m_form.txtZielx, QString::number(kTargetX));
    typeInto(m_form.txtZiely, QString::number(kTargetY));
    require(m_form.txtZielx.text() == QString::number(kTargetX)
                && m_form.txtZiely.text() == QString::number(kTargetY),
            QStringLiteral("the target boxes hold (%1, %2) after typing (%3, %4)")
                .arg(m_form.txtZielx.text(), m_form.txtZiely.text())
                .arg(kTargetX)
                .arg(kTargetY));
    for (int press = 1; press <= kSearches; ++press) {
        clickOn(m_form.cmdSuche);
        const QStringList rows = listedRows();
        require(
            rows.size() == press,
            QStringLiteral("after %1 searches the result list holds %2 rows").arg(press).arg(rows.size()));
        require(!rows.last().startsWith(QLatin1String("Stop")),
                QStringLiteral("search %1 found no walk to the target: \"%2\"").arg(press).arg(rows.last()));
        require(m_form.txtxakt.number() == kTargetX && m_form.txtyakt.number() == kTargetY,
                QStringLiteral("the walk of search %1 ends at (%2, %3), not at the target")
                    .arg(press)
                    .arg(m_form.txtxakt.text(), m_form.txtyakt.text()));
    }
    require(m_form.txtAnzahl.lineEdit()->text().trimmed() == QString::number(kSearches),
            QStringLiteral("the row count shows \"%1\"").arg(m_form.txtAnzahl.lineEdit()->text()));
    require(pixelsOf(shown(m_form.picWeg.widget()), qRgb(0, 0, 255)) > 50,
            QStringLiteral("the drawing surface shows no walk (no blue steps)"));
    save(QStringLiteral("search"));
}

// 3: "B" shows how often each grid point was an endpoint: yellow boxes with the counts.
void Guide::tally()
{
    const int yellowBefore = pixelsOf(shown(m_form.picWeg.widget()), qRgb(255, 255, 0));
    clickOn(m_form.cmdB);
    const int yellow = pixelsOf(shown(m_form.picWeg.widget()), qRgb(255, 255, 0));
    // Each count gets a box of about 9 x 9 pixels at the start scale; the searches counted many.
    require(yellow > yellowBefore + 20 * 40,
            QStringLiteral("\"B\" drew %1 yellow pixels, too few for the counts of the searches")
                .arg(yellow - yellowBefore));
    save(QStringLiteral("tally"));
}

// 4: "x" leaves the grid alone; segments drawn with two clicks each; one more segment begun, its
// rubber band running to the grid point under the pointer, where the cross stands.
void Guide::handDrawing()
{
    clickOn(m_form.Command8);
    require(pixelsOf(shown(m_form.picWeg.widget()), qRgb(255, 255, 0)) == 0,
            QStringLiteral("\"x\" left the tally overlay on the drawing surface"));
    for (const auto& segment : kSegments) {
        clickOnSurface(segment[0]);
        require(m_form.hand.handClick() == 1 && m_form.Line5.visible(),
                QStringLiteral("the first click at (%1, %2) started no segment")
                    .arg(segment[0].x)
                    .arg(segment[0].y));
        clickOnSurface(segment[1]);
        require(m_form.hand.handClick() == 0 && !m_form.Line5.visible(),
                QStringLiteral("the second click at (%1, %2) ended no segment")
                    .arg(segment[1].x)
                    .arg(segment[1].y));
    }
    clickOnSurface(kBandStart);
    moveTo(m_form.picWeg.widget(), surfacePoint(kBandEnd));
    require(m_form.hand.handClick() == 1 && m_form.Line5.visible() && m_form.Line5.x1() == kBandStart.x
                && m_form.Line5.y1() == kBandStart.y && m_form.Line5.x2() == kBandEnd.x
                && m_form.Line5.y2() == kBandEnd.y,
            QStringLiteral("the rubber band does not run from (%1, %2) to (%3, %4)")
                .arg(kBandStart.x)
                .arg(kBandStart.y)
                .arg(kBandEnd.x)
                .arg(kBandEnd.y));
    require(m_form.lineX.visible() && m_form.lineY.visible(), QStringLiteral("the cursor cross is hidden"));
    // Three segments 3 pixels wide and 6 to 10 grid units long.
    require(pixelsOf(shown(m_form.picWeg.widget()), qRgb(128, 0, 128)) > 3 * 3 * 6 * 14,
            QStringLiteral("the drawing surface shows too little of the hand-drawn segments"));
    save(QStringLiteral("hand-drawing"));
}

// 5: the pointer leaves the surface over the bare window (the cross goes) and rests on a length
// box of the step table: its hint in the bar at the bottom, its comment box beside it.
void Guide::hint()
{
    const QPoint bare(12, 256);
    QWidget* client = m_form.clientArea();
    require(client->childAt(bare) == nullptr,
            QStringLiteral("a control covers the bare window point (12, 256)"));
    moveTo(client, bare);
    require(!m_form.lineX.visible() && !m_form.lineY.visible(),
            QStringLiteral("the cursor cross stays after the pointer left the surface"));
    TextBox& box = m_form.txtds[kHintColumn];
    moveTo(box);
    const QString hint = m_form.txtHilfe.lineEdit()->text();
    require(hint.startsWith(QStringLiteral("Länge der  %1. Strecke").arg(kHintColumn + 1)),
            QStringLiteral("the hint bar shows \"%1\" over the length box of step %2")
                .arg(hint)
                .arg(kHintColumn + 1));
    QWidget* comment = m_form.txtKommentar.widget();
    require(comment->isVisible(), QStringLiteral("the comment box is not visible over the length box"));
    require(comment->parentWidget()->rect().contains(comment->geometry()),
            QStringLiteral("the comment box lies outside the step frame"));
    const QString remark = m_form.txtKommentar.lineEdit()->text();
    require(remark.startsWith(box.text() + QLatin1String("  nach ")),
            QStringLiteral("the comment box shows \"%1\" for a length of \"%2\"").arg(remark, box.text()));
    save(QStringLiteral("hint"));
}

// 6: F1 opens the manual in a window of its own beside the main window, with the guide's pictures.
void Guide::help()
{
    QTest::keyClick(m_form.windowHandle(), Qt::Key_F1);
    QCoreApplication::processEvents();
    auto* window = m_form.findChild<ManualWindow*>(QStringLiteral("manual"));
    require(window && window->isVisible(), QStringLiteral("F1 opened no manual window"));
    require(QTest::qWaitForWindowExposed(window), QStringLiteral("the manual window was not shown"));
    QTextBrowser* manual = window->text();
    const QTextBlock heading = manual->document()->firstBlock();
    require(heading.blockFormat().headingLevel() == 1
                && heading.text() == QStringLiteral("Korvanta – Anleitung"),
            QStringLiteral("the manual begins with \"%1\", not its heading").arg(heading.text()));
    const QUrl firstPicture(QStringLiteral("guide/01-start.png"));
    require(manual->document()->resource(QTextDocument::ImageResource, firstPicture).isValid(),
            QStringLiteral("the manual does not find its picture %1").arg(firstPicture.toString()));
    write(shown(window), QStringLiteral("help"));
}

// 7: the window zoomed down as it opens on a school laptop, 1366 x 768 pixels at 125 % (so
// 1093 x 614 pixels for the window), by the rule the window fits itself with at its first show.
// The guide's own screen is larger, so the zoom is set here.
void Guide::fitted()
{
    // The manual of the picture before is closed, as the user closes it to go on.
    if (auto* manual = m_form.findChild<ManualWindow*>(QStringLiteral("manual")))
        manual->close();
    m_form.activateWindow();
    require(QTest::qWaitForWindowActive(&m_form), QStringLiteral("the window did not become active again"));
    const QSize laptop(1093, 614);
    const QMargins menuBar(0, m_form.height() - m_form.clientArea()->height(), 0, 0);
    const double zoom = FittingZoom(kClientArea, menuBar, laptop);
    m_form.zoom.SetZoom(zoom);
    require(m_form.zoom.factor() < 1 && m_form.height() <= laptop.height()
                && m_form.width() <= laptop.width(),
            QStringLiteral("the window is %1 x %2 pixels at zoom %3, larger than the laptop's %4 x %5")
                .arg(m_form.width())
                .arg(m_form.height())
                .arg(m_form.zoom.factor())
                .arg(laptop.width())
                .arg(laptop.height()));
    saveWindow(QStringLiteral("fitted"));
    m_form.zoom.SetZoom(1);
}

// 8: "Vollbild" (F11): the client area as large as the screen holds it, in the middle, without
// the menu bar, with the note that says how to leave; F11 again brings the window back as it was.
void Guide::fullScreen()
{
    QTest::keyClick(&m_form, Qt::Key_F11);
    const QSize screen = m_form.screen()->geometry().size();
    require(
        QTest::qWaitFor([&] { return m_form.menus.actionVollbild->isChecked() && m_form.size() == screen; }),
        QStringLiteral("after F11 the window is %1 x %2 pixels%3, the screen %4 x %5")
            .arg(m_form.width())
            .arg(m_form.height())
            .arg(m_form.menus.actionVollbild->isChecked() ? QString() : QStringLiteral(", not full screen"))
            .arg(screen.width())
            .arg(screen.height()));
    const QRect client(m_form.clientArea()->mapTo(&m_form, QPoint(0, 0)), m_form.clientArea()->size());
    require(!m_form.menuBar()->isVisible()
                && (client.width() == screen.width() || client.height() == screen.height()),
            QStringLiteral("in full screen the client area is %1 x %2 pixels on a screen of %3 x %4")
                .arg(client.width())
                .arg(client.height())
                .arg(screen.width())
                .arg(screen.height()));
    // The note that says how to leave stands for a few seconds after F11.
    const auto* note = m_form.clientArea()->findChild<QWidget*>(QStringLiteral("fullScreenNote"));
    require(note && note->isVisible(), QStringLiteral("no note on entering full screen"));
    saveWindow(QStringLiteral("full-screen"));
    QTest::keyClick(&m_form, Qt::Key_F11);
    require(QTest::qWaitFor(
                [&] { return !m_form.menus.actionVollbild->isChecked() && m_form.menuBar()->isVisible(); }),
            QStringLiteral("F11 did not bring the window back from full screen"));
}

// 9: a click on "Datei" in the menu bar opens its menu; the picture shows the window with the
// menu over it, as the screen does.
void Guide::fileMenu()
{
    // The manual window, if still open, goes; the main window is the one the user works in again.
    if (auto* manual = m_form.findChild<ManualWindow*>(QStringLiteral("manual")))
        manual->close();
    m_form.activateWindow();
    require(QTest::qWaitForWindowActive(&m_form),
            QStringLiteral("the main window did not become active again"));
    QMenuBar* bar = m_form.menuBar();
    require(bar && m_form.menus.menuDatei, QStringLiteral("the window has no menu \"Datei\""));
    const QRect entry = bar->actionGeometry(m_form.menus.menuDatei->menuAction());
    require(entry.isValid(), QStringLiteral("the menu bar shows no \"Datei\""));
    clickAt(bar, entry.center());
    QMenu* menu = m_form.menus.menuDatei;
    require(QTest::qWaitForWindowExposed(menu) && QApplication::activePopupWidget() == menu,
            QStringLiteral("a click on \"Datei\" opened no menu"));
    QStringList entries;
    bool worksheetEntry = false;
    for (const QAction* action : menu->actions()) {
        entries << action->text();
        worksheetEntry |= action->objectName() == QLatin1String("actionArbeitsblatt");
    }
    require(worksheetEntry,
            QStringLiteral("the menu \"Datei\" holds no worksheet entry: %1")
                .arg(entries.join(QLatin1String(", "))));
    QCoreApplication::processEvents();

    // The window (without a frame, which only a window manager adds) and the menu's popup, in
    // screen coordinates; the popup may reach beyond the window.
    const QRect window = m_form.geometry();
    const QRect popup = menu->geometry();
    const QRect region = window.united(popup);
    QImage picture;
    if (QScreen* screen = m_form.screen())
        picture = screen->grabWindow(0, region.x(), region.y(), region.width(), region.height()).toImage();
    if (picture.isNull() || picture.size() != region.size()) {
        // No screen to grab from (the offscreen platform): the window and the popup drawn as each shows.
        picture = QImage(region.size(), QImage::Format_RGB32);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        painter.drawPixmap(window.topLeft() - region.topLeft(), m_form.grab());
        painter.drawPixmap(popup.topLeft() - region.topLeft(), menu->grab());
    }
    picture = picture.convertToFormat(QImage::Format_RGB32);
    // The menu is on the picture as it draws itself, not still on its way to the screen.
    const QImage drawn = shown(menu);
    const QImage onPicture = picture.copy(QRect(popup.topLeft() - region.topLeft(), popup.size()));
    require(drawn.size() == popup.size() && onPicture == drawn,
            QStringLiteral("the picture does not show the open menu \"Datei\""));
    write(picture, QStringLiteral("file-menu"));
    QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    require(!menu->isVisible(), QStringLiteral("Escape left the menu \"Datei\" open"));
}

void Guide::worksheetPage(bool solutions, const QString& name)
{
    QTemporaryDir work;
    require(work.isValid(), QStringLiteral("no folder for the worksheet file"));
    const QString pdf = work.filePath(QStringLiteral("worksheet.pdf"));
    WorksheetOptions options;
    options.kind = solutions ? WorksheetOptions::Kind::Solutions : WorksheetOptions::Kind::Blank;
    const auto pages = m_form.worksheet.WriteWorksheet(pdf, options);
    require(!pages.empty() && QFileInfo(pdf).size() > 0, QStringLiteral("the window wrote no worksheet"));
    std::size_t grids = 0;
    for (const auto& page : pages)
        grids += page.size();
    // With solutions a grid for each walk found; without, a page full of empty grids.
    const std::size_t expected =
        solutions ? std::size_t(kSheetSearches) : std::size_t(m_form.worksheet.DefaultBlankGrids(options));
    require(grids == expected && (solutions || pages.size() == 1),
            QStringLiteral("the worksheet shows %1 grids on %2 pages, not %3")
                .arg(grids)
                .arg(pages.size())
                .arg(expected));

    QProcess render;
    const QString prefix = work.filePath(QStringLiteral("page"));
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(kSheetDpi),
                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                  QStringLiteral("-singlefile"), pdf, prefix});
    require(render.waitForStarted(), QStringLiteral("pdftoppm (poppler-utils) cannot be started"));
    require(render.waitForFinished(60000) && render.exitStatus() == QProcess::NormalExit
                && render.exitCode() == 0,
            QStringLiteral("pdftoppm did not render the worksheet: %1")
                .arg(QString::fromLocal8Bit(render.readAllStandardError()).trimmed()));
    QImage page(prefix + QStringLiteral(".png"));
    require(!page.isNull(), QStringLiteral("pdftoppm left no picture of the first page"));
    page = page.convertToFormat(QImage::Format_RGB32);
    // An A4 page at the chosen resolution, and something drawn on it.
    const QSize a4(int(std::lround(210 / 25.4 * kSheetDpi)), int(std::lround(297 / 25.4 * kSheetDpi)));
    const QSize across = a4.transposed();  // a sheet whose grids fit better on a landscape page
    require((std::abs(page.width() - a4.width()) <= 1 && std::abs(page.height() - a4.height()) <= 1)
                || (std::abs(page.width() - across.width()) <= 1
                    && std::abs(page.height() - across.height()) <= 1),
            QStringLiteral("the first page is %1 x %2 pixels, not an A4 page")
                .arg(page.width())
                .arg(page.height()));
    require(pixelsOf(page, qRgb(255, 255, 255)) < page.width() * page.height() * 98 / 100,
            QStringLiteral("the first page of the worksheet is blank"));
    write(page, name);
}

// 10: a task of 8 steps with the preset "90" back to (0, 0), a few walks found, and the worksheet
// of them written as PDF through the window's own routine; its first page.
void Guide::worksheet()
{
    while (m_form.txtSchritte.number() < kSheetSteps) {
        const double before = m_form.txtSchritte.number();
        clickOn(m_form.cmdPlus);
        require(m_form.txtSchritte.number() == before + 1,
                QStringLiteral("\"+ 1\" left the step count at %1").arg(m_form.txtSchritte.text()));
    }
    clickOn(m_form.cmdNatZ);
    require(m_form.txtds[kSheetSteps - 1].number() == kSheetSteps,
            QStringLiteral("\"IN\" gave step %1 the length %2")
                .arg(kSheetSteps)
                .arg(m_form.txtds[kSheetSteps - 1].text()));
    clickOn(m_form.cmdOption[2]);
    require(m_form.txtVon[0].text() == QLatin1String("0") && m_form.txtBis[0].text() == QLatin1String("1")
                && m_form.txtVon[1].text() == QLatin1String("2")
                && m_form.txtBis[1].text() == QLatin1String("3"),
            QStringLiteral("the preset \"90\" did not set horizontal and vertical steps in turn"));
    typeInto(m_form.txtZielx, QStringLiteral("0"));
    typeInto(m_form.txtZiely, QStringLiteral("0"));
    for (int press = 1; press <= kSheetSearches; ++press) {
        clickOn(m_form.cmdSuche);
        const QStringList rows = listedRows();
        require(rows.size() == press && !rows.last().startsWith(QLatin1String("Stop")),
                QStringLiteral("search %1 of the 8 steps found no walk back to (0, 0)").arg(press));
        require(m_form.txtxakt.number() == 0 && m_form.txtyakt.number() == 0,
                QStringLiteral("the walk of search %1 ends at (%2, %3), not at (0, 0)")
                    .arg(press)
                    .arg(m_form.txtxakt.text(), m_form.txtyakt.text()));
    }
    worksheetPage(true, QStringLiteral("worksheet"));
}

// 11: the same worksheet without solutions: the task and empty grids to draw the walks into.
void Guide::blankWorksheet()
{
    worksheetPage(false, QStringLiteral("worksheet-blank"));
}

// 12: a double click on the second row of the list puts its codes into the "Weg" row and draws
// its walk, as typing them and pressing "Weg" would.
void Guide::listedWalk()
{
    const QStringList rows = listedRows();
    require(rows.size() == kSheetSearches, QStringLiteral("the list holds %1 rows").arg(rows.size()));
    QPlainTextEdit* list = m_form.txtSammlung.textEdit();
    const QRect line = list->cursorRect(QTextCursor(list->document()->findBlockByNumber(kShownRow)));
    const QPoint at = list->viewport()->mapTo(list, QPoint(line.left() + 20, line.center().y()));
    moveTo(list, at);
    QTest::mouseDClick(m_form.windowHandle(), Qt::LeftButton, {}, inWindow(list, at));
    QCoreApplication::processEvents();
    const std::vector<korvanta::ListRow> read = korvanta::ResultList::ReadRows(rows[kShownRow]);
    QString codes;
    for (int i = 0; i < kSheetSteps; ++i)
        codes += m_form.txtSchritt[i].text();
    require(read.size() == 1 && read.front().codes == codes,
            QStringLiteral("the double click on \"%1\" left the codes \"%2\"").arg(rows[kShownRow], codes));
    save(QStringLiteral("listed-walk"));
}

// 13: "Ansicht" -> "Weg Schritt für Schritt zeigen" (F5) at one step every 2 seconds, held with
// Space after the fourth step: the hint bar names it. Escape then ends the drawing with the whole
// walk, exactly as "Weg" draws it.
void Guide::stepByStep()
{
    clickOn(m_form.cmdWegzeigen);
    const QImage whole = shown(m_form.picWeg.widget());
    m_form.findChild<QAction*>(QStringLiteral("actionSchritteHalb"))->trigger();
    QTest::keyClick(m_form.windowHandle(), Qt::Key_F5);
    require(m_form.steps.running(), QStringLiteral("F5 did not start the drawing step by step"));
    while (m_form.steps.running() && m_form.steps.stepsShown() < kHeldStep)
        QTest::qWait(5);
    QTest::keyClick(m_form.windowHandle(), Qt::Key_Space);
    require(m_form.steps.held() && m_form.steps.stepsShown() == kHeldStep,
            QStringLiteral("Space held the drawing at step %1").arg(m_form.steps.stepsShown()));
    require(m_form.txtHilfe.text().startsWith(
                QStringLiteral("Strecke %1 von %2").arg(kHeldStep).arg(kSheetSteps)),
            QStringLiteral("the hint bar shows \"%1\"").arg(m_form.txtHilfe.text()));
    save(QStringLiteral("step-by-step"));
    QTest::keyClick(m_form.windowHandle(), Qt::Key_Escape);
    require(!m_form.steps.running() && shown(m_form.picWeg.widget()) == whole,
            QStringLiteral("Escape did not end the drawing with the picture of \"Weg\""));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_guide <folder>\n");
        return 2;
    }
    // Qt's own texts (the menus' key names, the context menus) in German, as the program has them.
    korvanta::UseGermanQtTexts();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "picture_guide: cannot create %s\n", argv[1]);
        return 1;
    }
    // A text box with the keyboard focus shows its caret steadily, not blinking, so the moment a
    // picture is taken does not matter.
    QApplication::setCursorFlashTime(0);

    // The pointer starts in the screen's bottom-right corner, beside the window, so no move of
    // the real pointer reaches the window; every move comes from the steps below.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen->geometry().bottomRight());

    Form1 form;
    form.move(0, 0);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "picture_guide: the window was not shown\n");
        return 1;
    }
    // Active, as a window the user works in: the box with the keyboard focus shows its caret.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "picture_guide: the window did not become active\n");
        return 1;
    }

    Guide guide(form, folder);
    const struct {
        const char* name;
        void (Guide::*take)();
    } pictures[] = {
        {"start", &Guide::start},
        {"search", &Guide::search},
        {"tally", &Guide::tally},
        {"hand drawing", &Guide::handDrawing},
        {"hint", &Guide::hint},
        {"help", &Guide::help},
        {"fitted", &Guide::fitted},
        {"full screen", &Guide::fullScreen},
        {"file menu", &Guide::fileMenu},
        {"worksheet", &Guide::worksheet},
        {"worksheet without solutions", &Guide::blankWorksheet},
        {"walk shown from the list", &Guide::listedWalk},
        {"walk drawn step by step", &Guide::stepByStep},
    };
    for (const auto& picture : pictures) {
        try {
            (guide.*picture.take)();
        } catch (const NotReached& missing) {
            std::fprintf(stderr, "picture_guide: picture \"%s\" not reached: %s\n", picture.name,
                         missing.what());
            return 1;
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "picture_guide: picture \"%s\": %s\n", picture.name, failure.what());
            return 1;
        }
    }
    return 0;
}
