// Seeded random input over the whole window: clicks, drags, double clicks, mouse moves, wheel
// turns, typing, pastes, editing keys, key presses on the focused widget, direct assignments to
// the controls and target searches (a timer clicks other controls and "Stop" while one runs),
// thousands of them, with the window's invariants checked after each one:
// every widget shows its control's state, "x/y zeigen" writes the endpoint of the walk the
// table describes, nothing crashes and nothing hangs. A failure names the seed, the action and
// the actions before it; the same seed replays the same actions.
#include "app/form1.h"
#include "scratch_home.h"
#include "toolkit/numbers.h"
#include "window_checks.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <vector>

using namespace korvanta;

namespace {

// The run. KORVANTA_MONKEY_SEED in the environment replaces the seed, to replay a failure seen
// with another seed or to try new ones. KORVANTA_MONKEY_ACTIONS replaces the number of actions,
// for long runs by hand (e.g. 100000); the default keeps the suite fast. Qt Test ends a test
// function after five minutes, which 100000 actions pass under the sanitizers: give such a run
// QTEST_FUNCTION_TIMEOUT (milliseconds) as well.
constexpr std::uint32_t kSeed = 20240611;
constexpr int kActions = 4000;
// How many of the preceding actions a failure message lists.
constexpr std::size_t kHistory = 12;

// Characters users manage to get into a box: the ones numbers are made of, blanks, umlauts,
// characters outside Latin-1, control characters, line breaks of every kind and the two halves of
// a surrogate pair (texts are drawn one UTF-16 unit at a time, so the halves also come alone).
const QString kAlphabet =
    QString::fromUtf8("0123456789+-.eEdD&HhOo ,x\t\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\x84\xe2\x82\xac"
                      "\xc2\xa0\xe2\x80\xa8\xe2\x80\xa9\xf0\x9f\x98\x80")
    + QChar(0x01) + QChar(0x7f) + QChar(0x1b) + QChar(0xfdd0) + QLatin1String("\r\n\n\r");

// What the multi-line widget is expected to show for a control's text: CR LF and a lone CR as a
// line break, a CR at the very end held back until it is known whether an LF follows, and the
// characters that QPlainTextEdit::toPlainText reports differently from how it stores them
// (no-break space as a space, line and paragraph separators as a line break).
QString shownInWidget(const QString& text)
{
    QString shown = text;
    if (shown.endsWith(QLatin1Char('\r')))
        shown.chop(1);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (QChar& c : shown) {
        switch (c.unicode()) {
        case 0x2028:
        case 0x2029:
        case 0xfdd0:
        case 0xfdd1:
            c = QLatin1Char('\n');
            break;
        case 0x00a0:
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return shown;
}

// Shortens a text for a message and makes its control characters visible.
QString brief(const QString& text)
{
    QString out;
    for (QChar c : text.left(60)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    if (text.size() > 60)
        out += QStringLiteral("...(%1 chars)").arg(text.size());
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// The walk the step table describes, computed from the controls' texts the way the window's
// users read it: columns 0..N (N cut to the table), codes exactly 0..3 move left, right, down,
// up by the column's length; sums beyond the double range stay at the largest finite value.
struct Walk {
    double x = 0;
    double y = 0;
    int lastColumn = -1;
};

Walk expectedWalk(const Form1& form)
{
    const auto add = [](double a, double b) {
        constexpr double largest = std::numeric_limits<double>::max();
        return std::clamp(a + b, -largest, largest);
    };
    Walk walk;
    const double n = ParseNumber(form.txtN.text());
    walk.lastColumn = n >= 0 ? int(std::min(std::floor(n), double(kStepColumns - 1))) : -1;
    for (int i = 0; i <= walk.lastColumn; ++i) {
        const double code = ParseNumber(form.txtSchritt[i].text());
        const double length = ParseNumber(form.txtds[i].text());
        if (code == 0)
            walk.x = add(walk.x, -length);
        else if (code == 1)
            walk.x = add(walk.x, length);
        else if (code == 2)
            walk.y = add(walk.y, -length);
        else if (code == 3)
            walk.y = add(walk.y, length);
    }
    return walk;
}

// The tally cell of an endpoint, or -1 when it has none.
std::int64_t tallyCell(double x, double y)
{
    const double i = std::nearbyint(x + EndpointTally::kHalf);
    const double j = std::nearbyint(y + EndpointTally::kHalf);
    if (!(i >= 0 && i < EndpointTally::kSide && j >= 0 && j < EndpointTally::kSide))
        return -1;
    return std::int64_t(i) * EndpointTally::kSide + std::int64_t(j);
}

class Monkey {
public:
    Monkey(Form1& form, std::uint32_t seed);

    // Checks the window before any action, then runs the actions; returns the first problem
    // found, with the seed, the action and its history, or an empty text.
    QString run(int actions);

private:
    enum class Action {
        ClickControl,
        ClickLauf,
        ClickClearLog,
        ClickClearTally,
        Drag,
        DoubleClick,
        MouseMove,
        Wheel,
        Type,
        Paste,
        LongPaste,
        EditKeys,
        KeyOnFocus,
        Assign,
        YieldingRoutine,
        Search,
    };

    // ---- random choices ----
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    T pick(const std::vector<T>& items)
    {
        return items[std::size_t(below(int(items.size())))];
    }
    QPoint pointIn(const QWidget* widget)
    {
        return {below(std::max(1, widget->width())), below(std::max(1, widget->height()))};
    }
    Qt::MouseButton mouseButton();
    Qt::KeyboardModifiers modifiers();
    QString randomText(int maxLength);
    QString numberText();
    QString codeText();
    QString lengthText();
    QString columnCountText();

    // ---- widgets to act on ----
    std::vector<QWidget*> clickables() const;   // visible buttons, check boxes and scroll bars
    std::vector<QWidget*> textWidgets() const;  // visible line edits and plain text edits
    std::vector<QWidget*> visibleWidgets() const;
    // The widget that takes the mouse for a text widget: the viewport of a plain text edit.
    static QWidget* mouseTarget(QWidget* widget);
    bool isQuit(const QWidget* widget) const { return widget == m_form.Command4.widget(); }

    // ---- actions ----
    void act(Action action);
    void click(QWidget* widget);
    void drag(QWidget* widget);
    void doubleClick(QWidget* widget);
    void typeInto(QWidget* widget, const QString& text);
    void paste(QWidget* widget, const QString& text);
    void editKeys(QWidget* widget);
    void keyOnFocus();
    void wheel(QWidget* widget);
    void assign();
    void yieldingRoutine();
    void duringSearch();
    void note(const QString& what) { m_step += what; }
    void startTyping(QWidget* widget);

    // ---- invariants ----
    QString checkWidgets() const;
    QString checkTypedLineBreaks() const;
    QString checkEvaluations() const;

    Form1& m_form;
    const std::uint32_t m_seed;
    std::mt19937 m_rng;
    std::map<QString, TextBox*> m_boxes;  // objectName -> single-line box
    std::vector<Control*> m_controls;
    std::deque<QString> m_history;
    QString m_step;
    QWidget* m_textTarget = nullptr;  // the text widget the current action types into

    // "x/y zeigen": the walk expected before the action and what the action must leave.
    int m_evaluations = 0;  // clicks of cmdLauf seen, counted after its own routine ran
    int m_evaluationsBefore = 0;
    Walk m_walkBefore;
    bool m_loggingBefore = false;
    QString m_logBefore;
    QString m_textBefore;  // the text of the multi-line box the action types into
    std::int64_t m_cellBefore = -1;
    std::uint64_t m_cellCountBefore = 0;
    bool m_quitPressed = false;
    int m_actions = 0;         // the length of the run, for failure messages
    QString m_routineProblem;  // what the yielding routine found lost
    QTimer m_searchTimer;      // acts while a search lets events run (duringSearch)
public:
    int searchesStarted = 0;
};

Monkey::Monkey(Form1& form, std::uint32_t seed)
    : m_form(form),
      m_seed(seed),
      m_rng(seed)
{
    const auto addBox = [this](TextBox& box, const QString& name) { m_boxes[name] = &box; };
    const auto indexed = [](const char* row, int i) {
        return QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i);
    };
    addBox(form.txtSchritte, "txtSchritte");
    addBox(form.txtN, "txtN");
    addBox(form.Text1, "Text1");
    addBox(form.txtKommentar, "txtKommentar");
    addBox(form.txtZielx, "txtZielx");
    addBox(form.txtZiely, "txtZiely");
    addBox(form.txtxakt, "txtxakt");
    addBox(form.txtyakt, "txtyakt");
    addBox(form.txtSkala, "txtSkala");
    addBox(form.txtAnzahl, "txtAnzahl");
    addBox(form.txtHilfe, "txtHilfe");
    for (int i = 0; i < kStepColumns; ++i) {
        addBox(form.txtBis[i], indexed("txtBis", i));
        addBox(form.txtVon[i], indexed("txtVon", i));
        addBox(form.txtSchritt[i], indexed("txtSchritt", i));
        addBox(form.txtds[i], indexed("txtds", i));
    }
    addBox(form.txtKoordinate[0], indexed("txtKoordinate", 0));
    addBox(form.txtKoordinate[1], indexed("txtKoordinate", 1));

    for (auto& [name, box] : m_boxes)
        m_controls.push_back(box);
    for (Control* control : std::initializer_list<Control*>{
             &form.Label6,       &form.cmdMinus,     &form.cmdPlus,      &form.Label9,
             &form.Label7,       &form.Label8,       &form.Command9,     &form.Command10,
             &form.Frame1,       &form.Label2,       &form.Label1,       &form.Label3,
             &form.Label4,       &form.Label14[0],   &form.Label14[1],   &form.picParameter,
             &form.cmdOption[0], &form.cmdOption[1], &form.cmdOption[2], &form.cmdOption[3],
             &form.cmdWeiter,    &form.cmdWegzeigen, &form.Command2,     &form.cmdNatZ,
             &form.cmdSuche,     &form.Command1,     &form.Label11,      &form.Label12,
             &form.Label5,       &form.Label10,      &form.Label13,      &form.Command7,
             &form.Command6,     &form.Command5,     &form.Check1,       &form.cmdLauf,
             &form.Command4,     &form.Label15,      &form.txtSammlung,  &form.Command3,
             &form.Label16,      &form.txtProtokoll, &form.cmdclProt,    &form.picWeg,
             &form.Command11,    &form.Command8,     &form.cmdB,         &form.cmdDelB,
             &form.hscSkala})
        m_controls.push_back(control);

    QObject::connect(form.cmdLauf.button(), &QPushButton::clicked, [this] { ++m_evaluations; });
    QObject::connect(form.cmdSuche.button(), &QPushButton::clicked, [this] { ++searchesStarted; });
    m_searchTimer.setSingleShot(true);
    QObject::connect(&m_searchTimer, &QTimer::timeout, [this] { duringSearch(); });
    // "Beenden" ends the process on the spot; should the monkey ever press it, the run fails
    // instead of ending with exit code 0.
    form.Command4.onClick = [this] { m_quitPressed = true; };
}

// ---- random choices ---------------------------------------------------------------------------

Qt::MouseButton Monkey::mouseButton()
{
    const int roll = below(10);
    return roll < 7 ? Qt::LeftButton : roll < 9 ? Qt::RightButton : Qt::MiddleButton;
}

Qt::KeyboardModifiers Monkey::modifiers()
{
    const int roll = below(10);
    return roll < 7 ? Qt::NoModifier : roll < 9 ? Qt::ShiftModifier : Qt::ControlModifier;
}

QString Monkey::randomText(int maxLength)
{
    const int length = 1 + below(maxLength);
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
        // Mostly the characters of numbers, so that many texts read as numbers.
        if (chance(60))
            text += QLatin1Char("0123456789 .-"[below(13)]);
        else
            text += kAlphabet.at(below(int(kAlphabet.size())));
    }
    return text;
}

QString Monkey::numberText()
{
    switch (below(6)) {
    case 0:
        return QString::number(below(41) - 20);
    case 1:
        return QStringLiteral(" %1").arg(below(1000));
    case 2:
        return QStringLiteral("%1.%2").arg(below(600) - 300).arg(below(100));
    case 3:
        return QStringLiteral("%1e%2").arg(below(19) - 9).arg(below(700) - 350);
    case 4:
        return QStringLiteral("&H%1").arg(below(0x10000), 0, 16);
    default:
        return randomText(6);
    }
}

QString Monkey::codeText()
{
    static const std::vector<QString> codes{"0",     "1",   "2",     "3",   " 3",  "3.0", "1.5",
                                            "-1",    "4",   "",      "abc", "&H2", "3e0", " 2 ",
                                            "0.3e1", "\t1", "1e400", "-0",  "2.",  ".1e1"};
    return chance(85) ? pick(codes) : randomText(4);
}

QString Monkey::lengthText()
{
    static const std::vector<QString> lengths{
        "1",    " 1",    "0",      "-1",      "0.5",   "2.5",    "-1.5", "500", "500.5", "-500.5", "501",
        "1e20", "1e308", "-1e308", "1.7e308", "1e400", "1e-400", "abc",  "",    "&HFF",  "&O17",   "12.25"};
    const int roll = below(10);
    return roll < 4 ? pick(lengths) : roll < 8 ? QString::number(below(41) - 20) : numberText();
}

QString Monkey::columnCountText()
{
    static const std::vector<QString> counts{"0",      "3",     "27",  "28", "29",    "40",
                                             "4.5",    "27.99", "abc", "-1", "-0.5",  "1e10",
                                             "-1e300", "&H1C",  " 5",  "",   "1e-400"};
    return chance(60) ? QString::number(below(35) - 3) : pick(counts);
}

// ---- widgets to act on ------------------------------------------------------------------------

std::vector<QWidget*> Monkey::clickables() const
{
    std::vector<QWidget*> widgets;
    for (QWidget* widget : m_form.findChildren<QWidget*>()) {
        const bool kind = qobject_cast<QPushButton*>(widget) || qobject_cast<QCheckBox*>(widget)
            || qobject_cast<QScrollBar*>(widget);
        if (kind && widget->isVisibleTo(&m_form) && !isQuit(widget))
            widgets.push_back(widget);
    }
    return widgets;
}

std::vector<QWidget*> Monkey::textWidgets() const
{
    std::vector<QWidget*> widgets;
    for (QWidget* widget : m_form.findChildren<QWidget*>()) {
        if ((qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
            && widget->isVisibleTo(&m_form))
            widgets.push_back(widget);
    }
    return widgets;
}

// The client area and what lies on it; the menu bar is left out like "Beenden" (its "Beenden" ends
// the process, its file dialogs wait for a user).
std::vector<QWidget*> Monkey::visibleWidgets() const
{
    QWidget* client = m_form.clientArea();
    std::vector<QWidget*> widgets{client};
    for (QWidget* widget : client->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(&m_form) && !isQuit(widget))
            widgets.push_back(widget);
    }
    return widgets;
}

QWidget* Monkey::mouseTarget(QWidget* widget)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        return edit->viewport();
    return widget;
}

// ---- actions ----------------------------------------------------------------------------------

void Monkey::click(QWidget* widget)
{
    const Qt::MouseButton button = mouseButton();
    const Qt::KeyboardModifiers mods = modifiers();
    const QPoint at = pointIn(widget);
    note(QStringLiteral("click %1 at (%2,%3) button %4 mods %5")
             .arg(widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                 : widget->objectName())
             .arg(at.x())
             .arg(at.y())
             .arg(int(button))
             .arg(int(mods)));
    QTest::mouseClick(widget, button, mods, at);
}

void Monkey::drag(QWidget* widget)
{
    QPoint at = pointIn(widget);
    note(QStringLiteral("drag on %1 from (%2,%3)").arg(widget->objectName()).arg(at.x()).arg(at.y()));
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    const int moves = 1 + below(5);
    for (int i = 0; i < moves; ++i) {
        // Now and then beyond the widget's edge, as a hasty hand does.
        at = QPoint(below(widget->width() + 40) - 20, below(widget->height() + 40) - 20);
        if (at.isNull())
            at = QPoint(1, 1);
        note(QStringLiteral(" to (%1,%2)").arg(at.x()).arg(at.y()));
        QTest::mouseMove(widget, at);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// What Qt delivers to a widget for a real double click: press, release, double click, release.
void Monkey::doubleClick(QWidget* widget)
{
    const Qt::MouseButton button = chance(80) ? Qt::LeftButton : Qt::RightButton;
    const QPoint at = pointIn(widget);
    note(QStringLiteral("double click %1 at (%2,%3) button %4")
             .arg(widget->objectName())
             .arg(at.x())
             .arg(at.y())
             .arg(int(button)));
    QTest::mousePress(widget, button, {}, at);
    QTest::mouseRelease(widget, button, {}, at);
    QTest::mouseDClick(widget, button, {}, at);
    QTest::mouseRelease(widget, button, {}, at);
}

// Remembers the text widget an action types into and, for a multi-line box, its text before.
void Monkey::startTyping(QWidget* widget)
{
    m_textTarget = widget;
    for (const MultiLineTextBox* box : {&m_form.txtProtokoll, &m_form.txtSammlung}) {
        if (box->widget() == widget)
            m_textBefore = box->text();
    }
}

void Monkey::typeInto(QWidget* widget, const QString& text)
{
    startTyping(widget);
    note(QStringLiteral("type %1 into %2").arg(brief(text), widget->objectName()));
    QTest::mouseClick(mouseTarget(widget), Qt::LeftButton, {}, pointIn(mouseTarget(widget)));
    widget->setFocus();
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Monkey::paste(QWidget* widget, const QString& text)
{
    startTyping(widget);
    const bool replace = chance(50);
    note(QStringLiteral("paste %1 into %2%3")
             .arg(brief(text), widget->objectName(), replace ? " over everything" : ""));
    widget->setFocus();
    QApplication::clipboard()->setText(text);
    if (replace)
        QTest::keySequence(widget, QKeySequence::SelectAll);
    QTest::keySequence(widget, QKeySequence::Paste);
}

// The editing keys the monkey presses: a key with its modifiers, or one of the platform's standard
// sequences. Return goes with Shift half the time.
struct EditKey {
    const char* name;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QKeySequence::StandardKey sequence = QKeySequence::UnknownKey;
    bool shiftHalfTheTime = false;
};

const EditKey kEditKeys[] = {
    {.name = " backspace", .key = Qt::Key_Backspace},
    {.name = " delete", .key = Qt::Key_Delete},
    {.name = " select-all", .sequence = QKeySequence::SelectAll},
    {.name = " undo", .sequence = QKeySequence::Undo},
    {.name = " redo", .sequence = QKeySequence::Redo},
    {.name = " cut", .sequence = QKeySequence::Cut},
    {.name = " copy", .sequence = QKeySequence::Copy},
    {.name = " paste", .sequence = QKeySequence::Paste},
    {.name = " shift-left", .key = Qt::Key_Left, .modifiers = Qt::ShiftModifier},
    {.name = " return", .key = Qt::Key_Return, .shiftHalfTheTime = true},
};

void Monkey::editKeys(QWidget* widget)
{
    startTyping(widget);
    note(QStringLiteral("edit keys on %1:").arg(widget->objectName()));
    widget->setFocus();
    const int count = 1 + below(6);
    for (int i = 0; i < count; ++i) {
        const EditKey& edit = kEditKeys[below(int(std::size(kEditKeys)))];
        note(edit.name);
        // Strg+Z and Strg+Umschalt+Z that the box has nothing of its own for go to the window's
        // history, which puts back a list as it was, lone line breaks and all: the typing that
        // follows is compared with the text the history put back. A search running now defers
        // the history's step to its end, so the rest of the action is not typing alone.
        const auto* plain = qobject_cast<QPlainTextEdit*>(widget);
        const bool toHistory = plain
            && ((edit.sequence == QKeySequence::Undo && !plain->document()->isUndoAvailable())
                || (edit.sequence == QKeySequence::Redo && !plain->document()->isRedoAvailable()));
        const bool deferred = toHistory && m_form.search.searchDepth() != 0;
        if (edit.sequence != QKeySequence::UnknownKey)
            QTest::keySequence(widget, edit.sequence);
        else
            QTest::keyClick(widget, edit.key,
                            edit.shiftHalfTheTime && !chance(50) ? Qt::ShiftModifier : edit.modifiers);
        if (deferred)
            m_textTarget = nullptr;
        else if (toHistory && m_textTarget)
            startTyping(widget);
    }
}

void Monkey::keyOnFocus()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        focus = &m_form;
    static const std::vector<Qt::Key> keys{Qt::Key_Tab,    Qt::Key_Backtab,  Qt::Key_Left,  Qt::Key_Right,
                                           Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Home,  Qt::Key_End,
                                           Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Return,
                                           Qt::Key_Escape};
    Qt::Key key = pick(keys);
    // Space and Return would press "Beenden" when it has the focus.
    if (isQuit(focus) && (key == Qt::Key_Space || key == Qt::Key_Return))
        key = Qt::Key_Tab;
    note(QStringLiteral("key %1 on %2").arg(QKeySequence(key).toString(), focus->objectName()));
    QTest::keyClick(focus, key);
}

void Monkey::wheel(QWidget* widget)
{
    const QPoint at = pointIn(widget);
    const int delta = (below(7) - 3) * 120;
    note(QStringLiteral("wheel %1 on %2 at (%3,%4)")
             .arg(delta)
             .arg(widget->objectName())
             .arg(at.x())
             .arg(at.y()));
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// One to four writes through the controls without a refresh in between, as a routine does.
void Monkey::assign()
{
    const int writes = 1 + below(4);
    note("assign:");
    for (int w = 0; w < writes; ++w) {
        const int column = below(kStepColumns);
        switch (below(13)) {
        case 10: {
            // A whole walk at once, its lengths of one kind: small whole numbers, halves (endpoints
            // on the rounding boundary of the tally) or lengths near the end of the double range.
            const int last = below(kStepColumns);
            const int kind = below(3);
            note(QStringLiteral(" walk of %1 columns, length kind %2:").arg(last + 1).arg(kind));
            m_form.txtN.setText(QString::number(last));
            m_form.walker.ShowStepColumns();
            for (int i = 0; i <= last; ++i) {
                const QString code = chance(90) ? QString::number(below(4)) : codeText();
                const QString length = kind == 0 ? QString::number(below(21) - 10)
                    : kind == 1                  ? QString::number((below(41) - 20) * 0.5)
                                : pick(std::vector<QString>{"1e308", "1.7e308", "-1e308", "-1.7e308", "1"});
                note(QStringLiteral(" %1/%2").arg(brief(code), brief(length)));
                m_form.txtSchritt[i].setText(code);
                m_form.txtds[i].setText(length);
            }
            break;
        }
        case 0: {
            const QString n = columnCountText();
            const bool show = chance(70);
            note(QStringLiteral(" txtN=%1%2").arg(brief(n), show ? "+ShowStepColumns" : ""));
            m_form.txtN.setText(n);
            if (show)
                m_form.walker.ShowStepColumns();
            break;
        }
        case 1:
        case 2: {
            const QString code = codeText();
            note(QStringLiteral(" txtSchritt(%1)=%2").arg(column).arg(brief(code)));
            m_form.txtSchritt[column].setText(code);
            break;
        }
        case 3:
        case 4: {
            const QString length = lengthText();
            note(QStringLiteral(" txtds(%1)=%2").arg(column).arg(brief(length)));
            m_form.txtds[column].setText(length);
            break;
        }
        case 5: {
            auto it = m_boxes.begin();
            std::advance(it, below(int(m_boxes.size())));
            // Now and then a text of a few thousand characters, as a routine may write one.
            const QString text = chance(3) ? randomText(5000) : chance(50) ? numberText() : randomText(12);
            note(QStringLiteral(" %1=%2").arg(it->first, brief(text)));
            it->second->setText(text);
            if (chance(20)) {
                const bool visible = chance(70);
                note(QStringLiteral(" %1.visible=%2").arg(it->first).arg(visible));
                it->second->setVisible(visible);
            }
            break;
        }
        case 12: {
            auto it = m_boxes.begin();
            std::advance(it, below(int(m_boxes.size())));
            const int colour = below(16);
            note(QStringLiteral(" %1.BackColor=QBColor(%2)").arg(it->first).arg(colour));
            it->second->setBackColor(QBColor(colour));
            break;
        }
        case 11: {
            // Controls that follow the mouse or make room get moved by their routines.
            Control* control = pick(m_controls);
            const int left = control->left() + (below(41) - 20) * 15;
            const int top = control->top() + (below(41) - 20) * 15;
            note(QStringLiteral(" %1.Left=%2 .Top=%3")
                     .arg(control->widget()->objectName())
                     .arg(left)
                     .arg(top));
            control->setLeft(left);
            control->setTop(top);
            break;
        }
        case 6: {
            const int value = below(3);
            note(QStringLiteral(" Check1=%1").arg(value));
            m_form.Check1.setValue(value);
            break;
        }
        case 7: {
            const int value = below(121) - 20;
            note(QStringLiteral(" hscSkala=%1").arg(value));
            m_form.hscSkala.setValue(value);
            break;
        }
        default: {
            MultiLineTextBox& box = chance(50) ? m_form.txtProtokoll : m_form.txtSammlung;
            const QString name = box.widget()->objectName();
            QString text = randomText(20);
            if (chance(30))
                text += QLatin1Char('\r');  // a CR LF split across two writes
            if (chance(50)) {
                note(QStringLiteral(" %1+=%2").arg(name, brief(text)));
                box.append(text);
            } else {
                note(QStringLiteral(" %1=%2").arg(name, brief(text)));
                box.setText(chance(20) ? QString() : text);
            }
            break;
        }
        }
    }
}

void Monkey::act(Action action)
{
    switch (action) {
    case Action::ClickControl:
        click(pick(clickables()));
        break;
    case Action::ClickLauf:
        click(m_form.cmdLauf.widget());
        break;
    case Action::ClickClearLog:
        click(m_form.cmdclProt.widget());
        break;
    case Action::ClickClearTally:
        click(m_form.cmdDelB.widget());
        break;
    case Action::Drag: {
        // Scroll bars are few among the text boxes; their thumbs get dragged often regardless.
        std::vector<QWidget*> targets;
        for (QWidget* widget : clickables()) {
            if (qobject_cast<QScrollBar*>(widget))
                targets.push_back(widget);
        }
        if (chance(60)) {
            targets = clickables();
            for (QWidget* widget : textWidgets())
                targets.push_back(mouseTarget(widget));
        }
        drag(pick(targets));
        break;
    }
    case Action::DoubleClick: {
        std::vector<QWidget*> targets = clickables();
        for (QWidget* widget : textWidgets())
            targets.push_back(mouseTarget(widget));
        doubleClick(pick(targets));
        break;
    }
    case Action::MouseMove: {
        QWidget* widget = pick(visibleWidgets());
        const QPoint at = pointIn(widget);
        note(QStringLiteral("move over %1 to (%2,%3)").arg(widget->objectName()).arg(at.x()).arg(at.y()));
        QTest::mouseMove(widget, at);
        break;
    }
    case Action::Wheel:
        wheel(pick(visibleWidgets()));
        break;
    case Action::Type: {
        QWidget* widget = pick(textWidgets());
        typeInto(widget, chance(50) ? numberText() : randomText(8));
        break;
    }
    case Action::Paste:
        paste(pick(textWidgets()), randomText(30));
        break;
    case Action::LongPaste:
        paste(pick(textWidgets()), randomText(4000));
        break;
    case Action::EditKeys:
        editKeys(pick(textWidgets()));
        break;
    case Action::KeyOnFocus:
        keyOnFocus();
        break;
    case Action::Assign:
        assign();
        break;
    case Action::YieldingRoutine:
        yieldingRoutine();
        break;
    case Action::Search:
        note(QStringLiteral("search"));
        QTest::mouseClick(m_form.cmdSuche.widget(), Qt::LeftButton);
        break;
    }
}

// While searches run: a click on another control now and then (the search goes on with the state
// it leaves; "(Weiter) Suche" starts one more inside), otherwise "Stop". The timer fires again
// until no search runs, so every search started inside ends too. "x/y zeigen" is left out: the
// check of its evaluations assumes the table it saw before the action.
void Monkey::duringSearch()
{
    if (m_form.search.searchDepth() == 0)
        return;
    m_searchTimer.start(below(4));
    if (chance(40)) {
        std::vector<QWidget*> targets;
        for (QWidget* widget : clickables()) {
            if (widget != m_form.cmdLauf.widget())
                targets.push_back(widget);
        }
        QWidget* widget = pick(targets);
        note(QStringLiteral("; during the search (depth %1) click %2")
                 .arg(m_form.search.searchDepth())
                 .arg(widget->objectName()));
        QTest::mouseClick(widget, Qt::LeftButton);
    } else {
        note(QStringLiteral("; Stop at depth %1").arg(m_form.search.searchDepth()));
        QTest::mouseClick(m_form.Command1.widget(), Qt::LeftButton);
    }
}

// Typed characters as the window system queues them: they reach the widget when a routine lets
// events run.
void postKeys(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        const QChar upper = c.toUpper();
        const int key = upper.unicode() < 0x100 ? upper.unicode() : int(Qt::Key_unknown);
        PostKey(widget, Qt::Key(key), Qt::NoModifier, QString(c));
    }
}

// A routine that writes and lets events run, as the search does, while the user types at the
// end of a box it wrote: the keys apply to the routine's text, and its later writes stay.
void Monkey::yieldingRoutine()
{
    static const QString keys = QString::fromUtf8("0123456789 .-eEx,&H\xc3\xa4\xc3\xb6");
    QString typed;
    for (int i = 1 + below(4); i > 0; --i)
        typed += keys.at(below(int(keys.size())));
    MultiLineTextBox& list = chance(50) ? m_form.txtSammlung : m_form.txtProtokoll;
    const QString row = QString::number(below(1000)) + QStringLiteral("\r\n");
    // Typing goes into a box with no change behaviour of its own, so its text is predictable.
    std::vector<TextBox*> boxes;
    for (auto& [name, box] : m_boxes) {
        if (!box->onChange && box->widget()->isVisibleTo(&m_form) && !box->lineEdit()->isReadOnly())
            boxes.push_back(box);
    }
    const bool intoList = boxes.empty() || chance(40);
    QWidget* target = intoList ? list.widget() : pick(boxes)->widget();
    TextBox* box = intoList ? nullptr : m_boxes.at(target->objectName());
    const QString written = numberText();
    note(QStringLiteral(
             "routine writes %1 and %2+=%3, user types %4 at the end of %5, routine yields, appends, yields")
             .arg(brief(written), list.widget()->objectName(), brief(row), brief(typed),
                  target->objectName()));

    Refresher::flush();  // the frame was shown just now: the writes below wait for the next one
    if (box)
        box->setText(written);
    list.append(row);
    const QString listBefore = list.text();
    if (box)
        PostKey(target, Qt::Key_End, Qt::NoModifier);
    else
        PostKey(target, Qt::Key_End, Qt::ControlModifier);
    postKeys(target, typed);
    DoEvents();
    // The keys were input: every widget shows its control right after them.
    if (QString problem = checkWidgets(); !problem.isEmpty()) {
        m_routineProblem = QStringLiteral("right after the keys: ") + problem;
        return;
    }
    // The routine's last write shows once control is back in the event loop.
    list.append(row);
    DoEvents();

    // A box that reads its number takes the comma key as a point.
    const QString typedInBox = box && box->readsNumber() ? QString(typed).replace(u',', u'.') : typed;
    if (box && box->text() != written + typedInBox)
        m_routineProblem = QStringLiteral("%1 holds %2 after the routine wrote %3 and the user typed %4")
                               .arg(target->objectName(), brief(box->text()), brief(written), brief(typed));
    // Typing turns the list's line breaks into CR LF; compare the lines.
    const QString listExpected = listBefore + (box ? QString() : typed) + row;
    if (shownInWidget(list.text()) != shownInWidget(listExpected))
        m_routineProblem = QStringLiteral("%1 holds %2, expected %3")
                               .arg(list.widget()->objectName(), brief(list.text()), brief(listExpected));
}

// ---- invariants -------------------------------------------------------------------------------

QString Monkey::checkWidgets() const
{
    for (QLineEdit* edit : m_form.findChildren<QLineEdit*>()) {
        if (edit->objectName().isEmpty())
            continue;
        const auto found = m_boxes.find(edit->objectName());
        if (found == m_boxes.end() || found->second->widget() != edit)
            return QStringLiteral("line edit %1 belongs to no text box of the window")
                .arg(edit->objectName());
        const TextBox& box = *found->second;
        if (edit->text() != box.text())
            return QStringLiteral("%1 shows %2, its text is %3")
                .arg(edit->objectName(), brief(edit->text()), brief(box.text()));
        if (edit->palette().color(QPalette::Base) != box.backColor())
            return QStringLiteral("%1 is painted %2, its BackColor is %3")
                .arg(edit->objectName(), edit->palette().color(QPalette::Base).name(),
                     box.backColor().name());
    }
    for (const Control* control : m_controls) {
        if (control->widget()->isHidden() == control->visible())
            return QStringLiteral("%1: widget hidden %2, control visible %3")
                .arg(control->widget()->objectName())
                .arg(control->widget()->isHidden())
                .arg(control->visible());
        const QPoint place(TwipsToPixels(control->left()), TwipsToPixels(control->top()));
        if (control->widget()->pos() != place)
            return QStringLiteral("%1 stands at (%2,%3), its Left/Top put it at (%4,%5)")
                .arg(control->widget()->objectName())
                .arg(control->widget()->x())
                .arg(control->widget()->y())
                .arg(place.x())
                .arg(place.y());
    }
    for (const MultiLineTextBox* box : {&m_form.txtProtokoll, &m_form.txtSammlung}) {
        const QString shown = box->textEdit()->toPlainText();
        const QString expected = shownInWidget(box->text());
        // A CR at the very end is held back while it may be the first half of a CR LF the program
        // still writes; one the user's edit left at the end (the character after it deleted)
        // still shows as the line break it was. Either shows the text.
        const bool endsWithLoneCr = box->text().endsWith(QLatin1Char('\r'));
        if (shown != expected && !(endsWithLoneCr && shown == expected + QLatin1Char('\n'))) {
            qsizetype at = 0;
            while (at < shown.size() && at < expected.size() && shown[at] == expected[at])
                ++at;
            return QStringLiteral("%1 shows %2 (%3 chars), expected %4 (%5 chars); first difference at %6")
                .arg(box->widget()->objectName(), brief(shown.mid(std::max<qsizetype>(0, at - 10))))
                .arg(shown.size())
                .arg(brief(expected.mid(std::max<qsizetype>(0, at - 10))))
                .arg(expected.size())
                .arg(at);
        }
    }
    if (m_form.Check1.checkBox()->isChecked() != (m_form.Check1.value() == 1))
        return QStringLiteral("Check1 widget checked %1, value %2")
            .arg(m_form.Check1.checkBox()->isChecked())
            .arg(m_form.Check1.value());
    const ScrollBar& bar = m_form.hscSkala;
    if (bar.scrollBar()->value() != bar.value())
        return QStringLiteral("hscSkala widget value %1, control value %2")
            .arg(bar.scrollBar()->value())
            .arg(bar.value());
    if (bar.value() < bar.minimum() || bar.value() > bar.maximum())
        return QStringLiteral("hscSkala value %1 outside %2..%3")
            .arg(bar.value())
            .arg(bar.minimum())
            .arg(bar.maximum());
    // The rubber band shows exactly while a hand-drawn segment waits for its second click.
    if ((m_form.hand.handClick() != 0 && m_form.hand.handClick() != 1) || m_form.Line5.visible() != (m_form.hand.handClick() == 1))
        return QStringLiteral("handClick %1 with the rubber band %2")
            .arg(m_form.hand.handClick())
            .arg(m_form.Line5.visible() ? "shown" : "hidden");
    return {};
}

// A multi-line box that the user edited took every line break typed into it as CR LF and kept the
// others of its text as they were: it has no more lone CRs and lone LFs than before the edit.
QString Monkey::checkTypedLineBreaks() const
{
    const auto loneBreaks = [](const QString& text) {
        qsizetype lone = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool lf = text[i] == QLatin1Char('\n');
            const bool cr = text[i] == QLatin1Char('\r');
            if ((lf && (i == 0 || text[i - 1] != QLatin1Char('\r')))
                || (cr && (i + 1 == text.size() || text[i + 1] != QLatin1Char('\n'))))
                ++lone;
        }
        return lone;
    };
    for (const MultiLineTextBox* box : {&m_form.txtProtokoll, &m_form.txtSammlung}) {
        if (box->widget() != m_textTarget || box->text() == m_textBefore)
            continue;
        if (loneBreaks(box->text()) > loneBreaks(m_textBefore))
            return QStringLiteral("%1 took a line break other than CR LF: %2 became %3")
                .arg(box->widget()->objectName(), brief(m_textBefore), brief(box->text()));
    }
    return {};
}

// After clicks of "x/y zeigen": the endpoint boxes show the endpoint of the walk the table
// described, the log only grew (and only while "Lauf zeigen" is ticked and a column is active)
// and the tally counted the endpoint once per click.
QString Monkey::checkEvaluations() const
{
    const int clicks = m_evaluations - m_evaluationsBefore;
    if (clicks == 0)
        return {};
    const Form1& f = m_form;
    if (!std::isfinite(f.walker.curX()) || !std::isfinite(f.walker.curY()))
        return QStringLiteral("endpoint not finite: %1, %2").arg(f.walker.curX()).arg(f.walker.curY());
    if (f.walker.curX() != m_walkBefore.x || f.walker.curY() != m_walkBefore.y)
        return QStringLiteral("endpoint (%1, %2), the table describes (%3, %4)")
            .arg(f.walker.curX(), 0, 'g', 17)
            .arg(f.walker.curY(), 0, 'g', 17)
            .arg(m_walkBefore.x, 0, 'g', 17)
            .arg(m_walkBefore.y, 0, 'g', 17);
    if (f.txtxakt.text() != FormatSigned(f.walker.curX()) || f.txtyakt.text() != FormatSigned(f.walker.curY()))
        return QStringLiteral("endpoint boxes show %1, %2 for %3, %4")
            .arg(brief(f.txtxakt.text()), brief(f.txtyakt.text()), FormatSigned(f.walker.curX()),
                 FormatSigned(f.walker.curY()));
    const QString& log = f.txtProtokoll.text();
    const bool shouldGrow = m_loggingBefore && m_walkBefore.lastColumn >= 0;
    if (!log.startsWith(m_logBefore))
        return QStringLiteral("the log lost text it had: %1 is now %2").arg(brief(m_logBefore), brief(log));
    if (shouldGrow != (log.size() > m_logBefore.size()))
        return QStringLiteral("the log %1 grew (Lauf zeigen %2, last column %3)")
            .arg(shouldGrow ? "never" : "wrongly")
            .arg(m_loggingBefore)
            .arg(m_walkBefore.lastColumn);
    if (shouldGrow && !QStringView(log).mid(m_logBefore.size()).startsWith(QLatin1String("\r\n")))
        return QStringLiteral("a log entry does not start on a new line");
    if (m_cellBefore >= 0) {
        const int i = int(m_cellBefore / EndpointTally::kSide);
        const int j = int(m_cellBefore % EndpointTally::kSide);
        const std::uint64_t now = m_form.tally.PayAndRead().count(i, j);
        if (now != m_cellCountBefore + std::uint64_t(clicks))
            return QStringLiteral("tally cell (%1, %2) went from %3 to %4 after %5 clicks")
                .arg(i)
                .arg(j)
                .arg(m_cellCountBefore)
                .arg(now)
                .arg(clicks);
    }
    return {};
}

QString Monkey::run(int actions)
{
    m_actions = actions;
    // The weights of the actions, in the order of the enumeration.
    std::discrete_distribution<int> chooseAction{22, 6, 2, 1, 4, 4, 9, 3, 16, 4, 1, 6, 7, 15, 4, 3};

    const auto fail = [this](int index, const QString& problem) {
        QString message = QStringLiteral("seed %1, action %2 of %3: %4\n  action: %5")
                              .arg(m_seed)
                              .arg(index)
                              .arg(m_actions)
                              .arg(problem, m_step);
        for (auto it = m_history.rbegin(); it != m_history.rend(); ++it)
            message += QStringLiteral("\n  before: ") + *it;
        return message;
    };

    QCoreApplication::processEvents();
    if (QString problem = checkWidgets(); !problem.isEmpty())
        return fail(-1, problem);

    for (int index = 0; index < actions; ++index) {
        m_step.clear();
        m_evaluationsBefore = m_evaluations;
        m_walkBefore = expectedWalk(m_form);
        m_loggingBefore = m_form.Check1.value() == 1;
        m_logBefore = m_form.txtProtokoll.text();
        m_cellBefore = tallyCell(m_walkBefore.x, m_walkBefore.y);
        m_cellCountBefore = m_cellBefore >= 0
            ? m_form.tally.PayAndRead().count(int(m_cellBefore / EndpointTally::kSide),
                                           int(m_cellBefore % EndpointTally::kSide))
            : 0;

        m_textTarget = nullptr;
        m_textBefore.clear();
        const auto action = Action(chooseAction(m_rng));
        // Any click may start a search: the timer acts within a few milliseconds of it.
        m_searchTimer.start(below(8));
        act(action);
        m_searchTimer.stop();
        if (m_form.search.searchDepth() != 0)
            return fail(index, QStringLiteral("a search still runs after the action"));

        if (m_quitPressed)
            return fail(index, QStringLiteral("\"Beenden\" was pressed"));
        if (!m_routineProblem.isEmpty())
            return fail(index, m_routineProblem);
        // Input delivered to a control leaves every widget showing the state its routine
        // produced, without waiting for the event loop.
        if (action != Action::Assign && action != Action::YieldingRoutine) {
            if (QString problem = checkEvaluations(); !problem.isEmpty())
                return fail(index, problem);
            if (QString problem = checkTypedLineBreaks(); !problem.isEmpty())
                return fail(index, problem);
            if (QString problem = checkWidgets(); !problem.isEmpty())
                return fail(index, QStringLiteral("right after the input: ") + problem);
        }
        QCoreApplication::processEvents();
        if (QString problem = checkWidgets(); !problem.isEmpty())
            return fail(index, problem);

        m_history.push_back(m_step);
        if (m_history.size() > kHistory)
            m_history.pop_front();
    }
    return {};
}

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT

    ScratchHome m_scratch;  // the home and working folder of this run

private slots:
    void randomInputKeepsWindowConsistent();
};

void TestMonkey::randomInputKeepsWindowConsistent()
{
    const auto seed = std::uint32_t(SeedInUse("KORVANTA_MONKEY_SEED", kSeed));
    const int actions = CountInUse("KORVANTA_MONKEY_ACTIONS", kActions);
    qInfo("monkey seed %u, %d actions", seed, actions);

    auto form = std::make_unique<Form1>();
    Monkey monkey(*form, seed);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    const QString problem = monkey.run(actions);
    qInfo("%d searches started", monkey.searchesStarted);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// The window opens at zoom 1 only on a screen larger than it: run by hand on the bare offscreen
// platform (whose screen is 800 x 600), the test takes the large screen that CTest gives it.
int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + KORVANTA_LARGE_SCREEN);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestMonkey test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_monkey.moc"
