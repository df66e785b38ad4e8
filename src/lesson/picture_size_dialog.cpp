// The dialog "Bildgröße" of "Bild exportieren…".
#include "lesson/picture_size_dialog.h"

#include "lesson/lesson_texts.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace korvanta {

// Offers two radio choices, the screen's size or a width in cm with a resolution, and turns the
// print values into pixels while they are edited. Each change of a value or of the choice ends in
// showPixels(), which compares the print width with the limit and switches OK on or off. The
// caller reads chosen() once the dialog has been accepted; the dialog itself writes no picture.
PictureSizeDialog::PictureSizeDialog(QWidget* parent, QSize screen, int largest, bool kept, PictureSize print)
    : QDialog(parent),
      m_screen(screen),
      m_largest(largest)
{
    setObjectName(QStringLiteral("pictureSize"));
    setWindowTitle(kPictureSizeTitle);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(kPictureSizeQuestion, this), 0, 0, 1, 4);
    m_screenChoice = new QRadioButton(kPictureScreenSize.arg(screen.width()).arg(screen.height()), this);
    m_screenChoice->setObjectName(QStringLiteral("screenSize"));
    m_screenChoice->setChecked(true);
    grid->addWidget(m_screenChoice, 1, 0, 1, 4);
    m_printChoice = new QRadioButton(kPicturePrintSize, this);
    m_printChoice->setObjectName(QStringLiteral("printSize"));
    grid->addWidget(m_printChoice, 2, 0);
    m_width = new QDoubleSpinBox(this);
    m_width->setObjectName(QStringLiteral("widthCm"));
    m_width->setDecimals(1);
    m_width->setRange(1, 100);
    m_width->setSingleStep(0.5);
    m_width->setSuffix(kPictureWidthSuffix);
    // A width of 0 or less falls back to 10 cm; the range set above clamps the rest, so 120
    // becomes 100.
    m_width->setValue(print.widthCm > 0 ? print.widthCm : 10);
    grid->addWidget(m_width, 2, 1);
    m_dpi = new QSpinBox(this);
    m_dpi->setObjectName(QStringLiteral("dpi"));
    m_dpi->setRange(50, 2400);
    m_dpi->setSingleStep(50);
    m_dpi->setPrefix(kPictureDpiPrefix);
    m_dpi->setSuffix(kPictureDpiSuffix);
    m_dpi->setValue(print.dpi > 0 ? print.dpi : 300);
    grid->addWidget(m_dpi, 2, 2);
    m_pixels = new QLabel(this);
    m_pixels->setObjectName(QStringLiteral("printPixels"));
    grid->addWidget(m_pixels, 2, 3);
    int row = 3;
    if (!kept) {
        auto* note = new QLabel(kPictureNotRedrawn, this);
        note->setObjectName(QStringLiteral("notRedrawn"));
        note->setWordWrap(true);
        grid->addWidget(note, row++, 0, 1, 4);
    }
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    grid->addWidget(m_buttons, row, 0, 1, 4);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Typing a width or resolution chooses the print size.
    const auto choosePrint = [this] {
        // When print is already chosen this emits no toggled signal, so the pixels are refreshed
        // explicitly below.
        m_printChoice->setChecked(true);
        showPixels();
    };
    // Connected only after the start values are set; earlier, setValue() could switch the choice
    // to print and call showPixels() before the label and buttons exist.
    connect(m_width, &QDoubleSpinBox::valueChanged, this, choosePrint);
    connect(m_dpi, &QSpinBox::valueChanged, this, choosePrint);
    connect(m_screenChoice, &QRadioButton::toggled, this, [this] { showPixels(); });
    showPixels();
}

PictureSize PictureSizeDialog::chosen() const
{
    // The empty size has width 0 and resolution 0, which screen() reads as the screen's size.
    if (m_screenChoice->isChecked())
        return {};
    return {m_width->value(), m_dpi->value()};
}

// The pixels of the print size, and OK only for a size that may be chosen.
void PictureSizeDialog::showPixels()
{
    const PictureSize print{m_width->value(), m_dpi->value()};
    const int width = print.printPixels();
    const bool fits = width <= m_largest;
    // The height keeps the screen picture's proportions: 10 cm at 300 dpi gives 1181 pixels, and
    // with a screen picture of 800 x 600 a height of 886. The lower bound of 1 prevents a division
    // by zero.
    const int height = int(std::lround(double(width) * m_screen.height() / std::max(1, m_screen.width())));
    m_pixels->setText(fits ? kPicturePixels.arg(width).arg(height) : kPictureTooLarge.arg(m_largest));
    // A print width over the limit doesn't block OK while the screen's size is chosen.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_screenChoice->isChecked() || fits);
}

}  // namespace korvanta
