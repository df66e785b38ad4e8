// "Anleitung" and "Über Korvanta": the manual in a window of its own beside the main window, and
// the about box with the version, the licence and the credit line.
#include "lesson/help.h"

#include "hints/hint_texts.h"
#include "lesson/help_texts.h"
#include "lesson/icon.h"
#include "lesson/lesson_texts.h"
#include "lesson/manual_window.h"
#include "lesson/version.h"

#include <QMessageBox>
#include <QScreen>
#include <QUrl>

namespace korvanta {

namespace {

// Wide enough for the headings beside the guide's pictures of the whole window (852 pixels) and
// the scroll bar.
constexpr QSize kManualSize(1140, 720);

// The window's picture of itself, enlarged without blurring its pixels.
QPixmap AboutIcon()
{
    constexpr int kIcon = 16;
    constexpr int kEnlarged = 48;
    return KorvantaIcon()
        .pixmap(kIcon, kIcon)
        .scaled(kEnlarged, kEnlarged, Qt::KeepAspectRatio, Qt::FastTransformation);
}

// Shows the main window's own window of this name, made by make() the first time (and again after
// it was closed for good); while it is open, a second call brings it to the front instead of opening
// another one.
template <class Window, class Make>
void ShowOwnWindow(QWidget& main, const QString& name, Make make)
{
    auto* window = main.findChild<Window*>(name, Qt::FindDirectChildrenOnly);
    if (!window) {
        window = make();
        window->setObjectName(name);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

// The manual window belongs to the main window (it closes with it) but is a window of its own and
// not modal: the user reads and works in the main window at the same time.
void HelpActions::ShowManual()
{
    ShowOwnWindow<ManualWindow>(m_window, QStringLiteral("manual"), [this] {
        auto* manual = new ManualWindow(&m_window, QUrl(kManualSource));
        manual->setWindowIcon(KorvantaIcon());
        QSize size = kManualSize;
        if (const QScreen* screen = m_window.screen())
            size = size.boundedTo(screen->availableGeometry().size());
        manual->resize(size);
        return manual;
    });
}

// A non-modal box, so that it never holds up a running search.
void HelpActions::ShowAbout()
{
    ShowOwnWindow<QMessageBox>(m_window, QStringLiteral("about"), [this] {
        auto* about = new QMessageBox(&m_window);
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->setModal(false);
        about->setWindowTitle(kAboutTitle);
        about->setIconPixmap(AboutIcon());
        about->setTextFormat(Qt::RichText);
        about->setTextInteractionFlags(Qt::TextBrowserInteraction);
        about->setText(QStringLiteral("<h3>%1</h3><p>%2</p><p>%3</p>")
                           .arg(QString::fromUtf16(kWindowTitle),
                                kVersionLine.arg(QString::fromLatin1(kVersion)),
                                kHintCredit.toHtmlEscaped()));
        about->setInformativeText(QStringLiteral("<p>%1</p><p>%2</p><p><a href=\"%3\">%3</a></p>")
                                      .arg(kLicenceLine, kLicenceSentence.toHtmlEscaped(), kLicenceUrl));
        about->setStandardButtons(QMessageBox::Ok);
        return about;
    });
}

}  // namespace korvanta
