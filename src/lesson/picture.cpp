// Pictures of the drawing surface and the clipboard: "Bild exportieren…", "Bild kopieren" and
// "Liste kopieren".
#include "lesson/picture.h"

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
QImage PictureActions::SurfacePicture() const
{
    Refresher::flush();
    return m_in.picWeg.widget()->grab().toImage();
}

// Writes SurfacePicture() to `path` as PNG; a failure is a message naming the file.
bool PictureActions::ExportPicture(const QString& path)
{
    QImageWriter writer(path, "png");
    if (writer.write(SurfacePicture()))
        return true;
    OpenWarning(m_in.window, QStringLiteral("lessonProblem"), kPictureNotWritten.arg(QDir::toNativeSeparators(path)));
    return false;
}

// "Bild exportieren…": asks for a file name (".png" is added when the name has no extension)
// and writes the picture there.
void PictureActions::ExportPictureDialog()
{
    QString path = m_in.remembered.AskInFolder(Remembered::Folder::Picture, [this](const QString& folder) {
        return QFileDialog::getSaveFileName(&m_in.window, kExportTitle, folder, kPngFilter);
    });
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    ExportPicture(path);
}

// "Bild kopieren": the same picture as "Bild exportieren…", onto the clipboard.
void PictureActions::CopyPicture()
{
    QGuiApplication::clipboard()->setImage(SurfacePicture());
}

// The text "Liste kopieren" puts on the clipboard: the task in words, a blank line, the head of
// the list and its rows as they stand, one per line (line ends "\n").
QString PictureActions::ListText() const
{
    QString rows = m_in.txtSammlung.text();
    rows.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return TaskWords(m_in).join(QLatin1Char('\n')) + QStringLiteral("\n\n") + kCopiedListHead + QLatin1Char('\n')
        + rows;
}

// "Liste kopieren".
void PictureActions::CopyList()
{
    QGuiApplication::clipboard()->setText(ListText());
}

}  // namespace korvanta
