// The hint bar txtHilfe and the comment box txtKommentar as the user sees them while moving the
// real mouse over the window, and what assistive technology says of every control.
#include "app/form1.h"
#include "window_checks.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

using namespace korvanta;

namespace {

// A text no behaviour ever writes: a hint bar or comment still holding it was not written.
const QString kBefore = QStringLiteral("vorher");

// Moves the real mouse over a point of the widget (its middle by default) and lets the move be
// delivered. The widgets show the current state first, as they do whenever the user can move
// the mouse; and the pointer is parked beside the window first, because Qt drops a move to the
// point where the pointer already is.
void moveOver(QWidget* widget, QPoint at = {})
{
    Refresher::flush();
    QWidget* window = widget->window();
    QTest::mouseMove(window, QPoint(10, window->height() + 60));
    QTest::mouseMove(widget, at.isNull() ? widget->rect().center() : at);
}

void moveOver(Control& control, QPoint at = {})
{
    moveOver(control.widget(), at);
}

// Clicks "+ 1" until the window has at least this many steps (N + 1).
void showSteps(Form1& form, int steps)
{
    while (form.txtN.number() + 1 < steps)
        click(form.cmdPlus);
}

// What assistive technology reads of a widget.
QString accessibleText(QWidget* widget, QAccessible::Text which)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QStringLiteral("<no accessible interface>");
}

// A control of the window, as opposed to the parts Qt builds into its widgets.
bool isControl(const QWidget* w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// A control that takes input: buttons, the check box, text boxes and the scroll bar.
bool isOperable(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

// The accessible tree below an interface, walked as a screen reader walks it: every interface
// of a control met on the way, by the control's name. Whatever does not fit the tree (a child
// whose parent is another interface, a control reached twice) is written to faults.
void walkAccessibleTree(QAccessibleInterface* face, QHash<QString, QAccessibleInterface*>& controls,
                        QStringList& faults)
{
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (!child) {
            faults << QStringLiteral("child %1 of %2 is missing").arg(i).arg(face->text(QAccessible::Name));
            continue;
        }
        if (child->parent() != face || face->indexOfChild(child) != i)
            faults << QStringLiteral("\"%1\" does not lead back to \"%2\"")
                          .arg(child->text(QAccessible::Name), face->text(QAccessible::Name));
        auto* w = qobject_cast<QWidget*>(child->object());
        // Whatever stands among the window's controls must be a control a user can be told of.
        static const QStringList containers{QStringLiteral("clientArea"), QStringLiteral("Frame1"),
                                            QStringLiteral("picParameter"), QStringLiteral("picWeg")};
        if (w && w->parentWidget() && containers.contains(w->parentWidget()->objectName()) && !isControl(w))
            faults << QStringLiteral("an unnamed %1 stands among the controls")
                          .arg(w->metaObject()->className());
        if (w && isControl(w)) {
            if (controls.contains(w->objectName()))
                faults << w->objectName() + QStringLiteral(" is reached twice");
            controls.insert(w->objectName(), child);
        }
        walkAccessibleTree(child, controls, faults);
    }
}

// The state of the comment box, in one comparable text: visible or hidden, place, text.
QString commentState(const Form1& form)
{
    return QStringLiteral("%1 at %2,%3: \"%4\"")
        .arg(form.txtKommentar.visible() ? "visible" : "hidden")
        .arg(form.txtKommentar.left())
        .arg(form.txtKommentar.top())
        .arg(form.txtKommentar.text());
}

// The names of the four rows of the step table.
enum Row { Bis, Von, Weg, Ds };

TextBox& boxOf(Form1& form, Row row, int column)
{
    switch (row) {
    case Bis:
        return form.txtBis[column];
    case Von:
        return form.txtVon[column];
    case Weg:
        return form.txtSchritt[column];
    case Ds:
        break;
    }
    return form.txtds[column];
}

}  // namespace

class TestHints : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { form.reset(); }

    void fixedHints_data();
    void fixedHints();
    void rangeBoxes_data();
    void rangeBoxes();
    void lengthBoxes_data();
    void lengthBoxes();
    void lengthTypedWithoutBlank();
    void directionBoxes_data();
    void directionBoxes();
    void commentFollowsAMovedLengthBox();
    void commentStaysFromBoxToBoxAndGoesOverTheBareFrame();
    void hiddenColumnsAreBareFrame();
    void bareWindow_data();
    void bareWindow();
    void controlsWithoutHintChangeNothing_data();
    void controlsWithoutHintChangeNothing();

    void accessibleNamesAndDescriptions_data();
    void accessibleNamesAndDescriptions();
    void everyControlIsNamedAndDescribedByItsHint();
    void descriptionsFollowTheStepBoxes();
    void accessibleTree_data();
    void accessibleTree();
    void accessibleRoles_data();
    void accessibleRoles();

private:
    QWidget* widget(const QString& name) const
    {
        auto* found = form->findChild<QWidget*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Hint bar and comment box hold texts that no behaviour writes; the comment box is shown.
    void markHintAndComment()
    {
        form->txtHilfe.setText(kBefore);
        form->txtKommentar.setText(kBefore);
        form->txtKommentar.setVisible(true);
    }

    std::unique_ptr<Form1> form;
};

void TestHints::init()
{
    form = std::make_unique<Form1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

// ---- Fixed hints ----------------------------------------------------------------------------

void TestHints::fixedHints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("at");  // pixels in the control; (0, 0): its middle
    QTest::addColumn<QString>("hint");

    const auto row = [](const char* tag, const char* control, QPoint at, const char* hint) {
        QTest::newRow(tag) << QString::fromUtf8(control) << at << QString::fromUtf8(hint);
    };
    row("picParameter, bare", "picParameter", QPoint(4, 4), "Parameter für die Suche");
    // The red band of Shape2 around "90" is painted on the panel; the panel takes the mouse.
    row("picParameter, over Shape2", "picParameter", QPoint(36, 82), "Parameter für die Suche");
    row("cmdOption(0)", "cmdOption(0)", {}, "Nur links und rechts zulassen");
    row("cmdOption(1)", "cmdOption(1)", {}, "Nur rechts und runter zulassen");
    row("cmdOption(2)", "cmdOption(2)", {}, "Bei jedem Schritt die Richtung um 90 Grad ändern");
    row("cmdOption(3)", "cmdOption(3)", {}, "alle vier Richtungen erlauben");
    row("cmdWeiter", "cmdWeiter", {}, "Nächsten Streckenzug wählen");
    row("cmdWegzeigen", "cmdWegzeigen", {}, "Den aktuellen Weg im Koordinatensystem darstellen");
    row("Command2", "Command2", {}, "Weg auf 0 setzen   (alle Schritte nach links)");
    row("cmdNatZ", "cmdNatZ", {},
        "Folge der natürlichen Zahlen als Schrittlängen setzen    (diese können per Hand geändert werden)");
    row("txtSchritte", "txtSchritte", {}, "Anzahl der Strecken des Streckenzugs");
    row("cmdSuche", "cmdSuche", {}, "Einen Weg zum angegebenen Zielpunkt suchen");
    row("Command1", "Command1", {}, "Suche abbrechen");
    row("txtZielx", "txtZielx", {}, "Zielkoordinaten für die automatische Suche");
    row("txtZiely", "txtZiely", {}, "Zielkoordinaten für die automatische Suche");
    row("txtSkala", "txtSkala", {}, "Koordinatensystem skalieren");
    row("Command5", "Command5", {}, "Den aktuellen Weg im Koordinatensystem darstellen");
    row("Check1", "Check1", {}, "Zur schnelleren Suche: Lauf nicht zeigen, also Häkchen löschen!");
    row("cmdLauf", "cmdLauf", {}, "Folge der Wegkoordinaten anzeigen");
    row("txtSammlung", "txtSammlung", {}, "Kodierung des gefundenen Weges");
    // The scroll bars and the corner between them are part of the box.
    row("txtSammlung, vertical scroll bar", "txtSammlung", QPoint(282, 60), "Kodierung des gefundenen Weges");
    row("txtSammlung, horizontal scroll bar", "txtSammlung", QPoint(60, 180),
        "Kodierung des gefundenen Weges");
    row("txtSammlung, corner", "txtSammlung", QPoint(282, 180), "Kodierung des gefundenen Weges");
    row("txtProtokoll", "txtProtokoll", {}, "Koordinatenfolge des dargestellten Weges");
    row("txtProtokoll, corner", "txtProtokoll", QPoint(282, 132), "Koordinatenfolge des dargestellten Weges");
    row("cmdB", "cmdB", {}, "Bilanz: Häufigkeit dieses Punktes als Endpunkt");
    row("cmdDelB", "cmdDelB", {}, "Bilanz löschen");
    row("Command8", "Command8", {}, "alles löschen");
    row("Command11", "Command11", {}, "per Hand gezeichneten Weg löschen, aktuellen Streckenzug zeichnen");
    row("picWeg, bare", "picWeg", {},
        "Koordinatensystem für die Wegdarstellung,  per Hand zeichnen: zweimal klicken = Strecke zeichnen");
    row("Text1", "Text1", {}, "Korvanta – Streckenzüge auf dem Gitter, ein Programm für den Unterricht");
}

// Each control writes its hint and touches neither the comment box nor its text.
void TestHints::fixedHints()
{
    QFETCH(QString, control);
    QFETCH(QPoint, at);
    QFETCH(QString, hint);
    markHintAndComment();
    const QString comment = commentState(*form);
    moveOver(widget(control), at);
    QCOMPARE(form->txtHilfe.text(), hint);
    QCOMPARE(commentState(*form), comment);
    // The hint bar shows it as soon as the move has run.
    QCOMPARE(qobject_cast<QLineEdit*>(form->txtHilfe.widget())->text(), hint);
}

// ---- Step table -----------------------------------------------------------------------------

void TestHints::rangeBoxes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("hint");

    // The column index itself, with the blank FormatSigned writes in front and no period.
    QTest::newRow("bis 0") << int(Bis) << 0 << "Wahlmöglichkeiten für die Richtung des 0 Schrittes";
    QTest::newRow("von 0") << int(Von) << 0 << "Wahlmöglichkeiten für die Richtung des 0 Schrittes";
    QTest::newRow("bis 3") << int(Bis) << 3 << "Wahlmöglichkeiten für die Richtung des 3 Schrittes";
    QTest::newRow("bis 12") << int(Bis) << 12 << "Wahlmöglichkeiten für die Richtung des 12 Schrittes";
    QTest::newRow("von 12") << int(Von) << 12 << "Wahlmöglichkeiten für die Richtung des 12 Schrittes";
    QTest::newRow("von 27") << int(Von) << 27 << "Wahlmöglichkeiten für die Richtung des 27 Schrittes";
}

// The "von" and "bis" boxes write their hint and leave the comment box as it is.
void TestHints::rangeBoxes()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, hint);
    showSteps(*form, column + 1);
    markHintAndComment();
    const QString comment = commentState(*form);
    moveOver(boxOf(*form, Row(row), column));
    QCOMPARE(form->txtHilfe.text(), hint);
    QCOMPARE(commentState(*form), comment);
}

void TestHints::lengthBoxes_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("code");  // text of the column's "Weg" box
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("comment");

    const QString tail = QStringLiteral("     (kann per Hand verändert werden)");
    // Right after start-up: two blanks after "der", the length as the box shows it.
    QTest::newRow("start-up, column 0")
        << 0 << "0"
        << "Länge der  1. Strecke des Streckenzuges ist 1" + tail << " 1  nach links";
    QTest::newRow("column 1, code 1")
        << 1 << "1"
        << "Länge der  2. Strecke des Streckenzuges ist 2" + tail << " 2  nach rechts";
    QTest::newRow("column 2, code 2")
        << 2 << "2"
        << "Länge der  3. Strecke des Streckenzuges ist 3" + tail << " 3  nach unten";
    QTest::newRow("column 3, code 3")
        << 3 << "3"
        << "Länge der  4. Strecke des Streckenzuges ist 4" + tail << " 4  nach oben";
    QTest::newRow("two-digit step") << 9 << "1"
                                    << "Länge der  10. Strecke des Streckenzuges ist 10" + tail
                                    << " 10  nach rechts";
    // The code is rounded, halves to the even neighbour.
    QTest::newRow("2.5 rounds to 2") << 2 << "2.5"
                                     << "Länge der  3. Strecke des Streckenzuges ist 3" + tail
                                     << " 3  nach unten";
    QTest::newRow("0.5 rounds to 0") << 0 << "0.5"
                                     << "Länge der  1. Strecke des Streckenzuges ist 1" + tail
                                     << " 1  nach links";
    QTest::newRow("-0.5 rounds to 0")
        << 0 << "-0.5"
        << "Länge der  1. Strecke des Streckenzuges ist 1" + tail << " 1  nach links";
    QTest::newRow("1.5 rounds to 2") << 1 << "1.5"
                                     << "Länge der  2. Strecke des Streckenzuges ist 2" + tail
                                     << " 2  nach unten";
    QTest::newRow("empty reads as 0")
        << 1 << ""
        << "Länge der  2. Strecke des Streckenzuges ist 2" + tail << " 2  nach links";
    QTest::newRow("letters read as 0")
        << 1 << "abc"
        << "Länge der  2. Strecke des Streckenzuges ist 2" + tail << " 2  nach links";
    // No direction name: hint and placing as always, the comment keeps its text.
    QTest::newRow("3.5 rounds to 4") << 3 << "3.5"
                                     << "Länge der  4. Strecke des Streckenzuges ist 4" + tail << kBefore;
    QTest::newRow("-0.6 rounds to -1") << 0 << "-0.6"
                                       << "Länge der  1. Strecke des Streckenzuges ist 1" + tail << kBefore;
    QTest::newRow("beyond the integers") << 1 << "1E+10"
                                         << "Länge der  2. Strecke des Streckenzuges ist 2" + tail << kBefore;
    QTest::newRow("far below the integers")
        << 1 << "-1E+300"
        << "Länge der  2. Strecke des Streckenzuges ist 2" + tail << kBefore;
}

// A "ds" box writes its hint, shows the comment box 240 twips below and 360 twips right of its
// own top-left corner and names its length with the direction of its column.
void TestHints::lengthBoxes()
{
    QFETCH(int, column);
    QFETCH(QString, code);
    QFETCH(QString, hint);
    QFETCH(QString, comment);
    showSteps(*form, column + 1);
    form->txtSchritt[column].setText(code);
    markHintAndComment();
    form->txtKommentar.setVisible(false);
    const TextBox& box = form->txtds[column];
    moveOver(form->txtds[column]);
    QCOMPARE(form->txtHilfe.text(), hint);
    QCOMPARE(
        commentState(*form),
        QStringLiteral("visible at %1,%2: \"%3\"").arg(box.left() + 360).arg(box.top() + 240).arg(comment));
}

// A length typed by hand without a blank runs into the word before it, in hint and comment.
void TestHints::lengthTypedWithoutBlank()
{
    auto* edit = qobject_cast<QLineEdit*>(form->txtds[0].widget());
    click(form->txtds[0]);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("7"));
    QCOMPARE(form->txtds[0].text(), QStringLiteral("7"));
    moveOver(form->txtds[0]);
    QCOMPARE(
        form->txtHilfe.text(),
        QStringLiteral("Länge der  1. Strecke des Streckenzuges ist7     (kann per Hand verändert werden)"));
    QCOMPARE(form->txtKommentar.text(), QStringLiteral("7  nach links"));
}

void TestHints::directionBoxes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("comment");

    QTest::newRow("0") << "0"
                       << "links"
                       << "links";
    QTest::newRow("1") << "1"
                       << "rechts"
                       << "rechts";
    QTest::newRow("2") << "2"
                       << "unten"
                       << "runter";
    QTest::newRow("blank 2") << " 2"
                             << "unten"
                             << "runter";
    QTest::newRow("2.0") << "2.0"
                         << "unten"
                         << "runter";
    QTest::newRow("3") << "3"
                       << "oben"
                       << "hoch";
    QTest::newRow("&H3") << "&H3"
                         << "oben"
                         << "hoch";
    QTest::newRow("empty reads as 0") << ""
                                      << "links"
                                      << "links";
    // A text not read whole says what it reads in place of the hint; the comment is as always.
    QTest::newRow("letters read as 0")
        << "abc" << "„abc“ wird als 0 gelesen – keine Zahl erkannt, Zahlen mit Ziffern schreiben: 0, 1, 2, …"
        << "links";
    // Only exact codes write; the box is shown and moved all the same.
    QTest::newRow("1.5") << "1.5" << kBefore << kBefore;
    QTest::newRow("2.5") << "2.5" << kBefore << kBefore;
    QTest::newRow("4") << "4" << kBefore << kBefore;
    QTest::newRow("-1") << "-1" << kBefore << kBefore;
}

void TestHints::directionBoxes()
{
    QFETCH(QString, code);
    QFETCH(QString, hint);
    QFETCH(QString, comment);
    form->txtSchritt[2].setText(code);
    markHintAndComment();
    form->txtKommentar.setVisible(false);
    moveOver(form->txtSchritt[2]);
    QCOMPARE(form->txtHilfe.text(), hint);
    // The "Weg" box of column 2 lies at 600 + 2 * 360 = 1320, 1200 in the frame.
    QCOMPARE(commentState(*form), QStringLiteral("visible at 1680,1440: \"%1\"").arg(comment));
}

// The marking moves the length boxes up or down by their codes; the comment box is placed from
// where the box is now, and shows there on screen over the neighbouring boxes.
void TestHints::commentFollowsAMovedLengthBox()
{
    form->txtSchritt[1].setText(QStringLiteral("3"));
    form->panel.MarkLengthBoxes();
    QCOMPARE(form->txtds[1].top(), 1920);  // risen to the upper row
    QCOMPARE(form->txtds[0].top(), 2160);  // dropped to the lower row

    moveOver(form->txtds[1]);
    QCOMPARE(commentState(*form), QStringLiteral("visible at 1320,2160: \" 2  nach oben\""));
    moveOver(form->txtds[0]);
    QCOMPARE(commentState(*form), QStringLiteral("visible at 960,2400: \" 1  nach links\""));

    // On screen: 2400 twips are pixel row 160 of the frame, 960 twips pixel column 64. The comment
    // box lies over the "ds" box of column 1, its black top border across that box's light red.
    Refresher::flush();
    const QImage frame = form->Frame1.widget()->grab().toImage();
    QVERIFY(surface::near(surface::logicalPixel(frame, 70, 160), surface::kBlack, 40));
    QVERIFY(surface::near(surface::logicalPixel(frame, 70, 170), QColor(255, 255, 255), 40));
    QCOMPARE(form->txtKommentar.widget()->geometry(), QRect(64, 160, 97, 22));
}

// The comment box stays while the mouse goes from a step box to its neighbour, over a label of
// the frame or over the comment box itself; the bare frame hides it.
void TestHints::commentStaysFromBoxToBoxAndGoesOverTheBareFrame()
{
    moveOver(form->txtds[0]);
    QCOMPARE(commentState(*form), QStringLiteral("visible at 960,2400: \" 1  nach links\""));
    moveOver(form->txtds[1]);
    QCOMPARE(commentState(*form), QStringLiteral("visible at 1320,2400: \" 2  nach links\""));
    moveOver(form->txtSchritt[1]);
    QCOMPARE(commentState(*form), QStringLiteral("visible at 1320,1440: \"links\""));
    moveOver(form->txtBis[2]);
    QCOMPARE(commentState(*form), QStringLiteral("visible at 1320,1440: \"links\""));
    moveOver(form->Label4);
    moveOver(form->txtKommentar);
    QCOMPARE(commentState(*form), QStringLiteral("visible at 1320,1440: \"links\""));
    QCOMPARE(form->txtHilfe.text(), QStringLiteral("Wahlmöglichkeiten für die Richtung des 2 Schrittes"));

    // Between the "Weg" row and the "ds" row, left of the direction labels, lies bare frame.
    moveOver(form->Frame1, QPoint(50, 120));
    QCOMPARE(form->txtHilfe.text(),
             QStringLiteral("Anzeige der Suchparameter und numerische Darstellung der Suche"));
    QVERIFY(!form->txtKommentar.visible());
    QCOMPARE(form->txtKommentar.text(), QStringLiteral("links"));  // only hidden
    Refresher::flush();
    QVERIFY(form->txtKommentar.widget()->isHidden());
}

// Only the active columns are shown; where the hidden ones stand, the frame takes the mouse.
void TestHints::hiddenColumnsAreBareFrame()
{
    QCOMPARE(form->txtN.text(), QStringLiteral("3"));
    for (Row row : {Bis, Von, Weg, Ds}) {
        moveOver(form->txtds[0]);
        QVERIFY(form->txtKommentar.visible());
        TextBox& hidden = boxOf(*form, row, 4);
        QVERIFY(!hidden.visible());
        const QRect place = TwipsToPixels(hidden.left(), hidden.top(), hidden.width(), hidden.height());
        moveOver(form->Frame1, place.center());
        QCOMPARE(form->txtHilfe.text(),
                 QStringLiteral("Anzeige der Suchparameter und numerische Darstellung der Suche"));
        QVERIFY2(!form->txtKommentar.visible(), qPrintable(hidden.widget()->objectName()));
    }
}

// ---- Bare window and controls without a hint ------------------------------------------------

void TestHints::bareWindow_data()
{
    QTest::addColumn<QPoint>("at");  // pixels of the window's client area

    QTest::newRow("top-left corner") << QPoint(5, 5);
    QTest::newRow("between the frame and the hint bar") << QPoint(300, 250);
    QTest::newRow("on the shaft of the arrow Line1") << QPoint(224, 40);
    QTest::newRow("on the red band of Shape1") << QPoint(22, 275);
    QTest::newRow("where the hidden txtN lies") << QPoint(170, 10);
    QTest::newRow("right of the hint bar") << QPoint(840, 640);
}

// The hint bar empties and the cursor cross goes; the comment box stays as it is.
void TestHints::bareWindow()
{
    QFETCH(QPoint, at);
    moveOver(form->txtds[2]);
    moveOver(form->picWeg);
    QVERIFY(form->lineX.visible() && form->lineY.visible());
    const QString comment = commentState(*form);
    QCOMPARE(comment, QStringLiteral("visible at 1680,2400: \" 3  nach links\""));
    moveOver(form->clientArea(), at);
    QCOMPARE(form->txtHilfe.text(), QString());
    QVERIFY(!form->lineX.visible());
    QVERIFY(!form->lineY.visible());
    QCOMPARE(commentState(*form), comment);
}

void TestHints::controlsWithoutHintChangeNothing_data()
{
    QTest::addColumn<QString>("control");

    for (const char* name :
         {"Label6",       "Label9",    "Label7",     "Label8",     "Label2",           "Label1",
          "Label3",       "Label4",    "Label14(0)", "Label14(1)", "Label11",          "Label12",
          "Label5",       "Label10",   "Label13",    "Label15",    "Label16",          "txtHilfe",
          "txtKommentar", "txtAnzahl", "txtxakt",    "txtyakt",    "txtKoordinate(0)", "txtKoordinate(1)",
          "hscSkala",     "cmdPlus",   "cmdMinus",   "Command6",   "Command7",         "Command3",
          "cmdclProt",    "Command4"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Labels and the controls without a mouse-move behaviour take the mouse and change nothing:
// neither the hint bar, nor the comment box, nor the cursor cross.
void TestHints::controlsWithoutHintChangeNothing()
{
    QFETCH(QString, control);
    markHintAndComment();
    form->lineX.setVisible(true);
    const QString comment = commentState(*form);
    moveOver(widget(control));
    QCOMPARE(form->txtHilfe.text(), kBefore);
    QCOMPARE(commentState(*form), comment);
    QVERIFY(form->lineX.visible());
}

// ---- Accessibility --------------------------------------------------------------------------

void TestHints::accessibleNamesAndDescriptions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    const auto row = [](const char* control, const char* name, const char* description) {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(name)
                               << QString::fromUtf8(description);
    };
    // Boxes without a caption are named by what they hold; the step boxes by their step, counted
    // as their hints count it: the direction boxes from 0, the lengths by their stretch from 1.
    row("txtSchritt(2)", "Schritt 2: Richtung", "links");
    row("txtds(2)", "Länge der 3. Strecke",
        "Länge der  3. Strecke des Streckenzuges ist 3     (kann per Hand verändert werden)");
    row("txtBis(0)", "Schritt 0: Richtung bis", "Wahlmöglichkeiten für die Richtung des 0 Schrittes");
    row("txtVon(12)", "Schritt 12: Richtung von", "Wahlmöglichkeiten für die Richtung des 12 Schrittes");
    row("txtds(28)", "Länge der 29. Strecke",
        "Länge der  29. Strecke des Streckenzuges ist 29     (kann per Hand verändert werden)");
    row("txtZielx", "Ziel x", "Zielkoordinaten für die automatische Suche");
    row("txtZiely", "Ziel y", "Zielkoordinaten für die automatische Suche");
    row("txtxakt", "aktuell x", "x-Koordinate des Endpunkts des aktuellen Weges");
    row("txtyakt", "aktuell y", "y-Koordinate des Endpunkts des aktuellen Weges");
    row("txtSchritte", "Anzahl der Schritte", "Anzahl der Strecken des Streckenzugs");
    row("txtSkala", "Wert der Skala", "Koordinatensystem skalieren");
    row("hscSkala", "Skala einstellen", "Skala mit dem Schieberegler einstellen");
    row("txtAnzahl", "Anzahl der gefundenen Wege", "Anzahl der Zeilen in der Liste der gefundenen Wege");
    row("txtSammlung", "Gefundene Wege", "Kodierung des gefundenen Weges");
    row("txtProtokoll", "Wegkoordinaten", "Koordinatenfolge des dargestellten Weges");
    row("txtKoordinate(0)", "Gitterpunkt x", "x-Koordinate des Gitterpunkts am Mauszeiger");
    row("txtKoordinate(1)", "Gitterpunkt y", "y-Koordinate des Gitterpunkts am Mauszeiger");
    row("txtHilfe", "Hilfe: Erklärung des Bedienelements", "Erklärt das Bedienelement unter dem Mauszeiger");
    row("txtKommentar", "Kommentar", "Richtung des Schrittes unter dem Mauszeiger in Worten");
    row("Text1", "c: Über das Programm",
        "Korvanta – Streckenzüge auf dem Gitter, ein Programm für den Unterricht");
    row("Frame1", "Suchparameter", "Anzeige der Suchparameter und numerische Darstellung der Suche");
    row("picParameter", "Parameter", "Parameter für die Suche");
    row("picWeg", "Koordinatensystem",
        "Koordinatensystem für die Wegdarstellung,  per Hand zeichnen: zweimal klicken = Strecke zeichnen");
    // Labels, the check box and the buttons whose caption says what they do are named by their
    // captions, without the blanks that only place the caption; the other buttons by their
    // caption and what they do.
    row("cmdOption(2)", "90: Richtung bei jedem Schritt um 90 Grad ändern",
        "Bei jedem Schritt die Richtung um 90 Grad ändern");
    row("cmdSuche", "(Weiter) Suche", "Einen Weg zum angegebenen Zielpunkt suchen");
    row("Command5", "zeigen: aktuellen Weg darstellen", "Den aktuellen Weg im Koordinatensystem darstellen");
    row("cmdWegzeigen", "Weg: aktuellen Weg darstellen", "Den aktuellen Weg im Koordinatensystem darstellen");
    row("Check1", "Lauf zeigen", "Zur schnelleren Suche: Lauf nicht zeigen, also Häkchen löschen!");
    row("Command4", "Beenden", "Programm sofort beenden");
    row("cmdPlus", "+ 1: ein Schritt mehr", "Einen Schritt mehr: eine Strecke an den Streckenzug anfügen");
    row("Command6", "+ 1: Skala vergrößern", "Skala um eins vergrößern: mehr Gitterpunkte zeigen");
    row("Command3", "x: Liste der gefundenen Wege löschen",
        "Liste der gefundenen Wege und ihre Anzahl löschen");
    row("cmdclProt", "x: Wegkoordinaten löschen", "Folge der Wegkoordinaten löschen");
    row("Command8", "x: alles löschen", "alles löschen");
    row("Label6", "Schritte:", "");
    row("Label7", "0 = links    2 = runter", "");
    row("Label14(0)", "<---- rechts/links", "");
    row("Label13", "Skala", "");
}

void TestHints::accessibleNamesAndDescriptions()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QWidget* w = widget(control);
    QCOMPARE(accessibleText(w, QAccessible::Name), name);
    QCOMPARE(accessibleText(w, QAccessible::Description), description);
}

// Over the whole window: every control has a name, and wherever the mouse writes a hint,
// assistive technology says the same text.
void TestHints::everyControlIsNamedAndDescribedByItsHint()
{
    showSteps(*form, 28);
    QSet<QString> described;
    const QList<QWidget*> widgets = form->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!isControl(w))
            continue;  // the parts Qt builds into its widgets
        QVERIFY2(!accessibleText(w, QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
        if (w->isHidden())
            continue;
        // The control under the middle of w: w, one of its children, or a sibling over it.
        QWidget* under = form->childAt(form->mapFromGlobal(w->mapToGlobal(w->rect().center())));
        while (under && !isControl(under))
            under = under->parentWidget();
        if (!under || described.contains(under->objectName()))
            continue;
        form->txtHilfe.setText(kBefore);
        form->txtKommentar.setVisible(false);  // it would cover the boxes right of the last one
        moveOver(w);
        const QString hint = form->txtHilfe.text();
        if (hint == kBefore || hint.isEmpty())
            continue;
        Refresher::flush();
        QCOMPARE(accessibleText(under, QAccessible::Description), hint);
        described << under->objectName();
    }
    // All controls with a hint: the 25 fixed ones, picWeg and four boxes in each of the 28 active
    // columns. (The middle of Frame1 lies under a box of column 15; the table above has it.)
    QCOMPARE(described.size(), 25 + 1 + 4 * 28);
}

// The step boxes' descriptions follow their texts, once the widgets show them.
void TestHints::descriptionsFollowTheStepBoxes()
{
    auto* edit = qobject_cast<QLineEdit*>(form->txtds[0].widget());
    click(form->txtds[0]);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("7"));
    Refresher::flush();
    QCOMPARE(
        accessibleText(edit, QAccessible::Description),
        QStringLiteral("Länge der  1. Strecke des Streckenzuges ist7     (kann per Hand verändert werden)"));

    QWidget* direction = form->txtSchritt[1].widget();
    form->txtSchritt[1].setText(QStringLiteral("2"));
    Refresher::flush();
    QCOMPARE(accessibleText(direction, QAccessible::Description), QStringLiteral("unten"));
    form->txtSchritt[1].setText(QStringLiteral("1.5"));  // no hint of its own: the codes instead
    Refresher::flush();
    QCOMPARE(accessibleText(direction, QAccessible::Description),
             QStringLiteral("Richtung dieses Schrittes: 0 = links, 1 = rechts, 2 = unten, 3 = oben"));
    // "next" advances the odometer; the first column's code becomes 1.
    click(form->cmdWeiter);
    Refresher::flush();
    QCOMPARE(form->txtSchritt[0].text(), QStringLiteral(" 1"));
    QCOMPARE(accessibleText(form->txtSchritt[0].widget(), QAccessible::Description),
             QStringLiteral("rechts"));
}

// ---- The accessible tree --------------------------------------------------------------------

void TestHints::accessibleTree_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("comment");  // whether the comment box is shown
    QTest::newRow("at start: four steps, no comment") << 4 << false;
    QTest::newRow("28 steps, the comment shown") << 28 << true;
}

// Walked from the window as assistive technology walks it: every control in sight is there once
// and nothing hidden is (the hidden buttons, the hidden columns, the comment box while hidden);
// every name is the control's own, and every control that takes input is described.
void TestHints::accessibleTree()
{
    QFETCH(int, steps);
    QFETCH(bool, comment);
    showSteps(*form, steps);
    if (comment)
        moveOver(form->txtds[1]);
    Refresher::flush();
    QCOMPARE(form->txtKommentar.widget()->isVisible(), comment);

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    QVERIFY(window);
    QHash<QString, QAccessibleInterface*> controls;
    QStringList faults;
    walkAccessibleTree(window, controls, faults);

    QHash<QString, QString> byName;  // accessible name -> the control that bears it
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Popup menus are windows of their own, opened from the menu bar's entries.
        if (!isControl(w) || w->isWindow())
            continue;
        const QString control = w->objectName();
        if (!w->isVisibleTo(form.get())) {
            if (controls.contains(control))
                faults << control + QStringLiteral(" is hidden but in the tree");
            continue;
        }
        QAccessibleInterface* face = controls.value(control);
        if (!face) {
            faults << control + QStringLiteral(" is not in the tree");
            continue;
        }
        const QString name = face->text(QAccessible::Name);
        if (name.isEmpty())
            faults << control + QStringLiteral(" has no name");
        else if (byName.contains(name))
            faults << QStringLiteral("%1 and %2 are both \"%3\"").arg(byName.value(name), control, name);
        byName.insert(name, control);
        // A button is still called by its caption, so a user who sees it can name it.
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && !name.startsWith(button->text()))
            faults << control + QStringLiteral(" is not named by its caption");
        if (isOperable(w) && face->text(QAccessible::Description).isEmpty())
            faults << control + QStringLiteral(" takes input but has no description");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY(controls.contains(QStringLiteral("txtds(%1)").arg(steps - 1)));
    QCOMPARE(controls.contains(QStringLiteral("txtKommentar")), comment);
}

void TestHints::accessibleRoles_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::newRow("Form1") << "Form1" << QAccessible::Window;
    QTest::newRow("clientArea") << "clientArea" << QAccessible::Client;
    QTest::newRow("Frame1") << "Frame1" << QAccessible::Grouping;
    QTest::newRow("picParameter") << "picParameter" << QAccessible::Grouping;
    QTest::newRow("picWeg") << "picWeg" << QAccessible::Graphic;
    QTest::newRow("cmdSuche") << "cmdSuche" << QAccessible::Button;
    QTest::newRow("Check1") << "Check1" << QAccessible::CheckBox;
    QTest::newRow("txtZielx") << "txtZielx" << QAccessible::EditableText;
    QTest::newRow("txtSammlung") << "txtSammlung" << QAccessible::EditableText;
    QTest::newRow("hscSkala") << "hscSkala" << QAccessible::ScrollBar;
    QTest::newRow("Label13") << "Label13" << QAccessible::StaticText;
}

// The roles a screen reader expects: the main window a window, the step frame and the preset
// panel groups of controls, the drawing surface a graphic; the controls the roles of their kinds.
void TestHints::accessibleRoles()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QWidget* w = control == QLatin1String("Form1") ? form.get() : widget(control);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    QVERIFY(face);
    QCOMPARE(face->role(), role);
}

QTEST_MAIN(TestHints)
#include "tst_hints.moc"
