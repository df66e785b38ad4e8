// Texts read as typed, or said plainly, and kept exactly: how a number box reads a text it does not
// read whole (its form, the mark on the box, the hint bar and the description), the result list
// keeping every character the user did not touch while taking edits span by span, and the row
// count of a task file, which opens within a limit and saves again exactly.
#include "hints/hint_texts.h"
#include "lesson/task_file.h"
#include "toolkit/numbers.h"
#include "window_checks.h"

#include <QFileInfo>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

using namespace korvanta;

Q_DECLARE_METATYPE(korvanta::NumberForm)

namespace {

// ---- Texts -------------------------------------------------------------------------------------

// The text a multi-line box's widget shows for a text, as its plain text reads: a CR LF and every
// lone line break character as a line, a no-break space as a blank.
QString plainShown(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            shown += u'\n';
            ++i;
        } else if (c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1) {
            shown += u'\n';
        } else {
            shown += c == 0x00A0 ? QChar(u' ') : QChar(c);
        }
    }
    return shown;
}

// The document's characters one by one, a block's end as U+2029.
QString rawDocument(const QTextDocument* document)
{
    QString raw;
    for (int i = 0; i < document->characterCount() - 1; ++i)
        raw += document->characterAt(i);
    return raw;
}

// Where a position of the widget's document lies in the box's text: a CR LF is one character of
// the document, every other character of the text one as well.
qsizetype textPosition(const QString& text, qsizetype documentPosition)
{
    qsizetype at = 0;
    for (qsizetype i = 0; i < documentPosition; ++i)
        at += text.mid(at, 2) == QLatin1String("\r\n") ? 2 : 1;
    return at;
}

// The document's raw characters for a text: a CR LF ends a block (U+2029), every other line break
// character is a line break inside the block (U+2028). A CR at the very end waits for an LF that
// may follow and is not shown yet.
QString rawShown(QString text)
{
    if (text.endsWith(u'\r'))
        text.chop(1);
    QString raw = plainShown(QString(text).replace(QChar(0x00A0), QChar(0xE000)));
    for (qsizetype i = 0, at = 0; i < raw.size(); ++i) {
        const bool crLf = text.mid(at, 2) == QLatin1String("\r\n");
        if (raw[i] == u'\n')
            raw[i] = crLf ? QChar::ParagraphSeparator : QChar::LineSeparator;
        at += crLf ? 2 : 1;
    }
    return raw.replace(QChar(0xE000), QChar(0x00A0));
}

QString accessibleDescription(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Description) : QString();
}

void moveOver(Control& control)
{
    Refresher::flush();
    QWidget* window = control.widget()->window();
    QTest::mouseMove(window, QPoint(10, window->height() + 60));
    QTest::mouseMove(control.widget(), control.widget()->rect().center());
}

bool marked(const TextBox& box)
{
    return box.widget()->property(TextBox::kNotReadWholeProperty).toBool();
}

// A box's colours as the widget has them.
QString coloursOf(const TextBox& box)
{
    const QPalette palette = box.widget()->palette();
    return QStringLiteral("back %1, text %2, control %3")
        .arg(palette.color(QPalette::Base).name(), palette.color(QPalette::Text).name(),
             box.backColor().name());
}

}  // namespace

class TestReading : public QObject {
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void wholeFollowsTheNumberSyntax();
    void boxesMarkAndSay_data();
    void boxesMarkAndSay();
    void markChangesNoColour();
    void textBoxesAreNeverMarked();
    void commaKeyTypesAPoint_data();
    void commaKeyTypesAPoint();
    void commentSaysTheLengthComputed_data();
    void commentSaysTheLengthComputed();
    void listKeepsUntouchedCharacters_data();
    void listKeepsUntouchedCharacters();
    void assignedTextIsShownExactly_data();
    void assignedTextIsShownExactly();
    void pasteKeepsItsCharactersWithCrLf();
    void joinedLoneBreaksShowAsOne();
    void randomEditsKeepListAndWidgetInStep();
    void rowCountsOpen_data();
    void rowCountsOpen();
    void refusedSaveSaysWhy();
    void largeOpenedCountStaysSaveable();
    void longestListIsSavedAndOpened();
    void millionRowsAreSavedAndOpened();
};

// ---- How a text reads --------------------------------------------------------------------------

void TestReading::forms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<NumberForm>("form");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("detail");  // withPoint or unread

    const auto row = [](const char* name, const QString& text, NumberForm form, double value,
                        const QString& detail = {}) {
        QTest::newRow(name) << text << form << value << detail;
    };
    row("empty", "", NumberForm::Whole, 0);
    row("blanks only", " \t ", NumberForm::Whole, 0);
    row("program's whole number", " 3", NumberForm::Whole, 3);
    row("negative", "-3", NumberForm::Whole, -3);
    row("leading blank", " 4", NumberForm::Whole, 4);
    row("trailing blank", "4 ", NumberForm::Whole, 4);
    row("decimal point", "2.5", NumberForm::Whole, 2.5);
    row("point first", ".5", NumberForm::Whole, 0.5);
    row("point last", "5.", NumberForm::Whole, 5);
    row("plus sign", "+7", NumberForm::Whole, 7);
    row("exponent", "1.5E-3", NumberForm::Whole, 0.0015);
    row("blank after the sign", "- 3", NumberForm::Whole, -3);
    row("blank before the point", "2 .5", NumberForm::Whole, 2.5);
    row("hexadecimal", "&HFF", NumberForm::Whole, 255);
    row("octal", "&o17", NumberForm::Whole, 15);
    row("many digits", "12345678901234567890", NumberForm::Whole, 12345678901234567890.0);

    row("decimal comma", "2,5", NumberForm::DecimalComma, 2, "2.5");
    row("negative decimal comma", " -2,5 ", NumberForm::DecimalComma, -2, "-2.5");
    row("comma first", ",5", NumberForm::DecimalComma, 0, ".5");
    row("comma and exponent", "1,5e3", NumberForm::DecimalComma, 1, "1.5e3");

    row("a word", "vier", NumberForm::NoNumber, 0);
    row("a sign alone", "-", NumberForm::NoNumber, 0);
    row("a point alone", ".", NumberForm::NoNumber, 0);
    row("letter first", "x1", NumberForm::NoNumber, 0);
    row("hexadecimal without digits", "&H", NumberForm::NoNumber, 0);
    row("ampersand alone", "&", NumberForm::NoNumber, 0);

    row("two numbers", "1 2", NumberForm::SplitDigits, 12);
    row("tab between digits", "1\t2", NumberForm::SplitDigits, 12);
    row("thousands blank", "1 000", NumberForm::SplitDigits, 1000);
    row("split exponent", "1e1 2", NumberForm::SplitDigits, 1e12);
    row("split hexadecimal", "&H F F", NumberForm::SplitDigits, 255);

    row("trailing letter", "3a", NumberForm::TrailingText, 3, "a");
    row("trailing word", "3 Meter ", NumberForm::TrailingText, 3, "Meter");
    row("exponent mark alone", "1E", NumberForm::TrailingText, 1, "E");
    row("exponent sign alone", "1e+", NumberForm::TrailingText, 1, "e+");
    row("hexadecimal prefix of C", "0x10", NumberForm::TrailingText, 0, "x10");
    row("two commas", "2,5,3", NumberForm::TrailingText, 2, ",5,3");
    row("second point", "1.2.3", NumberForm::TrailingText, 1.2, ".3");
    row("hexadecimal then a letter", "&HFFG", NumberForm::TrailingText, 255, "G");
    row("octal then 8", "&O18", NumberForm::TrailingText, 1, "8");
    row("no-break space", QStringLiteral("7\u00A0"), NumberForm::TrailingText, 7, QStringLiteral("\u00A0"));
}

// The form says what the reading of ParseNumber does with the text, and the value is its number.
void TestReading::forms()
{
    QFETCH(QString, text);
    QFETCH(NumberForm, form);
    QFETCH(double, value);
    QFETCH(QString, detail);
    const NumberReading reading = ReadNumberText(text);
    QCOMPARE(int(reading.form), int(form));
    QCOMPARE(reading.value, ParseNumber(text));
    QCOMPARE(reading.value, value);
    QCOMPARE(IsReadWhole(text), form == NumberForm::Whole);
    if (form == NumberForm::DecimalComma) {
        QCOMPARE(reading.withPoint, detail);
        QVERIFY(IsReadWhole(reading.withPoint));
    }
    if (form == NumberForm::TrailingText)
        QCOMPARE(reading.unread, detail);
}

// Random texts of the characters that matter: a text is read whole exactly when it matches the
// number syntax written out as a pattern, blanks allowed anywhere but between two digits; and the
// other forms keep their promises.
void TestReading::wholeFollowsTheNumberSyntax()
{
    static const QRegularExpression whole(
        QStringLiteral(R"(^[ \t\n]*(?:)"
                       R"([+-]?[ \t\n]*(?:\d+(?:[ \t\n]*\.(?:[ \t\n]*\d+)?)?|\.[ \t\n]*\d+))"
                       R"((?:[ \t\n]*[eE][ \t\n]*[+-]?[ \t\n]*\d+)?)"
                       R"(|&[ \t\n]*[hH][ \t\n]*[0-9a-fA-F]+|&[ \t\n]*[oO][ \t\n]*[0-7]+)"
                       R"()?[ \t\n]*$)"));
    const QString alphabet = QStringLiteral("0123456789  ..,,eE+-&HhOoax\t\n\u00A0");
    QRandomGenerator random(SeedInUse("KORVANTA_READING_SEED", 25));
    const int cases = CountInUse("KORVANTA_READING_CASES", 20000);
    for (int n = 0; n < cases; ++n) {
        QString text;
        for (int length = random.bounded(8); length > 0; --length)
            text += alphabet[random.bounded(int(alphabet.size()))];
        const bool expected = whole.match(text).hasMatch();
        const NumberReading reading = ReadNumberText(text);
        QVERIFY2(IsReadWhole(text) == expected, qPrintable(QStringLiteral("\"%1\"").arg(text)));
        QVERIFY2((reading.form == NumberForm::Whole) == expected, qPrintable(text));
        switch (reading.form) {
        case NumberForm::Whole:
        case NumberForm::NoNumber:
            break;
        case NumberForm::DecimalComma:
            QVERIFY2(IsReadWhole(reading.withPoint), qPrintable(text));
            break;
        case NumberForm::SplitDigits: {
            // Without its blanks the text is read whole, as the same number.
            const QString joined = QString(text).remove(QRegularExpression(QStringLiteral("[ \t\n]")));
            QVERIFY2(IsReadWhole(joined) && ParseNumber(joined) == reading.value, qPrintable(text));
            break;
        }
        case NumberForm::TrailingText: {
            // What stands before the unread rest reads as the same number.
            const qsizetype rest = text.lastIndexOf(reading.unread);
            QVERIFY2(rest > 0 && !reading.unread.isEmpty(), qPrintable(text));
            QVERIFY2(ParseNumber(text.left(rest)) == reading.value, qPrintable(text));
            break;
        }
        }
    }
}

// ---- The number boxes of the window ------------------------------------------------------------

void TestReading::boxesMarkAndSay_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("note");  // empty: read whole
    QTest::addColumn<QString>("hint");  // what the hint bar shows with the mouse over the box

    const QString lengthTail = QStringLiteral("     (kann per Hand verändert werden)");
    QTest::newRow("length 2,5") << "txtds(1)"
                                << "2,5"
                                << "„2,5“ wird als 2 gelesen – Kommazahlen mit Punkt: 2.5"
                                << "„2,5“ wird als 2 gelesen – Kommazahlen mit Punkt: 2.5";
    QTest::newRow("length 2.5") << "txtds(1)"
                                << "2.5"
                                << ""
                                << "Länge der  2. Strecke des Streckenzuges ist2.5" + lengthTail;
    QTest::newRow("length 1 2") << "txtds(2)"
                                << "1 2"
                                << "„1 2“ wird als 12 gelesen – nur eine Zahl je Feld, ohne Leerzeichen: 12"
                                << "„1 2“ wird als 12 gelesen – nur eine Zahl je Feld, ohne Leerzeichen: 12";
    QTest::newRow("code vier") << "txtSchritt(0)"
                               << "vier"
                               << "„vier“ wird als 0 gelesen – keine Zahl erkannt, Zahlen mit Ziffern "
                                  "schreiben: 0, 1, 2, …"
                               << "„vier“ wird als 0 gelesen – keine Zahl erkannt, Zahlen mit Ziffern "
                                  "schreiben: 0, 1, 2, …";
    QTest::newRow("code 3a")
        << "txtSchritt(1)"
        << "3a"
        << "„3a“ wird als 3 gelesen – „a“ nach der Zahl zählt nicht, nur die Zahl schreiben: 3"
        << "„3a“ wird als 3 gelesen – „a“ nach der Zahl zählt nicht, nur die Zahl schreiben: 3";
    QTest::newRow("code 2") << "txtSchritt(1)"
                            << "2"
                            << ""
                            << "unten";
    QTest::newRow("lower bound 1,0") << "txtVon(2)"
                                     << "1,0"
                                     << "„1,0“ wird als 1 gelesen – Kommazahlen mit Punkt: 1.0"
                                     << "„1,0“ wird als 1 gelesen – Kommazahlen mit Punkt: 1.0";
    QTest::newRow("upper bound 3x")
        << "txtBis(2)"
        << "3x"
        << "„3x“ wird als 3 gelesen – „x“ nach der Zahl zählt nicht, nur die Zahl "
           "schreiben: 3"
        << "„3x“ wird als 3 gelesen – „x“ nach der Zahl zählt nicht, nur die Zahl "
           "schreiben: 3";
    QTest::newRow("upper bound -1") << "txtBis(2)"
                                    << "-1"
                                    << ""
                                    << "Wahlmöglichkeiten für die Richtung des 2 Schrittes";
    QTest::newRow("target x 2,5") << "txtZielx"
                                  << "2,5"
                                  << "„2,5“ wird als 2 gelesen – Kommazahlen mit Punkt: 2.5"
                                  << "„2,5“ wird als 2 gelesen – Kommazahlen mit Punkt: 2.5";
    QTest::newRow("target y  4") << "txtZiely"
                                 << " 4"
                                 << ""
                                 << "Zielkoordinaten für die automatische Suche";
    QTest::newRow("target y long word") << "txtZiely"
                                        << "sieben Schritte nach oben, bitte"
                                        << "„sieben Schritte nach ob…“ wird als 0 gelesen – keine Zahl "
                                           "erkannt, Zahlen mit Ziffern schreiben: 0, "
                                           "1, 2, …"
                                        << "„sieben Schritte nach ob…“ wird als 0 gelesen – keine Zahl "
                                           "erkannt, Zahlen mit Ziffern schreiben: 0, "
                                           "1, 2, …";
    QTest::newRow("scale 12 Punkte")
        << "txtSkala"
        << "12 Punkte"
        << "„12 Punkte“ wird als 12 gelesen – „Punkte“ nach der Zahl zählt nicht, nur "
           "die Zahl schreiben: 12"
        << "„12 Punkte“ wird als 12 gelesen – „Punkte“ nach der Zahl zählt nicht, nur "
           "die Zahl schreiben: 12";
    QTest::newRow("endpoint x 1 0")
        << "txtxakt"
        << "1 0"
        << "„1 0“ wird als 10 gelesen – nur eine Zahl je Feld, ohne Leerzeichen: 10"
        << "";
}

// A box that reads a number is marked as soon as the typed key has run, keeps its colours, says
// what it reads in the hint bar at once and while the mouse is over it, and its description says
// it too. A text with a comma is pasted (the comma key types a point); a locked box (the scale)
// takes its text by assignment, as from a file. A text read whole gets no mark and no note (a
// typed "-" on the way to "-1" says its note only until the "1" comes), and once the text is read
// whole again the hint bar shows the hint it showed before.
void TestReading::boxesMarkAndSay()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, note);
    QFETCH(QString, hint);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* widget = form.findChild<QLineEdit*>(box);
    QVERIFY(widget);
    auto& control =
        *static_cast<TextBox*>(dynamic_cast<ControlView*>(static_cast<QWidget*>(widget))->shownControl());
    QVERIFY(control.readsNumber());
    QVERIFY(!marked(control));
    const QString colours = coloursOf(control);

    form.txtHilfe.setText(QStringLiteral("Hilfe"));
    if (widget->isReadOnly()) {
        control.setText(text);
        QCoreApplication::processEvents();
    } else if (text.contains(u',')) {
        QGuiApplication::clipboard()->setText(text);
        click(control);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    } else {
        click(control);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(widget, text);
    }
    QCOMPARE(control.text(), text);
    QCOMPARE(form.txtHilfe.text(), note.isEmpty() ? QStringLiteral("Hilfe") : note);
    QCOMPARE(marked(control), !note.isEmpty());
    QCOMPARE(control.textReadWhole(), note.isEmpty());
    QCOMPARE(coloursOf(control), colours);

    const QString description = accessibleDescription(widget);
    QVERIFY2(note.isEmpty() ? !description.contains(QStringLiteral("gelesen"))
                            : description.endsWith(u'\n' + note) || description == note,
             qPrintable(description));
    if (!hint.isEmpty()) {
        moveOver(control);
        QCOMPARE(form.txtHilfe.text(), hint);
    }

    // Written whole again, the mark and the note go.
    const QString hintBefore = form.txtHilfe.text();
    control.setText(QStringLiteral("1"));
    QCoreApplication::processEvents();
    QCOMPARE(form.txtHilfe.text(), note.isEmpty() ? hintBefore : QStringLiteral("Hilfe"));
    QVERIFY(!marked(control));
    QVERIFY(!accessibleDescription(widget).contains(QStringLiteral("gelesen")));
}

// The mark is a dashed underline of black and white along the bottom inside the box's edge: the
// same box without the mark (a box that reads no number) shows the same pixels everywhere else,
// on every back colour, and once the text is read whole the two look alike again.
void TestReading::markChangesNoColour()
{
    for (const QColor& back : {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 0)}) {
        QWidget window;
        window.resize(400, 200);
        TextBox reads;
        TextBox plain;
        const Design design{.width = 1500, .height = 435, .text = "2,5", .back = back};
        reads.create(&window, "reads", design);
        plain.create(&window, "plain",
                     {.top = 600, .width = 1500, .height = 435, .text = "2,5", .back = back});
        // No text cursor in either box: only the mark may tell them apart.
        for (QWidget* widget : {reads.widget(), plain.widget()})
            widget->setFocusPolicy(Qt::NoFocus);
        reads.setReadsNumber(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Refresher::flush();
        QVERIFY(marked(reads));
        QCOMPARE(reads.backColor(), back);
        QCOMPARE(coloursOf(reads), coloursOf(plain));

        const QImage withMark = reads.widget()->grab().toImage();
        const QImage without = plain.widget()->grab().toImage();
        QCOMPARE(withMark.size(), without.size());
        const qreal ratio = withMark.devicePixelRatio();
        const int edge = int(std::lround(EdgeWidth(false) * ratio));
        const int band = int(std::lround(2 * ratio));
        const int bandTop = withMark.height() - edge - band;
        const auto inBand = [&](int x, int y) {
            return y >= bandTop && y < bandTop + band && x >= edge && x < withMark.width() - edge;
        };
        int differing = 0;
        bool black = false;
        bool white = false;
        for (int y = 0; y < withMark.height(); ++y) {
            for (int x = 0; x < withMark.width(); ++x) {
                const QRgb a = withMark.pixel(x, y);
                if (a != without.pixel(x, y)) {
                    ++differing;
                    QVERIFY2(
                        inBand(x, y),
                        qPrintable(QStringLiteral("pixel %1,%2 differs outside the mark").arg(x).arg(y)));
                }
                if (inBand(x, y)) {
                    black = black || QColor(a) == Qt::black;
                    white = white || QColor(a) == Qt::white;
                }
            }
        }
        QVERIFY(differing > 0);
        QVERIFY(black && white);

        reads.setText(QStringLiteral("2.5"));
        plain.setText(QStringLiteral("2.5"));
        Refresher::flush();
        QVERIFY(!marked(reads));
        QCOMPARE(reads.widget()->grab().toImage(), plain.widget()->grab().toImage());
    }
}

// The boxes that hold texts, not numbers, are never marked, whatever they hold: the hint bar, the
// comment box (which names the length the walk goes by: " 2  nach links" for "2,5"), the credit,
// the count and the pointer's coordinates.
void TestReading::textBoxesAreNeverMarked()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.txtds[0].setText(QStringLiteral("2,5"));
    moveOver(form.txtds[0]);
    QCOMPARE(form.txtKommentar.text(), QStringLiteral(" 2  nach links"));
    for (TextBox* box : {&form.txtHilfe, &form.txtKommentar, &form.Text1, &form.txtAnzahl,
                         &form.txtKoordinate[0], &form.txtKoordinate[1]}) {
        box->setText(QStringLiteral("2,5 oder 3a"));
        Refresher::flush();
        QVERIFY2(!box->readsNumber() && !marked(*box), qPrintable(box->widget()->objectName()));
    }
    QVERIFY(marked(form.txtds[0]));
}

// In a box that reads a number the comma key, on the main keys or the keypad, types a point: the
// box shows what it reads, the walk goes by it, and the hint bar says so the first time. A box
// that holds text keeps its comma.
void TestReading::commaKeyTypesAPoint_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("endpointX");  // after "x/y zeigen"; empty: not a length
    // The lengths of the start-up walk, 1 to 4, all to the left: 2.5 in place of 1 goes 11.5.
    QTest::newRow("length, main keys") << "txtds(0)" << false << "2.5" << "-11.5";
    QTest::newRow("length, keypad") << "txtds(0)" << true << "2.5" << "-11.5";
    QTest::newRow("target") << "txtZielx" << false << "2.5" << "";
    QTest::newRow("hint bar, a text box") << "txtHilfe" << false << "2,5" << "";
}

void TestReading::commaKeyTypesAPoint()
{
    QFETCH(QString, box);
    QFETCH(bool, keypad);
    QFETCH(QString, expected);
    QFETCH(QString, endpointX);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* widget = form.findChild<QLineEdit*>(box);
    QVERIFY(widget);
    auto& control =
        *static_cast<TextBox*>(dynamic_cast<ControlView*>(static_cast<QWidget*>(widget))->shownControl());
    click(control);
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_2);
    QTest::keyClick(widget, Qt::Key_Comma, keypad ? Qt::KeypadModifier : Qt::NoModifier);
    const QString afterComma = form.txtHilfe.text();
    QTest::keyClick(widget, Qt::Key_5);
    Refresher::flush();
    QCOMPARE(control.text(), expected);
    QCOMPARE(widget->text(), expected);
    if (control.readsNumber()) {
        QVERIFY(control.textReadWhole());
        QVERIFY(!marked(control));
        QCOMPARE(afterComma, kHintCommaAsPoint);
        // Said once: the next comma in another box leaves the hint bar as it is.
        form.txtHilfe.setText(QStringLiteral("Hilfe"));
        click(form.txtZiely);
        QTest::keyClick(form.txtZiely.lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.txtZiely.lineEdit(), QStringLiteral("1,5"));
        QCOMPARE(form.txtZiely.text(), QStringLiteral("1.5"));
        QCOMPARE(form.txtHilfe.text(), QStringLiteral("Hilfe"));
    } else {
        QVERIFY(afterComma != kHintCommaAsPoint);
    }
    if (!endpointX.isEmpty()) {
        click(form.cmdLauf);
        QCOMPARE(form.txtxakt.text(), endpointX);
        QCOMPARE(form.walker.curX(), endpointX.toDouble());
    }
}

// The comment box beside a length box names the length the walk goes by: the text as typed while
// it is read whole, else the number read from it.
void TestReading::commentSaysTheLengthComputed_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("comment");
    QTest::newRow("2.5, read whole") << "2.5" << "2.5  nach links";
    QTest::newRow("7 typed without a blank") << "7" << "7  nach links";
    QTest::newRow("2,5 pasted") << "2,5" << " 2  nach links";
    QTest::newRow("-1,5 from a file") << "-1,5" << "-1  nach links";
    QTest::newRow("vier") << "vier" << " 0  nach links";
    QTest::newRow("1 2") << "1 2" << " 12  nach links";
}

void TestReading::commentSaysTheLengthComputed()
{
    QFETCH(QString, length);
    QFETCH(QString, comment);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.txtds[0].setText(length);
    moveOver(form.txtds[0]);
    QCOMPARE(form.txtKommentar.text(), comment);
    click(form.cmdLauf);
    // The walk goes the length the comment names: 1..4 left, the first replaced.
    QCOMPARE(form.walker.curX(), -(comment.section(u' ', 0, -3).trimmed().toDouble() + 2 + 3 + 4));
}

// ---- The result list keeps its characters -----------------------------------------------------

void TestReading::listKeepsUntouchedCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no-break space") << QStringLiteral("  1.   0 1\u00A02\r\n  2.   1 0 1 2");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b\r\nc");
    QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b\r\nc");
    QTest::newRow("lone CR") << QStringLiteral("a\rb\r\nc");
    QTest::newRow("lone LF") << QStringLiteral("a\nb\r\nc");
    QTest::newRow("CR before CR LF") << QStringLiteral("a\r\r\nb");
    QTest::newRow("LF after CR LF") << QStringLiteral("a\r\n\nb");
    QTest::newRow("frame marks") << QStringLiteral("a\uFDD0b\uFDD1c");
    QTest::newRow("surrogate pair and tab") << QStringLiteral("a\U0001F600\tb");
}

// Typing at either end of the list, a line break, a Backspace, and Undo of typed letters keep every
// other character as it was; the widget shows the text.
void TestReading::listKeepsUntouchedCharacters()
{
    QFETCH(QString, text);
    Form1 form;
    MultiLineTextBox& list = form.txtSammlung;
    QPlainTextEdit* edit = list.textEdit();
    const auto start = [&](QTextCursor::MoveOperation where) {
        list.setText(text);
        Refresher::flush();
        edit->moveCursor(where);
    };

    start(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_X);
    QCOMPARE(list.text(), text + u'x');
    QCOMPARE(edit->toPlainText(), plainShown(list.text()));

    start(QTextCursor::Start);
    QTest::keyClick(edit, Qt::Key_X);
    QCOMPARE(list.text(), u'x' + text);

    start(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Y);
    QCOMPARE(list.text(), text + QStringLiteral("\r\ny"));
    QCOMPARE(edit->toPlainText(), plainShown(list.text()));

    start(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(list.text(), text.chopped(1));

    start(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("xy"));
    edit->undo();
    QCOMPARE(list.text(), text);
    QCOMPARE(rawDocument(edit->document()), rawShown(text));

    // Undo puts back what a deletion or a replacement took, with the characters it took, also
    // those the widget shows as its own line break; Redo takes them again.
    start(QTextCursor::End);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(list.text(), QString());
    edit->undo();
    QCOMPARE(list.text(), text);
    edit->redo();
    QCOMPARE(list.text(), QString());
    edit->undo();
    QCOMPARE(list.text(), text);
    start(QTextCursor::End);
    edit->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    edit->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    QTest::keyClick(edit, Qt::Key_Z);
    edit->undo();
    QCOMPARE(list.text(), text);
    QTest::keyClick(edit, Qt::Key_Z);
    QCOMPARE(list.text(), text + u'z');
    QCOMPARE(rawDocument(edit->document()), rawShown(list.text()));
}

void TestReading::assignedTextIsShownExactly_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("assigned");
    QTest::newRow("a row less") << QStringLiteral("a\r\nb\r\nc\r\n") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("a row more") << QStringLiteral("a\r\nb\r\n") << QStringLiteral("a\r\nb\r\nc\r\n");
    QTest::newRow("cut inside a CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\r");
    QTest::newRow("a CR of a CR LF left, a CR after it")
        << QStringLiteral("\r\nab") << QStringLiteral("\r\r");
    QTest::newRow("a lone CR left at the end") << QStringLiteral("a\rb") << QStringLiteral("a\r");
    QTest::newRow("a lone LF and more") << QStringLiteral("a\nb") << QStringLiteral("a\nb\nc");
    QTest::newRow("an LF after a CR held back")
        << QStringLiteral("a\r") << QStringLiteral("a\r\nb");
    QTest::newRow("a lone CR shown, then its LF")
        << QStringLiteral("a\rb") << QStringLiteral("a\r\n");
    QTest::newRow("emptied") << QStringLiteral("a\r\nb") << QString();
    QTest::newRow("another text") << QStringLiteral("ab\r\n") << QStringLiteral("a\u2028b");
}

// Whatever text is assigned after the widget showed another (one that begins it, continues it or
// neither), the widget then shows exactly the new text, and typing at its end goes on from it.
void TestReading::assignedTextIsShownExactly()
{
    QFETCH(QString, shown);
    QFETCH(QString, assigned);
    Form1 form;
    for (MultiLineTextBox* box : {&form.txtSammlung, &form.txtProtokoll}) {
        box->setText(shown);
        Refresher::flush();
        QCOMPARE(rawDocument(box->textEdit()->document()), rawShown(shown));
        box->setText(assigned);
        Refresher::flush();
        QCOMPARE(box->text(), assigned);
        QCOMPARE(rawDocument(box->textEdit()->document()), rawShown(assigned));
        box->textEdit()->moveCursor(QTextCursor::End);
        QTest::keyClick(box->textEdit(), Qt::Key_X);
        QCOMPARE(box->text(), assigned.endsWith(u'\r') ? assigned.chopped(1) + QStringLiteral("x\r")
                                                         : assigned + u'x');
    }
}

// Pasted text keeps its characters; its line breaks, of whatever kind, become CR LF.
void TestReading::pasteKeepsItsCharactersWithCrLf()
{
    Form1 form;
    MultiLineTextBox& list = form.txtSammlung;
    list.setText(QStringLiteral("a\nb"));
    Refresher::flush();
    QGuiApplication::clipboard()->setText(QStringLiteral("p\u00A0q\u2028r\rs\nt\u2029u\r\nv"));
    list.textEdit()->moveCursor(QTextCursor::End);
    list.textEdit()->paste();
    QCOMPARE(list.text(), QStringLiteral("a\nbp\u00A0q\u2028r\r\ns\r\nt\r\nu\r\nv"));
    QCOMPARE(rawDocument(list.textEdit()->document()), rawShown(list.text()));
}

// A lone CR and a lone LF that meet when the user deletes what stood between them are one CR LF,
// and the widget shows one line break for it; typing goes on from there.
void TestReading::joinedLoneBreaksShowAsOne()
{
    Form1 form;
    MultiLineTextBox& list = form.txtSammlung;
    list.setText(QStringLiteral("a\rX\nb"));
    Refresher::flush();
    QPlainTextEdit* edit = list.textEdit();
    QTextCursor cursor(edit->document());
    cursor.setPosition(3);  // after the X
    edit->setTextCursor(cursor);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(list.text(), QStringLiteral("a\r\nb"));
    QCOMPARE(edit->document()->blockCount(), 2);
    QCOMPARE(edit->toPlainText(), QStringLiteral("a\nb"));
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_C);
    QCOMPARE(list.text(), QStringLiteral("a\r\nbc"));

    // The same when the user leaves a lone CR at the end and the program's next row begins with
    // its LF.
    list.setText(QStringLiteral("a\rX"));
    Refresher::flush();
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(list.text(), QStringLiteral("a\r"));
    list.append(u"\nb");
    Refresher::flush();
    QCOMPARE(edit->document()->blockCount(), 2);
    QCOMPARE(edit->toPlainText(), QStringLiteral("a\nb"));
}

// Random edits of the widget's document (insertions of any of the line break characters, removals
// across lines, Undo and Redo) between the program's appends: after each, the widget's document is exactly
// the box's text as shown, and an insertion or removal left the text before and after it untouched.
void TestReading::randomEditsKeepListAndWidgetInStep()
{
    Form1 form;
    MultiLineTextBox& list = form.txtSammlung;
    const QString alphabet = QStringLiteral("ab 1\r\n\u00A0\u2028\u2029\uFDD0\t");
    QRandomGenerator random(SeedInUse("KORVANTA_READING_SEED", 8));
    const auto randomText = [&](int most) {
        QString text;
        for (int length = random.bounded(most + 1); length > 0; --length)
            text += alphabet[random.bounded(int(alphabet.size()))];
        return text;
    };
    list.setText(randomText(60));
    Refresher::flush();
    QTextDocument* document = list.textEdit()->document();
    const int edits = CountInUse("KORVANTA_READING_EDITS", 600);
    for (int n = 0; n < edits; ++n) {
        const QString before = list.text();
        const int length = document->characterCount() - 1;
        // Half the edits near the end, where the program's appends meet them.
        const int from =
            random.bounded(2) ? random.bounded(length + 1) : std::max(0, length - random.bounded(8));
        const int to = from + random.bounded(std::min(length - from, 6) + 1);
        const int kind = random.bounded(10);
        if (kind == 0) {
            document->undo();
        } else if (kind == 1) {
            document->redo();
        } else if (kind == 2) {
            // The program appends, as a search does with its rows.
            const QString appended = randomText(3);
            list.append(appended);
            QCOMPARE(list.text(), before + appended);
        } else {
            QTextCursor cursor(document);
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            const QString typed = kind < 5 ? QString() : randomText(4);
            if (typed.isEmpty())
                cursor.removeSelectedText();
            else
                cursor.insertText(typed);
            const QString& after = list.text();
            const qsizetype head = textPosition(before, from);
            const qsizetype tail = before.size() - textPosition(before, to);
            const QString context =
                QStringLiteral("edit %1: \"%2\" at %3..%4").arg(n).arg(typed).arg(from).arg(to);
            QVERIFY2(after.startsWith(before.left(head)) && after.endsWith(before.right(tail)),
                     qPrintable(context));
        }
        Refresher::flush();
        // A CR at the end is shown once the user's edit left it there, else it waits for its LF.
        const QString raw = rawDocument(document);
        const QString shown = rawShown(list.text());
        QVERIFY2(raw == shown || (list.text().endsWith(u'\r') && raw == shown + QChar::LineSeparator),
                 qPrintable(QStringLiteral("edit %1: %2 shows %3")
                                .arg(n)
                                .arg(QString::fromLatin1(list.text().toUtf8().toPercentEncoding()),
                                     QString::fromLatin1(raw.toUtf8().toPercentEncoding()))));
    }
}

// ---- Row counts of a task ----------------------------------------------------------------------

void TestReading::rowCountsOpen_data()
{
    QTest::addColumn<double>("written");
    QTest::addColumn<qint64>("opened");  // -1: refused
    QTest::addColumn<QString>("said");
    QTest::newRow("none") << 0.0 << qint64(0) << "";
    QTest::newRow("the limit") << 1e15 << qint64(1000000000000000) << "";
    QTest::newRow("one past the limit")
        << 1e15 + 1 << qint64(1000000000000000)
        << "Die Anzahl der gefundenen Wege in der Datei (1000000000000001) ist größer als 1000000000000000; "
           "sie wird "
           "auf 1000000000000000 gesetzt, damit die Aufgabe weiter gespeichert werden kann.";
    QTest::newRow("2^53") << 9007199254740992.0 << qint64(1000000000000000)
                          << "(9007199254740992) ist größer";
    QTest::newRow("past 2^53") << 9007199254740994.0 << qint64(-1)
                               << "Das Feld „gefunden“ ist keine ganze Zahl von 0 bis 9007199254740992.";
    QTest::newRow("negative") << -1.0 << qint64(-1) << "keine ganze Zahl";
    QTest::newRow("a fraction") << 2.5 << qint64(-1) << "keine ganze Zahl";
}

// A count up to 10^15 opens as it is; a larger one that a file holds exactly opens as 10^15 with a
// note; anything else is refused with the reason.
void TestReading::rowCountsOpen()
{
    QFETCH(double, written);
    QFETCH(qint64, opened);
    QFETCH(QString, said);
    QJsonObject root =
        QJsonDocument::fromJson(writeTask(Task{.n = "3", .schritte = "4", .skala = "12"})).object();
    root[QStringLiteral("gefunden")] = written;
    const TaskReading reading = readTask(QJsonDocument(root).toJson());
    if (opened < 0) {
        QVERIFY(!reading.task);
        QVERIFY2(reading.problem.contains(said), qPrintable(reading.problem));
        return;
    }
    QVERIFY2(reading.task, qPrintable(reading.problem));
    QCOMPARE(reading.task->gefunden, opened);
    QVERIFY2(said.isEmpty() ? reading.note.isEmpty() : reading.note.contains(said), qPrintable(reading.note));
}

// A save that cannot keep the window exactly says why, instead of stopping after "gespeichert
// werden.": a count past 2^53 (and how to leave it), a text longer than a file holds. A save that
// can keep it says nothing and writes.
void TestReading::refusedSaveSaysWhy()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("aufgabe.korvanta"));
    Form1 form;
    form.results.Restore(QString(), QStringLiteral(" 9.00719925474099E+15"), kMaxFoundCount);
    click(form.cmdSuche);
    QCOMPARE(form.results.foundCount(), kMaxFoundCount + 1);
    QVERIFY(!form.document.SaveTask(path));
    QCOMPARE(
        messageOf(form),
        QStringLiteral("Die Aufgabe kann nicht in „%1“ gespeichert werden. Die Anzahl der gefundenen Wege "
                       "(9007199254740993) ist größer, als eine Aufgabe genau speichern kann (höchstens "
                       "9007199254740992); „x“ an der Liste setzt sie auf 0 zurück.")
            .arg(QDir::toNativeSeparators(path)));
    QVERIFY(!QFile::exists(path));
    click(form.Command3);
    QVERIFY(form.document.SaveTask(path));
    QCOMPARE(messageOf(form), QString());

    form.txtZielx.setText(QString(kMaxBoxText + 1, u'1'));
    QVERIFY(!form.document.SaveTask(path));
    QVERIFY2(messageOf(form).endsWith(QStringLiteral(
                 "gespeichert werden. Der Text im Feld „ziel.x“ ist länger als 1000 Zeichen.")),
             "the reason names the field");
}

// A window opened from a file whose count lies at 2^53 opens with 10^15 and a note, can search on
// and be saved: the file holds the window's count exactly, and opens again within the limit.
void TestReading::largeOpenedCountStaysSaveable()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gross.korvanta"));
    Form1 form;
    Task task = form.document.CurrentTask();
    task.gefunden = kMaxFoundCount;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(writeTask(task));
    file.close();

    QVERIFY(form.document.OpenTask(path));
    QCOMPARE(messageOf(form),
             QStringLiteral("Die Aufgabe „%1“ wurde geöffnet. Die Anzahl der gefundenen Wege in der "
                            "Datei (9007199254740992) ist größer als 1000000000000000; sie wird auf "
                            "1000000000000000 gesetzt, damit die Aufgabe weiter gespeichert werden "
                            "kann.")
                 .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(form.results.foundCount(), kMaxOpenedCount);
    click(form.cmdSuche);
    click(form.cmdSuche);
    QVERIFY(form.document.SaveTask(path));
    QCOMPARE(messageOf(form), QString());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(file.readAll())[QStringLiteral("gefunden")].toDouble(), 1e15 + 2);
    const TaskReading reading = readTask(writeTask(form.document.CurrentTask()));
    QVERIFY(reading.task);
    QCOMPARE(reading.task->gefunden, kMaxOpenedCount);
}

QTEST_MAIN(TestReading)
// A list of a million characters of those a file writes longest (control characters as six-byte
// escapes, umlauts as two bytes) is saved and opened again exactly.
void TestReading::longestListIsSavedAndOpened()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.korvanta"));
    const QString row = QStringLiteral("\u0001\u00e4\u2028\u0002 1.   0 1\r\n");
    constexpr int kLength = 1000000;
    QString list;
    while (list.size() + row.size() <= kLength)
        list += row;
    list += QString(kLength - list.size(), QChar(0x1f));
    QCOMPARE(list.size(), kLength);
    QVERIFY(kLength <= kMaxListText);
    Form1 form;
    form.results.Restore(list, QStringLiteral(" 1"), 1);
    QVERIFY2(form.document.SaveTask(path), qPrintable(messageOf(form)));
    QVERIFY(QFileInfo(path).size() > 2 * kLength);  // well past a byte a character
    Form1 opened;
    QVERIFY2(opened.document.OpenTask(path), qPrintable(messageOf(opened)));
    QTRY_COMPARE(opened.txtSammlung.text().size(), list.size());
    QVERIFY(opened.txtSammlung.text() == list);
}

// A task with a million rows in its list is saved and opened again with the list unchanged, and
// the window that opened it shows every row.
void TestReading::millionRowsAreSavedAndOpened()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("klasse.korvanta"));
    constexpr int kRows = 1000000;
    QString list;
    list.reserve(kRows * 24);
    for (int row = 1; row <= kRows; ++row) {
        list += QString::number(row).rightJustified(7);
        list += QLatin1String(".   0 1 2 3\r\n");
    }
    QVERIFY(list.size() > 10 * 1000000);  // ten times the old limit of a list
    Form1 form;
    form.results.Restore(list, QString::number(kRows), kRows);
    QVERIFY2(form.document.SaveTask(path), qPrintable(messageOf(form)));
    Form1 opened;
    QVERIFY2(opened.document.OpenTask(path), qPrintable(messageOf(opened)));
    QTRY_COMPARE(opened.txtSammlung.text().size(), list.size());
    QVERIFY(opened.txtSammlung.text() == list);
    QCOMPARE(opened.results.foundCount(), qint64(kRows));
    Refresher::flush();
    QCOMPARE(opened.txtSammlung.textEdit()->document()->blockCount(), kRows + 1);
    QCOMPARE(opened.txtSammlung.lineText(kRows - 1), QStringLiteral("1000000.   0 1 2 3"));
}

#include "tst_reading.moc"
