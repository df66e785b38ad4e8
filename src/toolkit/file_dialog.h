// The program's file dialogs. Every dialog that asks for a file is Qt's own (never the desktop's),
// and none of them deletes, renames or moves a file or folder: pupils click and type anything,
// and Qt's dialog would remove a selected folder with all it holds on the Delete key or its
// context menu's "Löschen" after a single "Ja".
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace korvanta {

// What a file dialog asks.
struct FileQuestion {
    QString title;
    QString folder;             // the folder it opens in, or a file in it to preselect
    QStringList filters;        // "PNG-Bild (*.png)", ...
    bool saving = false;        // a new or existing file to write; else an existing file to read
    QString defaultSuffix;      // added to a name typed without one; empty: none
    QString* chosenFilter = nullptr;  // receives the filter chosen, when given
};

// Asks with a modal file dialog; returns the file chosen, or an empty text.
QString AskFileName(QWidget* parent, const FileQuestion& question);

// Takes out of a dialog every way to delete or rename: the entries "Umbenennen" and "Löschen"
// of its context menu, the Delete key, renaming in place (F2, clicks) and moving by dragging
// onto a folder. A dialog for reading also makes no folders; a dialog for saving keeps
// "Neuer Ordner", and the new folder takes its name as it is made. Calling it again does nothing.
void KeepFilesSafe(QFileDialog& dialog);

// From now on every file dialog of the application, also those Qt opens itself (the print
// dialog's "Drucken in Datei"), is Qt's own and kept safe before it shows. Once per application;
// AskFileName calls it, and so does whatever opens one of Qt's dialogs that may ask for a file.
void KeepAllFileDialogsSafe();

}  // namespace korvanta
