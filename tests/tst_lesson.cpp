// Lesson material on the real window: the surface's picture as PNG and on the clipboard, the
// result list copied with its task, and the worksheet as PDF and on a printer, read back with
// poppler's pdftotext and pdftoppm.
#include "app/form1.h"
#include "lesson/worksheet.h"
#include "lesson_checks.h"
#include "scratch_home.h"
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

// Goes through the open top-level windows and stops at the first visible one with this object
// name. The visibility check matters because a closed box can still exist as a hidden widget. The
// result is null when nothing matches, or when the match is not a QMessageBox, so callers check it
// before use.
QMessageBox* openBox(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return qobject_cast<QMessageBox*>(widget);
    return nullptr;
}

// Presses the search button the given number of times. Each press adds at most one row to the
// result list, so the count decides how many rows the texts expected below contain.
void searchTimes(Form1& form, int times)
{
    for (int i = 0; i < times; ++i)
        click(form.cmdSuche);
}

}  // namespace

// Each test builds its own Form1 and so starts with an empty result list. The temporary folder and
// the clipboard are shared by the whole run, so a test has to fill the clipboard itself before it
// reads it.
class TestLesson : public QObject {
    Q_OBJECT

    ScratchHome m_scratch;  // the home and working folder of this run

    // Lives as long as the test object, so files and folders made by one test or data row are
    // still there for the next. Qt removes the folder with its contents at the end.
    QTemporaryDir m_dir;

    // Only joins the path and creates nothing, which is why "fehlt/weg.png" still points into a
    // folder that does not exist.
    QString file(const QString& name) const { return m_dir.filePath(name); }

private slots:
    // Qt Test calls this before every test function and every data row. A failure here skips that
    // test, so none writes to an invalid path.
    void init() { QVERIFY(m_dir.isValid()); }

    // The PNG holds exactly the pixels of picWeg's drawing: not its frame, its child controls or
    // the cursor cross over it.
    void exportedPictureIsTheDrawing()
    {
        auto form = taskWindow(4, kPreset90, "2", "2");
        searchTimes(*form, 1);
        form->picWeg.onMouseMove(
            {Qt::NoButton, Qt::NoModifier, 3, 3});  // the cursor cross, a line shape on the surface
        // Lets pending updates of the surface run first, so that the cross has had its chance to
        // appear before the picture is taken.
        QApplication::processEvents();
        const qreal ratio = form->picWeg.widget()->devicePixelRatioF();
        // A run started with a certain screen scaling names it in this variable, and the test then
        // fails if the scaling did not take effect. Without the variable, whatever ratio the
        // screen has is accepted.
        if (qEnvironmentVariableIsSet("KORVANTA_EXPECT_RATIO"))
            QCOMPARE(ratio, qEnvironmentVariable("KORVANTA_EXPECT_RATIO").toDouble());
        QVERIFY(form->pictures.ExportPicture(file("weg.png")));
        // QImage compares unequal when the formats differ, and a PNG may load in another format
        // than the one drawn in. Both pictures are therefore brought to RGB32 first.
        const QImage saved = QImage(file("weg.png")).convertToFormat(QImage::Format_RGB32);
        const QImage shown = form->picWeg.image().convertToFormat(QImage::Format_RGB32);
        // The area is in logical units and the file in device pixels: at a ratio of 2, an area 300
        // wide must give a picture 600 wide.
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
        // Two ways for writing to fail: the parent folder is missing, or the path itself names an
        // existing folder.
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << "fehlt/weg.png";
        QTest::newRow("a folder") << "ordner";
    }
    void pictureThatCannotBeWritten()
    {
        QFETCH(QString, name);
        // The second data row finds the folder already made. mkdir then returns false, which does
        // no harm, so the result is not checked.
        QDir(m_dir.path()).mkdir("ordner");
        Form1 form;
        form.show();
        QVERIFY(!form.pictures.ExportPicture(file(name)));
        QMessageBox* box = openBox("lessonProblem");
        QVERIFY(box);
        QCOMPARE(box->text(),
                 QStringLiteral("Das Bild konnte nicht in die Datei „%1“ geschrieben werden.")
                     .arg(QDir::toNativeSeparators(file(name))));
        // The box for the worksheet has the same object name, so this one must be gone before the
        // next openBox, which could otherwise return the old message.
        box->close();
        // An empty list of pages is how WriteWorksheet reports that nothing was written.
        QVERIFY(!form.worksheet.WriteWorksheet(file(name), {}).size());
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
        // The digits are directions: 0 left, 1 right, 2 down, 3 up. Row 1, "0 1 1 0", gives -1 + 2
        // + 3 - 4 = 0, back at the origin. Only four ways are found, so the fifth press adds the
        // "Stop" row.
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
        // "0 2 1 3" goes left 1, down 2, right 3 and up 4: x is -1 + 3 = 2 and y is -2 + 4 = 2,
        // the target.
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
        // Text that is no number counts as 0, for the target's x as for the length of step 3, and
        // the blank before ".5" is dropped. Nothing is searched, so the text ends after the list's
        // heading.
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
            // The fields count from 0, so index 1 is step 2. Both ends of the range belong to it:
            // from 2 to 2 leaves only "nach unten".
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

    // "Drucken…" draws the same pages on a printer as the PDF file holds.
    void printedPagesAreTheWorksheet()
    {
        auto form = taskWindow(6, 3, "3", "-1", false);
        searchTimes(*form, 30);
        const WorksheetPages written = form->worksheet.WriteWorksheet(file("datei.pdf"), {});
        QPrinter printer(QPrinter::HighResolution);
        // Printing into a PDF file needs no real printer, and the result can be read back with the
        // same tools as the worksheet's own file.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file("drucker.pdf"));
        const WorksheetPages printed = form->worksheet.PrintWorksheet(printer, {});
        // QCOMPARE leaves the test when the sizes differ, so the loops below never index past the
        // end of the printed pages.
        QCOMPARE(printed.size(), written.size());
        for (std::size_t p = 0; p < written.size(); ++p) {
            QCOMPARE(printed[p].size(), written[p].size());
            for (std::size_t g = 0; g < written[p].size(); ++g)
                QCOMPARE(printed[p][g].square, written[p][g].square);
        }
        QCOMPARE(pdfLines(file("drucker.pdf")), pdfLines(file("datei.pdf")));
        const QList<QImage> fromPrinter = pdfImages(file("drucker.pdf"), 50);
        const QList<QImage> fromFile = pdfImages(file("datei.pdf"), 50);
        // One picture for each page. This also keeps two empty lists from passing as equal in the
        // next line.
        QCOMPARE(fromPrinter.size(), int(written.size()));
        QCOMPARE(fromPrinter, fromFile);
    }

    // The entries in their menus: "Datei" has them between the task entries and "Beenden",
    // "Drucken…" with Ctrl+P; "Bearbeiten" has the two copies.
    void menuEntries()
    {
        Form1 form;
        QStringList datei;
        // Separators become "-", so one joined string shows both the order and the grouping of the
        // entries.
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
        // Read before the picture is copied, because that replaces the text on the clipboard.
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY(text.startsWith(
            QStringLiteral("Aufgabe: ein Weg aus 4 Schritten vom Ursprung (0, 0) zum Ziel (0, 0).\n")));
        QVERIFY(text.endsWith(QStringLiteral("Ergebnisliste:\n  1.   0 1 1 0\n  2.   1 0 0 1\n")));
        form.findChild<QAction*>("actionBildKopieren")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 form.picWeg.image().convertToFormat(QImage::Format_RGB32));
    }

    // Ctrl+P opens the sheet's dialog, whose "Drucken…" shows the pages in Qt's print preview,
    // neither holding up the window.
    void printDialogOpens()
    {
        Form1 form;
        form.show();
        // Qt delivers a shortcut only to the active window, so the key press has to wait until
        // this one is active.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
        auto* options = form.findChild<QDialog*>("worksheetOptions");
        QVERIFY(options);
        QVERIFY(options->isVisible());
        QCOMPARE(options->windowTitle(), QStringLiteral("Arbeitsblatt drucken"));
        auto* go = options->findChild<QPushButton*>("worksheetGo");
        QVERIFY(go);
        QCOMPARE(go->text(), QStringLiteral("Drucken…"));
        // The click has to return with the preview already open. A preview that ran its own event
        // loop would hold the test here.
        go->click();
        auto* preview = form.findChild<QDialog*>("worksheetPreview");
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        preview->reject();
    }
};

// Creates the QApplication before the test object, as widgets and the clipboard need it. The moc
// file is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestLesson)
#include "tst_lesson.moc"
