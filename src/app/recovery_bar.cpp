// The bar that offers the sessions left unsaved.
#include "app/recovery_bar.h"

#include "app/window_zoom.h"
#include "lesson/lesson_texts.h"
#include "lesson/recovery.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>

namespace korvanta {

namespace {

// The offer in words: it takes the bar's width beside the buttons, whatever its length, so that a
// long task name does not widen the window (the whole text stands in the tip).
class OfferText : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
};

}  // namespace

RecoveryBar::RecoveryBar(SessionRecovery& recovery)
    : m_recovery(recovery)
{
}

void RecoveryBar::Attach(QMainWindow& window, WindowZoom& zoom)
{
    m_zoom = &zoom;
    m_bar = new QToolBar(&window);
    m_bar->setObjectName(QStringLiteral("recoveryBar"));
    m_bar->setMovable(false);
    m_bar->setFloatable(false);
    // Not one of the window's toolbars that its context menu switches on and off.
    m_bar->toggleViewAction()->setVisible(false);
    m_bar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_bar->setAccessibleName(kNameRecoveryBar);
    m_text = new OfferText(m_bar);
    m_text->setObjectName(QStringLiteral("recoveryText"));
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_text->setContentsMargins(6, 0, 6, 0);
    m_text->setAccessibleName(kNameRecoveryOffer);
    auto* restore = new QPushButton(kRecoveryRestore, m_bar);
    restore->setObjectName(QStringLiteral("recoveryRestore"));
    auto* dismiss = new QPushButton(kRecoveryDismiss, m_bar);
    dismiss->setObjectName(QStringLiteral("recoveryDismiss"));
    QObject::connect(restore, &QPushButton::clicked, m_bar, [this] { m_recovery.RestoreOffer(); });
    QObject::connect(dismiss, &QPushButton::clicked, m_bar, [this] { m_recovery.DismissOffer(); });
    m_bar->addWidget(m_text);
    m_bar->addWidget(restore);
    m_bar->addWidget(dismiss);
    m_bar->setVisible(false);
    window.addToolBar(Qt::TopToolBarArea, m_bar);
}

void RecoveryBar::ShowOffer()
{
    if (!m_bar)
        return;
    const bool offered = m_recovery.hasOffer();
    m_text->setText(m_recovery.offerText());
    m_text->setToolTip(m_recovery.offerText());
    m_text->setMinimumWidth(0);
    if (offered == m_bar->isVisible())
        return;
    m_bar->setVisible(offered);
    m_zoom->BarsChanged();
}

}  // namespace korvanta
