// The window's areas for the keyboard: F6 puts the focus on the first control of the next area,
// Umschalt+F6 on that of the area before, round at either end, from wherever the focus stands,
// passing over areas that cannot take the focus; and the focus ring stands around a button that
// F6 or Tab reaches as around a box.
#include "app/form1.h"
#include "toolkit/focus_areas.h"
#include "toolkit/focus_ring.h"
#include "window_checks.h"

#include <QApplication>
#include <QtTest>

using namespace korvanta;

class TestFocus : public QObject {
    Q_OBJECT

private slots:
    void areaKeysMove_data();
    void areaKeysMove();
    void areaKeysTypeNothing();
    void areaWithoutFocusableControlIsPassed();
    void areasCoverTheTabChain();
    void ringStandsAroundButtons();
};

namespace {

// Presses F6 (forward) or Umschalt+F6 and names where the focus went, each time.
QStringList pressAreaKey(int times, bool forward)
{
    QStringList met;
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        met << focusName();
    }
    return met;
}

}  // namespace

// From a control anywhere in an area, F6 goes to the first control of each following area in turn
// and from the hint bar round to the target; Umschalt+F6 the other way.
void TestFocus::areaKeysMove_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QStringList>("met");
    const QStringList forwardRound{"txtSammlung", "txtSchritte", "txtBis(0)", "cmdOption(0)",
                                   "txtSkala",    "Text1",       "txtZielx",  "txtSammlung"};
    QTest::newRow("F6 from the target") << "txtZielx" << true << forwardRound;
    QTest::newRow("F6 from Stop, inside the first area") << "Command1" << true << forwardRound;
    QTest::newRow("F6 from a step box deep in the table")
        << "txtds(2)" << true << QStringList{"cmdOption(0)", "txtSkala", "Text1", "txtZielx"};
    QTest::newRow("F6 from the scroll bar on the surface")
        << "hscSkala" << true << QStringList{"Text1", "txtZielx"};
    QTest::newRow("Umschalt+F6 from the target, round to the hint bar")
        << "txtZielx" << false << QStringList{"Text1",       "txtSkala",    "cmdOption(0)", "txtBis(0)",
                                              "txtSchritte", "txtSammlung", "txtZielx"};
    QTest::newRow("Umschalt+F6 from the middle of an area: to the area before")
        << "cmdOption(2)" << false << QStringList{"txtBis(0)"};
}

void TestFocus::areaKeysMove()
{
    QFETCH(QString, start);
    QFETCH(bool, forward);
    QFETCH(QStringList, met);
    ShownForm shown;
    QVERIFY(shown.ready());
    auto* first = shown.form.findChild<QWidget*>(start);
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusName(), start);
    QCOMPARE(pressAreaKey(int(met.size()), forward), met);
}

// F6 in a text box moves the focus and changes no text: not the box it leaves, not the one it
// reaches; "90" is then a few keys from the target instead of dozens of Tabs.
void TestFocus::areaKeysTypeNothing()
{
    ShownForm shown;
    QVERIFY(shown.ready());
    Form1& form = shown.form;
    form.txtZielx.widget()->setFocus(Qt::TabFocusReason);
    const QString target = form.txtZielx.text();
    const QString steps = form.txtSchritte.text();
    const QString log = form.txtProtokoll.text();
    pressAreaKey(4, true);
    QCOMPARE(focusName(), QStringLiteral("cmdOption(0)"));
    QCOMPARE(form.txtZielx.text(), target);
    QCOMPARE(form.txtSchritte.text(), steps);
    QCOMPARE(form.txtProtokoll.text(), log);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("cmdOption(2)"));
    QCOMPARE(form.cmdOption[2].widget()->property("text").toString(), QStringLiteral("90"));
}

// An area none of whose controls can take the focus now (here the step count, its controls
// disabled) is passed over both ways; with every area unable to take it, F6 leaves the focus alone.
void TestFocus::areaWithoutFocusableControlIsPassed()
{
    ShownForm shown;
    QVERIFY(shown.ready());
    Form1& form = shown.form;
    for (Control* control : std::initializer_list<Control*>{&form.txtSchritte, &form.cmdMinus, &form.cmdPlus})
        control->widget()->setEnabled(false);
    form.txtSammlung.widget()->setFocus(Qt::TabFocusReason);
    QCOMPARE(pressAreaKey(1, true), QStringList{"txtBis(0)"});
    QCOMPARE(pressAreaKey(1, false), QStringList{"txtSammlung"});

    auto* areas = form.findChild<FocusAreas*>();
    QVERIFY(areas);
    for (const FocusAreas::Area& area : areas->areas())
        for (QWidget* control : area.controls)
            control->setEnabled(false);
    QCOMPARE(areas->move(1), -1);
}

// Every control that Tab reaches lies in exactly one area, and the areas follow the Tab order:
// the first control of each area comes after the last of the area before.
void TestFocus::areasCoverTheTabChain()
{
    ShownForm shown;
    QVERIFY(shown.ready());
    Form1& form = shown.form;
    auto* areas = form.findChild<FocusAreas*>();
    QVERIFY(areas);
    form.txtZielx.widget()->setFocus(Qt::TabFocusReason);
    int lastArea = 0;
    for (int i = 0; i < 200; ++i) {
        QWidget* focus = QApplication::focusWidget();
        const int area = areas->areaOf(focus);
        QVERIFY2(area >= 0, qPrintable(focusName() + QStringLiteral(" is in no area")));
        QVERIFY2(area == lastArea || area == lastArea + 1,
                 qPrintable(
                     QStringLiteral("%1 in area %2 after area %3").arg(focusName()).arg(area).arg(lastArea)));
        lastArea = area;
        QTest::keyClick(focus, Qt::Key_Tab);
        if (focusName() == QStringLiteral("txtZielx"))
            break;
    }
    QCOMPARE(focusName(), QStringLiteral("txtZielx"));
    QCOMPARE(lastArea, int(areas->areas().size()) - 1);
}

// A button that takes the focus wears the ring, as a box does: reached by F6 (the first preset) and
// by Tab (the one after it); the ring leaves with the focus.
void TestFocus::ringStandsAroundButtons()
{
    ShownForm shown;
    QVERIFY(shown.ready());
    Form1& form = shown.form;
    auto* ring = form.findChild<FocusRing*>();
    QVERIFY(ring);
    form.txtBis[0].widget()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(ring->target(), form.txtBis[0].widget());
    pressAreaKey(1, true);
    QTRY_COMPARE(ring->target(), form.cmdOption[0].widget());
    const QRect button(form.cmdOption[0].widget()->mapTo(form.clientArea(), QPoint(0, 0)),
                       form.cmdOption[0].widget()->size());
    QCOMPARE(ring->geometry(),
             button.adjusted(-FocusRing::kRingWidth, -FocusRing::kRingWidth, FocusRing::kRingWidth,
                             FocusRing::kRingWidth));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(ring->target(), form.cmdOption[1].widget());
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
