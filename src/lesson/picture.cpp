// Pictures of the drawing and the clipboard: "Bild exportieren…", "Bild kopieren" and
// "Liste kopieren".
#include "lesson/picture.h"

#include "lesson/checked_save.h"
#include "lesson/lesson_texts.h"
#include "lesson/picture_size_dialog.h"
#include "toolkit/file_dialog.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace korvanta {

namespace {

constexpr double kCmPerInch = 2.54;
constexpr double kMetresPerInch = 0.0254;
// The most device pixels per logical pixel the drawing is drawn anew at (raster.h).
constexpr int kLargestRatio = 8;

const QString kSvgMime = QStringLiteral("image/svg+xml");

}  // namespace

int PictureSize::printPixels() const
{
    return int(std::lround(widthCm / kCmPerInch * dpi));
}

bool PictureActions::drawingKept() const
{
    return m_in.picWeg.raster().keepsDrawing();
}

int PictureActions::largestPixels() const
{
    return kLargestRatio * m_in.picWeg.areaSize().width();
}

QSize PictureActions::screenPixels() const
{
    return m_in.picWeg.raster().image().size();
}

// At the screen's size the image the surface shows (its device pixels; a zoomed window shows a
// larger picture); else the drawing anew with as many pixels per logical pixel as the print width
// asks. The dots per metre: the screen's dots per inch at the screen's size (so the picture prints
// as large as the window shows it), the chosen ones for print.
QImage PictureActions::DrawingPicture(PictureSize size) const
{
    const DrawingSurface& surface = m_in.picWeg;
    QImage picture;
    double dpi = size.dpi;
    if (size.screen()) {
        picture = surface.raster().image();
        dpi = surface.widget()->logicalDpiX() * surface.widget()->devicePixelRatioF();
    } else {
        picture = surface.raster().imageAt(double(size.printPixels()) / surface.areaSize().width());
    }
    const int dotsPerMetre = int(std::lround(dpi / kMetresPerInch));
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    return picture;
}

// The SVG's user units are the drawing's logical pixels (its view box is the drawable area); its
// width and height on paper are those of DrawingPicture(size).
QByteArray PictureActions::DrawingSvg(PictureSize size) const
{
    const DrawingSurface& surface = m_in.picWeg;
    const QRectF area(QPointF(0, 0), QSizeF(surface.areaSize()));
    QSize pixels = screenPixels();
    double dpi = surface.widget()->logicalDpiX() * surface.widget()->devicePixelRatioF();
    if (!size.screen()) {
        const double ratio = double(size.printPixels()) / area.width();
        pixels =
            QSize(int(std::floor(area.width() * ratio + 0.5)), int(std::floor(area.height() * ratio + 0.5)));
        dpi = size.dpi;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(pixels);
    svg.setResolution(int(std::lround(dpi)));
    svg.setViewBox(area);
    svg.setTitle(QString::fromUtf16(kWindowTitle));
    QPainter painter(&svg);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!surface.raster().paintDrawing(painter))
        painter.drawImage(area, DrawingPicture(size));
    painter.end();
    return bytes;
}

bool PictureActions::ExportPicture(const QString& path, PictureSize size)
{
    QByteArray bytes;
    QString reason;
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        bytes = DrawingSvg(size);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(DrawingPicture(size)))
            reason = kSaveOther.arg(writer.errorString());
    }
    if (reason.isEmpty())
        reason = SaveChecked(path, bytes);
    if (reason.isEmpty())
        return true;
    OpenWarning(m_in.window, QStringLiteral("lessonProblem"),
                kPictureNotWritten.arg(QDir::toNativeSeparators(path)), reason);
    return false;
}

// "Bild exportieren…": asks for a file name and its type (".png" or ".svg" is added by the type
// chosen when the name has none), then for the size, and writes the picture there.
void PictureActions::ExportPictureDialog()
{
    QString type;
    QString path = m_in.remembered.AskInFolder(Remembered::Folder::Picture, [this, &type](const QString& folder) {
        return AskFileName(&m_in.window, {.title = kExportTitle,
                                          .folder = folder,
                                          .filters = {kPngFilter, kSvgFilter},
                                          .saving = true,
                                          .chosenFilter = &type});
    });
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += type == kSvgFilter ? QStringLiteral(".svg") : QStringLiteral(".png");
    PictureSizeDialog dialog(&m_in.window, screenPixels(), largestPixels(), drawingKept(), m_print);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PictureSize size = dialog.chosen();
    if (!size.screen())
        m_print = size;
    ExportPicture(path, size);
}

// "Bild kopieren": the picture "Bild exportieren…" writes at the screen's size, as an image and,
// for the programs that take it, as SVG.
void PictureActions::CopyPicture()
{
    auto* data = new QMimeData;
    data->setImageData(DrawingPicture());
    data->setData(kSvgMime, DrawingSvg());
    QGuiApplication::clipboard()->setMimeData(data);
}

// The text "Liste kopieren" puts on the clipboard: the task in words, a blank line, the head of
// the list and its rows as they stand, one per line (line ends "\n").
QString PictureActions::ListText() const
{
    QString rows = m_in.txtSammlung.text();
    rows.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return TaskWords(m_in).join(QLatin1Char('\n')) + QStringLiteral("\n\n") + kCopiedListHead
        + QLatin1Char('\n') + rows;
}

// "Liste kopieren".
void PictureActions::CopyList()
{
    QGuiApplication::clipboard()->setText(ListText());
}

}  // namespace korvanta
