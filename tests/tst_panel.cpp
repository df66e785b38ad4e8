// The parameter panel: the direction presets, "IN", the marking of the length boxes and the
// step count with its cascade. Drives the real window through its buttons.
#include "app/form1.h"
#include "toolkit/numbers.h"
#include "window_checks.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

using namespace korvanta;

namespace {

// Clicks "+ 1" or "- 1" until the window has this many steps (N + 1).
void setSteps(Form1& form, int steps)
{
    while (form.txtN.number() + 1 < steps)
        click(form.cmdPlus);
    while (form.txtN.number() + 1 > steps)
        click(form.cmdMinus);
}

// Everything a click that changes nothing must leave as it was.
struct Snapshot {
    QStringList texts;
    QStringList codes;
    QStringList lengthBoxes;  // top, colour and visibility
    quint64 tally = 0;
    QImage drawing;
    int labelLeft = 0;

    static Snapshot of(Form1& form)
    {
        Snapshot s;
        for (TextBox* box : {&form.txtN, &form.txtSchritte, &form.txtxakt, &form.txtyakt, &form.txtAnzahl})
            s.texts << box->text();
        s.texts << form.txtSammlung.text() << form.txtProtokoll.text();
        s.codes = TextsOf(form.txtSchritt, 0, kStepColumns - 1);
        for (int i = 0; i < kStepColumns; ++i)
            s.lengthBoxes << QString::number(form.txtds[i].top()) + form.txtds[i].backColor().name()
                    + (form.txtds[i].visible() ? "v" : "h");
        s.tally = TallyTotal(form);
        s.drawing = form.picWeg.image().copy();
        s.labelLeft = form.Label14[0].left();
        return s;
    }
    bool operator==(const Snapshot&) const = default;
};

}  // namespace

class TestPanel : public QObject {
    Q_OBJECT

private slots:
    void init() { form = std::make_unique<Form1>(); }
    void cleanup() { form.reset(); }

    void preset_data();
    void preset();
    void presetResetsCodesOnlyWhenAVonTextChanges_data();
    void presetResetsCodesOnlyWhenAVonTextChanges();
    void presetRunsTheVonChangeOncePerChangedBox();
    void naturalLengths();
    void markLengthBoxes_data();
    void markLengthBoxes();
    void resetThenMarkWithCodeZero();
    void hiddenColumnsAreNeverMarked();

    void stepCount_data();
    void stepCount();
    void limitsChangeNothing_data();
    void limitsChangeNothing();
    void shownColumnIsResetAndMarked();
    void hiddenColumnKeepsItsState();
    void failingStepEndsTheCascadeQuietly();

private:
    std::unique_ptr<Form1> form;
};

// ---- Presets -------------------------------------------------------------------------------

void TestPanel::preset_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("before");  // preset pressed first, -1: none
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("von");  // columns 0..steps-1
    QTest::addColumn<QStringList>("bis");

    QTest::newRow("0 - 1, 4 steps") << 4 << -1 << 0 << QStringList{"0", "0", "0", "0"}
                                    << QStringList{"1", "1", "1", "1"};
    QTest::newRow("1 - 2, 4 steps") << 4 << -1 << 1 << QStringList{"1", "1", "1", "1"}
                                    << QStringList{"2", "2", "2", "2"};
    QTest::newRow("90, 4 steps") << 4 << -1 << 2 << QStringList{"0", "2", "0", "2"}
                                 << QStringList{"1", "3", "1", "3"};
    QTest::newRow("0 - 3, 4 steps") << 4 << -1 << 3 << QStringList{"0", "0", "0", "0"}
                                    << QStringList{"3", "3", "3", "3"};
    QTest::newRow("0 - 1, 5 steps") << 5 << -1 << 0 << QStringList{"0", "0", "0", "0", "0"}
                                    << QStringList{"1", "1", "1", "1", "1"};
    QTest::newRow("1 - 2, 5 steps") << 5 << -1 << 1 << QStringList{"1", "1", "1", "1", "1"}
                                    << QStringList{"2", "2", "2", "2", "2"};
    QTest::newRow("90, 5 steps") << 5 << -1 << 2 << QStringList{"0", "2", "0", "2", "0"}
                                 << QStringList{"1", "3", "1", "3", "1"};
    QTest::newRow("0 - 3, 5 steps") << 5 << -1 << 3 << QStringList{"0", "0", "0", "0", "0"}
                                    << QStringList{"3", "3", "3", "3", "3"};
    QTest::newRow("90 after 1 - 2") << 4 << 1 << 2 << QStringList{"0", "2", "0", "2"}
                                    << QStringList{"1", "3", "1", "3"};
    QTest::newRow("0 - 1 after 90") << 5 << 2 << 0 << QStringList{"0", "0", "0", "0", "0"}
                                    << QStringList{"1", "1", "1", "1", "1"};
    QTest::newRow("0 - 3 after 0 - 1")
        << 4 << 0 << 3 << QStringList{"0", "0", "0", "0"} << QStringList{"3", "3", "3", "3"};
    // The most steps the buttons allow: the pattern reaches column 27, column 28 keeps its bounds.
    QStringList von28;
    QStringList bis28;
    for (int i = 0; i < 28; ++i) {
        von28 << (i % 2 == 0 ? "0" : "2");
        bis28 << (i % 2 == 0 ? "1" : "3");
    }
    QTest::newRow("90, 28 steps") << 28 << -1 << 2 << von28 << bis28;
}

// A preset writes the bounds of the active columns only; the hidden ones keep theirs, and it
// neither evaluates, draws nor marks.
void TestPanel::preset()
{
    QFETCH(int, steps);
    QFETCH(int, before);
    QFETCH(int, index);
    QFETCH(QStringList, von);
    QFETCH(QStringList, bis);

    setSteps(*form, steps);
    form->txtVon[steps].setText(QStringLiteral("hidden"));
    if (before >= 0)
        click(form->cmdOption[before]);
    const Snapshot earlier = Snapshot::of(*form);
    click(form->cmdOption[index]);
    QCOMPARE(TextsOf(form->txtVon, 0, steps - 1), von);
    QCOMPARE(TextsOf(form->txtBis, 0, steps - 1), bis);
    QCOMPARE(form->txtVon[steps].text(), QStringLiteral("hidden"));
    QCOMPARE(form->txtBis[steps].text(), QStringLiteral("3"));
    for (int i = steps + 1; i < kStepColumns; ++i) {
        QCOMPARE(form->txtVon[i].text(), QStringLiteral("0"));
        QCOMPARE(form->txtBis[i].text(), QStringLiteral("3"));
    }
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtBis(1)"))->text(), bis[1]);
    // Not evaluated, drawn or marked: only the bounds and, where a von changed, the codes moved.
    Snapshot later = Snapshot::of(*form);
    later.codes = earlier.codes;
    QVERIFY(later == earlier);
}

void TestPanel::presetResetsCodesOnlyWhenAVonTextChanges_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("reset");
    QTest::newRow("same preset twice") << 2 << 2 << false;
    QTest::newRow("0 - 3 after 0 - 1 changes only bis") << 0 << 3 << false;
    QTest::newRow("0 - 1 after 0 - 3 changes only bis") << 3 << 0 << false;
    QTest::newRow("1 - 2 after 0 - 1 changes every von") << 0 << 1 << true;
    QTest::newRow("90 after 0 - 3 changes odd von") << 3 << 2 << true;
}

// After the first preset the odometer is moved on with "next"; the second preset resets the
// codes to their lower bounds exactly when it changes a von text.
void TestPanel::presetResetsCodesOnlyWhenAVonTextChanges()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, reset);

    click(form->cmdOption[first]);
    form->txtSchritt[0].setText(QStringLiteral("3"));
    form->txtSchritt[1].setText(QStringLiteral("3"));
    form->txtSchritt[6].setText(QStringLiteral("2"));
    const QStringList moved = TextsOf(form->txtSchritt, 0, kStepColumns - 1);
    click(form->cmdOption[second]);
    const QStringList codes = TextsOf(form->txtSchritt, 0, kStepColumns - 1);
    if (reset)
        QCOMPARE(codes, TextsOf(form->txtVon, 0, kStepColumns - 1));
    else
        QCOMPARE(codes, moved);
}

// The copy into the codes runs inside each assignment of a changed von text, before the next
// column's bounds are written: a code typed between two copies cannot survive, and the last
// copy sees every final von text.
void TestPanel::presetRunsTheVonChangeOncePerChangedBox()
{
    int copies = 0;
    form->txtVon.each([&](int, TextBox& box) {
        auto previous = box.onChange;
        box.onChange = [&copies, previous] {
            ++copies;
            previous();
        };
    });
    click(form->cmdOption[2]);  // "90": the von texts of columns 1 and 3 change from "0" to "2"
    QCOMPARE(copies, 2);
    QCOMPARE(TextsOf(form->txtSchritt, 0, 4), (QStringList{"0", "2", "0", "2", "0"}));
    click(form->cmdOption[1]);  // "1 - 2": columns 0, 1 (2 -> 1), 2, 3 change
    QCOMPARE(copies, 6);
    QCOMPARE(TextsOf(form->txtSchritt, 0, 4), (QStringList{"1", "1", "1", "1", "0"}));
}

void TestPanel::naturalLengths()
{
    form->txtds[0].setText(QStringLiteral("7"));
    form->txtds[20].setText(QStringLiteral("abc"));
    const QString x = form->txtxakt.text();
    click(form->cmdNatZ);
    for (int i = 0; i < kStepColumns; ++i)
        QCOMPARE(form->txtds[i].text(), FormatSigned(i + 1));
    QCOMPARE(form->txtds[28].text(), QStringLiteral(" 29"));
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtds(0)"))->text(), QStringLiteral(" 1"));
    QCOMPARE(form->txtxakt.text(), x);  // nothing evaluated
}

// ---- Length boxes ----------------------------------------------------------------------------

void TestPanel::markLengthBoxes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("colour");  // palette index; -1: the colour stays as it was
    QTest::newRow("0 links") << "0" << 2160 << 12;
    QTest::newRow("1 rechts") << " 1" << 2160 << 13;
    QTest::newRow("2 runter") << "2" << 1920 << 10;
    QTest::newRow("3 hoch") << " 3" << 1920 << 11;
    QTest::newRow("1.5 rises, colour stays") << "1.5" << 1920 << -1;
    QTest::newRow("7 rises, colour stays") << "7" << 1920 << -1;
    QTest::newRow("0.5 drops, colour stays") << "0.5" << 2160 << -1;
    QTest::newRow("-1 drops, colour stays") << "-1" << 2160 << -1;
    QTest::newRow("no number counts as 0") << "x" << 2160 << 12;
}

void TestPanel::markLengthBoxes()
{
    QFETCH(QString, code);
    QFETCH(int, top);
    QFETCH(int, colour);

    const QColor earlier = QBColor(5);
    form->txtds[1].setBackColor(earlier);
    form->txtSchritt[1].setText(code);
    form->panel.MarkLengthBoxes();
    QCOMPARE(form->txtds[1].top(), top);
    QCOMPARE(form->txtds[1].backColor(), colour < 0 ? earlier : QBColor(colour));
    // The widget follows: place and background.
    Refresher::flush();
    QWidget* box = form->findChild<QWidget*>(QStringLiteral("txtds(1)"));
    QCOMPARE(box->y(), top / 15);
    QCOMPARE(box->palette().color(QPalette::Base), form->txtds[1].backColor());
}

// The hidden button Command10 resets, Command9 marks: all codes 0 ends on the lower row in red.
void TestPanel::resetThenMarkWithCodeZero()
{
    for (int i = 0; i < 4; ++i)
        form->txtSchritt[i].setText(FormatSigned(i));
    form->panel.MarkLengthBoxes();
    QCOMPARE(form->txtds[3].backColor(), QBColor(11));
    form->Command10.onClick();
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(form->txtds[i].top(), 2040);
        QCOMPARE(form->txtds[i].backColor(), QBColor(12));
    }
    for (int i = 0; i < 4; ++i)
        form->txtSchritt[i].setText(QStringLiteral("0"));
    form->Command9.onClick();
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(form->txtds[i].top(), 2160);
        QCOMPARE(form->txtds[i].backColor(), QBColor(12));
    }
}

void TestPanel::hiddenColumnsAreNeverMarked()
{
    const QColor designer = form->txtds[4].backColor();
    form->txtSchritt[4].setText(QStringLiteral("3"));
    form->panel.MarkLengthBoxes();
    form->panel.ResetLengthBoxes();
    QCOMPARE(form->txtds[4].top(), 2040);
    QCOMPARE(form->txtds[4].backColor(), designer);
    QVERIFY(designer != QBColor(12));
}

// ---- Step count ------------------------------------------------------------------------------

void TestPanel::stepCount_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("labelLeft");  // twips

    QTest::newRow("+ 1 after start-up") << QStringList{"+"} << " 4"
                                        << " 5" << 600 + 360 * 5;
    QTest::newRow("- 1 after start-up") << QStringList{"-"} << " 2"
                                        << " 3" << 600 + 360 * 3;
    QTest::newRow("+ 1 then - 1") << QStringList{"+", "-"} << " 3"
                                  << " 4" << 600 + 360 * 4;
    QTest::newRow("down to 2 steps") << QStringList{"-", "-"} << " 1"
                                     << " 2" << 600 + 360 * 2;
    QTest::newRow("up to 28 steps") << QStringList(24, "+") << " 27"
                                    << " 28" << 10680;
}

// Every count change ends with the codes at their lower bounds, the reset walk evaluated and
// marked, columns 0..N shown, the labels at the first hidden column, and an empty list, log
// (but for one evaluation), tally and drawing (but for the grid and the endpoint dot).
void TestPanel::stepCount()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, n);
    QFETCH(QString, steps);
    QFETCH(int, labelLeft);

    click(form->cmdOption[2]);  // "90": every even column 0/1, every odd column 2/3
    form->txtSchritt[0].setText(QStringLiteral("1"));
    form->txtSammlung.setText(QStringLiteral("  1.   0 1 1 0\r\n"));
    form->txtAnzahl.setText(QStringLiteral(" 1"));
    form->results.Restore(form->txtSammlung.text(), form->txtAnzahl.text(), 1);
    form->view.DrawWalk();
    form->hand.PointerPressed(0, 0);  // a segment begun
    for (const QString& c : clicks)
        click(c == QLatin1String("+") ? form->cmdPlus : form->cmdMinus);

    QCOMPARE(form->txtN.text(), n);
    QCOMPARE(form->txtSchritte.text(), steps);
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtSchritte"))->text(), steps);
    const int last = int(form->txtN.number());
    for (int i = 0; i < kStepColumns; ++i) {
        QCOMPARE(form->txtSchritt[i].visible(), i <= last);
        QCOMPARE(form->findChild<QWidget*>(QStringLiteral("txtds(%1)").arg(i))->isHidden(), i > last);
        QCOMPARE(form->txtSchritt[i].text(), form->txtVon[i].text());
    }
    for (int i = 0; i <= last; ++i) {
        // Marked by the code it was reset to: von "0" or "2" (90 on the first four columns).
        const bool vertical = form->txtVon[i].number() == 2;
        QCOMPARE(form->txtds[i].top(), vertical ? 1920 : 2160);
        QCOMPARE(form->txtds[i].backColor(), QBColor(vertical ? 10 : 12));
    }
    QCOMPARE(form->Label14[0].left(), labelLeft);
    QCOMPARE(form->Label14[1].left(), labelLeft);
    QCOMPARE(form->findChild<QWidget*>(QStringLiteral("Label14(1)"))->x(), labelLeft / 15);

    QCOMPARE(form->txtSammlung.text(), QString());
    QCOMPARE(form->txtAnzahl.text(), QString());
    QCOMPARE(form->results.foundCount(), 0);
    QCOMPARE(form->hand.handClick(), 0);
    QCOMPARE(TallyTotal(*form), quint64(0));

    // The log holds one evaluation of the reset walk; its endpoint is in the boxes.
    QCOMPARE(form->txtProtokoll.text().count(QStringLiteral("\r\n")), last + 1);
    double x = 0;
    double y = 0;
    for (int i = 0; i <= last; ++i) {
        const double length = i + 1;
        if (form->txtVon[i].number() == 0)
            x -= length;
        else
            y -= length;
    }
    QCOMPARE(form->txtxakt.text(), FormatSigned(x));
    QCOMPARE(form->txtyakt.text(), FormatSigned(y));

    // Grid, origin dot and endpoint dot; no path.
    using namespace surface;
    const QImage image = form->picWeg.image();
    QCOMPARE(countAll(image, kBlue), 0);
    QCOMPARE(countAll(image, kRed), 0);
    QVERIFY(near(at(image, 0, 0), kBlack));
    if (std::abs(x) <= 12 && std::abs(y) <= 12)
        QVERIFY(near(at(image, x, y), kDarkRed));
}

void TestPanel::limitsChangeNothing_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("plus");
    QTest::newRow("+ 1 at 28 steps") << 28 << true;
    QTest::newRow("- 1 at 2 steps") << 2 << false;
}

void TestPanel::limitsChangeNothing()
{
    QFETCH(int, steps);
    QFETCH(bool, plus);
    setSteps(*form, steps);
    click(form->cmdWeiter);
    form->view.DrawWalk();
    form->txtSammlung.setText(QStringLiteral("kept\r\n"));
    const Snapshot before = Snapshot::of(*form);
    click(plus ? form->cmdPlus : form->cmdMinus);
    QVERIFY(Snapshot::of(*form) == before);
    QVERIFY(!form->txtds[28].visible());
}

// "+ 1" shows the column already reset to its lower bound and marked.
void TestPanel::shownColumnIsResetAndMarked()
{
    form->txtVon[4].setText(QStringLiteral("3"));
    form->txtSchritt[4].setText(QStringLiteral("1"));
    click(form->cmdPlus);
    QVERIFY(form->txtSchritt[4].visible());
    QCOMPARE(form->txtSchritt[4].text(), QStringLiteral("3"));
    QCOMPARE(form->txtds[4].top(), 1920);
    QCOMPARE(form->txtds[4].backColor(), QBColor(11));
}

// "- 1" hides the last column with its bounds, length, row and colour.
void TestPanel::hiddenColumnKeepsItsState()
{
    form->txtVon[3].setText(QStringLiteral("1"));
    form->txtBis[3].setText(QStringLiteral("2"));
    form->txtds[3].setText(QStringLiteral("9"));
    click(form->Command2);  // reset: code 1 in column 3
    form->panel.MarkLengthBoxes();
    QCOMPARE(form->txtds[3].backColor(), QBColor(13));
    click(form->cmdMinus);
    QVERIFY(!form->txtds[3].visible());
    QCOMPARE(form->txtVon[3].text(), QStringLiteral("1"));
    QCOMPARE(form->txtBis[3].text(), QStringLiteral("2"));
    QCOMPARE(form->txtds[3].text(), QStringLiteral("9"));
    QCOMPARE(form->txtds[3].top(), 2160);
    QCOMPARE(form->txtds[3].backColor(), QBColor(13));
}

// A count in txtN that the buttons never write (here assigned by a routine) gives txtSchritte a
// count without a length box for the labels: the cascade ends quietly at that step, keeping what
// it did before, and the click still finishes its own steps.
void TestPanel::failingStepEndsTheCascadeQuietly()
{
    form->txtN.setText(QStringLiteral("-3"));  // txtSchritte "-2": no box -2
    QCOMPARE(form->txtSchritte.text(), QStringLiteral("-2"));
    QCOMPARE(form->Label14[0].left(), 2640);

    form->txtSammlung.setText(QStringLiteral("row\r\n"));
    form->txtProtokoll.setText(QStringLiteral("old log"));
    form->view.DrawWalk();
    form->tally.CountEndpoint(7, 7);
    click(form->cmdPlus);  // txtN "-2", txtSchritte "-1": the label step fails again
    QCOMPARE(form->txtN.text(), QStringLiteral("-2"));
    QCOMPARE(form->txtSchritte.text(), QStringLiteral("-1"));
    // Steps 1 to 5 ran: list, drawing and log cleared...
    QCOMPARE(form->txtSammlung.text(), QString());
    QCOMPARE(form->txtAnzahl.text(), QString());
    QCOMPARE(surface::countAll(form->picWeg.image(), surface::kBlue), 0);
    QVERIFY(!form->txtProtokoll.text().contains(QStringLiteral("old log")));
    // ...the labels did not move...
    QCOMPARE(form->Label14[0].left(), 2640);
    QCOMPARE(form->Label14[1].left(), 2640);
    // ...and the click finished: tally cleared, no column shown.
    QCOMPARE(TallyTotal(*form), quint64(0));
    QVERIFY(!form->txtSchritt[0].visible());

    // With N beyond the table (29 steps) the label index 29 fails the same way; the loops stay
    // within the table.
    form->txtN.setText(QStringLiteral(" 28"));
    QCOMPARE(form->txtSchritte.text(), QStringLiteral(" 29"));
    QCOMPARE(form->Label14[0].left(), 2640);
    QCOMPARE(form->txtds[28].top(), 2160);

    // Back in range, the labels move again.
    form->txtN.setText(QStringLiteral(" 3"));
    QCOMPARE(form->Label14[0].left(), 600 + 360 * 4);
}

QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
