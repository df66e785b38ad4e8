// The bar that offers the sessions left unsaved.
#include "app/recovery_bar.h"

#include "lesson/lesson_texts.h"
#include "lesson/recovery.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>

namespace korvanta {

RecoveryBar::RecoveryBar(SessionRecovery& recovery)
    : m_recovery(recovery)
{
}

void RecoveryBar::Attach(QMainWindow& window)
{
    m_window = &window;
    m_bar = new QToolBar(&window);
    m_bar->setObjectName(QStringLiteral("recoveryBar"));
    m_bar->setMovable(false);
    m_bar->setFloatable(false);
    // Not one of the window's toolbars that its context menu switches on and off.
    m_bar->toggleViewAction()->setVisible(false);
    m_bar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_bar->setAccessibleName(kNameRecoveryBar);
    m_text = new QLabel(m_bar);
    m_text->setObjectName(QStringLiteral("recoveryText"));
    // A long task name does not widen the window: the whole text stands in the tip.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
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
    // The window takes the bar's height on top of the client area's, or gives it back.
    m_window->layout()->invalidate();
    if (!m_window->isMaximized() && !m_window->isFullScreen())
        m_window->resize(m_window->sizeHint());
    m_window->layout()->activate();
}

}  // namespace korvanta
