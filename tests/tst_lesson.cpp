// Lesson material on the real window: the surface's picture as PNG and on the clipboard, the
// result list copied with its task, and the worksheet as PDF and on a printer, read back with
// poppler's pdftotext and pdftoppm.
#include "app/form1.h"
#include "lesson/worksheet.h"
#include "window_checks.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace korvanta;

namespace {

using Pages = std::vector<std::vector<QRectF>>;

void typeInto(TextBox& box, const QString& text)
{
    QLineEdit* edit = box.lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A window with `steps` steps (raised with "+ 1"), a preset, natural lengths, "Lauf zeigen" as
// asked and the target typed in.
std::unique_ptr<Form1> taskWindow(int steps, int preset, const QString& x, const QString& y,
                                  bool showRun = true)
{
    auto form = std::make_unique<Form1>();
    form->show();
    while (form->txtN.number() < steps - 1)
        click(form->cmdPlus);
    if (preset >= 0)
        click(form->cmdOption[preset]);
    click(form->cmdNatZ);
    if ((form->Check1.value() == 1) != showRun)
        click(form->Check1);
    typeInto(form->txtZielx, x);
    typeInto(form->txtZiely, y);
    return form;
}

constexpr int kPreset90 = 2;

// Runs a tool of poppler-utils; its standard output.
QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        qWarning() << program << arguments << process.readAllStandardError();
    return process.readAllStandardOutput();
}

// The lines of the PDF's text, each with its blanks simplified.
QStringList pdfLines(const QString& pdf)
{
    QStringList lines;
    for (const QString& line :
         QString::fromUtf8(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})).split('\n'))
        lines << line.simplified();
    return lines;
}

// The PDF's pages as pictures at `dpi`.
QList<QImage> pdfImages(const QString& pdf, int dpi)
{
    const QString prefix = pdf + QStringLiteral("-page");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), pdf, prefix});
    QFileInfo info(prefix);
    QStringList names =
        info.dir().entryList({info.fileName() + QStringLiteral("*.ppm")}, QDir::Files, QDir::Name);
    QList<QImage> images;
    for (const QString& name : names) {
        images << QImage(info.dir().filePath(name)).convertToFormat(QImage::Format_RGB32);
        QFile::remove(info.dir().filePath(name));
    }
    return images;
}

bool isBlue(QRgb c)
{
    return qBlue(c) - std::max(qRed(c), qGreen(c)) > 80;
}
bool isRed(QRgb c)
{
    return qRed(c) - std::max(qGreen(c), qBlue(c)) > 80;
}
bool isBlack(QRgb c)
{
    return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90;
}

// Whether a pixel within `reach` pixels of p has the colour.
bool near(const QImage& image, QPointF p, bool (*colour)(QRgb), int reach = 1)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint q(int(std::floor(p.x())) + dx, int(std::floor(p.y())) + dy);
            if (image.rect().contains(q) && colour(image.pixel(q)))
                return true;
        }
    return false;
}

// Where a user point of a grid falls on a page rendered at `dpi`: the grid's square (millimetres
// on the paper) shows -a..a in x and y, y up.
QPointF pixelOf(const QRectF& square, double a, double x, double y, int dpi)
{
    const double perMm = dpi / 25.4;
    return {(square.left() + (x + a) / (2 * a) * square.width()) * perMm,
            (square.top() + (a - y) / (2 * a) * square.height()) * perMm};
}

// The walk of a list row's codes with natural lengths.
std::vector<QPointF> walkOf(const QString& codes)
{
    std::vector<QPointF> points{QPointF(0, 0)};
    double x = 0;
    double y = 0;
    int length = 1;
    for (const QString& code : codes.split(' ', Qt::SkipEmptyParts)) {
        const int c = code.toInt();
        (c < 2 ? x : y) += (c % 2 == 1 ? 1 : -1) * length++;
        points.emplace_back(x, y);
    }
    return points;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    const double t = length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0);
    const QPointF q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

// Checks one grid of a rendered sheet: every segment's middle is blue, every point between two
// steps red, the endpoint black, and the middles of the unit squares away from the walk carry no
// walk ink. Segment middles that lie on a point of the walk (where a dot covers them) are skipped,
// and so are points that a later segment or the endpoint dot covers.
void checkWalk(const QImage& page, const QRectF& square, double a, const std::vector<QPointF>& walk, int dpi)
{
    auto onVertex = [&](QPointF p) {
        return std::any_of(walk.begin(), walk.end(),
                           [&](QPointF v) { return std::hypot(v.x() - p.x(), v.y() - p.y()) < 0.6; });
    };
    auto coveredLater = [&](std::size_t i) {
        if (walk[i] == walk.back())
            return true;
        for (std::size_t j = i + 2; j < walk.size(); ++j)
            if (distanceToSegment(walk[i], walk[j - 1], walk[j]) < 0.3)
                return true;
        return false;
    };
    for (std::size_t i = 1; i < walk.size(); ++i) {
        const QPointF middle = (walk[i - 1] + walk[i]) / 2;
        if (!onVertex(middle))
            QVERIFY2(
                near(page, pixelOf(square, a, middle.x(), middle.y(), dpi), isBlue),
                qPrintable(QStringLiteral("segment %1 at (%2, %3)").arg(i).arg(middle.x()).arg(middle.y())));
        if (i + 1 < walk.size() && !coveredLater(i))
            QVERIFY2(
                near(page, pixelOf(square, a, walk[i].x(), walk[i].y(), dpi), isRed),
                qPrintable(QStringLiteral("point %1 at (%2, %3)").arg(i).arg(walk[i].x()).arg(walk[i].y())));
    }
    QVERIFY(near(page, pixelOf(square, a, walk.back().x(), walk.back().y(), dpi), isBlack));
    // Ink reaches 4 pixels of the surface (359 wide) from a walk's line: the endpoint dot.
    const double clear = std::max(0.75, 5 * 2 * a / surface::kArea);
    for (double x = -a + 0.5; x < a; x += 1)
        for (double y = -a + 0.5; y < a; y += 1) {
            bool away = true;
            for (std::size_t i = 1; i < walk.size() && away; ++i)
                away = distanceToSegment(QPointF(x, y), walk[i - 1], walk[i]) > clear;
            if (!away)
                continue;
            const QPointF p = pixelOf(square, a, x, y, dpi);
            QVERIFY2(!near(page, p, isBlue, 0) && !near(page, p, isRed, 0),
                     qPrintable(QStringLiteral("ink at (%1, %2)").arg(x).arg(y)));
        }
}

// Whether any pixel of the square has walk ink (blue or red).
bool hasWalkInk(const QImage& page, const QRectF& square, int dpi)
{
    const QRect r = QRectF(square.topLeft() * dpi / 25.4, square.size() * dpi / 25.4).toAlignedRect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (isBlue(page.pixel(x, y)) || isRed(page.pixel(x, y)))
                return true;
    return false;
}

QMessageBox* openBox(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return qobject_cast<QMessageBox*>(widget);
    return nullptr;
}

void searchTimes(Form1& form, int times)
{
    for (int i = 0; i < times; ++i)
        click(form.cmdSuche);
}

}  // namespace

class TestLesson : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString file(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    // The PNG holds exactly the pixels of picWeg's drawing: not its frame, its child controls or
    // the cursor cross over it.
    void exportedPictureIsTheDrawing()
    {
        auto form = taskWindow(4, kPreset90, "2", "2");
        searchTimes(*form, 1);
        form->picWeg.onMouseMove({Qt::NoButton, Qt::NoModifier, 3, 3});  // the cursor cross, a line shape on the surface
        QApplication::processEvents();
        const qreal ratio = form->picWeg.widget()->devicePixelRatioF();
        if (qEnvironmentVariableIsSet("KORVANTA_EXPECT_RATIO"))
            QCOMPARE(ratio, qEnvironmentVariable("KORVANTA_EXPECT_RATIO").toDouble());
        QVERIFY(form->pictures.ExportPicture(file("weg.png")));
        const QImage saved = QImage(file("weg.png")).convertToFormat(QImage::Format_RGB32);
        const QImage shown = form->picWeg.image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved.size(), form->picWeg.areaSize() * ratio);
        QCOMPARE(saved.size(), shown.size());
        QVERIFY(saved == shown);
        QVERIFY(surface::countAll(saved, surface::kBlue) > 0);
        QCOMPARE(surface::countAll(saved, surface::kCross), 0);

        // "Bild kopieren" puts the same picture on the clipboard.
        form->pictures.CopyPicture();
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), shown);
    }

    void pictureThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << "fehlt/weg.png";
        QTest::newRow("a folder") << "ordner";
    }
    void pictureThatCannotBeWritten()
    {
        QFETCH(QString, name);
        QDir(m_dir.path()).mkdir("ordner");
        Form1 form;
        form.show();
        QVERIFY(!form.pictures.ExportPicture(file(name)));
        QMessageBox* box = openBox("lessonProblem");
        QVERIFY(box);
        QCOMPARE(box->text(),
                 QStringLiteral("Das Bild konnte nicht in die Datei „%1“ geschrieben werden.")
                     .arg(QDir::toNativeSeparators(file(name))));
        box->close();
        QVERIFY(!form.worksheet.WriteWorksheet(file(name), true).size());
        box = openBox("lessonProblem");
        QVERIFY(box);
        QVERIFY(box->text().startsWith(QStringLiteral("Das Arbeitsblatt konnte nicht in die Datei „")));
        box->close();
    }

    // "Liste kopieren": the task in words, then the rows as they stand.
    void copiedList_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("expected");
        QTest::newRow("start-up, five searches")
            << "startup"
            << "Aufgabe: ein Weg aus 4 Schritten vom Ursprung (0, 0) zum Ziel (0, 0).\n"
               "Längen: 1, 2, 3, 4\n"
               "Schritt 1 (Länge 1): nach links, nach rechts, nach unten oder nach oben\n"
               "Schritt 2 (Länge 2): nach links, nach rechts, nach unten oder nach oben\n"
               "Schritt 3 (Länge 3): nach links, nach rechts, nach unten oder nach oben\n"
               "Schritt 4 (Länge 4): nach links, nach rechts, nach unten oder nach oben\n"
               "\n"
               "Ergebnisliste:\n"
               "  1.   0 1 1 0\n"
               "  2.   1 0 0 1\n"
               "  3.   2 3 3 2\n"
               "  4.   3 2 2 3\n"
               "Stop  5.   0 0 0 0\n";
        QTest::newRow("preset 90, target (2, 2)")
            << "ninety"
            << "Aufgabe: ein Weg aus 4 Schritten vom Ursprung (0, 0) zum Ziel (2, 2).\n"
               "Längen: 1, 2, 3, 4\n"
               "Schritt 1 (Länge 1): nach links oder nach rechts\n"
               "Schritt 2 (Länge 2): nach unten oder nach oben\n"
               "Schritt 3 (Länge 3): nach links oder nach rechts\n"
               "Schritt 4 (Länge 4): nach unten oder nach oben\n"
               "\n"
               "Ergebnisliste:\n"
               "  1.   0 2 1 3\n";
        QTest::newRow("odd texts, empty list")
            << "odd"
            << "Aufgabe: ein Weg aus 4 Schritten vom Ursprung (0, 0) zum Ziel (0, -3).\n"
               "Längen: .5, 2, 0, 4\n"
               "Schritt 1 (Länge .5): nach links, nach rechts, nach unten oder nach oben\n"
               "Schritt 2 (Länge 2): nach unten\n"
               "Schritt 3 (Länge 0): bleibt stehen\n"
               "Schritt 4 (Länge 4): nach rechts oder nach unten\n"
               "\n"
               "Ergebnisliste:\n";
    }
    void copiedList()
    {
        QFETCH(QString, task);
        QFETCH(QString, expected);
        std::unique_ptr<Form1> form;
        if (task == "startup") {
            form = std::make_unique<Form1>();
            form->show();
            searchTimes(*form, 5);
        } else if (task == "ninety") {
            form = taskWindow(4, kPreset90, "2", "2");
            searchTimes(*form, 1);
        } else {
            form = taskWindow(4, -1, "abc", "-3");
            typeInto(form->txtds[0], " .5");
            typeInto(form->txtds[2], "abc");
            typeInto(form->txtVon[1], "2");
            typeInto(form->txtBis[1], "2");
            typeInto(form->txtVon[2], "4");
            typeInto(form->txtBis[2], "5");
            typeInto(form->txtVon[3], "1");
            typeInto(form->txtBis[3], "1.5");  // 1, and 2 because 1 is still below 1.5
        }
        form->pictures.CopyList();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }

    // Which rows of the list the sheet draws: the solutions of the task in the window.
    void worksheetRows_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("leftOut");
        QTest::newRow("a solution") << "  1.   0 2 1 3\r\n" << QStringList{"1."} << 0;
        QTest::newRow("Stop row that hits") << "Stop  7.   0 2 1 3\r\n" << QStringList{"7."} << 0;
        QTest::newRow("a miss") << "  1.   0 2 0 2\r\n" << QStringList{} << 1;
        QTest::newRow("too few codes") << "  1.   0 2 1\r\n" << QStringList{} << 1;
        QTest::newRow("too many codes") << "  1.   0 2 1 3 0\r\n" << QStringList{} << 1;
        QTest::newRow("code not allowed") << "  1.  -1 2 2 3\r\n" << QStringList{} << 1;
        QTest::newRow("typed text, row without line end")
            << "Hallo\r\n 10.   0 2 1 3\r\n 11.   0 2 1 3" << QStringList{"10.", "11."} << 0;
    }
    void worksheetRows()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, labels);
        QFETCH(int, leftOut);
        auto form = taskWindow(4, kPreset90, "2", "2");
        form->txtSammlung.setText(list);
        const Worksheet sheet = form->worksheet.MakeWorksheet(true);
        QStringList drawn;
        for (const Worksheet::Walk& walk : sheet.walks)
            drawn << walk.label;
        QCOMPARE(drawn, labels);
        QCOMPARE(sheet.leftOut.isEmpty(), leftOut == 0);
        if (leftOut > 0)
            QVERIFY(sheet.leftOut.endsWith(QStringLiteral(": %1").arg(leftOut)));
        QCOMPARE(form->worksheet.MakeWorksheet(false).walks.size(), labels.size());
    }

    // One solution and a "Stop" row: the sheet's words, and the walk where the task puts it.
    void worksheetOfOneWalk()
    {
        auto form = taskWindow(4, kPreset90, "2", "2");
        searchTimes(*form, 2);  // the solution, then the wrap to "Stop  2.   0 2 0 2"
        QCOMPARE(form->txtSammlung.text(), QStringLiteral("  1.   0 2 1 3\r\nStop  2.   0 2 0 2\r\n"));
        const Pages pages = form->worksheet.WriteWorksheet(file("blatt.pdf"), true);
        QCOMPARE(pages.size(), std::size_t(1));
        QCOMPARE(pages[0].size(), std::size_t(1));

        const QStringList lines = pdfLines(file("blatt.pdf"));
        for (const char* line : {"Korvanta – Arbeitsblatt",
                                 "Aufgabe: ein Weg aus 4 Schritten vom Ursprung (0, 0) zum Ziel (2, 2).",
                                 "Längen: 1, 2, 3, 4", "Schritt 1 (Länge 1): nach links oder nach rechts",
                                 "Schritt 4 (Länge 4): nach unten oder nach oben",
                                 "Wege der Ergebnisliste, die diese Aufgabe lösen: 1",
                                 "Zeilen der Liste, die diese Aufgabe nicht lösen (nicht gezeigt): 1", "1.",
                                 "0 2 1 3", "Seite 1 von 1"})
            QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
        QVERIFY(!lines.contains("0 2 0 2"));
        QVERIFY(!lines.contains("2."));

        const int dpi = 200;
        const QList<QImage> images = pdfImages(file("blatt.pdf"), dpi);
        QCOMPARE(images.size(), 1);
        const double a = form->worksheet.MakeWorksheet(true).extent;
        QVERIFY(a >= 4);  // the walk reaches (2, -2) and (2, 2), so its dots are whole inside
        checkWalk(images[0], pages[0][0], a, walkOf("0 2 1 3"), dpi);
        // The grid: light lines at whole coordinates, the axes darker.
        const QRgb line = images[0].pixel(pixelOf(pages[0][0], a, -3, 4.5, dpi).toPoint());
        QVERIFY2(qRed(line) < 250 && !isBlue(line), "grid line x = -3");
    }

    // The version without solutions: the task, empty grids, no walk and no codes.
    void worksheetWithoutSolutions()
    {
        auto form = taskWindow(4, kPreset90, "2", "2");
        searchTimes(*form, 2);
        const Pages pages = form->worksheet.WriteWorksheet(file("leer.pdf"), false);
        QCOMPARE(pages.size(), std::size_t(1));
        QCOMPARE(pages[0].size(), std::size_t(1));
        const QStringList lines = pdfLines(file("leer.pdf"));
        QVERIFY(lines.contains(QStringLiteral("Korvanta – Arbeitsblatt (ohne Lösungen)")));
        QVERIFY(lines.contains(QStringLiteral("Schritt 2 (Länge 2): nach unten oder nach oben")));
        QVERIFY(lines.contains(QStringLiteral("Weg 1")));
        QVERIFY(!lines.contains(QStringLiteral("0 2 1 3")));
        QVERIFY(!lines.join('\n').contains(QStringLiteral("nicht gezeigt")));
        const QList<QImage> images = pdfImages(file("leer.pdf"), 200);
        QCOMPARE(images.size(), 1);
        QVERIFY(!hasWalkInk(images[0], pages[0][0], 200));
        // The grid is there: its origin dot.
        QVERIFY(near(images[0], pixelOf(pages[0][0], form->worksheet.MakeWorksheet(false).extent, 0, 0, 200), isBlack));
    }

    // A walk far beyond the window's scales: grid lines closer than a pixel of the surface cover
    // the whole section, as on the surface, and the walk lies on it where its steps take it.
    void worksheetOfAFarWalk()
    {
        auto form = taskWindow(4, kPreset90, "0", "0");
        for (int i = 0; i < 4; ++i)
            typeInto(form->txtds[i], i % 2 == 0 ? "300" : "200");
        form->txtSammlung.setText("  1.   1 3 0 2\r\n");
        const Pages pages = form->worksheet.WriteWorksheet(file("weit.pdf"), true);
        QCOMPARE(pages.size(), std::size_t(1));
        QCOMPARE(pages[0].size(), std::size_t(1));
        const double a = form->worksheet.MakeWorksheet(true).extent;
        QVERIFY(a > 300);
        const int dpi = 200;
        const QList<QImage> images = pdfImages(file("weit.pdf"), dpi);
        QCOMPARE(images.size(), 1);
        const std::vector<QPointF> walk{{0, 0}, {300, 0}, {300, 200}, {0, 200}, {0, 0}};
        checkWalk(images[0], pages[0][0], a, walk, dpi);
        const QRgb inside = images[0].pixel(pixelOf(pages[0][0], a, -150, -150, dpi).toPoint());
        QVERIFY2(qRed(inside) < 230 && qRed(inside) == qBlue(inside), "grey section");
    }

    // 112 walks of 16 steps found by real searches: every walk in its grid over several pages.
    void worksheetOfManyWalks()
    {
        auto form = taskWindow(16, kPreset90, "0", "0", false);
        while (form->results.foundCount() < 112)
            click(form->cmdSuche);
        QVERIFY(!form->txtSammlung.text().contains("Stop"));
        const Pages pages = form->worksheet.WriteWorksheet(file("viele.pdf"), true);
        std::size_t grids = 0;
        for (const auto& page : pages)
            grids += page.size();
        QCOMPARE(grids, std::size_t(112));
        QVERIFY(pages.size() > 1);

        const QStringList lines = pdfLines(file("viele.pdf"));
        QVERIFY(lines.contains(QStringLiteral("Wege der Ergebnisliste, die diese Aufgabe lösen: 112")));
        QVERIFY(lines.contains(QStringLiteral("Seite %1 von %1").arg(pages.size())));
        const Worksheet sheet = form->worksheet.MakeWorksheet(true);
        for (const Worksheet::Walk& walk : sheet.walks) {
            QVERIFY2(lines.contains(walk.label), qPrintable(walk.label));
            QVERIFY2(lines.contains(walk.codes.simplified()), qPrintable(walk.codes));
        }

        const int dpi = 150;
        const QList<QImage> images = pdfImages(file("viele.pdf"), dpi);
        QCOMPARE(std::size_t(images.size()), pages.size());
        std::size_t next = 0;
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const QRectF& square : pages[p]) {
                const std::vector<QPointF> walk = walkOf(sheet.walks[next++].codes);
                for (const QPointF& point : walk)
                    QVERIFY(std::abs(point.x()) < sheet.extent && std::abs(point.y()) < sheet.extent);
                checkWalk(images[int(p)], square, sheet.extent, walk, dpi);
                if (QTest::currentTestFailed())
                    return;
            }
    }

    // "Drucken…" draws the same pages on a printer as the PDF file holds.
    void printedPagesAreTheWorksheet()
    {
        auto form = taskWindow(6, 3, "3", "-1", false);
        searchTimes(*form, 30);
        const Pages written = form->worksheet.WriteWorksheet(file("datei.pdf"), true);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file("drucker.pdf"));
        const Pages printed = form->worksheet.PrintWorksheet(printer, true);
        QCOMPARE(printed, written);
        QCOMPARE(pdfLines(file("drucker.pdf")), pdfLines(file("datei.pdf")));
        const QList<QImage> fromPrinter = pdfImages(file("drucker.pdf"), 50);
        const QList<QImage> fromFile = pdfImages(file("datei.pdf"), 50);
        QCOMPARE(fromPrinter.size(), int(written.size()));
        QCOMPARE(fromPrinter, fromFile);
    }

    // The entries in their menus: "Datei" has them between the task entries and "Beenden",
    // "Drucken…" with Ctrl+P; "Bearbeiten" has the two copies.
    void menuEntries()
    {
        Form1 form;
        QStringList datei;
        for (QAction* action : form.menus.menuDatei->actions())
            datei << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QVERIFY2(datei.join('|').endsWith(
                     QStringLiteral("-|Bild &exportieren…|&Arbeitsblatt…|&Drucken…|-|&Beenden")),
                 qPrintable(datei.join('|')));
        auto* print = form.findChild<QAction*>("actionDrucken");
        QVERIFY(print);
        QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY(print->shortcuts().contains(QKeySequence(QKeySequence::Print)));
        QStringList bearbeiten;
        for (QAction* action : form.menus.menuBearbeiten->actions())
            bearbeiten << action->text();
        QVERIFY(bearbeiten.join('|').contains(QStringLiteral("Bild &kopieren|&Liste kopieren")));
    }

    // The copies through their menu entries.
    void menuCopies()
    {
        Form1 form;
        form.show();
        searchTimes(form, 2);
        form.findChild<QAction*>("actionListeKopieren")->trigger();
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY(text.startsWith(
            QStringLiteral("Aufgabe: ein Weg aus 4 Schritten vom Ursprung (0, 0) zum Ziel (0, 0).\n")));
        QVERIFY(text.endsWith(QStringLiteral("Ergebnisliste:\n  1.   0 1 1 0\n  2.   1 0 0 1\n")));
        form.findChild<QAction*>("actionBildKopieren")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 form.picWeg.image().convertToFormat(QImage::Format_RGB32));
    }

    // Ctrl+P asks which sheet, then opens the print dialog, neither holding up the window.
    void printDialogOpens()
    {
        Form1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
        QMessageBox* question = openBox("worksheetKind");
        QVERIFY(question);
        QCOMPARE(question->windowTitle(), QStringLiteral("Arbeitsblatt drucken"));
        QPushButton* with = nullptr;
        for (QAbstractButton* button : question->buttons())
            if (button->text() == QStringLiteral("mit Lösungen"))
                with = qobject_cast<QPushButton*>(button);
        QVERIFY(with);
        with->click();
        QPrintDialog* dialog = form.findChild<QPrintDialog*>("printDialog");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        dialog->reject();
    }
};

QTEST_MAIN(TestLesson)
#include "tst_lesson.moc"
