// The worksheet on the real window: which rows of the result list it shows, the task in sentences,
// squared paper of 5 mm measured on the rendered page, the sheet without solutions, the dialog and
// the preview, progress with "Abbrechen", and a file written whole or not at all on a full disk
// and in a folder that cannot be written.
#include "app/form1.h"
#include "lesson/worksheet.h"
#include "lesson/worksheet_words.h"
#include "lesson_checks.h"
#include "scratch_home.h"
#include "walk/result_list.h"
#include "window_checks.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace korvanta;

Q_DECLARE_METATYPE(korvanta::WorksheetOptions::Kind)
Q_DECLARE_METATYPE(korvanta::WorksheetOptions::Key)

namespace {

// The codes of closed walks of the "90" preset with natural lengths 1..steps: the horizontal
// steps' lengths split into two halves of equal sum (left and right), and the vertical ones too.
// At most `most` walks, each different.
std::vector<std::vector<int>> closedWalks(int steps, std::size_t most)
{
    // Tries each subset of the lengths by bit mask and keeps those that hold exactly half the sum.
    // For 8 steps, first = 0 picks the lengths 1, 3, 5, 7 with total 16; the subsets of sum 8 are
    // {3, 5} and {1, 7}, so the masks are 6 and 9. first = 1 does the same for 2, 4, 6, 8 with
    // half 10 and also gives 6 and 9.
    auto halves = [steps](int first) {
        std::vector<unsigned> masks;
        std::vector<int> lengths;
        for (int i = first; i < steps; i += 2)
            lengths.push_back(i + 1);
        // Steps alternate between horizontal and vertical, so each direction needs a balance of
        // its own: the way right must equal the way left, and the way up the way down.
        int total = 0;
        for (int length : lengths)
            total += length;
        for (unsigned mask = 0; mask < (1u << lengths.size()); ++mask) {
            int sum = 0;
            for (std::size_t j = 0; j < lengths.size(); ++j)
                if (mask & (1u << j))
                    sum += lengths[j];
            // Doubling the sum instead of halving the total keeps an odd total from matching
            // through integer division. With 4 steps the lengths 1 and 3 have no subset of sum 2,
            // so the result is an empty list; the tests with 4 steps therefore use the end point
            // (2 | 2) instead of the origin.
            if (2 * sum == total)
                masks.push_back(mask);
        }
        return masks;
    };
    const std::vector<unsigned> across = halves(0);
    const std::vector<unsigned> upDown = halves(1);
    std::vector<std::vector<int>> walks;
    // The vertical mask runs in the inner loop, so neighbouring walks share their horizontal steps
    // until the vertical masks are used up. Each pair of masks occurs once, which makes the walks
    // different without a comparison.
    for (unsigned x : across)
        for (unsigned y : upDown) {
            // Checked before a walk is built, so `most` = 0 gives an empty list. A caller that
            // needs an exact number has to check the size, because fewer walks may exist.
            if (walks.size() >= most)
                return walks;
            std::vector<int> codes(std::size_t(steps), 0);
            for (int i = 0; i < steps; ++i) {
                // Bit i / 2 belongs to step i, since each mask covers only every second step. A
                // set bit means right (1) or up (3), a clear one left (0) or down (2). With both
                // masks 6, eight steps give 0 2 1 3 1 3 0 2.
                const bool plus = ((i % 2 == 0 ? x : y) >> (i / 2)) & 1u;
                codes[std::size_t(i)] = (i % 2 == 0 ? 0 : 2) + (plus ? 1 : 0);
            }
            walks.push_back(codes);
        }
    return walks;
}

// A row of the result list as the search writes it: the number right-aligned in three places,
// ".  ", each code with its blank.
QString row(int number, const std::vector<int>& codes)
{
    // The width 3 is a minimum, not a limit: 1 becomes "  1." and 1000 keeps its four digits. The
    // blank before each code comes on top of the two after the point, so the first code follows
    // three blanks.
    QString text = QStringLiteral("%1.  ").arg(number, 3);
    for (int code : codes)
        text += QLatin1Char(' ') + QString::number(code);
    return text + QStringLiteral("\r\n");
}

// The row numbers run on from firstNumber without a gap, so a row's place in the vector tells its
// number; with the default, index 998 is row 999.
QString listOf(const std::vector<std::vector<int>>& walks, int firstNumber = 1)
{
    QString list;
    for (std::size_t i = 0; i < walks.size(); ++i)
        list += row(firstNumber + int(i), walks[i]);
    return list;
}

const QString kWalksShown = QStringLiteral("Dieses Blatt zeigt %1 verschiedene Wege.");

// Single blanks between the codes and none at the ends, the form in which the tests look for a
// walk in Worksheet::Walk::codes and in the text of the PDF.
QString codesText(const std::vector<int>& codes)
{
    QStringList texts;
    for (int code : codes)
        texts << QString::number(code);
    return texts.join(' ');
}

WorksheetOptions blank(int grids)
{
    WorksheetOptions options;
    options.kind = WorksheetOptions::Kind::Blank;
    options.blankGrids = grids;
    return options;
}

// The vertical lines a row of pixels crosses inside a grid: the centre and the darkest grey of
// each run of grey pixels (walk ink, coloured, is not a line).
struct Line {
    // In pixels from the left edge of the page image; it ends in .5 when the run is an even number
    // of pixels wide.
    double centre;
    // The smallest grey value of the run, 0 for black. The darkest pixel is taken because the
    // edges of a line are blended with the paper and would make thin and bold lines look alike.
    int darkest;
};
// Scans the pixels from `from` to `to`, both included, on the row y. The range has to lie inside
// the image, because the pixels are read without a check.
std::vector<Line> linesAcross(const QImage& page, int y, int from, int to)
{
    std::vector<Line> lines;
    int start = -1;
    int darkest = 255;
    for (int x = from; x <= to + 1; ++x) {
        // One white pixel is made up behind the end of the range, so that a line touching `to` is
        // closed and counted by the same branch as the others.
        const QRgb c = x <= to ? page.pixel(x, y) : qRgb(255, 255, 255);
        // Grey means darker than 235 with red, green and blue close together. Coloured ink fails
        // the second part, and where it covers a line it would split or hide that line; callers
        // pick a row without a walk.
        const bool grey =
            qGray(c) < 235 && std::abs(qRed(c) - qBlue(c)) < 30 && std::abs(qRed(c) - qGreen(c)) < 30;
        if (grey) {
            if (start < 0) {
                start = x;
                darkest = 255;
            }
            darkest = std::min(darkest, qGray(c));
        } else if (start >= 0) {
            // Here x is already one past the run, hence the - 1: a run over the pixels 10 to 12 is
            // closed at x = 13 and gets the centre (10 + 12) / 2 = 11.
            lines.push_back({(start + x - 1) / 2.0, darkest});
            start = -1;
        }
    }
    return lines;
}

// Counts over all pages, so a test can ask for the number of grids without knowing how they are
// spread over the paper.
std::size_t gridCount(const WorksheetPages& pages)
{
    std::size_t grids = 0;
    for (const auto& page : pages)
        grids += page.size();
    return grids;
}

// A task of 16 steps with 40 of its walks in the list.
std::unique_ptr<Form1> sheetOfForty()
{
    // The end point is the origin, which is what closedWalks produces; with another end point the
    // rows would not be solutions and the sheet would leave them out. Both the parent and the
    // child process of fileProblems build their sheet here, so they write the same content.
    auto form = taskWindow(16, kPreset90, "0", "0", false);
    form->txtSammlung.setText(listOf(closedWalks(16, 40)));
    return form;
}

// The sheet written as "Arbeitsblatt…" writes it, or printed to a PDF file.
WorksheetPages writeSheet(Form1& form, const QString& path, bool printer)
{
    // Both ways return the pages that were laid out, and an empty result means that nothing was
    // written. That lets fileProblems run one set of checks over saving and printing.
    if (!printer)
        return form.worksheet.WriteWorksheet(path, {});
    QPrinter target(QPrinter::HighResolution);
    target.setOutputFormat(QPrinter::PdfFormat);
    target.setOutputFileName(path);
    return form.worksheet.PrintWorksheet(target, {});
}

// Finds an open dialog by its object name. It returns null when none is visible, so the same call
// proves that a message appeared or that it did not. For a message box the caller casts the result
// further to QMessageBox.
QDialog* visibleDialog(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return qobject_cast<QDialog*>(widget);
    return nullptr;
}

// Hidden files are listed too, so that a temporary file left behind by a failed write is noticed
// even if its name starts with a point. Sorting by name makes two listings comparable with
// QCOMPARE.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class TestWorksheet : public QObject {
    Q_OBJECT

    ScratchHome m_scratch;  // the home and working folder of this run

    QTemporaryDir m_dir;

    QString file(const QString& name) const { return m_dir.filePath(name); }

private slots:
    // Qt Test calls this before every test function and every data row, so a temporary folder that
    // could not be made is reported at once instead of as a string of failed writes.
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup()
    {
        // A failed QVERIFY returns from the test in the middle and can leave a dialog open.
        // Closing it here keeps visibleDialog in the next test from finding the old one.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget) && widget->isVisible())
                widget->close();
    }

    // The row format is written and read in one place: rows numbered 999, 1000 and 1001, a
    // "Stop" row among them, read back with all their digits.
    void rowsPastNineHundredNinetyNine()
    {
        auto form = taskWindow(4, kPreset90, "2", "2");
        // The counter is set to 998, so the next row begun gets 999 and the three rows cross from
        // three digits to four.
        form->results.Restore(QString(), QString(), 998);
        for (int i = 0; i < 3; ++i) {
            // The mark is set before the third row is begun, so it applies to row 1001 alone; the
            // checks below expect row 1000 without it.
            if (i == 2)
                form->results.MarkWrap();
            form->results.BeginRow(form->table);
            form->results.EndRow();
        }
        const std::vector<ListRow> rows = ResultList::ReadRows(form->txtSammlung.text());
        QCOMPARE(int(rows.size()), 3);
        QCOMPARE(rows[0].label, QStringLiteral("999."));
        QCOMPARE(rows[1].label, QStringLiteral("1000."));
        QCOMPARE(rows[2].label, QStringLiteral("1001."));
        QVERIFY(!rows[1].stop);
        QVERIFY(rows[2].stop);
        // The table is not changed between the rows, so all three must carry the same codes. A
        // fourth digit in the number must not push a code out of place or be read as a value.
        for (const ListRow& read : rows)
            QCOMPARE(read.values, (std::vector<double>{0, 2, 0, 2}));
    }

    // A row's codes as FormatSigned writes them, one after the other: a blank or a minus, digits
    // with a fraction or a fraction alone, an exponent with its sign; anything else between or
    // after them and the line is no row.
    void codesOfARow_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<std::vector<double>>("values");  // empty: the line is no row
        QTest::newRow("whole codes") << " 0 3 1 2" << std::vector<double>{0, 3, 1, 2};
        QTest::newRow("signs and fractions") << "-1 2.5 .5-.25" << std::vector<double>{-1, 2.5, 0.5, -0.25};
        QTest::newRow("a point without a fraction") << " 3. 1" << std::vector<double>{3, 1};
        QTest::newRow("exponents") << " 1E+20-2.5E-3" << std::vector<double>{1e20, -2.5e-3};
        QTest::newRow("long digits") << " 123456789012" << std::vector<double>{123456789012.0};
        QTest::newRow("an exponent without its sign") << " 1E55" << std::vector<double>{};
        QTest::newRow("an exponent without digits") << " 1E+" << std::vector<double>{};
        QTest::newRow("a point alone") << " . 1" << std::vector<double>{};
        QTest::newRow("two signs") << "--1" << std::vector<double>{};
        QTest::newRow("a gap") << " 1  2" << std::vector<double>{};
        QTest::newRow("a letter after the last") << " 1 2x" << std::vector<double>{};
        QTest::newRow("a blank after the last") << " 1 2 " << std::vector<double>{};
        QTest::newRow("no codes") << "" << std::vector<double>{};
    }
    void codesOfARow()
    {
        QFETCH(QString, codes);
        QFETCH(std::vector<double>, values);
        const std::vector<ListRow> rows =
            ResultList::ReadRows(QStringLiteral("  1.  ") + codes + QStringLiteral("\r\n  2.   0 1\r\n"));
        QCOMPARE(rows.size(), values.empty() ? std::size_t(1) : std::size_t(2));
        QCOMPARE(rows.back().values, (std::vector<double>{0, 1}));
        if (!values.empty()) {
            QCOMPARE(rows.front().values, values);
            QCOMPARE(rows.front().codes, codes);
        }
    }

    // Which rows the sheet shows: the solutions of the task in the window, each walk once, and
    // the rows left out counted in a note.
    void rowsOfTheSheet_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notes");
        const QString none = QStringLiteral("Dieses Blatt zeigt keinen Weg.");
        const QString one = QStringLiteral("Dieses Blatt zeigt einen Weg.");
        const QString notOne = QStringLiteral(
            "Nicht gezeigt: 1 Zeile der Liste der gefundenen Wege, die keine Lösung dieser Aufgabe ist.");
        // The task has the lengths 1 to 4 and the end point (2 | 2). The codes 0 2 1 3 give -1 + 3
        // = 2 across and -2 + 4 = 2 upwards, so this row is a solution.
        QTest::newRow("a solution") << "  1.   0 2 1 3\r\n" << QStringList{"0 2 1 3"} << QStringList{one};
        QTest::newRow("Stop row that hits") << "Stop  7.   0 2 1 3\r\n"
                                            << QStringList{"0 2 1 3"} << QStringList{one};
        // The codes are allowed, but the walk ends elsewhere: -1 - 3 = -4 across and -2 - 4 = -6
        // upwards.
        QTest::newRow("a miss") << "  1.   0 2 0 2\r\n" << QStringList{} << QStringList{none, notOne};
        QTest::newRow("too few codes") << "  1.   0 2 1\r\n" << QStringList{} << QStringList{none, notOne};
        QTest::newRow("too many codes") << "  1.   0 2 1 3 0\r\n"
                                        << QStringList{} << QStringList{none, notOne};
        // The -1 is no direction, and the third step, which has to be horizontal in this preset,
        // carries the code 2 for down.
        QTest::newRow("code not allowed") << "  1.  -1 2 2 3\r\n"
                                          << QStringList{} << QStringList{none, notOne};
        // Two rules in one list: the typed line has no form of a row and is not counted in any
        // note, while the last row is read although its line end is missing, and so counts as a
        // repeat.
        QTest::newRow("typed text, row without line end")
            << "Hallo\r\n 10.   0 2 1 3\r\n 11.   0 2 1 3" << QStringList{"0 2 1 3"}
            << QStringList{one,
                           "Nicht gezeigt: 1 Zeile der Liste der gefundenen Wege, die einen Weg noch einmal "
                           "enthält."};
        // Walks are compared by their codes, not by number or by the word "Stop". Of the three
        // equal rows the first is shown and two are counted as repeats; the miss gets a note of
        // its own, which comes first.
        QTest::newRow("repeats and a miss")
            << "  1.   0 2 1 3\r\n  2.   0 2 1 3\r\n  3.   0 2 0 2\r\nStop  4.   0 2 1 3\r\n"
            << QStringList{"0 2 1 3"}
            << QStringList{one, notOne,
                           "Nicht gezeigt: 2 Zeilen der Liste der gefundenen Wege, die einen Weg noch einmal "
                           "enthalten."};
    }
    void rowsOfTheSheet()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notes);
        auto form = taskWindow(4, kPreset90, "2", "2");
        form->txtSammlung.setText(list);
        // The sheet is made from the window's present state, the task in its fields and the text
        // of the list, so the list has to be set before this call.
        const Worksheet sheet = form->worksheet.MakeWorksheet({});
        QStringList codes;
        for (const Worksheet::Walk& walk : sheet.walks)
            codes << walk.codes;
        // Comparing the complete lists also checks the order of the walks and that no extra note
        // appears.
        QCOMPARE(codes, shown);
        QCOMPARE(sheet.notes, notes);
    }

    // Rows numbered 999, 1000 and 1001 and repeated rows, on paper: every walk once with its
    // number, codes and arrows, the count said.
    void longListOnPaper()
    {
        auto form = taskWindow(16, kPreset90, "0", "0", false);
        std::vector<std::vector<int>> walks = closedWalks(16, 112);
        // These are all the closed walks of 16 steps: 8 ways to balance the odd lengths times 14
        // ways to balance the even ones. The check guards the indices 0 to 3 used below.
        QCOMPARE(int(walks.size()), 112);
        // 998 rows of the first walk, then three others: rows 999, 1000 and 1001.
        std::vector<std::vector<int>> rows(998, walks[0]);
        // Since listOf numbers from 1, the three other walks become the rows 999, 1000 and 1001.
        // The first walk is shown once, which leaves 998 - 1 = 997 repeats for the note.
        rows.insert(rows.end(), {walks[1], walks[2], walks[3]});
        form->txtSammlung.setText(listOf(rows));
        const WorksheetPages pages = form->worksheet.WriteWorksheet(file("lang.pdf"), {});
        QVERIFY(!pages.empty());
        QCOMPARE(gridCount(pages), std::size_t(4));
        const QString text = pdfText(file("lang.pdf"));
        QVERIFY2(text.contains(QStringLiteral("Dieses Blatt zeigt 4 verschiedene Wege.")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Nicht gezeigt: 997 Zeilen der Liste der gefundenen Wege, die "
                                             "einen Weg noch einmal enthalten.")));
        for (int i = 0; i < 4; ++i) {
            // The blank after the number matters: without it "Weg 1" would also be found in "Weg
            // 10". The walks are numbered anew from 1 on the sheet, not with their row numbers.
            QVERIFY(text.contains(QStringLiteral("Weg %1 ").arg(i + 1)));
            QVERIFY2(text.contains(codesText(walks[std::size_t(i)])),
                     qPrintable(codesText(walks[std::size_t(i)])));
            // pdftotext reads the arrows without the blanks between them.
            QVERIFY(text.contains(ArrowsOf(walks[std::size_t(i)]).remove(' ')));
            // Exactly one occurrence, so a repeated row that slipped through would show even if
            // the number of grids were right.
            QCOMPARE(text.count(codesText(walks[std::size_t(i)])), 1);
        }
        QVERIFY(!text.contains(QStringLiteral("Weg 5")));
    }

    // Codes and arrows too long for a caption's line go on at the next line, broken at the blanks
    // between codes (a compact sheet's captions are narrow): read back, every walk's codes and
    // arrows are whole and in order, and never on one line.
    void wrappedCaptions()
    {
        auto form = taskWindow(24, kPreset90, "0", "0", false);
        const std::vector<std::vector<int>> walks = closedWalks(24, 6);
        QCOMPARE(int(walks.size()), 6);
        form->txtSammlung.setText(listOf(walks));
        WorksheetOptions options;
        options.compact = true;
        QVERIFY(!form->worksheet.WriteWorksheet(file("umbruch.pdf"), options).empty());
        const QStringList lines = pdfLines(file("umbruch.pdf"));
        const QString text = lines.join(QLatin1Char(' ')).simplified();
        const QString bare = QString(text).remove(QLatin1Char(' '));
        for (const std::vector<int>& walk : walks) {
            const QString codes = codesText(walk);
            QVERIFY2(text.contains(codes), qPrintable(codes));
            QVERIFY2(bare.contains(ArrowsOf(walk).remove(QLatin1Char(' '))), qPrintable(ArrowsOf(walk)));
            for (const QString& line : lines)
                QVERIFY2(line.simplified() != codes, qPrintable(line));  // on one line: not wrapped
        }
    }

    // The header and the task in sentences for every preset and a table typed by hand, read
    // back from the PDF.
    void taskInSentences_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("sentences");
        // The column for the preset is the index handed to taskWindow, with -1 for a table that is
        // typed by hand.
        QTest::newRow("0 - 1")
            << 0 << "4"
            << "0"
            << "Finde Wege aus 8 Schritten mit den Längen 1 bis 8, die im Ursprung (0 | 0) "
               "beginnen und im Punkt (4 | 0) enden. Jeder Schritt geht nach links oder nach rechts.";
        QTest::newRow("1 - 2")
            << 1 << "20"
            << "-16"
            << "Finde Wege aus 8 Schritten mit den Längen 1 bis 8, die im Ursprung (0 | 0) "
               "beginnen und im Punkt (20 | -16) enden. Jeder Schritt geht nach rechts oder nach "
               "unten.";
        QTest::newRow("90")
            << 2 << "0"
            << "0"
            << "Finde Wege aus 8 Schritten mit den Längen 1 bis 8, die im Ursprung (0 | 0) beginnen "
               "und im Punkt (0 | 0) enden. Der erste Schritt geht nach links oder nach rechts. Nach "
               "jedem Schritt biegt der Weg um 90° ab.";
        QTest::newRow("0 - 3")
            << 3 << "1"
            << "-1"
            << "Finde Wege aus 8 Schritten mit den Längen 1 bis 8, die im Ursprung (0 | 0) "
               "beginnen und im Punkt (1 | -1) enden. Jeder Schritt geht nach links, nach rechts, "
               "nach unten oder nach oben.";
        // The end point is given with a decimal comma because that is how the sentence must print
        // it; the test turns the comma into a point before it fills the window.
        QTest::newRow("by hand")
            << -1 << "2,5"
            << "3"
            << "Finde Wege aus 8 Schritten mit den Längen 0,5, 2, 3, 4, 5, 6, 7 und 8 (in dieser "
               "Reihenfolge), die im Ursprung (0 | 0) beginnen und im Punkt (2,5 | 3) enden. "
               "Schritt 1 geht nach oben. Die Schritte 2 und 3 bleiben stehen. Die Schritte 4 bis "
               "8 gehen nach links, nach rechts, nach unten oder nach oben.";
    }
    void taskInSentences()
    {
        QFETCH(int, preset);
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, sentences);
        // The result list stays empty here. The sheet is still written, with the task and the note
        // that it shows no walk, and that is why the note is checked for every row.
        auto form = taskWindow(8, preset, QString(x).replace(',', '.'), y);
        if (preset < 0) {
            // A leading blank and a missing zero are part of the test: the sentence must still say
            // 0,5. As the lengths are then no longer 1 to 8, they have to be listed one by one
            // with the remark about their order.
            typeInto(form->txtds[0], " .5");
            // From 3 to 3 leaves only the code 3, so the first step can go nowhere but up.
            typeInto(form->txtVon[0], "3");
            typeInto(form->txtBis[0], "3");
            // The range 4 to 9 holds none of the codes 0 to 3, so the steps 2 and 3 have no
            // direction and the sentence must say that they stand still.
            for (int i : {1, 2}) {
                typeInto(form->txtVon[i], "4");
                typeInto(form->txtBis[i], "9");
            }
        }
        WorksheetOptions options;
        options.title = QStringLiteral("Wege im Gitter – 8b");
        QVERIFY(!form->worksheet.WriteWorksheet(file("satz.pdf"), options).empty());
        const QString text = pdfText(file("satz.pdf"));
        // startsWith fixes the order at the head of the page: the title, then the line for name,
        // class and date, with nothing before them.
        QVERIFY2(text.startsWith(QStringLiteral("Wege im Gitter – 8b Name: Klasse: Datum: ")),
                 qPrintable(text));
        QVERIFY2(text.contains(sentences), qPrintable(text));
        QVERIFY(text.contains(
            QStringLiteral("Die Ziffern bedeuten: 0 = links, 1 = rechts, 2 = runter, 3 = hoch")));
        QVERIFY(text.contains(QStringLiteral("Dieses Blatt zeigt keinen Weg.")));
        // Words from the program's own vocabulary that a pupil could not make sense of; none of
        // them may reach the paper.
        for (const char* jargon : {"Ergebnisliste", "txt", "Suche", "Zeilen der Liste, die diese"})
            QVERIFY2(!text.contains(QString::fromUtf8(jargon)), jargon);

        // Without the line for name, class and date, and the default title.
        options = {};
        options.nameLine = false;
        QVERIFY(!form->worksheet.WriteWorksheet(file("ohne.pdf"), options).empty());
        const QString plain = pdfText(file("ohne.pdf"));
        // With the line switched off the task must follow the title directly, so this also catches
        // a line that is left out but leaves some text behind.
        QVERIFY2(plain.startsWith(QStringLiteral("Arbeitsblatt Finde Wege")), qPrintable(plain));
        QVERIFY(!plain.contains(QStringLiteral("Klasse:")));
    }

    // The sentences of tables no preset writes.
    void sentencesOfOtherTables_data()
    {
        QTest::addColumn<std::vector<double>>("lengths");
        // One bit for each direction in the order of the codes: bit 0 left, bit 1 right, bit 2
        // down, bit 3 up. So 0b0011 is left or right, 0b1100 down or up, and 0 no direction at
        // all.
        QTest::addColumn<std::vector<unsigned>>("directions");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one step")
            << std::vector<double>{3} << std::vector<unsigned>{0b1000}
            << "Finde Wege aus einem Schritt der Länge 3, die im Ursprung (0 | 0) beginnen und im "
               "Punkt (0 | 3) enden.|Der Schritt geht nach oben.";
        QTest::newRow("two natural")
            << std::vector<double>{1, 2} << std::vector<unsigned>{0b0011, 0b0011}
            << "Finde Wege aus 2 Schritten mit den Längen 1 und 2, die im Ursprung (0 | 0) "
               "beginnen und im Punkt (0 | 3) enden.|Jeder Schritt geht nach links oder nach "
               "rechts.";
        // Equal lengths are named once, as "der Länge 2", instead of as a list. The turning is
        // recognised with a vertical first step too, since the masks change between vertical and
        // horizontal.
        QTest::newRow("equal lengths, vertical first")
            << std::vector<double>{2, 2, 2, 2} << std::vector<unsigned>{0b1100, 0b0011, 0b1100, 0b0011}
            << "Finde Wege aus 4 Schritten der Länge 2, die im Ursprung (0 | 0) beginnen und im Punkt (0 | "
               "3) "
               "enden.|Der erste Schritt geht nach unten oder nach oben. Nach jedem Schritt biegt der Weg um "
               "90° ab.";
        // Each step has a single direction, so the sentence names the odd and the even steps
        // separately instead of offering a choice for the first one.
        QTest::newRow("turning, one way each")
            << std::vector<double>{1, 2, 3} << std::vector<unsigned>{0b0010, 0b0100, 0b0010}
            << "Finde Wege aus 3 Schritten mit den Längen 1 bis 3, die im Ursprung (0 | 0) beginnen und im "
               "Punkt "
               "(0 | 3) enden.|Die Schritte 1, 3, 5, … gehen nach rechts, die Schritte 2, 4, 6, … nach "
               "unten. Nach "
               "jedem Schritt biegt der Weg um 90° ab.";
        // A step without a direction does not make the text fail. The lengths 1 and 0,25 are not a
        // run of natural numbers, hence the remark about their order.
        QTest::newRow("nowhere")
            << std::vector<double>{1, 0.25} << std::vector<unsigned>{0, 0}
            << "Finde Wege aus 2 Schritten mit den Längen 1 und 0,25 (in dieser Reihenfolge), die "
               "im Ursprung (0 | 0) beginnen und im Punkt (0 | 3) enden.|Jeder Schritt bleibt "
               "stehen.";
    }
    void sentencesOfOtherTables()
    {
        QFETCH(std::vector<double>, lengths);
        QFETCH(std::vector<unsigned>, directions);
        QFETCH(QString, expected);
        TaskShape task;
        task.lengths = lengths;
        task.directions = directions;
        // Only the y of the end point is set, and the sentences expect (0 | 3). Whether the table
        // can reach that point plays no part, because only the wording is tested.
        task.targetY = 3;
        // The names carry leading blanks on purpose: the expected sentences have single blanks, so
        // the names must be trimmed before they are put in.
        const std::array<QString, 4> names{"  nach links", "  nach rechts", "  nach unten", "  nach oben"};
        QCOMPARE(TaskSentences(task, names).join('|'), expected);
    }

    // The pages of a sheet and its key, read back at 300 dpi: every page holds grids, every grid
    // has squares of at least 4 mm and one size on its page, a walk is at one unit a square where
    // it fits, the compact key of the 112 closed walks of 16 steps takes at most 12 pages, and the
    // key's grids lie exactly where the pupils' grids lie, line for line.
    void pagesOfSheetAndKey_data()
    {
        using Kind = WorksheetOptions::Kind;
        using Key = WorksheetOptions::Key;
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("walks");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("blankGrids");
        QTest::addColumn<Key>("key");
        QTest::addColumn<bool>("compact");
        QTest::newRow("16 steps, walks drawn") << 16 << 6 << Kind::Solutions << 0 << Key::None << false;
        QTest::newRow("16 steps, walks drawn, compact")
            << 16 << 112 << Kind::Solutions << 0 << Key::None << true;
        QTest::newRow("16 steps, empty grids, compact key after the sheet")
            << 16 << 112 << Kind::Blank << 15 << Key::AfterSheet << true;
        QTest::newRow("16 steps, given codes, compact key in a second file")
            << 16 << 112 << Kind::GivenCodes << 0 << Key::SecondFile << true;
        QTest::newRow("16 steps, empty grids, no key") << 16 << 6 << Kind::Blank << 0 << Key::None << false;
        QTest::newRow("24 steps, empty grids, key after the sheet")
            << 24 << 5 << Kind::Blank << 0 << Key::AfterSheet << false;
        QTest::newRow("24 steps, given codes, key after the sheet")
            << 24 << 4 << Kind::GivenCodes << 0 << Key::AfterSheet << false;
        QTest::newRow("24 steps, given codes, compact key in a second file")
            << 24 << 14 << Kind::GivenCodes << 0 << Key::SecondFile << true;
    }
    void pagesOfSheetAndKey()
    {
        using Kind = WorksheetOptions::Kind;
        using Key = WorksheetOptions::Key;
        QFETCH(int, steps);
        QFETCH(int, walks);
        QFETCH(Kind, kind);
        QFETCH(int, blankGrids);
        QFETCH(Key, key);
        QFETCH(bool, compact);
        auto form = taskWindow(steps, kPreset90, "0", "0", false);
        const std::vector<std::vector<int>> codes = closedWalks(steps, std::size_t(walks));
        QCOMPARE(int(codes.size()), walks);
        form->txtSammlung.setText(listOf(codes));
        WorksheetOptions options;
        options.kind = kind;
        options.blankGrids = blankGrids;
        options.key = key;
        options.compact = compact;
        const QString path = file("seiten.pdf");
        QFile::remove(WorksheetActions::KeyPath(path));
        WorksheetPages keyPages;
        const WorksheetPages sheetPages = form->worksheet.WriteWorksheet(path, options, &keyPages);
        QVERIFY(!sheetPages.empty());
        QCOMPARE(keyPages.empty(), key == Key::None);
        const QString keyPath = WorksheetActions::KeyPath(path);
        QCOMPARE(QFile::exists(keyPath), key == Key::SecondFile);

        const int dpi = 300;
        const double perMm = dpi / 25.4;
        QList<QImage> images = pdfImages(path, dpi);
        QList<QImage> sheetImages = images.mid(0, qsizetype(sheetPages.size()));
        QList<QImage> keyImages = key == Key::SecondFile ? pdfImages(keyPath, dpi)
                                                           : images.mid(qsizetype(sheetPages.size()));
        QCOMPARE(std::size_t(images.size()), sheetPages.size() + (key == Key::AfterSheet ? keyPages.size() : 0));
        QCOMPARE(std::size_t(keyImages.size()), keyPages.size());
        if (walks == 112 && compact && key != Key::None)
            QVERIFY2(keyPages.size() <= 12, qPrintable(QString::number(keyPages.size())));
        if (walks == 112 && compact && kind == Kind::Solutions)
            QVERIFY2(sheetPages.size() <= 12, qPrintable(QString::number(sheetPages.size())));

        // The vertical lines of a grid, measured on a row of the first square's band that no ink
        // crosses; their centres in pixels.
        auto measured = [&](const QImage& page, const PlacedGrid& grid) {
            const int squares = int(std::lround(grid.section.width() / grid.unitsPerSquare));
            for (double part = 0.1; part < 0.95; part += 0.1) {
                const int y = int((grid.square.top() + grid.squareMm * part) * perMm);
                const std::vector<Line> lines = linesAcross(page, y, int((grid.square.left() - 1) * perMm),
                                                            int((grid.square.right() + 1) * perMm));
                if (int(lines.size()) == squares + 1) {
                    std::vector<double> centres;
                    for (const Line& line : lines)
                        centres.push_back(line.centre);
                    return centres;
                }
            }
            return std::vector<double>{};
        };
        // Walk ink (the blue segments) inside a grid.
        auto inked = [&](const QImage& page, const PlacedGrid& grid) {
            const QRect r = QRectF(grid.square.topLeft() * perMm, grid.square.size() * perMm).toRect();
            for (int y = r.top(); y <= r.bottom(); y += 2)
                for (int x = r.left(); x <= r.right(); x += 2) {
                    const QRgb c = page.pixel(x, y);
                    if (qBlue(c) - std::max(qRed(c), qGreen(c)) > 80)
                        return true;
                }
            return false;
        };
        const QSizeF page = QSizeF(186, 273);
        auto checkPages = [&](const WorksheetPages& pages, const QList<QImage>& pictures, bool drawn) {
            for (std::size_t p = 0; p < pages.size(); ++p) {
                QVERIFY2(!pages[p].empty(), "a page without grids");
                double first = 0;
                for (const PlacedGrid& grid : pages[p]) {
                    const std::vector<double> lines = measured(pictures[int(p)], grid);
                    QVERIFY2(!lines.empty(), "the grid's lines are not where the layout says");
                    const double side = (lines.back() - lines.front()) / double(lines.size() - 1) / perMm;
                    QVERIFY2(side >= 3.95, qPrintable(QString::number(side)));
                    if (first == 0)
                        first = side;
                    QVERIFY2(std::abs(side - first) < 0.05, "squares of two sizes on one page");
                    QCOMPARE(inked(pictures[int(p)], grid), drawn);
                    // One unit a square wherever the walk fits the page at 4 mm squares with room
                    // to spare for the header and the captions.
                    if (!compact && grid.unitsPerSquare > 1) {
                        const double across = std::ceil(grid.section.right() / grid.unitsPerSquare)
                            - std::floor(grid.section.left() / grid.unitsPerSquare);
                        QVERIFY(across * grid.unitsPerSquare * 4 > std::min(page.width(), page.height()) - 90
                                || grid.section.height() * 4 > std::max(page.width(), page.height()) - 90);
                    }
                }
            }
        };
        checkPages(sheetPages, sheetImages, kind == Kind::Solutions);
        if (key == Key::None)
            return;
        checkPages(keyPages, keyImages, true);
        // Grid for grid on the pages both have: the same place, the same lines.
        const std::size_t both = std::min(sheetPages.size(), keyPages.size());
        QVERIFY(both > 0);
        for (std::size_t p = 0; p < both; ++p) {
            const std::size_t grids = std::min(sheetPages[p].size(), keyPages[p].size());
            if (p + 1 < sheetPages.size() && p + 1 < keyPages.size())
                QCOMPARE(keyPages[p].size(), sheetPages[p].size());
            for (std::size_t g = 0; g < grids; ++g) {
                QCOMPARE(keyPages[p][g].square, sheetPages[p][g].square);
                QCOMPARE(keyPages[p][g].section, sheetPages[p][g].section);
                const std::vector<double> onSheet = measured(sheetImages[int(p)], sheetPages[p][g]);
                const std::vector<double> onKey = measured(keyImages[int(p)], keyPages[p][g]);
                QCOMPARE(onKey.size(), onSheet.size());
                for (std::size_t i = 0; i < onKey.size(); ++i)
                    QVERIFY2(std::abs(onKey[i] - onSheet[i]) <= 1, "a key's line off the sheet's");
            }
        }
        const QString keyText = pdfText(key == Key::SecondFile ? keyPath : path);
        QVERIFY(keyText.contains(QStringLiteral("Arbeitsblatt – Lösungen")));
        QVERIFY(keyText.contains(kWalksShown.arg(walks)));
        if (kind == Kind::GivenCodes) {
            // The pupils get the codes under empty grids.
            const QString sheetText = pdfText(path);
            QVERIFY(sheetText.contains(codesText(codes.back())));
            QVERIFY(sheetText.contains(QStringLiteral("Zeichne jeden Weg in sein Gitter.")));
        }
    }

    // A grid that would fill the page at one unit a square is sized for the room under the header,
    // so the first page never holds the header alone; a page of grids follows it.
    void noPageWithTheHeaderAlone_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("walks");
        QTest::newRow("under the header at 5 mm") << 30.0 << 1;
        QTest::newRow("the page's height at 4 mm, not under the header") << 58.0 << 1;
        QTest::newRow("three that fill a page each") << 60.0 << 3;
        QTest::newRow("taller than any page at 4 mm") << 90.0 << 2;
    }
    void noPageWithTheHeaderAlone()
    {
        QFETCH(double, height);
        QFETCH(int, walks);
        Worksheet sheet;
        sheet.title = QStringLiteral("Hoch");
        sheet.task = {QStringLiteral("Finde Wege aus 8 Schritten.")};
        sheet.key = QStringLiteral("Die Ziffern bedeuten: 0 = links, 1 = rechts, 2 = runter, 3 = hoch");
        sheet.steps = 8;
        Worksheet::Walk walk;
        walk.label = QStringLiteral("Weg");
        walk.reach = QRectF(-2, -height / 2, 4, height);
        sheet.walks.assign(std::size_t(walks), walk);
        QBuffer buffer;
        QPdfWriter writer(&buffer);
        const WorksheetLayout layout = LayOutWorksheet(sheet, writer);
        QVERIFY(!layout.pages.empty());
        for (const auto& page : layout.pages)
            QVERIFY(!page.empty());
        QCOMPARE(gridCount(layout.pages), std::size_t(walks));
        for (const auto& page : layout.pages)
            for (const PlacedGrid& grid : page) {
                QVERIFY(grid.squareMm >= 4);
                QVERIFY(grid.box.bottom() <= (layout.landscape ? 210 : 297) - 12);
            }
    }

    // A grid too large for one unit a square takes the smallest scale whose lines every point of
    // a walk of the task falls on: a divisor of the lengths' common divisor, before any other.
    void scaleOnGridLines_data()
    {
        QTest::addColumn<qint64>("lattice");
        QTest::addColumn<int>("scale");
        QTest::newRow("lengths of 6, 12, …") << qint64(6) << 6;
        QTest::newRow("lengths of 12, 24, …: 6, not 4") << qint64(12) << 6;
        // Three units a square would not fit the page at 4 mm.
        QTest::newRow("lengths of 3, 9, …: none fits") << qint64(3) << 5;
        QTest::newRow("natural lengths") << qint64(1) << 5;
        QTest::newRow("lengths with fractions") << qint64(0) << 5;
    }
    void scaleOnGridLines()
    {
        QFETCH(qint64, lattice);
        QFETCH(int, scale);
        Worksheet sheet;
        sheet.title = QStringLiteral("Maßstab");
        sheet.steps = 4;
        sheet.lattice = lattice;
        Worksheet::Walk walk;
        walk.label = QStringLiteral("Weg 1");
        walk.reach = QRectF(-100, -100, 200, 200);
        sheet.walks = {walk};
        QBuffer buffer;
        QPdfWriter writer(&buffer);
        const WorksheetLayout layout = LayOutWorksheet(sheet, writer);
        QCOMPARE(layout.pages.size(), std::size_t(1));
        const PlacedGrid& grid = layout.pages[0][0];
        QCOMPARE(grid.unitsPerSquare, scale);
        QVERIFY(grid.squareMm >= 4);
        QCOMPARE(std::fmod(grid.section.left(), scale), 0.0);
    }

    // Squares of 5 mm where the walk fits at one unit per square, never under 4 mm, measured on
    // the page at 300 dpi; every fifth line bolder, the axis boldest; the scale beside a grid whose
    // squares stand for more than one unit.
    void squaresOnPaper_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("walks");
        QTest::newRow("8 steps") << 8 << 4;
        QTest::newRow("16 steps") << 16 << 3;
        QTest::newRow("24 steps") << 24 << 2;
    }
    void squaresOnPaper()
    {
        QFETCH(int, steps);
        QFETCH(int, walks);
        auto form = taskWindow(steps, kPreset90, "0", "0", false);
        const std::vector<std::vector<int>> codes = closedWalks(steps, std::size_t(walks));
        QCOMPARE(int(codes.size()), walks);
        form->txtSammlung.setText(listOf(codes));
        const WorksheetPages pages = form->worksheet.WriteWorksheet(file("kaestchen.pdf"), {});
        QVERIFY(!pages.empty());
        const int dpi = 300;
        const double perMm = dpi / 25.4;
        const QList<QImage> images = pdfImages(file("kaestchen.pdf"), dpi);
        QCOMPARE(std::size_t(images.size()), pages.size());
        const QString text = pdfText(file("kaestchen.pdf"));
        bool scaled = false;
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const PlacedGrid& grid : pages[p]) {
                const QImage& page = images[int(p)];
                // Half a square below the top line: the margin, where no walk is drawn.
                const int y = int((grid.square.top() + grid.squareMm / 2) * perMm);
                const std::vector<Line> lines = linesAcross(page, y, int((grid.square.left() - 1) * perMm),
                                                            int((grid.square.right() + 1) * perMm));
                const int squares = int(std::lround(grid.section.width() / grid.unitsPerSquare));
                QCOMPARE(int(lines.size()), squares + 1);
                std::vector<double> gaps;
                for (std::size_t i = 1; i < lines.size(); ++i)
                    gaps.push_back(lines[i].centre - lines[i - 1].centre);
                std::sort(gaps.begin(), gaps.end());
                const double side = gaps[gaps.size() / 2] / perMm;
                QVERIFY2(gaps.front() > gaps.back() - 2, "squares of one size");
                QVERIFY2(side > 3.95 && side < 5.05, qPrintable(QString::number(side)));
                // The walk's extent with a unit of margin fits the page at one unit per square in
                // squares of 5 mm: then the squares are 5 mm and one unit each.
                const double across = grid.section.width() / grid.unitsPerSquare;
                if (grid.unitsPerSquare == 1 && across * 5 <= 186)
                    QVERIFY2(std::abs(side - 5) < 0.1, qPrintable(QString::number(side)));
                scaled = scaled || grid.unitsPerSquare > 1;
                // Every fifth line darker than the thin ones, the axis the darkest.
                int thinLightest = 0;
                int fifthDarkest = 255;
                int fifthLightest = 0;
                int axis = 255;
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    const long square = std::lround(grid.section.left() / grid.unitsPerSquare) + long(i);
                    if (square == 0)
                        axis = lines[i].darkest;
                    else if (square % 5 == 0)
                        fifthLightest = std::max(fifthLightest, lines[i].darkest),
                        fifthDarkest = std::min(fifthDarkest, lines[i].darkest);
                    else
                        thinLightest = std::max(thinLightest, lines[i].darkest);
                }
                QVERIFY(axis < fifthDarkest);
                QVERIFY(fifthLightest < thinLightest);
            }
        // Every grid says its scale, one unit a square included.
        QCOMPARE(text.contains(QStringLiteral("Einheiten")), scaled);
        QVERIFY(text.contains(QStringLiteral("1 Kästchen = 1 Einheit")) || scaled);
        if (steps == 8)
            QVERIFY(!scaled);
    }

    // The ink of a sheet on the page, measured against where the layout puts the grids: every
    // line of the squared paper in both directions, and on each walk a red dot at the start of
    // every step, over the origin's black dot, and the larger black dot at its end.
    void inkOfGridsAndWalks()
    {
        auto form = taskWindow(8, kPreset90, "6", "8", false);
        const std::vector<std::vector<int>> walks = {{1, 3, 1, 3, 0, 2, 1, 3}, {1, 2, 1, 2, 0, 3, 1, 3}};
        form->txtSammlung.setText(listOf(walks));
        const WorksheetPages pages = form->worksheet.WriteWorksheet(file("tinte.pdf"), {});
        QCOMPARE(gridCount(pages), walks.size());
        const int dpi = 300;
        const double perMm = dpi / 25.4;
        const QList<QImage> images = pdfImages(file("tinte.pdf"), dpi);
        QCOMPARE(std::size_t(images.size()), pages.size());
        const Worksheet sheet = form->worksheet.MakeWorksheet({});
        std::size_t next = 0;
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const PlacedGrid& grid : pages[p]) {
                const QImage page = images[int(p)];
                const double k = grid.unitsPerSquare;
                const Worksheet::Walk& walk = sheet.walks[next++];
                // Where a point of the plane lies on the page, millimetres.
                auto onPaper = [&](QPointF point) {
                    return QPointF(grid.square.left() + (point.x() - grid.section.left()) / k * grid.squareMm,
                                   grid.square.top() + (grid.section.bottom() - point.y()) / k * grid.squareMm);
                };
                // The lines each row (or column) through the middle of a band of squares crosses,
                // against the layout's, to a pixel and a half; bands that walk ink crosses (its
                // colours, or a dot) are left out, and at least two are not.
                auto lines = [&](bool rows) {
                    const int count = int(std::lround((rows ? grid.section.height() : grid.section.width()) / k)) + 1;
                    const int bands = int(std::lround((rows ? grid.section.width() : grid.section.height()) / k));
                    const QImage scanned = rows ? page.transformed(QTransform().rotate(90)) : page;
                    int checked = 0;
                    for (int band = 0; band < bands; ++band) {
                        const double middle = (rows ? grid.square.left() : grid.square.top()) + (band + 0.5) * grid.squareMm;
                        bool crossed = false;
                        for (const QPointF& point : walk.points)
                            crossed = crossed || std::abs((rows ? onPaper(point).x() : onPaper(point).y()) - middle) < 1.2;
                        std::vector<Line> found;
                        if (rows) {
                            // Turned a quarter: the page's column x is the row x, its row y the
                            // row height - 1 - y.
                            const int from = page.height() - 1 - int((grid.square.bottom() + 1) * perMm);
                            const int to = page.height() - 1 - int((grid.square.top() - 1) * perMm);
                            const int x = int(middle * perMm);
                            for (int y = from; y <= to && !crossed; ++y) {
                                const QRgb c = scanned.pixel(y, x);
                                crossed = qBlue(c) - std::max(qRed(c), qGreen(c)) > 80 || qRed(c) - std::max(qGreen(c), qBlue(c)) > 80;
                            }
                            found = linesAcross(scanned, x, from, to);
                            for (Line& line : found)
                                line.centre = page.height() - 1 - line.centre;
                            std::reverse(found.begin(), found.end());
                        } else {
                            const int from = int((grid.square.left() - 1) * perMm);
                            const int to = int((grid.square.right() + 1) * perMm);
                            const int y = int(middle * perMm);
                            for (int x = from; x <= to && !crossed; ++x) {
                                const QRgb c = page.pixel(x, y);
                                crossed = qBlue(c) - std::max(qRed(c), qGreen(c)) > 80 || qRed(c) - std::max(qGreen(c), qBlue(c)) > 80;
                            }
                            found = linesAcross(page, y, from, to);
                        }
                        if (crossed)
                            continue;
                        ++checked;
                        if (int(found.size()) != count)
                            return false;
                        for (int i = 0; i < count; ++i) {
                            const double at = ((rows ? grid.square.top() : grid.square.left()) + i * grid.squareMm) * perMm;
                            if (std::abs(found[std::size_t(i)].centre - at) > 1.5)
                                return false;
                        }
                    }
                    return checked >= 2;
                };
                QVERIFY2(lines(false), "the vertical lines are not where the layout puts them");
                QVERIFY2(lines(true), "the horizontal lines are not where the layout puts them");
                auto pixel = [&](QPointF point, QPointF offsetMm = {}) {
                    return page.pixel(((onPaper(point) + offsetMm) * perMm).toPoint());
                };
                auto red = [](QRgb c) { return qRed(c) > 170 && qGreen(c) < 90 && qBlue(c) < 90; };
                auto black = [](QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) < 90; };
                QCOMPARE(walk.points.size(), std::size_t(9));
                for (std::size_t i = 0; i + 1 < walk.points.size(); ++i)
                    QVERIFY2(red(pixel(walk.points[i])), qPrintable(QStringLiteral("step %1").arg(i + 1)));
                // The origin's dot shows around the first step's, down and to the left of it,
                // where no line runs.
                QVERIFY(black(pixel(walk.points.front(), QPointF(-0.52, 0.52))));
                QVERIFY(black(pixel(walk.points.back())));
                QVERIFY(black(pixel(walk.points.back(), QPointF(-0.62, 0.62))));
                QVERIFY(!black(pixel(walk.points.back(), QPointF(-0.8, 0.8))));
            }
    }

    // The sheet without solutions: as many empty grids as the teacher asks, as large as the
    // walks need, and nothing that tells how many solutions there are.
    void blankSheet()
    {
        auto form = taskWindow(8, kPreset90, "0", "0", false);
        std::vector<std::vector<int>> all = closedWalks(8, 100);
        QVERIFY(all.size() >= 2);
        // The walks and their mirror images: four walks, or two with the same reach.
        auto mirrored = [](std::vector<int> codes, bool x, bool y) {
            for (int& code : codes)
                code ^= int((code < 2 && x) || (code >= 2 && y));
            return codes;
        };
        const std::vector<int>& one = all[0];
        form->txtSammlung.setText(
            listOf({one, mirrored(one, true, false), mirrored(one, false, true), mirrored(one, true, true)}));
        QCOMPARE(form->worksheet.MakeWorksheet({}).walks.size(), std::size_t(4));
        const WorksheetPages three = form->worksheet.WriteWorksheet(file("drei.pdf"), blank(3));
        QCOMPARE(three.size(), std::size_t(1));
        QCOMPARE(three[0].size(), std::size_t(3));
        const QString text = pdfText(file("drei.pdf"));
        QVERIFY(text.contains(QStringLiteral("Weg 3")));
        QVERIFY(!text.contains(QStringLiteral("Weg 4")));
        QVERIFY(text.contains(QStringLiteral("Zeichne in jedes Gitter einen Weg, der die Aufgabe löst")));
        QVERIFY(!text.contains(QStringLiteral("Dieses Blatt zeigt")));
        QVERIFY(!text.contains(codesText(one)));
        QVERIFY(!text.contains(ArrowsOf(one)));
        const QList<QImage> images = pdfImages(file("drei.pdf"), 100);
        QCOMPARE(images.size(), 1);
        for (const PlacedGrid& grid : three[0]) {
            // Empty: no walk ink in the square.
            const QRect r =
                QRectF(grid.square.topLeft() * 100 / 25.4, grid.square.size() * 100 / 25.4).toRect();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QRgb c = images[0].pixel(x, y);
                    QVERIFY(!(qBlue(c) - std::max(qRed(c), qGreen(c)) > 80
                              || qRed(c) - std::max(qGreen(c), qBlue(c)) > 80));
                }
        }

        // The default fills one page; two walks with the same reach give the same sheet.
        const int fill = form->worksheet.DefaultBlankGrids({});
        QVERIFY(fill >= 3);
        const WorksheetPages full = form->worksheet.WriteWorksheet(file("voll.pdf"), blank(0));
        QCOMPARE(full.size(), std::size_t(1));
        QCOMPARE(int(full[0].size()), fill);
        const WorksheetPages more = form->worksheet.WriteWorksheet(file("mehr.pdf"), blank(fill + 1));
        QCOMPARE(more.size(), std::size_t(2));
        const QString four = pdfText(file("voll.pdf"));
        form->txtSammlung.setText(listOf({one, mirrored(one, true, true)}));
        QCOMPARE(form->worksheet.MakeWorksheet({}).walks.size(), std::size_t(2));
        QCOMPARE(form->worksheet.DefaultBlankGrids({}), fill);
        QVERIFY(!form->worksheet.WriteWorksheet(file("zwei.pdf"), blank(0)).empty());
        QCOMPARE(pdfText(file("zwei.pdf")), four);
        QCOMPARE(full[0][0].section,
                 form->worksheet.MakeWorksheet(blank(1)).walks[0].reach.adjusted(-1, -1, 1, 1));
    }

    // The dialog before writing: its defaults, the preview of the chosen sheet, and "Drucken…"
    // showing the pages first.
    void dialogAndPreview()
    {
        auto form = taskWindow(16, kPreset90, "0", "0", false);
        form->txtSammlung.setText(listOf(closedWalks(16, 6)));
        form->worksheet.WorksheetDialog();
        QDialog* dialog = visibleDialog("worksheetOptions");
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Arbeitsblatt"));
        auto* title = dialog->findChild<QLineEdit*>("worksheetTitle");
        auto* nameLine = dialog->findChild<QCheckBox*>("worksheetNameLine");
        auto* with = dialog->findChild<QRadioButton*>("worksheetWithSolutions");
        auto* without = dialog->findChild<QRadioButton*>("worksheetWithoutSolutions");
        auto* grids = dialog->findChild<QSpinBox*>("worksheetGrids");
        auto* preview = dialog->findChild<QPushButton*>("worksheetPreviewButton");
        auto* go = dialog->findChild<QPushButton*>("worksheetGo");
        QVERIFY(title && nameLine && with && without && grids && preview && go);
        QCOMPARE(title->text(), QStringLiteral("Arbeitsblatt"));
        QVERIFY(nameLine->isChecked());
        QVERIFY(with->isChecked());
        QVERIFY(!grids->isEnabled());
        QCOMPARE(grids->value(), form->worksheet.DefaultBlankGrids({}));
        QCOMPARE(go->text(), QStringLiteral("Speichern…"));
        without->setChecked(true);
        QVERIFY(grids->isEnabled());
        grids->setValue(5);
        title->setText(QStringLiteral("Wege – 7a"));

        // The preview shows the sheet chosen: 5 empty grids.
        const WorksheetPages five = form->worksheet.WriteWorksheet(file("fuenf.pdf"), blank(5));
        QCOMPARE(gridCount(five), std::size_t(5));
        preview->click();
        auto* previewDialog = dialog->findChild<QPrintPreviewDialog*>("worksheetPreview");
        QVERIFY(previewDialog);
        QVERIFY(previewDialog->isVisible());
        QCOMPARE(previewDialog->windowTitle(), QStringLiteral("Arbeitsblatt – Vorschau"));
        auto* pagesShown = previewDialog->findChild<QPrintPreviewWidget*>();
        QVERIFY(pagesShown);
        QTRY_COMPARE(pagesShown->pageCount(), int(five.size()));
        previewDialog->reject();
        dialog->reject();

        // "Drucken…": the same dialog, opened with the choices it was left with, then the
        // preview of every page.
        form->worksheet.PrintDialog();
        dialog = visibleDialog("worksheetOptions");
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Arbeitsblatt drucken"));
        QCOMPARE(dialog->findChild<QLineEdit*>("worksheetTitle")->text(), QStringLiteral("Wege – 7a"));
        QVERIFY(dialog->findChild<QRadioButton*>("worksheetWithoutSolutions")->isChecked());
        QVERIFY(dialog->findChild<QSpinBox*>("worksheetGrids")->isEnabled());
        dialog->findChild<QRadioButton*>("worksheetWithSolutions")->setChecked(true);
        dialog->findChild<QPushButton*>("worksheetGo")->click();
        previewDialog = form->findChild<QPrintPreviewDialog*>("worksheetPreview");
        QVERIFY(previewDialog);
        QVERIFY(previewDialog->isVisible());
        WorksheetOptions titled;
        titled.title = QStringLiteral("Wege – 7a");
        const WorksheetPages pages = form->worksheet.WriteWorksheet(file("alle.pdf"), titled);
        QVERIFY(pages.size() > 1);
        auto* shown = previewDialog->findChild<QPrintPreviewWidget*>();
        QTRY_COMPARE(shown->pageCount(), int(pages.size()));
        // Printing to a PDF file writes the whole sheet as "Arbeitsblatt…" does; drawing the
        // preview for that printer writes no file.
        QPrinter* printer = previewDialog->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file("gedruckt.pdf"));
        shown->updatePreview();
        QTRY_COMPARE(shown->pageCount(), int(pages.size()));
        QVERIFY(!QFile::exists(file("gedruckt.pdf")));
        shown->print();
        QCOMPARE(pdfLines(file("gedruckt.pdf")), pdfLines(file("alle.pdf")));
        previewDialog->reject();
    }

    // "Abbrechen" in the progress of a long sheet: no file, no scrap, no message; an older file
    // of that name stays as it was.
    void cancelLeavesNoFile()
    {
        auto form = taskWindow(24, kPreset90, "0", "0", false);
        // These are all the closed walks of 24 steps, 68 times 124. The sheet has to be long
        // enough for the progress window to appear and be clicked before the writing is done.
        form->txtSammlung.setText(listOf(closedWalks(24, 8432)));
        // A folder of its own, so that its listing shows everything the cancelled writing leaves
        // behind and nothing from other tests.
        QDir(m_dir.path()).mkdir("abbruch");
        const QString folder = file("abbruch");
        const QString path = folder + QStringLiteral("/blatt.pdf");
        // The round without an older file comes first and has to leave the folder empty; the
        // second then puts one there and expects to find just that file.
        for (const bool old : {false, true}) {
            if (old) {
                QFile existing(path);
                QVERIFY(existing.open(QIODevice::WriteOnly));
                existing.write("altes Blatt");
            }
            bool clicked = false;
            QTimer poll;
            // WriteWorksheet does not return before it is finished, so the click has to come from
            // a timer that fires while it handles events. The timer and the flag are local to the
            // round and are captured by reference, which holds because the timer ends with the
            // round.
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* progress = form->findChild<QProgressDialog*>("worksheetProgress");
                // The timer goes on firing before the window appears and after the click; without
                // these conditions it would use a null pointer or click twice.
                if (!progress || !progress->isVisible() || clicked)
                    return;
                QCOMPARE(progress->labelText(), QStringLiteral("Das Arbeitsblatt wird geschrieben …"));
                for (QPushButton* button : progress->findChildren<QPushButton*>())
                    if (button->text() == QStringLiteral("Abbrechen")) {
                        button->click();
                        clicked = true;
                    }
            });
            // Has to start before the call below, since nothing after that call runs until the
            // sheet is written or cancelled.
            poll.start(5);
            const WorksheetPages pages = form->worksheet.WriteWorksheet(path, {});
            poll.stop();
            // Without this check an empty result caused by some other failure could be taken for a
            // successful "Abbrechen".
            QVERIFY(clicked);
            QVERIFY(pages.empty());
            QCOMPARE(filesIn(folder), old ? QStringList{"blatt.pdf"} : QStringList{});
            if (old) {
                QFile existing(path);
                QVERIFY(existing.open(QIODevice::ReadOnly));
                QCOMPARE(existing.readAll(), QByteArray("altes Blatt"));
            }
            // Cancelling is the user's own wish and not a problem, so the message used for failed
            // writing must not appear.
            QVERIFY(!visibleDialog("lessonProblem"));
        }
    }

    // A file that cannot be written: a German message naming the file and the reason, an older
    // file of that name unchanged, no scrap. The full disk is a file size limit set in a child
    // process (SIGXFSZ ignored, so a write fails instead of ending the process).
    void fileProblems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<bool>("printer");
        QTest::addColumn<QString>("reason");
        const QString full = QStringLiteral("Auf dem Datenträger ist nicht genug Platz, oder die Datei wird "
                                            "zu groß. Eine ältere Datei dieses "
                                            "Namens bleibt unverändert.");
        QTest::newRow("full disk, new file") << "voll/neu.pdf"
                                             << "full" << false << full;
        QTest::newRow("full disk, older file") << "voll/alt.pdf"
                                               << "full" << false << full;
        QTest::newRow("full disk, printed to PDF") << "voll/gedruckt.pdf"
                                                   << "full" << true << full;
        QTest::newRow("missing folder") << "fehlt/blatt.pdf"
                                        << "" << false << "Den Ordner gibt es nicht.";
        QTest::newRow("a folder of that name") << "ordner"
                                               << "" << false << "Unter diesem Namen steht schon ein Ordner.";
        QTest::newRow("locked folder")
            << "gesperrt/blatt.pdf"
            << "locked" << false << "In diesen Ordner darf nicht geschrieben werden.";
        QTest::newRow("a folder nobody may write to")
            << "/proc/korvanta-blatt.pdf"
            << "" << false << "In diesen Ordner darf nicht geschrieben werden.";
        QTest::newRow("locked folder, printed to PDF")
            << "gesperrt/blatt.pdf"
            << "locked" << true << "In diesen Ordner darf nicht geschrieben werden.";
    }
    void fileProblems()
    {
        QFETCH(QString, name);
        QFETCH(QString, trouble);
        QFETCH(bool, printer);
        QFETCH(QString, reason);
        QDir root(m_dir.path());
        root.mkdir("ordner");
        root.mkdir("voll");
        root.mkdir("gesperrt");
        const QString path = QDir::isAbsolutePath(name) ? name : file(name);
        const QString folder = QFileInfo(path).absolutePath();
        const QByteArray older = "ein älteres Blatt";
        if (name.endsWith("alt.pdf")) {
            QFile existing(path);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write(older);
        }
        const QStringList before = QFileInfo(folder).isDir() ? filesIn(folder) : QStringList{};
        if (trouble == "locked") {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            if (QFileInfo(folder).isWritable() || ::geteuid() == 0) {
                QFile::setPermissions(
                    folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                QSKIP("running with rights that write into any folder");
            }
        }

        auto form = sheetOfForty();
        auto write = [&] { return writeSheet(*form, path, printer); };
        QString message;
        bool written = true;
        if (trouble == "full") {
            // A child process, this test program again, writes under a limit of 8 KiB a file and
            // hands back the message.
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("KORVANTA_FULL_DISK_FILE"), path);
            environment.insert(QStringLiteral("KORVANTA_FULL_DISK_PRINTER"), printer ? "1" : "0");
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("writeUnderFileSizeLimit")});
            QVERIFY(child.waitForFinished(120000));
            QCOMPARE(child.exitCode(), 0);
            const QString output = QString::fromUtf8(child.readAllStandardOutput());
            const qsizetype at = output.indexOf(QStringLiteral("answer: "));
            QVERIFY2(at >= 0, qPrintable(output));
            const QString answer = output.mid(at + 8, output.indexOf(QLatin1Char('\n'), at) - at - 8);
            written = answer == QStringLiteral("written");
            message = answer;
        } else {
            written = !write().empty();
            if (auto* box = qobject_cast<QMessageBox*>(visibleDialog("lessonProblem"))) {
                message = box->text();
                box->close();
            }
        }
        if (trouble == "locked")
            QFile::setPermissions(folder,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(message,
                 QStringLiteral("Das Arbeitsblatt konnte nicht in die Datei „%1“ geschrieben werden. %2")
                     .arg(QDir::toNativeSeparators(path), reason));
        if (QFileInfo(folder).isDir())
            QCOMPARE(filesIn(folder), before);
        if (name.endsWith("alt.pdf")) {
            QFile existing(path);
            QVERIFY(existing.open(QIODevice::ReadOnly));
            QCOMPARE(existing.readAll(), older);
        }

        // Without the trouble the same sheet is written, and replaces an older file.
        if (trouble == "full" || trouble == "locked") {
            QVERIFY(!write().empty());
            QVERIFY(QFileInfo(path).size() > 8192);
            QVERIFY(pdfText(path).contains(QStringLiteral("Dieses Blatt zeigt 40 verschiedene Wege.")));
            // A file of the same name from an earlier row is replaced.
            QCOMPARE(filesIn(folder).size(), before.size() + (before.contains(QFileInfo(path).fileName()) ? 0 : 1));
        }
    }

    // The child process of fileProblems: with SIGXFSZ ignored and files limited to 8 KiB, the
    // sheet written as the parent asks; prints "answer: " and the message, or "written".
    void writeUnderFileSizeLimit()
    {
        const QString path = qEnvironmentVariable("KORVANTA_FULL_DISK_FILE");
        // This function is a test slot like the others and is therefore called in a normal run as
        // well, where the variable is not set and there is nothing to do.
        if (path.isEmpty())
            QSKIP("runs only as the child process of fileProblems");
        // The window is built before the limit is set, so that the limit can only affect the
        // writing of the sheet.
        auto form = sheetOfForty();
        // By default this signal ends the process. When it is ignored, a write beyond the limit
        // returns an error instead, which the code under test can report like a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // The soft and the hard limit in bytes. It applies to files, not to the pipe through which
        // the answer goes back to the parent.
        const rlimit limit{8192, 8192};
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        const bool ok =
            !writeSheet(*form, path, qEnvironmentVariable("KORVANTA_FULL_DISK_PRINTER") == "1").empty();
        // A failure without a message leaves the answer empty, which the parent then notices when
        // it compares the text. A message takes precedence over "written".
        QString answer = ok ? QStringLiteral("written") : QString();
        if (auto* box = qobject_cast<QMessageBox*>(visibleDialog("lessonProblem")))
            answer = box->text();
        std::printf("answer: %s\n", answer.toUtf8().constData());
        // Output to a pipe is buffered, so the line is pushed out at once instead of waiting for
        // the end of the process.
        std::fflush(stdout);
    }
};

// Supplies main with a QApplication, which the widgets need, and reads test names from the command
// line; the child process of fileProblems is started through that.
QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
