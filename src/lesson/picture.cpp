// Pictures of the drawing surface and the clipboard: "Bild exportieren…", "Bild kopieren" and
// "Liste kopieren", and the message that tells the user a file could not be written.
#include "app/form1.h"
#include "lesson/lesson_texts.h"
#include "toolkit/event_loop.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>

namespace korvanta {

// picWeg as the user sees it: the drawing, the line shapes on it and its child controls (the
// coordinate boxes, the buttons, the scroll bar), at the screen's device pixels. Every widget is
// brought up to date first, so the picture shows the state the last routine left.
QImage Form1::SurfacePicture()
{
    Refresher::flush();
    return picWeg.widget()->grab().toImage();
}

// Writes SurfacePicture() to `path` as PNG; a failure is a message naming the file.
bool Form1::ExportPicture(const QString& path)
{
    QImageWriter writer(path, "png");
    if (writer.write(SurfacePicture()))
        return true;
    ReportLessonProblem(kPictureNotWritten.arg(QDir::toNativeSeparators(path)));
    return false;
}

// "Bild exportieren…": asks for a file name (".png" is added when the name has no extension)
// and writes the picture there.
void Form1::ExportPictureDialog()
{
    QString path = QFileDialog::getSaveFileName(this, kExportTitle, QString(), kPngFilter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    ExportPicture(path);
}

// "Bild kopieren": the same picture as "Bild exportieren…", onto the clipboard.
void Form1::CopyPicture()
{
    QGuiApplication::clipboard()->setImage(SurfacePicture());
}

// The text "Liste kopieren" puts on the clipboard: the task in words, a blank line, the head of
// the list and its rows as they stand, one per line (line ends "\n").
QString Form1::ListText() const
{
    QString rows = txtSammlung.text();
    rows.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return TaskWords().join(QLatin1Char('\n')) + QStringLiteral("\n\n") + kCopiedListHead + QLatin1Char('\n')
        + rows;
}

// "Liste kopieren".
void Form1::CopyList()
{
    QGuiApplication::clipboard()->setText(ListText());
}

void Form1::ReportLessonProblem(const QString& text)
{
    OpenWarning(QStringLiteral("lessonProblem"), text);
}

}  // namespace korvanta
