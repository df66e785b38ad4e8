// Pictures of the drawing surface and the clipboard: "Bild exportieren…", "Bild kopieren" and
// "Liste kopieren".
#pragma once

#include "lesson/task_words.h"

#include <QImage>
#include <QString>

namespace korvanta {

class PictureActions {
public:
    explicit PictureActions(LessonInputs inputs)
        : m_in(inputs)
    {
    }

    // picWeg as the user sees it, every widget brought up to date first.
    QImage SurfacePicture() const;
    bool ExportPicture(const QString& path);  // false, with a message, when writing failed
    void ExportPictureDialog();               // "Bild exportieren…"
    void CopyPicture();                       // "Bild kopieren"
    QString ListText() const;                 // the task in words and the rows of the list
    void CopyList();                          // "Liste kopieren"

private:
    LessonInputs m_in;
};

}  // namespace korvanta
