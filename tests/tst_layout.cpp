// Designer layout of the main window: every control's kind, container, place, size, text,
// colours, font and flags, the decorations painted by the containers, the stacking of
// overlapping controls and a few pixels of the painted window.
//
// The tables below keep the designer units (twips, points) so a row can be read side by side
// with the designer tables; the test bodies convert (15 twips = 1 pixel, points * 96 / 72 pixels).

#include "app/form1.h"
#include "toolkit/zoom.h"
#include "window_checks.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QtTest>

#include <memory>
#include <type_traits>

namespace {

// Checks a freshly started korvanta::Form1 against tables of expected controls and reads a few
// painted pixels back. controlTable() fills the QtTest data rows for the data-driven layout tests;
// those tests then look a control up by its object name and compare one aspect of it. They share
// m_form, which initTestCase() builds and no test shows, so a test must leave it as it found it.
// Tests that show, resize or grab a window build a Form1 of their own. controlTable() and
// tableNames() list the same names separately and have to be changed together.
enum Kind { LineEdit, MultiLine, Button, CheckBox, Label, ScrollBar, Container };
// Horizontal placement only: alignment() translates the value to a Qt flag and masks the vertical
// part of the widget's alignment away.
enum Align { Left, Centred, Right };
// Bits that a row may combine: txtN has Locked | Hidden, which is 2 + 4 = 6. None is 0, so or-ing
// it into other flags changes nothing, which addStepColumn() relies on.
enum Flag { None = 0, Flat = 1, Locked = 2, Hidden = 4 };

// Default-constructed, so isValid() is false. colours() branches on that, which keeps "no colour"
// apart from kBlack, a valid colour with the components 0, 0, 0.
const QColor kNone;  // no colour in the tables: system colours of the control's kind
const QColor kLightYellow(255, 255, 192);
const QColor kYellow(255, 255, 128);
const QColor kGrey(224, 224, 224);
const QColor kLightBlue(192, 192, 255);
const QColor kLightOrange(255, 192, 128);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kDarkGrey(64, 64, 64);
const QColor kBlack(0, 0, 0);

const QString kTimes = QStringLiteral("Times New Roman");
const QString kCourier = QStringLiteral("Courier New");
const QString kSans = QStringLiteral("MS Sans Serif");

constexpr int kTwips = 15;
// Number of step columns, so indices run from 0 to 28. The tables, the name list and the loops
// over the box arrays use it, and stepColumnsFollowTheLeftRule() expects no box at index 29.
constexpr int kSteps = 29;

// Integer division drops any remainder. The table rows hold multiples of 15 and convert exactly
// (2055 gives 137), but a midpoint computed in stacking_data() may not: 3007 gives 200.
int px(int twips)
{
    return twips / kTwips;
}

// Builds the object name of one element of a control array, for example "txtBis(3)". The form has
// to name its widgets in exactly this pattern, because control() finds them by this string.
QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The container of the controls that lie directly on the window: its client area.
constexpr char kClient[] = "clientArea";

// One row per control: name, kind, container, left, top, width, height (twips), designer text,
// background colour, font face, size in points (0: no font given), bold, alignment, flags.
void addRow(const QString& name, Kind kind, const char* container, int left, int top, int width, int height,
            const QString& text, const QColor& colour, const QString& face, double points, bool bold,
            Align align, int flags)
{
    // The values must be streamed in the order and with the types of the addColumn() calls in
    // controlTable(). The enums are therefore cast to int and the container name is turned into a
    // QString. A new column needs a change in both places.
    QTest::newRow(qPrintable(name)) << name << int(kind) << QString::fromLatin1(container) << left << top
                                    << width << height << text << colour << face << points << bold
                                    << int(align) << flags;
}

// Column i of the step table as start-up leaves it: columns 0..3 shown, the others hidden; the
// lengths " 1" to " 29"; the length boxes of the four active columns (code 0) on the lower row
// in light red, the others at their designer place and colour.
void addStepColumn(int i)
{
    // Columns are 360 twips apart but the boxes are 375 wide, so neighbours overlap by one pixel.
    // Column 3 starts at 600 + 1080 = 1680 twips, which is pixel 112.
    const int left = 600 + 360 * i;
    const bool active = i <= 3;
    // Or-ed into the flags of the four boxes below, so a column is shown or hidden as a whole.
    const int shown = active ? None : Hidden;
    addRow(indexed("txtBis", i), LineEdit, "Frame1", left, 360, 375, 375, "3", kGrey, kTimes, 12, false,
           Centred, shown);
    addRow(indexed("txtVon", i), LineEdit, "Frame1", left, 720, 375, 375, "0", kGrey, kTimes, 12, false,
           Centred, shown);
    addRow(indexed("txtSchritt", i), LineEdit, "Frame1", left, 1200, 375, 375, "0", kLightYellow, kTimes,
           14.25, true, Centred, shown);
    // The active boxes sit 120 twips (8 pixels) lower than the others. The text is the column
    // index plus one after a space, so column 0 holds " 1". For the inactive boxes kNone does not
    // mean a system colour: colours() has a branch of its own for names that begin with "txtds(".
    addRow(indexed("txtds", i), LineEdit, "Frame1", left, active ? 2160 : 2040, 375, 375,
           QStringLiteral(" %1").arg(i + 1), active ? kRed : kNone, kTimes, 12, false, Centred, Flat | shown);
}

// Runs once for each test whose _data slot calls it, so such a test is repeated for the whole
// table and fetches just the columns it needs. Left and top are relative to the container named in
// the row, not to the window.
void controlTable()
{
    // The declaration order here is the order in which addRow() streams its values.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("container");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("flags");

    // Top bar (the window).
    addRow("Label6", Label, kClient, 360, 360, 855, 375, "Schritte: ", kNone, kTimes, 12, false, Left, None);
    addRow("txtSchritte", LineEdit, kClient, 1320, 180, 855, 585, "4", kLightYellow, kTimes, 20.25, false,
           Centred, Locked);
    addRow("txtN", LineEdit, kClient, 2280, 0, 495, 405, "3", kYellow, kTimes, 14.25, false, Centred,
           Locked | Hidden);
    addRow("cmdMinus", Button, kClient, 2280, 360, 375, 435, "- 1", kNone, kTimes, 8.25, false, Left, None);
    addRow("cmdPlus", Button, kClient, 2640, 360, 375, 435, "+ 1", kNone, kTimes, 8.25, false, Left, None);
    addRow("Label9", Label, kClient, 3360, 120, 1215, 375, "Codierung:", kGrey, kTimes, 12, false, Left,
           None);
    addRow("Label7", Label, kClient, 4560, 120, 2175, 375, "0 = links    2 = runter", kWhite, kTimes, 12,
           false, Left, None);
    addRow("Label8", Label, kClient, 6720, 120, 2175, 375, "1 = rechts  3 =hoch", kWhite, kTimes, 12, false,
           Left, None);
    // A size of 0 points makes fonts() skip the row. The place, text and flags of this hidden
    // button are still compared.
    addRow("Command9", Button, kClient, 9240, 240, 615, 255, "Command9", kNone, kTimes, 0, false, Left,
           Hidden);
    addRow("Command10", Button, kClient, 9360, 600, 495, 255, "Command10", kNone, kTimes, 0, false, Left,
           Hidden);
    addRow("Text1", LineEdit, kClient, 12120, 120, 375, 285, "c", kGrey, kTimes, 9.75, false, Centred, Flat);

    // Step frame.
    addRow("Frame1", Container, kClient, 360, 840, 12135, 2895, QString(), kNone, kTimes, 0, false, Left,
           None);

    // Step table (Frame1): all four rows of every column.
    for (int i = 0; i < kSteps; ++i)
        addStepColumn(i);

    // Row labels and direction labels (Frame1).
    addRow("Label2", Label, "Frame1", 120, 360, 375, 375, "bis", kNone, kTimes, 9, false, Right, None);
    // "von" stands below "bis" because the txtVon row lies at 720 twips and the txtBis row at 360;
    // the tops of these labels match the tops of their rows.
    addRow("Label1", Label, "Frame1", 120, 720, 375, 375, "von", kNone, kTimes, 9, false, Right, None);
    addRow("Label3", Label, "Frame1", 120, 1320, 375, 375, "Weg", kNone, kTimes, 9.75, true, Right, None);
    addRow("Label4", Label, "Frame1", 240, 2040, 255, 495, "ds", kNone, kTimes, 12, false, Right, None);
    // Label texts are compared character for character, so the leading and trailing spaces belong
    // to the expected value.
    addRow("Label14(1)", Label, "Frame1", 2640, 1920, 1935, 255, "    <---- hoch/runter         ", kNone,
           kTimes, 9.75, false, Left, None);
    addRow("Label14(0)", Label, "Frame1", 2640, 2280, 1935, 255, "    <---- rechts/links         ", kNone,
           kTimes, 9.75, false, Left, None);

    // Comment box and preset panel (Frame1).
    addRow("txtKommentar", LineEdit, "Frame1", 2880, 1440, 1455, 330, "", kNone, kTimes, 9.75, false, Centred,
           Flat | Hidden);
    // The buttons of this panel are placed relative to it. cmdOption(0) at left 240 therefore lies
    // at 10920 + 240 = 11160 twips inside Frame1, and at 11520 on the client area once the frame's
    // own 360 is added.
    addRow("picParameter", Container, "Frame1", 10920, 240, 1095, 2535, QString(), kWhite, kTimes, 0, false,
           Left, Flat);

    // Preset panel (picParameter), top to bottom.
    addRow("cmdOption(0)", Button, "picParameter", 240, 120, 615, 225, "0 - 1", kGrey, kTimes, 9.75, false,
           Left, None);
    addRow("cmdOption(1)", Button, "picParameter", 240, 360, 615, 225, "1 - 2", kGrey, kTimes, 9.75, false,
           Left, None);
    addRow("cmdOption(3)", Button, "picParameter", 240, 600, 615, 225, "0 - 3", kGrey, kTimes, 9.75, false,
           Left, None);
    addRow("cmdOption(2)", Button, "picParameter", 240, 960, 615, 225, "90", kWhite, kTimes, 9.75, false,
           Left, None);
    addRow("cmdWeiter", Button, "picParameter", 240, 1320, 615, 285, "next", kLightYellow, kTimes, 9.75,
           false, Left, None);
    addRow("cmdWegzeigen", Button, "picParameter", 240, 1560, 615, 285, "Weg", kLightBlue, kTimes, 9.75,
           false, Left, None);
    addRow("Command2", Button, "picParameter", 240, 1920, 615, 285, "Reset", kWhite, kTimes, 9.75, false,
           Left, None);
    addRow("cmdNatZ", Button, "picParameter", 240, 2160, 615, 225, "IN", kWhite, kTimes, 9.75, false, Left,
           None);

    // Left column (the window).
    addRow("cmdSuche", Button, kClient, 360, 3960, 2055, 375, "(Weiter) Suche", kWhite, kTimes, 12, false,
           Left, None);
    addRow("Command1", Button, kClient, 360, 4560, 1215, 375, "Stop", kLightYellow, kTimes, 12, false, Left,
           None);
    addRow("Label11", Label, kClient, 1440, 5040, 255, 375, "x", kNone, kTimes, 14.25, false, Left, None);
    addRow("Label12", Label, kClient, 2040, 5040, 255, 375, "y", kNone, kTimes, 14.25, false, Left, None);
    addRow("Label5", Label, kClient, 480, 5400, 495, 495, "Ziel ", kNone, kTimes, 12, false, Left, None);
    addRow("txtZielx", LineEdit, kClient, 1200, 5400, 615, 435, "0", kLightBlue, kTimes, 14.25, false,
           Centred, None);
    addRow("txtZiely", LineEdit, kClient, 1800, 5400, 615, 435, "0", kLightBlue, kTimes, 14.25, false,
           Centred, None);
    addRow("Label10", Label, kClient, 480, 6000, 735, 495, "aktuell", kNone, kTimes, 12, false, Left, None);
    // The endpoint and the log of the default walk that start-up evaluates.
    addRow("txtxakt", LineEdit, kClient, 1200, 6000, 615, 435, "-10", kGrey, kTimes, 14.25, false, Centred,
           Flat);
    // The space before the 0 is part of the expected text; txtxakt has none because its minus sign
    // takes that place.
    addRow("txtyakt", LineEdit, kClient, 1800, 6000, 615, 435, " 0", kGrey, kTimes, 14.25, false, Centred,
           Flat);
    addRow("txtSkala", LineEdit, kClient, 480, 6960, 735, 405, "12", kLightYellow, kTimes, 14.25, false,
           Centred, Locked);
    addRow("Label13", Label, kClient, 1320, 6960, 855, 255, " Skala ", kNone, kTimes, 9.75, false, Left,
           None);
    addRow("Command7", Button, kClient, 480, 7320, 375, 330, "- 1", kNone, kTimes, 8.25, false, Left, None);
    addRow("Command6", Button, kClient, 840, 7320, 375, 330, "+ 1", kNone, kTimes, 8.25, false, Left, None);
    addRow("Command5", Button, kClient, 1320, 7290, 1095, 405, "zeigen", kLightBlue, kTimes, 12, false, Left,
           None);
    addRow("Check1", CheckBox, kClient, 480, 7920, 1935, 375, "Lauf zeigen", kLightYellow, kTimes, 11.25,
           false, Left, Flat);
    addRow("cmdLauf", Button, kClient, 480, 8400, 1935, 405, "x/y zeigen", kLightYellow, kTimes, 12, false,
           Left, None);
    addRow("Command4", Button, kClient, 480, 9000, 1935, 375, "Beenden", kLightOrange, kTimes, 12, false,
           Left, None);

    // Result list and log (the window).
    addRow("Label15", Label, kClient, 2640, 3960, 2295, 255, "Liste der gefundenen Wege", kNone, kTimes, 9,
           false, Left, None);
    addRow("txtAnzahl", LineEdit, kClient, 6120, 3960, 855, 285, "0", kNone, kCourier, 9.75, false, Right,
           None);
    addRow("txtSammlung", MultiLine, kClient, 2640, 4200, 4335, 2775, "", kNone, kCourier, 9.75, false, Left,
           None);
    addRow("Command3", Button, kClient, 6480, 4320, 255, 255, "x", kNone, kTimes, 9.75, false, Left, None);
    addRow("Label16", Label, kClient, 2640, 7080, 3735, 255, "Wegkoordinaten: Schritt - aktueller Ort", kNone,
           kTimes, 9, false, Left, None);
    // Log of the four active steps, whose lengths are 1, 2, 3 and 4 and whose direction code is 0
    // (left). The running x is -1, -3, -6, -10, so the last line agrees with the "-10" and " 0"
    // expected in txtxakt and txtyakt. The text starts with a line break and ends without one.
    addRow("txtProtokoll", MultiLine, kClient, 2640, 7320, 4335, 2055,
           "\n(- 1, 0) -1  0\n(- 2, 0) -3  0\n(- 3, 0) -6  0\n(- 4, 0)-10  0", kNone, kCourier, 9.75, false,
           Left, None);
    addRow("cmdclProt", Button, kClient, 6480, 7320, 255, 255, "x", kNone, kTimes, 9.75, false, Left, None);

    // Drawing surface (the window) and its children (picWeg).
    addRow("picWeg", Container, kClient, 7080, 3960, 5415, 5415, QString(), kNone, kSans, 8.25, true, Left,
           Flat);
    addRow("txtKoordinate(0)", LineEdit, "picWeg", 0, 0, 495, 285, "0", kLightYellow, kTimes, 9, false,
           Centred, Flat);
    addRow("txtKoordinate(1)", LineEdit, "picWeg", 480, 0, 495, 285, "0", kLightYellow, kTimes, 9, false,
           Centred, Flat);
    addRow("Command11", Button, "picWeg", 4560, 0, 375, 255, "cl", kNone, kTimes, 9.75, false, Left, None);
    addRow("Command8", Button, "picWeg", 5040, 0, 375, 255, "x", kNone, kTimes, 9.75, false, Left, None);
    addRow("cmdB", Button, "picWeg", 4560, 4920, 375, 255, "B", kNone, kTimes, 9.75, false, Left, None);
    addRow("cmdDelB", Button, "picWeg", 4920, 4920, 495, 255, "del", kNone, kTimes, 9.75, false, Left, None);
    // No text is given because kindAndText() checks a scroll bar's class only; its range and value
    // are checked in propertiesOfEachKind(). The bar ends at 5160 + 255 = 5415 twips, the full
    // height of picWeg.
    addRow("hscSkala", ScrollBar, "picWeg", 0, 5160, 5415, 255, QString(), kNone, kTimes, 0, false, Left,
           None);

    // Hint bar (the window).
    addRow("txtHilfe", LineEdit, kClient, 480, 9480, 12015, 360, "Hilfe", kLightYellow, kTimes, 12, false,
           Centred, None);
}

// Names of every control in the table above.
QSet<QString> tableNames()
{
    // Kept by hand beside controlTable(). A control added to the form but not to this set makes
    // everyControlIsListed() fail; one added here without a table row is only checked for
    // existence, not for place, text or colour.
    QSet<QString> names = {"Label6",
                           "txtSchritte",
                           "txtN",
                           "cmdMinus",
                           "cmdPlus",
                           "Label9",
                           "Label7",
                           "Label8",
                           "Command9",
                           "Command10",
                           "Text1",
                           "Frame1",
                           "Label2",
                           "Label1",
                           "Label3",
                           "Label4",
                           "Label14(1)",
                           "Label14(0)",
                           "txtKommentar",
                           "picParameter",
                           "cmdOption(0)",
                           "cmdOption(1)",
                           "cmdOption(3)",
                           "cmdOption(2)",
                           "cmdWeiter",
                           "cmdWegzeigen",
                           "Command2",
                           "cmdNatZ",
                           "cmdSuche",
                           "Command1",
                           "Label11",
                           "Label12",
                           "Label5",
                           "txtZielx",
                           "txtZiely",
                           "Label10",
                           "txtxakt",
                           "txtyakt",
                           "txtSkala",
                           "Label13",
                           "Command7",
                           "Command6",
                           "Command5",
                           "Check1",
                           "cmdLauf",
                           "Command4",
                           "Label15",
                           "txtAnzahl",
                           "txtSammlung",
                           "Command3",
                           "Label16",
                           "txtProtokoll",
                           "cmdclProt",
                           "picWeg",
                           "txtKoordinate(0)",
                           "txtKoordinate(1)",
                           "Command11",
                           "Command8",
                           "cmdB",
                           "cmdDelB",
                           "hscSkala",
                           "txtHilfe"};
    // Adds the four box arrays, 4 * 29 = 116 names, hidden columns included.
    for (int i = 0; i < kSteps; ++i) {
        names << indexed("txtBis", i) << indexed("txtVon", i) << indexed("txtSchritt", i)
              << indexed("txtds", i);
    }
    return names;
}

// The window's decorations may be held by value or through a pointer.
template <class T>
const T& deref(const T& value)
{
    return value;
}
// For a pointer argument both this template and the general one match equally well; the compiler
// takes this one because T* is more specialised. The pointer must not be null.
template <class T>
const T& deref(T* value)
{
    return *value;
}
// Chosen over the general template for the same reason. The caller gets a reference into the owned
// object and no ownership, so it must not outlive the pointer.
template <class T>
const T& deref(const std::unique_ptr<T>& value)
{
    return *value;
}

// Compares channel by channel, not by overall distance. With the default tolerance, (249, 249,
// 249) still counts as white because each channel is off by 6, while a single channel at 248
// fails.
bool near(const QColor& actual, const QColor& expected, int tolerance = 6)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
        && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// Used for failure messages, where the decimal components can be compared directly with the colour
// constants above.
QString describe(const QColor& c)
{
    return QStringLiteral("RGB(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The direct child of container under the given point (container coordinates), or null.
QWidget* controlAt(QWidget* container, const QPoint& point)
{
    // childAt() returns the deepest visible child under the point, which may be an inner part of a
    // control such as the viewport of a multi-line box. Hidden widgets are not found.
    QWidget* w = container->childAt(point);
    // Climbs until the widget is a named direct child of the container. If that direct child has
    // no name, the climb goes on past the container and ends at null at the top of the parent
    // chain.
    while (w && !(w->parentWidget() == container && !w->objectName().isEmpty()))
        w = w->parentWidget();
    return w;
}

}  // namespace

// QtTest runs the private slots in the order of their declaration and calls a slot named x_data
// before x to obtain its rows. Tests on m_form examine the start-up state without showing it;
// tests that need exposure, focus or a new size create a local form, which is destroyed when the
// test function returns.
class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void window();
    void focusStartsInTargetBox();
    void windowZoomsToFitWhenResized_data();
    void windowZoomsToFitWhenResized();

    // The six table-driven tests fill the same table, so a row describes a control once for its
    // place, text, colour, font, alignment and flags.
    void containerAndGeometry_data() { controlTable(); }
    void containerAndGeometry();
    void kindAndText_data() { controlTable(); }
    void kindAndText();
    void colours_data() { controlTable(); }
    void colours();
    void fonts_data() { controlTable(); }
    void fonts();
    void alignment_data() { controlTable(); }
    void alignment();
    void flatLockedHidden_data() { controlTable(); }
    void flatLockedHidden();

    void stepColumnsFollowTheLeftRule();
    void everyControlIsListed();
    void onlyThreeBoxesAreLocked();
    void propertiesOfEachKind();

    void arrowLines();
    void outlines();
    void handLinesHiddenAtStart();

    void stacking_data();
    void stacking();
    void commentBoxLiesAboveEveryStepBox();

    void paintedOutlinesAndLines();

private:
    QWidget* control(const QString& name) const;

    std::unique_ptr<korvanta::Form1> m_form;  // never shown: stays as start-up leaves it
};

void TestLayout::initTestCase()
{
    // Built once, before the first test. Its constructor has to bring the form to the state the
    // tables describe, since the tests on it perform no further start-up step.
    m_form = std::make_unique<korvanta::Form1>();
}

void TestLayout::cleanupTestCase()
{
    // Destroys the shared form explicitly after the last test instead of leaving it to the
    // destructor of the test object.
    m_form.reset();
}

// Searches the whole widget tree below the form, whatever the container. The result is null for an
// unknown name; callers check for that, and stepColumnsFollowTheLeftRule() uses it to show that an
// index does not exist.
QWidget* TestLayout::control(const QString& name) const
{
    return m_form->findChild<QWidget*>(name);
}

void TestLayout::window()
{
    korvanta::Form1& form = *m_form;
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    // The form returns the title as it was set, so Qt's [*] placeholder for the modified mark is
    // still in it; it is replaced only in the title that is displayed.
    QCOMPARE(form.windowTitle(), QStringLiteral("Unbenannt[*] – Korvanta"));
    // The client area is 12780 x 9990 twips; the menu bar sits above it, outside it, and the
    // window is as much taller.
    QWidget* client = form.clientArea();
    // 12780 x 9990 twips are 852 x 666 pixels, the size at zoom 1 that
    // windowZoomsToFitWhenResized() starts its calculations from.
    QCOMPARE(client->size(), QSize(12780 / kTwips, 9990 / kTwips));
    QVERIFY(form.menuBar()->height() > 0);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a menu bar 22 pixels
    // tall at y 0 ends at row 21 and the client area starts at row 22.
    QCOMPARE(client->geometry().top(), form.menuBar()->geometry().bottom() + 1);
    QCOMPARE(client->geometry().left(), 0);
    // Equality leaves no room for a status bar or a margin: the form is exactly the menu bar on
    // top of the client area.
    QCOMPARE(form.size(), QSize(client->width(), client->height() + form.menuBar()->height()));
    QVERIFY(!form.windowIcon().isNull());
    QVERIFY2(form.windowIcon().availableSizes().contains(QSize(16, 16)),
             "the window icon has no 16 x 16 picture");

    // Sizable, not a fixed-size dialog.
    QVERIFY(form.minimumSize() != form.maximumSize());
    QVERIFY(!(form.windowFlags() & Qt::MSWindowsFixedSizeDialogHint));
    // Once CustomizeWindowHint is set, Qt no longer supplies the default title bar buttons, so the
    // three have to be asked for by name. Without that hint there is nothing to check.
    if (form.windowFlags() & Qt::CustomizeWindowHint) {
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    }

    // The keyboard focus starts in txtZielx.
    QVERIFY(form.focusWidget());
    // QWidget::focusWidget() reports the child that would get the focus and therefore works on a
    // form that has never been shown. The real application focus is tested in
    // focusStartsInTargetBox().
    QCOMPARE(form.focusWidget()->objectName(), QStringLiteral("txtZielx"));
}

void TestLayout::focusStartsInTargetBox()
{
    // Needs a shown and active window, because QApplication::focusWidget() is null as long as no
    // window of the program is active. The test is skipped, not failed, where activation never
    // comes.
    korvanta::Form1 form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        QSKIP("the platform does not activate windows");
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtZielx"));
}

// Made larger or smaller, the window keeps the size it was given, down to the smallest window (the
// client area at the smallest zoom step and the menu bar); the client area takes the largest zoom
// at which it fits below the menu bar, to a hundredth, and stands in the middle of the room. Every
// control keeps its twips and shows at them times the zoom (a size within the rounding of both its
// edges); nothing is laid out anew.
void TestLayout::windowZoomsToFitWhenResized_data()
{
    // The sizes are those of the whole form, menu bar included. The last row is meant to fall
    // below the minimum size, which leads the test into its other zoom check.
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger both ways") << QSize(1100, 900);
    QTest::newRow("a little wider, the zoom stays") << QSize(880, 685);
    QTest::newRow("much wider than tall") << QSize(2000, 700);
    QTest::newRow("much taller than wide") << QSize(900, 1400);
    QTest::newRow("smaller") << QSize(700, 560);
    QTest::newRow("below the smallest window") << QSize(300, 200);
}

void TestLayout::windowZoomsToFitWhenResized()
{
    QFETCH(QSize, size);
    korvanta::Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Read from the live form because the height of the menu bar depends on style and font. It is
    // added to the minimum and taken off again wherever the room for the client area is needed.
    const int menu = form.menuBar()->height();
    const QSize smallest = korvanta::ZoomedSize(QSize(852, 666), korvanta::kZoomSteps.front()) + QSize(0, menu);
    QCOMPARE(form.minimumSize(), smallest);
    // Twips of the controls before the resize, as the Control objects report them. They are
    // compared again at the end and also give the expected pixel positions.
    std::vector<std::pair<korvanta::Control*, QRect>> twips;
    for (korvanta::Control* control : korvanta::ControlsBelow(form.clientArea()))
        twips.emplace_back(control, QRect(control->left(), control->top(), control->width(), control->height()));

    form.resize(size);
    // Takes the larger value in each direction separately, which is how the minimum size limits a
    // resize. If the result differs from the requested size, the zoom is expected to be the first
    // step of kZoomSteps.
    const QSize given = size.expandedTo(smallest);
    QTRY_COMPARE(form.size(), given);
    const QSize room = given - QSize(0, menu);
    // Tells whether the client area at a zoom fits below the menu bar in both directions. The
    // check below asks that the current zoom fits and the zoom plus 0.011 does not: one step of a
    // hundredth and 0.001 for rounding. At a width of 1100, 1100 / 852 is about 1.291, so if the
    // width is the limit, 1.29 fits while 1.301 is too wide.
    const auto fits = [&room](double zoom) {
        const QSize client = korvanta::ZoomedSize(QSize(852, 666), zoom);
        return client.width() <= room.width() && client.height() <= room.height();
    };
    // The zoom follows once the resize has run through the event loop.
    if (size == given)
        QTRY_VERIFY2(fits(form.zoom.factor()) && !fits(form.zoom.factor() + 0.011),
                     qPrintable(QString::number(form.zoom.factor())));
    else
        QTRY_COMPARE(form.zoom.factor(), korvanta::kZoomSteps.front());
    // Read only after the wait above has succeeded. Taken earlier it could still be the zoom from
    // before the resize, and the size and position checks below would use the wrong scale.
    const double zoom = form.zoom.factor();
    const QSize client = korvanta::ZoomedSize(QSize(852, 666), zoom);
    QCOMPARE(form.clientArea()->size(), client);
    const QRect placed = form.clientArea()->geometry();
    // One pixel of tolerance allows for an odd remainder: with 5 pixels to spare the left margin
    // may be 2 or 3.
    QVERIFY2(qAbs(placed.left() - (room.width() - client.width()) / 2) <= 1, qPrintable(QString::number(placed.left())));
    QVERIFY2(qAbs(placed.top() - menu - (room.height() - client.height()) / 2) <= 1,
             qPrintable(QString::number(placed.top())));
    // Runs before the widget geometries are read; the loop below compares pixels, not just the
    // twips kept by the controls.
    korvanta::Refresher::flush();
    for (const auto& [control, design] : twips) {
        QCOMPARE(QRect(control->left(), control->top(), control->width(), control->height()), design);
        const QRect shown = control->widget()->geometry();
        // Pixels per twip at the current zoom. At zoom 1.29 a left edge of 360 twips belongs at
        // 30.96 pixels. Positions may be off by 1 and sizes by 1.5, because a size is the
        // difference of two edges that are rounded separately.
        const double unit = zoom / kTwips;
        QVERIFY2(qAbs(shown.x() - design.x() * unit) <= 1 && qAbs(shown.y() - design.y() * unit) <= 1
                     && qAbs(shown.width() - design.width() * unit) <= 1.5
                     && qAbs(shown.height() - design.height() * unit) <= 1.5,
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(control->widget()->objectName()).arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    }
}

void TestLayout::containerAndGeometry()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);

    // findChildren() instead of control(), which would return the first match and hide a second
    // widget with the same name.
    const QList<QWidget*> found = m_form->findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);  // exactly one control carries the name
    QWidget* w = found.first();
    QVERIFY(w->parentWidget());
    QCOMPARE(w->parentWidget()->objectName(), container);
    // A matching name alone could belong to another widget, so for the controls on the window the
    // parent is also compared by identity, and that same widget must be the form's central widget.
    if (container == QLatin1String("clientArea")) {
        QCOMPARE(w->parentWidget(), m_form->clientArea());
        QCOMPARE(m_form->centralWidget(), m_form->clientArea());
    }
    // geometry() is relative to the parent, as the table's left and top are. It is also valid for
    // hidden controls, so the boxes of the hidden step columns are compared too.
    QCOMPARE(w->geometry(), QRect(px(left), px(top), px(width), px(height)));
}

void TestLayout::kindAndText()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, text);

    QWidget* w = control(name);
    QVERIFY(w);
    // qobject_cast also accepts subclasses, so the form may use classes of its own derived from
    // the Qt controls. Each case ends the test at the cast if the class is wrong, before the
    // pointer is used.
    switch (Kind(kind)) {
    case LineEdit: {
        auto* edit = qobject_cast<QLineEdit*>(w);
        QVERIFY2(edit, "not a single-line text box");
        QCOMPARE(edit->text(), text);
        break;
    }
    case MultiLine: {
        auto* edit = qobject_cast<QPlainTextEdit*>(w);
        QVERIFY2(edit, "not a multi-line text box");
        // toPlainText() separates lines with "\n", the form in which the table writes the expected
        // log.
        QCOMPARE(edit->toPlainText(), text);
        break;
    }
    case Button: {
        auto* button = qobject_cast<QPushButton*>(w);
        QVERIFY2(button, "not a push button");
        QCOMPARE(button->text(), text);
        break;
    }
    case CheckBox: {
        auto* box = qobject_cast<QCheckBox*>(w);
        QVERIFY2(box, "not a check box");
        QCOMPARE(box->text(), text);
        break;
    }
    case Label: {
        auto* label = qobject_cast<QLabel*>(w);
        QVERIFY2(label, "not a label");
        QCOMPARE(label->text(), text);
        break;
    }
    case ScrollBar:
        QVERIFY2(qobject_cast<QScrollBar*>(w), "not a scroll bar");
        break;
    case Container:
        // A frame, panel or drawing surface: a plain widget, none of the input controls.
        QVERIFY(!qobject_cast<QAbstractButton*>(w));
        // The base classes cover whole families: QAbstractButton stands for push buttons and check
        // boxes, QAbstractScrollArea for the multi-line boxes and QAbstractSlider for the scroll
        // bar. A group box is allowed as long as it shows no title.
        QVERIFY(!qobject_cast<QLineEdit*>(w));
        QVERIFY(!qobject_cast<QAbstractScrollArea*>(w));
        QVERIFY(!qobject_cast<QLabel*>(w));
        QVERIFY(!qobject_cast<QAbstractSlider*>(w));
        if (auto* group = qobject_cast<QGroupBox*>(w))
            QVERIFY(group->title().isEmpty());
        break;
    }
}

void TestLayout::colours()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QColor, colour);

    QWidget* w = control(name);
    QVERIFY(w);
    // The palette role that paints the background depends on the kind: Base for text boxes, Button
    // for push buttons, Window for labels, check boxes, scroll bars and containers.
    QPalette::ColorRole role = QPalette::Window;
    switch (Kind(kind)) {
    case LineEdit:
    case MultiLine:
        role = QPalette::Base;
        break;
    case Button:
        role = QPalette::Button;
        break;
    default:
        break;
    }
    const QColor actual = w->palette().color(role);

    if (!colour.isValid()) {
        if (name.startsWith(QLatin1String("txtds("))) {
            // The length-box marking gives these boxes their colour; the widget shows the box's.
            QCoreApplication::processEvents();
            // "txtds(12)" without its first 6 characters is "12)", and without the last one "12".
            // The number picks the element of the form's txtds array whose colour the widget has
            // to show.
            const int index = name.mid(6).chopped(1).toInt();
            QCOMPARE(w->palette().color(role), m_form->txtds[index].backColor());
            return;
        }
        // No colour in the tables: the control keeps the system palette of its kind.
        QVERIFY2(!w->testAttribute(Qt::WA_SetPalette), "palette set");
        // Equal colours would not be enough here: a control that was given the system colour
        // explicitly would pass the comparison below, yet it would not follow a change of the
        // system palette. These two checks rule out a palette or a filled background set on the
        // control itself.
        QVERIFY2(!w->autoFillBackground(), "background filled");
        // The palette for the widget's class, not the general one, because a style may give some
        // classes colours of their own.
        const QColor system = QApplication::palette(w).color(role);
        QVERIFY2(actual.rgb() == system.rgb(),
                 qPrintable(QStringLiteral("%1 instead of %2").arg(describe(actual), describe(system))));
        return;
    }

    // A child widget does not fill its Window colour by itself; without this property the palette
    // could be right and the colour still not be painted. Base and Button are drawn by the
    // controls themselves.
    if (role == QPalette::Window)
        QVERIFY2(w->autoFillBackground(), "coloured background is not filled");
    QVERIFY2(actual.rgb() == colour.rgb(),
             qPrintable(QStringLiteral("%1 instead of %2").arg(describe(actual), describe(colour))));

    if (name == QLatin1String("Check1")) {
        // The caption keeps the window-text colour.
        QCOMPARE(w->palette().color(QPalette::WindowText), m_form->palette().color(QPalette::WindowText));
    }
}

void TestLayout::fonts()
{
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(bool, bold);

    // Zero marks the rows for which the table gives no font size; comparing it would ask for a
    // font of 0 pixels.
    if (points == 0)
        QSKIP("no font given");
    QWidget* w = control(name);
    QVERIFY(w);
    const QFont font = w->font();
    // family() returns the name that was requested, not the font the system found for it, so the
    // test does not depend on the fonts installed.
    QCOMPARE(font.family(), face);
    // pixelSize() is -1 for a font set in points, so the form has to set its fonts in pixels.
    // 14.25 points become 19 pixels and 8.25 become 11.
    QCOMPARE(font.pixelSize(), qRound(points * 96 / 72));
    QCOMPARE(font.bold(), bold);
    QVERIFY(!font.italic());
    QVERIFY(!font.underline());
}

void TestLayout::alignment()
{
    QFETCH(QString, name);
    QFETCH(int, align);

    QWidget* w = control(name);
    QVERIFY(w);
    // Only single-line boxes and labels carry an alignment that is compared; the rows of the other
    // kinds are skipped whatever their Align value says.
    Qt::Alignment actual;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        actual = edit->alignment();
    else if (auto* label = qobject_cast<QLabel*>(w))
        actual = label->alignment();
    else
        QSKIP("no text alignment for this kind");

    const Qt::Alignment expected = align == Centred ? Qt::AlignHCenter
        : align == Right                            ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    // Masked so that a vertical flag such as AlignVCenter does not disturb the comparison.
    QCOMPARE(int(actual & Qt::AlignHorizontal_Mask), int(expected));
}

void TestLayout::flatLockedHidden()
{
    QFETCH(QString, name);
    QFETCH(int, flags);

    QWidget* w = control(name);
    QVERIFY(w);
    // Read through the property system because the kinds share no flat() method. On a widget
    // without such a property the value is invalid and converts to false, so a Flat row fails if
    // the form never set it.
    QCOMPARE(w->property("flat").toBool(), bool(flags & Flat));
    // isHidden() is true only for a widget that was hidden explicitly. isVisible() would be
    // useless here: the form has never been shown, so it would be false for every control.
    QCOMPARE(w->isHidden(), bool(flags & Hidden));
    // Locked means read-only and exists for single-line boxes. Multi-line boxes must be editable,
    // and a Locked flag on another kind of row is reported as a failure.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        QCOMPARE(edit->isReadOnly(), bool(flags & Locked));
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        QVERIFY(!edit->isReadOnly());
    else
        QVERIFY(!(flags & Locked));
}

// Tests the rule in pixels, independent of the table rows. Box 0 covers pixels 40 to 64 and box 1
// starts at 64, so right() of one box equals x() of the next.
void TestLayout::stepColumnsFollowTheLeftRule()
{
    // Box i of every row starts at 600 + 360 * i twips; neighbours share one border line.
    for (const char* array : {"txtBis", "txtVon", "txtSchritt", "txtds"}) {
        for (int i = 0; i < kSteps; ++i) {
            QWidget* w = control(indexed(array, i));
            QVERIFY2(w, qPrintable(indexed(array, i)));
            QCOMPARE(w->x(), px(600 + 360 * i));
            QCOMPARE(w->width(), px(375));
            if (i > 0)
                QCOMPARE(control(indexed(array, i - 1))->geometry().right(), w->x());
        }
        // Index 29 must find nothing; a longer array would otherwise go unnoticed by the loops
        // that stop at kSteps.
        QVERIFY2(!control(indexed(array, kSteps)), "the arrays end at index 28");
    }
}

// Compares in both directions: no control in the four containers may be missing from the set, and
// no name in the set may be missing from the form.
void TestLayout::everyControlIsListed()
{
    // Every named child of a container is a control of the tables.
    const QSet<QString> names = tableNames();
    for (const char* containerName : {"clientArea", "Frame1", "picParameter", "picWeg"}) {
        QWidget* container = control(containerName);
        QVERIFY2(container, containerName);
        // Direct children only, so that the inner parts of a control, such as the viewport and
        // scroll bars of a text box, are not taken for controls. Nested containers have their own
        // turn in the outer loop.
        const auto children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            // Unnamed children and those whose names begin with "qt_", Qt's prefix for its
            // internal widgets, are passed over.
            const QString name = child->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            QVERIFY2(names.contains(name),
                     qPrintable(QStringLiteral("%1 in %2 is not in the layout tables")
                                    .arg(name, QLatin1String(containerName))));
        }
    }
    for (const QString& name : names)
        QVERIFY2(control(name), qPrintable(name + QStringLiteral(" is missing")));
}

// Complements flatLockedHidden(), which visits only the listed names: here the boxes come from the
// form itself, so a read-only box that has no table row is found as well.
void TestLayout::onlyThreeBoxesAreLocked()
{
    const QSet<QString> locked = {"txtSchritte", "txtN", "txtSkala"};
    int seen = 0;
    const auto edits = m_form->findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits) {
        // Line edits without a name are not controls of the layout and are left out of both the
        // check and the count.
        if (edit->objectName().isEmpty())
            continue;
        ++seen;
        QVERIFY2(edit->isReadOnly() == locked.contains(edit->objectName()), qPrintable(edit->objectName()));
    }
    // Guards against a loop that checked nothing, for instance because the form contains no named
    // line edit.
    QVERIFY(seen > 0);
    const auto multis = m_form->findChildren<QPlainTextEdit*>();
    for (QPlainTextEdit* edit : multis)
        QVERIFY2(!edit->isReadOnly(), qPrintable(edit->objectName()));
}

void TestLayout::propertiesOfEachKind()
{
    for (const char* name : {"txtSammlung", "txtProtokoll"}) {
        auto* edit = qobject_cast<QPlainTextEdit*>(control(name));
        QVERIFY2(edit, name);
        // Without wrapping, one line of text stays one line on screen and long ones are reached
        // with the horizontal bar. Both bars are permanently shown, so their room is taken from
        // the start.
        QCOMPARE(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    auto* check = qobject_cast<QCheckBox*>(control("Check1"));
    QVERIFY(check);
    QCOMPARE(check->checkState(), Qt::Checked);

    auto* scroll = qobject_cast<QScrollBar*>(control("hscSkala"));
    QVERIFY(scroll);
    QCOMPARE(scroll->orientation(), Qt::Horizontal);
    QCOMPARE(scroll->minimum(), 6);
    QCOMPARE(scroll->maximum(), 60);
    // Agrees with the "12" expected in txtSkala at start-up; a new default scale has to be changed
    // in both places.
    QCOMPARE(scroll->value(), 12);
    QCOMPARE(scroll->singleStep(), 1);
    QCOMPARE(scroll->pageStep(), 1);
}

// Coordinates are in twips of the client area. The three lines form an arrow pointing down: the
// shaft ends at (3360, 840) on the upper edge of Frame1, and the two barbs, 120 twips across and
// 120 up, meet there.
void TestLayout::arrowLines()
{
    const QColor windowText = m_form->palette().color(QPalette::WindowText);
    struct Expected {
        const char* name;
        int x1, y1, x2, y2;
    };
    const korvanta::Form1& form = *m_form;
    // Generic over the line's type, and used with deref() so that it also accepts lines held by
    // pointer. The QCOMPARE macros return from the lambda only, so the test asks
    // currentTestFailed() after the first two calls and stops there if one has failed.
    const auto check = [&](const auto& line, const Expected& e) {
        QVERIFY2(line.visible(), e.name);
        QCOMPARE(double(line.x1()), double(e.x1));
        QCOMPARE(double(line.y1()), double(e.y1));
        QCOMPARE(double(line.x2()), double(e.x2));
        QCOMPARE(double(line.y2()), double(e.y2));
        QCOMPARE(QColor(line.color()).rgb(), windowText.rgb());
        QCOMPARE(line.lineWidth(), 1);
    };
    check(deref(form.Line1), {"Line1", 3360, 240, 3360, 840});
    if (QTest::currentTestFailed())
        return;
    check(deref(form.Line2), {"Line2", 3240, 720, 3360, 840});
    if (QTest::currentTestFailed())
        return;
    check(deref(form.Line3), {"Line3", 3360, 840, 3480, 720});
}

void TestLayout::outlines()
{
    const korvanta::Form1& form = *m_form;
    const auto& shape1 = deref(form.Shape1);
    QVERIFY(shape1.visible());
    // The rectangle equals the place of cmdSuche in the table; moving the button means moving the
    // outline too. It is given in twips, the line width below in pixels.
    QCOMPARE(shape1.rect(), QRect(360, 3960, 2055, 375));
    QCOMPARE(QColor(shape1.color()).rgb(), kRed.rgb());
    QCOMPARE(shape1.lineWidth(), 8);

    const auto& shape2 = deref(form.Shape2);
    QVERIFY(shape2.visible());
    // Belongs to cmdOption(2), at the same left, top and width, but 255 twips high against the
    // button's 225. The difference of 30 twips is the 2 pixels that paintedOutlinesAndLines()
    // allows for below the button.
    QCOMPARE(shape2.rect(), QRect(240, 960, 615, 255));
    QCOMPARE(QColor(shape2.color()).rgb(), kRed.rgb());
    QCOMPARE(shape2.lineWidth(), 6);
}

// Colour and width are compared although the lines are not visible yet, since they must be right
// by the time the lines are switched on.
void TestLayout::handLinesHiddenAtStart()
{
    const korvanta::Form1& form = *m_form;
    const auto& line5 = deref(form.Line5);
    QVERIFY(!line5.visible());
    QCOMPARE(QColor(line5.color()).rgb(), kBlack.rgb());
    QCOMPARE(line5.lineWidth(), 2);

    const auto& lineX = deref(form.lineX);
    QVERIFY(!lineX.visible());
    QCOMPARE(QColor(lineX.color()).rgb(), kDarkGrey.rgb());
    QCOMPARE(lineX.lineWidth(), 2);

    const auto& lineY = deref(form.lineY);
    QVERIFY(!lineY.visible());
    QCOMPARE(QColor(lineY.color()).rgb(), kDarkGrey.rgb());
    QCOMPARE(lineY.lineWidth(), 2);
}

void TestLayout::stacking_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<int>("x");  // a point inside the overlap, twips of the container
    QTest::addColumn<int>("y");

    // The probe must lie in the narrow strip both controls share. cmdWeiter covers pixel rows 88
    // to 106 and cmdWegzeigen starts at row 104; 1590 twips are row 106, which lies in both.
    // Moving a control in the layout may require a new point.
    QTest::newRow("cmdWegzeigen over cmdWeiter") << "picParameter"
                                                 << "cmdWegzeigen"
                                                 << "cmdWeiter" << 540 << 1590;
    QTest::newRow("cmdNatZ over Command2") << "picParameter"
                                           << "cmdNatZ"
                                           << "Command2" << 540 << 2190;
    QTest::newRow("Command7 over txtSkala") << "clientArea"
                                            << "Command7"
                                            << "txtSkala" << 600 << 7350;
    QTest::newRow("Command6 over txtSkala") << "clientArea"
                                            << "Command6"
                                            << "txtSkala" << 1020 << 7350;
    QTest::newRow("txtAnzahl over txtSammlung") << "clientArea"
                                                << "txtAnzahl"
                                                << "txtSammlung" << 6540 << 4230;
    QTest::newRow("Command3 over txtSammlung") << "clientArea"
                                               << "Command3"
                                               << "txtSammlung" << 6600 << 4440;
    QTest::newRow("cmdclProt over txtProtokoll") << "clientArea"
                                                 << "cmdclProt"
                                                 << "txtProtokoll" << 6600 << 7440;
    // Only these columns reach into the comment box: the box of column 5 ends at 2775 twips,
    // before 2880, and that of column 11 starts at 4560, after 4335.
    for (int i = 6; i <= 10; ++i) {
        // txtKommentar (2880..4335 by 1440..1770) crosses the "Weg" boxes of columns 6 to 10.
        const int from = qMax(600 + 360 * i, 2880);
        // The overlap runs from the larger left edge to the smaller right edge. For column 6 that
        // is 2880 to 3135, with its middle at 3007 twips or pixel 200; for column 10 it is 4200 to
        // 4335.
        const int to = qMin(975 + 360 * i, 4335);
        const QString lower = indexed("txtSchritt", i);
        QTest::newRow(qPrintable(QStringLiteral("txtKommentar over ") + lower))
            << "Frame1"
            << "txtKommentar" << lower << (from + to) / 2 << 1500;
    }
}

void TestLayout::stacking()
{
    QFETCH(QString, container);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(int, x);
    QFETCH(int, y);

    // A form of its own, because the test shows it and may make a hidden control visible; on
    // m_form that would upset flatLockedHidden().
    korvanta::Form1 form;
    QWidget* box = form.findChild<QWidget*>(container);
    QVERIFY(box);
    QWidget* top = form.findChild<QWidget*>(upper);
    QWidget* bottom = form.findChild<QWidget*>(lower);
    QVERIFY(top && bottom);
    QCOMPARE(top->parentWidget(), box);
    QCOMPARE(bottom->parentWidget(), box);

    const QPoint point(px(x), px(y));
    // Checks the test data first. A point outside one of the controls would make the hit test
    // below say nothing about their order.
    QVERIFY2(top->geometry().contains(point) && bottom->geometry().contains(point),
             "the probe point is not inside both controls");

    top->setVisible(true);  // the comment box is hidden at start; show it to find it
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Asks Qt which control lies on top at the point, in coordinates of the container. Where the
    // lower control is hidden, as in the step columns, this finds the upper one regardless of the
    // order; commentBoxLiesAboveEveryStepBox() checks the order itself.
    QWidget* hit = controlAt(box, point);
    QVERIFY(hit);
    QCOMPARE(hit->objectName(), upper);
}

void TestLayout::commentBoxLiesAboveEveryStepBox()
{
    QWidget* frame = control("Frame1");
    QWidget* comment = control("txtKommentar");
    QVERIFY(frame && comment);
    // The order of this list is the stacking order of sibling widgets, so it can be compared
    // without showing the form and also for hidden boxes, which a hit test does not find.
    const QObjectList& children = frame->children();
    const qsizetype commentIndex = children.indexOf(comment);
    QVERIFY(commentIndex >= 0);
    // Children later in the list are painted above earlier ones.
    for (const char* array : {"txtBis", "txtVon", "txtSchritt", "txtds"}) {
        for (int i = 0; i < kSteps; ++i) {
            QWidget* box = control(indexed(array, i));
            QVERIFY(box);
            QVERIFY2(children.indexOf(box) < commentIndex, qPrintable(indexed(array, i)));
        }
    }
}

void TestLayout::paintedOutlinesAndLines()
{
    korvanta::Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Lines and outlines are painted on the client area, beneath the menu bar.
    QWidget* client = form.clientArea();
    // Grabs the client area with its children, so the picture shows what covers what: outlines
    // painted by a container appear only where no control lies over them.
    const QImage image = client->grab().toImage();
    // The picture has more pixels than the widget on a scaled display. The probes below stay in
    // widget coordinates and are read through surface::logicalPixel().
    QCOMPARE(image.size(), client->size() * image.devicePixelRatio());

    // Points are given in coordinates of the container that paints the decoration and mapped to
    // the client area, because that is what was grabbed. A failing QVERIFY2 leaves only the
    // lambda, so the remaining probes still run and report.
    const auto expectColour = [&](QWidget* container, QPoint p, const QColor& expected, const char* what) {
        const QPoint at = container == client ? p : container->mapTo(client, p);
        const QColor actual = surface::logicalPixel(image, at.x(), at.y());
        QVERIFY2(near(actual, expected),
                 qPrintable(QStringLiteral("%1 at (%2, %3): %4, expected %5")
                                .arg(QLatin1String(what))
                                .arg(at.x())
                                .arg(at.y())
                                .arg(describe(actual), describe(expected))));
    };
    // Used where the exact colour depends on the system style, as on the window background or a
    // button's face. The tolerance of 40 is wider than in expectColour(), so even a slightly
    // altered red counts as red.
    const auto expectNotRed = [&](QWidget* container, QPoint p, const char* what) {
        const QPoint at = container == client ? p : container->mapTo(client, p);
        const QColor actual = surface::logicalPixel(image, at.x(), at.y());
        QVERIFY2(
            !near(actual, kRed, 40),
            qPrintable(
                QStringLiteral("%1 at (%2, %3) is red").arg(QLatin1String(what)).arg(at.x()).arg(at.y())));
    };

    // Shape1: a band of 4 red pixels around cmdSuche (24, 264, 137 x 25 pixels); its inner
    // half lies beneath the button.
    {
        // Left 24, right 160, top 264, bottom 288. The line is 8 pixels wide and centred on the
        // edge, so the band outside the button is 4 wide: the probe at x 22 lies within it and the
        // one at x 17 beyond it.
        const QRect button(px(360), px(3960), px(2055), px(375));
        const int midY = button.center().y();
        const int midX = button.center().x();
        expectColour(client, {button.left() - 2, midY}, kRed, "Shape1 left of cmdSuche");
        expectColour(client, {button.right() + 2, midY}, kRed, "Shape1 right of cmdSuche");
        expectColour(client, {midX, button.top() - 2}, kRed, "Shape1 above cmdSuche");
        expectColour(client, {midX, button.bottom() + 2}, kRed, "Shape1 below cmdSuche");
        expectNotRed(client, {button.left() - 7, midY}, "window left of Shape1");
        expectNotRed(client, {button.right() + 7, midY}, "window right of Shape1");
        expectNotRed(client, {midX, button.top() - 7}, "window above Shape1");
        expectNotRed(client, {midX, button.bottom() + 7}, "window below Shape1");
        // Two pixels inside the button the inner half of the line would show if the outline were
        // painted above the control instead of beneath it.
        expectNotRed(client, {button.left() + 2, midY}, "inside cmdSuche");
        expectNotRed(client, {midX, button.top() + 2}, "inside cmdSuche");
    }

    // Shape2: red around cmdOption(2) in picParameter; the outline's rectangle is 2 pixels
    // taller than the button, so the band below the button is 2 pixels wider.
    {
        QWidget* panel = form.findChild<QWidget*>("picParameter");
        QVERIFY(panel);
        // In panel pixels: left 16, right 56, top 64, bottom 78. Half of the 6 pixel line is 3, so
        // the side probes are 2 pixels out for red and 6 pixels out for the panel's white.
        const QRect button(px(240), px(960), px(615), px(225));
        const int midY = button.center().y();
        const int midX = button.center().x();
        expectColour(panel, {button.left() - 2, midY}, kRed, "Shape2 left of cmdOption(2)");
        expectColour(panel, {button.right() + 2, midY}, kRed, "Shape2 right of cmdOption(2)");
        expectColour(panel, {midX, button.top() - 2}, kRed, "Shape2 above cmdOption(2)");
        expectColour(panel, {midX, button.bottom() + 1}, kRed, "Shape2 just below cmdOption(2)");
        // The extra 2 pixels of height move the lower band down, so it covers 2 + 3 = 5 rows, 79
        // to 83. The probes at rows 79 and 82 are near its two ends.
        expectColour(panel, {midX, button.bottom() + 2 + 2}, kRed, "Shape2 below cmdOption(2)");
        expectColour(panel, {button.left() - 6, midY}, kWhite, "panel left of Shape2");
        expectColour(panel, {button.right() + 6, midY}, kWhite, "panel right of Shape2");
        expectColour(panel, {midX, button.top() - 6}, kWhite, "panel above Shape2");
        // Row 86 lies between the end of the band and cmdWeiter, which starts at row 88. The white
        // probe above, at row 58, likewise stays clear of cmdOption(3), which ends at row 54.
        expectColour(panel, {midX, button.bottom() + 2 + 6}, kWhite, "panel below Shape2");
        expectNotRed(panel, {button.left() + 2, midY}, "inside cmdOption(2)");
        expectNotRed(panel, {midX, button.top() + 2}, "inside cmdOption(2)");
    }

    // Line1: the arrow's shaft at x = 224 pixels shows between Label9 and the frame, and lies
    // beneath Label9's grey background.
    {
        const int x = px(3360);
        bool dark = false;
        // A line one pixel wide may be drawn in the column beside its coordinate, so three columns
        // are searched for one dark pixel. Row 45 is below Label9, which ends at row 32, and above
        // the barbs, which start at row 48, so only the shaft can be met.
        for (int dx = -1; dx <= 1; ++dx)
            dark = dark || qGray(surface::logicalPixel(image, x + dx, 45).rgb()) < 128;
        QVERIFY2(dark, "Line1 is not painted between Label9 and Frame1");
        // Below the caption's glyphs, Label9 (8..32) covers the top of the shaft (from 16).
        expectColour(client, {x, 28}, kGrey, "Label9 over Line1");
        // The column to the right is probed as well, in case the shaft is drawn there. The one to
        // the left is not, because Label9 itself starts at pixel 224 and does not cover it.
        expectColour(client, {x + 1, 28}, kGrey, "Label9 over Line1");
    }
}

// Creates the QApplication that the widgets need, then runs the test object. The .moc include
// after it is required because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
