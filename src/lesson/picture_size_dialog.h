// The dialog "Bildgröße" of "Bild exportieren…": the picture as large as on the screen, or a width
// on paper at a resolution, with the pixels that gives.
#pragma once

#include "lesson/picture.h"

#include <QDialog>

class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace korvanta {

class PictureSizeDialog : public QDialog {
public:
    // `screen`: the picture's pixels at the screen's size; `largest`: the widest picture in pixels
    // that may be chosen; `print`: the width and resolution offered for print. `kept` false adds
    // the note that the drawing is too large to be drawn anew.
    PictureSizeDialog(QWidget* parent, QSize screen, int largest, bool kept, PictureSize print);

    // The size chosen: the screen's, or the width and resolution typed in.
    PictureSize chosen() const;

private:
    void showPixels();

    QSize m_screen;
    int m_largest;
    QRadioButton* m_screenChoice;
    QRadioButton* m_printChoice;
    QDoubleSpinBox* m_width;
    QSpinBox* m_dpi;
    QLabel* m_pixels;
    QDialogButtonBox* m_buttons;
};

}  // namespace korvanta
