// Pictures of the drawing alone: the PNG at the screen's size and at a print resolution, the SVG
// read back and compared with the PNG, the clipboard's two forms, the size dialog, and files that
// cannot be written (a size limit on files, a locked folder) leaving the old file and no scrap.
#include "app/form1.h"
#include "lesson/picture_size_dialog.h"
#include "scratch_home.h"
#include "window_checks.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <csignal>
#include <memory>

#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvanta;

namespace {

// A drawing with every kind of shape: the grid, the walk a search found (steps and dots), the
// endpoint tally's yellow boxes and counts, and a slanted segment drawn by hand; then the pointer
// over the surface, so that the cursor cross shows.
std::unique_ptr<Form1> drawnWindow()
{
    auto form = std::make_unique<Form1>();
    form->show();
    while (form->txtN.number() < 3)
        click(form->cmdPlus);
    click(form->cmdOption[2]);
    click(form->cmdNatZ);
    form->txtZielx.setText(QStringLiteral("2"));
    form->txtZiely.setText(QStringLiteral("2"));
    click(form->cmdSuche);
    click(form->cmdB);
    form->picWeg.onMouseDown({Qt::LeftButton, Qt::NoModifier, 0, 0});
    form->picWeg.onMouseDown({Qt::LeftButton, Qt::NoModifier, 3, -2});
    form->picWeg.onMouseMove({Qt::NoButton, Qt::NoModifier, 3, 3});
    QApplication::processEvents();
    return form;
}

// The image's pixels alone, as 32-bit RGB at one pixel per pixel.
QImage rgb(const QImage& image)
{
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

// The SVG drawn by Qt's SVG renderer onto white, at the given size.
QImage renderSvg(const QByteArray& svg, QSize size)
{
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// The share of pixels where the two pictures differ by more than `tolerance` in a channel.
double differingShare(const QImage& a, const QImage& b, int tolerance)
{
    if (a.size() != b.size())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += surface::near(a.pixelColor(x, y), b.pixelColor(x, y), tolerance) ? 0 : 1;
    return double(differing) / (qint64(a.width()) * a.height());
}

// The largest difference, in a channel, between the mean colours of the two pictures over any
// square of `tile` pixels: small where only the edges of shapes are smoothed differently, large
// where a shape is missing or misplaced.
int largestTileDifference(const QImage& a, const QImage& b, int tile)
{
    if (a.size() != b.size())
        return 255;
    int largest = 0;
    for (int top = 0; top < a.height(); top += tile) {
        for (int left = 0; left < a.width(); left += tile) {
            std::array<qint64, 3> sums{};
            qint64 count = 0;
            for (int y = top; y < std::min(top + tile, a.height()); ++y) {
                for (int x = left; x < std::min(left + tile, a.width()); ++x) {
                    const QColor p = a.pixelColor(x, y);
                    const QColor q = b.pixelColor(x, y);
                    sums[0] += p.red() - q.red();
                    sums[1] += p.green() - q.green();
                    sums[2] += p.blue() - q.blue();
                    ++count;
                }
            }
            for (const qint64 sum : sums)
                largest = std::max(largest, int(std::abs(sum) / count));
        }
    }
    return largest;
}

// How many pixels are within 40 of the colour in every channel.
int countNear(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += surface::near(image.pixelColor(x, y), colour, 40) ? 1 : 0;
    return count;
}

// The colours of the drawing's kinds of shape: grid, walk, hand drawing, tally boxes.
const QList<QColor> kShapeColours = {surface::kGridGrey, surface::kBlue, surface::kMagenta, surface::kYellow};

QMessageBox* openBox(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return qobject_cast<QMessageBox*>(widget);
    return nullptr;
}

// What an export in a forked copy of this process did.
struct ChildExport {
    bool ran = false;  // the child reported back in time
    bool written = false;
    QString text;    // the message's text, when one opened
    QString reason;  // the reason under it
};

// Runs ExportPicture in a forked copy of this process, so that limits and a changed user stay
// there: `limit` bytes as the largest file the child may write (0: none; the signal a write beyond
// it raises is ignored, so the write fails instead), and when `unprivileged` a root child gives up
// root first, so that folder permissions bind it.
ChildExport exportInChild(Form1& form, const QString& path, PictureSize size, rlim_t limit, bool unprivileged)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        if (limit > 0) {
            const rlimit most{limit, limit};
            setrlimit(RLIMIT_FSIZE, &most);
        }
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        const bool written = form.pictures.ExportPicture(path, size);
        QMessageBox* box = openBox(QStringLiteral("lessonProblem"));
        const QByteArray report = QByteArray(written ? "1" : "0") + '\n'
            + (box ? box->text().toUtf8() : QByteArray()) + '\n'
            + (box ? box->informativeText().toUtf8() : QByteArray());
        const bool sent = write(pipeEnds[1], report.constData(), size_t(report.size())) == report.size();
        _exit(sent ? 0 : 3);
    }
    close(pipeEnds[1]);
    QByteArray report;
    bool timedOut = false;
    pollfd wait{pipeEnds[0], POLLIN, 0};
    for (;;) {
        if (poll(&wait, 1, 30000) <= 0) {
            timedOut = true;
            break;
        }
        char chunk[4096];
        const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
        if (got <= 0)
            break;
        report.append(chunk, got);
    }
    close(pipeEnds[0]);
    if (timedOut)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ChildExport outcome;
    const QList<QByteArray> lines = report.split('\n');
    outcome.ran = !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0 && lines.size() == 3;
    if (outcome.ran) {
        outcome.written = lines[0] == "1";
        outcome.text = QString::fromUtf8(lines[1]);
        outcome.reason = QString::fromUtf8(lines[2]);
    }
    return outcome;
}

}  // namespace

class TestExport : public QObject {
    Q_OBJECT

    ScratchHome m_scratch;  // the home and working folder of this run

    std::unique_ptr<QTemporaryDir> m_dir;

    QString file(const QString& name) const { return m_dir->filePath(name); }

private slots:
    // A new folder for every test and every row.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // The PNG at the screen's size is the surface's drawing, pixel for pixel: under the boxes, the
    // buttons and the scroll bar it holds the drawing they cover, it has no frame and no cursor
    // cross, and it holds every kind of shape.
    void pngIsTheDrawingAlone()
    {
        auto form = drawnWindow();
        QVERIFY(form->pictures.ExportPicture(file("weg.png")));
        const QImage saved = rgb(QImage(file("weg.png")));
        const QImage drawing = rgb(form->picWeg.image());
        const qreal ratio = form->picWeg.deviceRatio();
        QCOMPARE(saved.size(), form->picWeg.areaSize() * ratio);
        QVERIFY(saved == drawing);
        for (const QColor& colour : kShapeColours)
            QVERIFY2(countNear(saved, colour) > 0, qPrintable(colour.name()));
        QCOMPARE(surface::countAll(saved, surface::kCross), 0);

        Refresher::flush();
        const QImage shown = rgb(form->picWeg.widget()->grab().toImage());
        QVERIFY(surface::countAll(shown, surface::kCross) > 0);
        const QPoint offset = form->picWeg.imageOffset();
        int controls = 0;
        for (QObject* child : form->picWeg.widget()->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (!control || !control->isVisible())
                continue;
            ++controls;
            // The control's pixels on screen and the picture's pixels at the same place.
            const QRect onScreen(control->geometry().topLeft() * ratio, control->size() * ratio);
            const QRect inPicture = onScreen.translated(-offset * ratio).intersected(saved.rect());
            QVERIFY(!inPicture.isEmpty());
            const QImage picturePart = saved.copy(inPicture);
            QVERIFY2(picturePart == drawing.copy(inPicture), qPrintable(control->objectName()));
            QVERIFY2(picturePart != shown.copy(inPicture.translated(offset * ratio)),
                     qPrintable(control->objectName()));
        }
        // The two coordinate boxes, "cl", "x", "B", "del" and the scroll bar.
        QCOMPARE(controls, 7);
    }

    // A print size: as many pixels as the width in inches times the dots per inch, the dots per
    // metre in the file, and the same drawing, drawn anew at the finer resolution: each logical
    // pixel's centre shows the colour it has at the screen's size (round dots differ at their
    // edges).
    void printResolution_data()
    {
        QTest::addColumn<double>("widthCm");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pixels");
        QTest::newRow("10 cm at 300 dpi") << 10.0 << 300 << 1181;
        QTest::newRow("5 cm at 150 dpi") << 5.0 << 150 << 295;
        QTest::newRow("the widest drawn anew") << 24.3 << 300 << 2870;
        QTest::newRow("smaller than the screen") << 2.5 << 72 << 71;
    }
    void printResolution()
    {
        QFETCH(double, widthCm);
        QFETCH(int, dpi);
        QFETCH(int, pixels);
        auto form = drawnWindow();
        const PictureSize size{widthCm, dpi};
        QCOMPARE(size.printPixels(), pixels);
        QVERIFY(pixels <= form->pictures.largestPixels());
        QVERIFY(form->pictures.ExportPicture(file("druck.png"), size));
        const QImage saved(file("druck.png"));
        QCOMPARE(saved.size(), QSize(pixels, pixels));
        QCOMPARE(saved.dotsPerMeterX(), qRound(dpi / 0.0254));
        QCOMPARE(saved.dotsPerMeterY(), qRound(dpi / 0.0254));
        QVERIFY(std::abs(saved.width() / double(saved.dotsPerMeterX()) - widthCm / 100)
                < 0.5 / saved.dotsPerMeterX());

        const QImage screen = rgb(form->picWeg.image());
        const double scale = double(pixels) / screen.width();
        if (scale < 1) {
            // Smaller than on screen: the picture reduced; the walk and the tally's boxes still
            // show, thin lines blend into the white.
            for (const QColor& colour : {surface::kBlue, surface::kYellow})
                QVERIFY2(countNear(rgb(saved), colour) > 0, qPrintable(colour.name()));
            return;
        }
        QImage sampled(screen.size(), QImage::Format_RGB32);
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                sampled.setPixelColor(x, y, saved.pixelColor(int((x + 0.5) * scale), int((y + 0.5) * scale)));
        const double share = differingShare(sampled, screen, 8);
        QVERIFY2(share < 0.02, qPrintable(QString::number(share)));
        for (const QColor& colour : kShapeColours)
            QVERIFY2(countNear(sampled, colour) > 0, qPrintable(colour.name()));
    }

    // The SVG, parsed back by Qt's SVG renderer, shows the PNG's picture: at the screen's size and
    // at 300 dpi, almost every pixel alike (edges of round dots and of text are smoothed), every
    // kind of shape in about the same number of pixels. It holds shapes and text, no image, and
    // says its size on paper.
    void svgMatchesPng_data()
    {
        QTest::addColumn<double>("widthCm");
        QTest::addColumn<int>("dpi");
        QTest::newRow("screen") << 0.0 << 0;
        QTest::newRow("10 cm at 300 dpi") << 10.0 << 300;
    }
    void svgMatchesPng()
    {
        QFETCH(double, widthCm);
        QFETCH(int, dpi);
        auto form = drawnWindow();
        const PictureSize size{widthCm, dpi};
        QVERIFY(form->pictures.ExportPicture(file("weg.svg"), size));
        QVERIFY(form->pictures.ExportPicture(file("weg.png"), size));
        QFile svgFile(file("weg.svg"));
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        const QByteArray svg = svgFile.readAll();
        const QImage png = rgb(QImage(file("weg.png")));

        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(form->picWeg.areaSize())));
        QVERIFY(!svg.contains("<image"));
        QVERIFY(svg.contains("<text"));
        QVERIFY(svg.contains("> 1</text>"));  // a count of the tally
        const QRegularExpressionMatch width =
            QRegularExpression(QStringLiteral("width=\"([0-9.]+)mm\"")).match(QString::fromUtf8(svg));
        QVERIFY(width.hasMatch());
        const double expectedMm = size.screen() ? png.width() * 25.4
                / (form->picWeg.widget()->logicalDpiX() * form->picWeg.widget()->devicePixelRatioF())
                                                : widthCm * 10;
        QVERIFY2(std::abs(width.captured(1).toDouble() - expectedMm) < 0.3, qPrintable(width.captured(1)));

        const QImage drawn = renderSvg(svg, png.size());
        const double share = differingShare(drawn, png, 64);
        QVERIFY2(share < 0.02, qPrintable(QString::number(share)));
        // Squares of 8 logical pixels: a missing dot, line or text moves a square's mean colour by
        // more than 100; smoothed edges and smoothed text move it by less than 50.
        const int tile = int(std::lround(8.0 * png.width() / form->picWeg.areaSize().width()));
        const int tileDifference = largestTileDifference(drawn, png, tile);
        QVERIFY2(tileDifference < 80, qPrintable(QString::number(tileDifference)));
        for (const QColor& colour : kShapeColours) {
            const int inPng = countNear(png, colour);
            const int inSvg = countNear(drawn, colour);
            QVERIFY2(inPng > 0 && std::abs(inSvg - inPng) <= inPng / 4 + 4,
                     qPrintable(QStringLiteral("%1: %2 %3").arg(colour.name()).arg(inPng).arg(inSvg)));
        }
    }

    // A drawing with more shapes than are kept for drawing it anew (a search dotting many
    // endpoints): the SVG holds the picture as an image, still the PNG's picture, and the size
    // dialog says so.
    void drawingTooLargeToKeep()
    {
        auto form = drawnWindow();
        QVERIFY(form->pictures.drawingKept());
        form->picWeg.setForeColor(QColor(200, 50, 50));
        form->picWeg.setDrawWidth(2);
        for (int i = 0; i < 40000; ++i)
            form->picWeg.PSet(float(-11 + (i % 200) * 0.11), float(-11 + (i / 200) * 0.11));
        QVERIFY(!form->pictures.drawingKept());
        const QByteArray svg = form->pictures.DrawingSvg();
        QVERIFY(svg.contains("<image"));
        const QImage png = rgb(form->pictures.DrawingPicture());
        QVERIFY(png == rgb(form->picWeg.image()));
        QVERIFY(countNear(png, surface::kDarkRed) > 10000);
        const double share = differingShare(renderSvg(svg, png.size()), png, 16);
        QVERIFY2(share < 0.01, qPrintable(QString::number(share)));
        // At a print size the picture is the screen's, enlarged.
        QCOMPARE(form->pictures.DrawingPicture({10, 300}).size(), QSize(1181, 1181));

        PictureSizeDialog dialog(form.get(), form->pictures.screenPixels(), form->pictures.largestPixels(),
                                 false, {});
        QVERIFY(dialog.findChild<QLabel*>("notRedrawn"));
        // A new grid keeps its shapes again.
        click(form->Command8);
        QVERIFY(form->pictures.drawingKept());
    }

    // "Bild kopieren": the screen-sized PNG as the clipboard's image, and the SVG beside it.
    void clipboardHoldsPngAndSvg()
    {
        auto form = drawnWindow();
        form->findChild<QAction*>("actionBildKopieren")->trigger();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QVERIFY(data->hasImage());
        QCOMPARE(rgb(QGuiApplication::clipboard()->image()), rgb(form->picWeg.image()));
        const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
        QCOMPARE(svg, form->pictures.DrawingSvg());
        QVERIFY(QSvgRenderer(svg).isValid());
    }

    // "Bild exportieren…" end to end: the type chosen in the file dialog adds its suffix to a name
    // without one, and the size chosen next is the picture's.
    void exportDialog_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("written");
        QTest::newRow("SVG, 10 cm at 300 dpi") << "SVG-Grafik (*.svg)" << true << "bild.svg";
        QTest::newRow("PNG, the screen's size") << "PNG-Bild (*.png)" << false << "bild.png";
    }
    void exportDialog()
    {
        QFETCH(QString, filter);
        QFETCH(bool, print);
        QFETCH(QString, written);
        auto form = drawnWindow();
        // What each dialog showed; a dialog not as expected is closed, so that nothing waits.
        QStringList filters;
        QString sizeDialog;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* files = qobject_cast<QFileDialog*>(modal);
            if (!files) {
                QMetaObject::invokeMethod(modal, "reject");
                return;
            }
            filters = files->nameFilters();
            files->selectNameFilter(filter);
            files->selectFile(file("bild"));
            QTimer::singleShot(0, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                sizeDialog = dialog->objectName();
                auto* printSize = dialog->findChild<QRadioButton*>("printSize");
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                if (!printSize || !buttons) {
                    QMetaObject::invokeMethod(dialog, "reject");
                    return;
                }
                printSize->setChecked(print);
                buttons->button(QDialogButtonBox::Ok)->click();
            });
            QMetaObject::invokeMethod(files, "accept");
        });
        form->findChild<QAction*>("actionBildExportieren")->trigger();
        QCOMPARE(filters, (QStringList{"PNG-Bild (*.png)", "SVG-Grafik (*.svg)"}));
        QCOMPARE(sizeDialog, QStringLiteral("pictureSize"));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{written});
        QFile saved(file(written));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        if (written.endsWith(".svg")) {
            QVERIFY(QSvgRenderer(bytes).isValid());
            const QRegularExpressionMatch width =
                QRegularExpression(QStringLiteral("width=\"([0-9.]+)mm\"")).match(QString::fromUtf8(bytes));
            QVERIFY(width.hasMatch());
            QVERIFY2(std::abs(width.captured(1).toDouble() - 100) < 0.3, qPrintable(width.captured(1)));
        } else {
            const QImage picture = QImage::fromData(bytes);
            QCOMPARE(picture.size(), form->pictures.screenPixels());
            QCOMPARE(rgb(picture), rgb(form->picWeg.image()));
        }
    }

    // The dialog "Bildgröße": the screen's size first; a width and resolution typed in choose the
    // print size and show its pixels; a size beyond the widest drawn anew cannot be taken.
    void sizeDialog()
    {
        PictureSizeDialog dialog(nullptr, QSize(359, 359), 2872, true, {10, 300});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Bildgröße"));
        QVERIFY(!dialog.findChild<QLabel*>("notRedrawn"));
        auto* screen = dialog.findChild<QRadioButton*>("screenSize");
        auto* width = dialog.findChild<QDoubleSpinBox*>("widthCm");
        auto* dpi = dialog.findChild<QSpinBox*>("dpi");
        auto* pixels = dialog.findChild<QLabel*>("printPixels");
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QVERIFY(screen && width && dpi && pixels && ok);
        QCOMPARE(screen->text(), QStringLiteral("wie auf dem Bildschirm (359 × 359 Pixel)"));
        QVERIFY(dialog.chosen().screen());
        QCOMPARE(pixels->text(), QStringLiteral("1181 × 1181 Pixel"));

        dpi->setValue(600);
        QVERIFY(!dialog.chosen().screen());
        QCOMPARE(dialog.chosen().widthCm, 10.0);
        QCOMPARE(dialog.chosen().dpi, 600);
        QCOMPARE(pixels->text(), QStringLiteral("2362 × 2362 Pixel"));
        QVERIFY(ok->isEnabled());

        width->setValue(20);
        QCOMPARE(pixels->text(), QStringLiteral("zu groß: höchstens 2872 Pixel breit"));
        QVERIFY(!ok->isEnabled());
        screen->setChecked(true);
        QVERIFY(ok->isEnabled());
        QVERIFY(dialog.chosen().screen());
    }

    // A picture that cannot be written: a message naming the file with the reason under it, the
    // file as it was, and nothing else left in its folder.
    void failedWrite_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");  // made beside the file; "" for none
        QTest::addColumn<bool>("locked");     // the folder made read-only
        QTest::addColumn<int>("limit");       // the largest file in bytes; 0 for none
        QTest::addColumn<QString>("reason");  // %1 the folder
        const QString tooLarge = QStringLiteral("Die Datei wäre größer, als das System erlaubt.");
        const QString locked = QStringLiteral("In den Ordner „%1“ darf nicht geschrieben werden.");
        QTest::newRow("PNG, disk full") << "voll/weg.png"
                                        << "voll" << false << 512 << tooLarge;
        QTest::newRow("SVG, disk full") << "voll/weg.svg"
                                        << "voll" << false << 512 << tooLarge;
        QTest::newRow("PNG, folder locked") << "gesperrt/weg.png"
                                            << "gesperrt" << true << 0 << locked;
        QTest::newRow("SVG, folder locked") << "gesperrt/weg.svg"
                                            << "gesperrt" << true << 0 << locked;
        QTest::newRow("PNG, no such folder")
            << "fehlt/weg.png"
            << "" << false << 0 << QStringLiteral("Den Ordner „%1“ gibt es nicht.");
        QTest::newRow("SVG, a folder by that name")
            << "weg.svg/"
            << "weg.svg" << false << 0 << QStringLiteral("„%1“ ist ein Ordner.");
    }
    void failedWrite()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(bool, locked);
        QFETCH(int, limit);
        QFETCH(QString, reason);
        const QString path = QDir::cleanPath(file(name));
        const QString folderPath = QFileInfo(path).absolutePath();
        const QByteArray before = "das alte Bild";
        if (!folder.isEmpty()) {
            QVERIFY(QDir(m_dir->path()).mkdir(folder));
            if (!QFileInfo(path).isDir()) {
                QFile old(path);
                QVERIFY(old.open(QIODevice::WriteOnly));
                old.write(before);
            }
        }
        // A child without root must reach the folder.
        QVERIFY(chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
        if (locked)
            QVERIFY(chmod(QFile::encodeName(folderPath).constData(), 0555) == 0);
        auto form = drawnWindow();
        const ChildExport outcome = exportInChild(*form, path, {}, rlim_t(limit), locked);
        if (locked)
            chmod(QFile::encodeName(folderPath).constData(), 0755);
        QVERIFY(outcome.ran);
        QVERIFY(!outcome.written);
        QCOMPARE(outcome.text,
                 QStringLiteral("Das Bild konnte nicht in die Datei „%1“ geschrieben werden.")
                     .arg(QDir::toNativeSeparators(path)));
        const QString named = QFileInfo(path).isDir() ? path : folderPath;
        QCOMPARE(outcome.reason,
                 reason.contains("%1") ? reason.arg(QDir::toNativeSeparators(named)) : reason);
        if (folder.isEmpty()) {
            QVERIFY(!QFileInfo::exists(folderPath));
        } else if (!QFileInfo(path).isDir()) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), before);
            const QStringList left =
                QDir(folderPath)
                    .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            QCOMPARE(left, QStringList{QFileInfo(path).fileName()});
        } else {
            QVERIFY(QDir(path).isEmpty(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System
                                       | QDir::NoDotAndDotDot));
        }

        // Without the limit and the lock the same export replaces the old file.
        if (limit > 0) {
            QVERIFY(form->pictures.ExportPicture(path));
            QFile written(path);
            QVERIFY(written.open(QIODevice::ReadOnly));
            const QByteArray bytes = written.readAll();
            QVERIFY(bytes.size() > limit);
            if (path.endsWith(".svg"))
                QCOMPARE(bytes, form->pictures.DrawingSvg());
            else
                QCOMPARE(rgb(QImage::fromData(bytes)), rgb(form->picWeg.image()));
        }
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
