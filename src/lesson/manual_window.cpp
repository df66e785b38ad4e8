#include "lesson/manual_window.h"

#include "lesson/help_texts.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace korvanta {

namespace {

// The heading's block, kept with its row of the contents.
constexpr int kBlockRole = Qt::UserRole;

}  // namespace

ManualWindow::ManualWindow(QWidget* parent, const QUrl& source)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_text(new QTextBrowser),
      m_contents(new QListWidget),
      m_findBar(new QWidget),
      m_find(new QLineEdit),
      m_notFound(new QLabel)
{
    setModal(false);
    setWindowTitle(kManualTitle);
    setAccessibleName(kManualTitle);

    m_text->setOpenExternalLinks(true);
    m_text->setAccessibleName(kManualTitle);
    // The manual's pictures are relative links (guide/01-start.png), found beside the manual in
    // the resources.
    m_text->setSource(source, QTextDocument::MarkdownResource);

    m_contents->setAccessibleName(kManualContents);
    fillContents();
    // Moving through the list shows each heading; Enter or a double-click goes on into the text.
    connect(m_contents, &QListWidget::currentRowChanged, this, &ManualWindow::showHeading);
    connect(m_contents, &QListWidget::itemActivated, this,
            [this] { m_text->setFocus(Qt::OtherFocusReason); });

    auto* splitter = new QSplitter;
    splitter->addWidget(m_contents);
    splitter->addWidget(m_text);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 700});

    // The search bar, shown by Strg+F: Enter finds the next place, Umschalt+Enter the one before,
    // Escape closes the bar.
    auto* label = new QLabel(kManualFindLabel);
    label->setBuddy(m_find);
    auto* next = new QPushButton(kManualFindNext);
    auto* previous = new QPushButton(kManualFindPrevious);
    auto* close = new QPushButton(kManualFindClose);
    for (QPushButton* button : {next, previous, close})
        button->setAutoDefault(false);
    auto* bar = new QHBoxLayout(m_findBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(label);
    bar->addWidget(m_find, 1);
    bar->addWidget(next);
    bar->addWidget(previous);
    bar->addWidget(m_notFound);
    bar->addWidget(close);
    m_findBar->hide();
    connect(next, &QPushButton::clicked, this, [this] { findNext(false); });
    connect(previous, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(close, &QPushButton::clicked, m_findBar, &QWidget::hide);
    connect(m_find, &QLineEdit::textEdited, this, [this] {
        // Typing searches from where the last place found begins, so the selection grows with
        // the word instead of jumping on.
        QTextCursor cursor = m_text->textCursor();
        cursor.setPosition(cursor.selectionStart());
        m_text->setTextCursor(cursor);
        findNext(false);
    });
    connect(m_find, &QLineEdit::returnPressed, this, [this] { findNext(false); });
    m_find->installEventFilter(this);
    m_contents->installEventFilter(this);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, &ManualWindow::openFind);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_findBar);
}

void ManualWindow::fillContents()
{
    for (QTextBlock block = m_text->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        auto* row =
            new QListWidgetItem(QString(2 * (level - 1), QLatin1Char(' ')) + block.text(), m_contents);
        row->setData(kBlockRole, block.blockNumber());
    }
}

void ManualWindow::showHeading(int row)
{
    const QListWidgetItem* item = m_contents->item(row);
    if (!item)
        return;
    QTextDocument* document = m_text->document();
    const QTextBlock block = document->findBlockByNumber(item->data(kBlockRole).toInt());
    m_text->setTextCursor(QTextCursor(block));
    // The heading at the top of the view, not only somewhere in it.
    const QRectF place = document->documentLayout()->blockBoundingRect(block);
    m_text->verticalScrollBar()->setValue(int(place.top()));
}

void ManualWindow::openFind()
{
    m_findBar->show();
    m_find->setFocus(Qt::ShortcutFocusReason);
    m_find->selectAll();
}

bool ManualWindow::findNext(bool backward)
{
    const QString word = m_find->text();
    m_notFound->clear();
    if (word.isEmpty())
        return false;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (m_text->find(word, flags))
        return true;
    // Round from the other end of the manual.
    QTextCursor cursor = m_text->textCursor();
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    m_text->setTextCursor(cursor);
    if (m_text->find(word, flags))
        return true;
    m_notFound->setText(kManualNotFound.arg(word));
    return false;
}

bool ManualWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // In the contents: Enter goes on into the text at the heading shown.
    if (watched == m_contents && enter) {
        m_text->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // In the search box: Umschalt+Enter finds backwards, Escape closes only the bar.
    if (watched == m_find) {
        if (enter && (key->modifiers() & Qt::ShiftModifier)) {
            findNext(true);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            m_findBar->hide();
            m_text->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace korvanta
