#include "toolkit/text_box.h"

#include "toolkit/numbers.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <limits>

namespace korvanta {

namespace {

class LineEditWidget : public ControlWidget<QLineEdit> {
public:
    explicit LineEditWidget(TextBox* box)
        : ControlWidget<QLineEdit>(box)
    {
        setFrame(false);
        // Show every character the box holds; the default limit would cut texts assigned by
        // routines and lose the rest at the user's next key press.
        setMaxLength(std::numeric_limits<int>::max());
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLineEdit::paintEvent(event);
        QPainter painter(this);
        PaintEdge(painter, rect(), property("flat").toBool(), palette());
    }
};

// The multi-line box moves the focus on Tab and Shift+Tab, also with Ctrl held: a tab typed into
// the result list or the log would trap the keyboard there. A box with a line choice runs it on a
// double click, by its key and from the first entry of its context menu.
class PlainTextWidget : public ScrollAreaControlWidget<QPlainTextEdit> {
public:
    explicit PlainTextWidget(MultiLineTextBox* box)
        : ScrollAreaControlWidget<QPlainTextEdit>(box),
          m_box(box)
    {
    }

protected:
    // The word under the mouse is selected as usual, then the line is chosen.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        ScrollAreaControlWidget<QPlainTextEdit>::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton && m_box->lineChoice().run)
            m_box->chooseLine(cursorForPosition(event->position().toPoint()).blockNumber());
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        const MultiLineTextBox::LineChoice& choice = m_box->lineChoice();
        if (!choice.run) {
            ScrollAreaControlWidget<QPlainTextEdit>::contextMenuEvent(event);
            return;
        }
        const int line = event->reason() == QContextMenuEvent::Mouse
            ? cursorForPosition(event->pos()).blockNumber()
            : textCursor().blockNumber();
        QMenu* menu = createStandardContextMenu(event->pos());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        auto* entry = new QAction(choice.menuText, menu);
        entry->setObjectName(QLatin1String(choice.name));
        entry->setShortcut(choice.key);
        entry->setShortcutVisibleInContextMenu(true);
        // The entry may run after the widget is gone (the menu lives on its own).
        QPointer<PlainTextWidget> self(this);
        QObject::connect(entry, &QAction::triggered, menu, [self, line] {
            if (self)
                self->m_box->chooseLine(line);
        });
        QAction* first = menu->actions().value(0);
        menu->insertAction(first, entry);
        menu->insertSeparator(first);
        menu->popup(event->globalPos());
        event->accept();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const MultiLineTextBox::LineChoice& choice = m_box->lineChoice();
        if (choice.run && !choice.key.isEmpty() && QKeySequence(event->keyCombination()) == choice.key) {
            m_box->chooseLine(textCursor().blockNumber());
            event->accept();
            return;
        }
        const bool backward = event->key() == Qt::Key_Backtab
            || (event->key() == Qt::Key_Tab && event->modifiers().testFlag(Qt::ShiftModifier));
        if ((event->key() == Qt::Key_Tab || backward) && !event->modifiers().testFlag(Qt::AltModifier)) {
            focusNextPrevChild(!backward);
            event->accept();
            return;
        }
        ScrollAreaControlWidget<QPlainTextEdit>::keyPressEvent(event);
    }

private:
    MultiLineTextBox* m_box;
};

// The widget shows line breaks as lines; the box keeps them as CR LF.
QString toShown(QStringView text)
{
    QString shown = text.toString();
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString fromShown(const QString& shown)
{
    QString text = shown;
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

}  // namespace

// ---- TextBox ----------------------------------------------------------------------------

void TextBox::create(QWidget* container, const QString& name, const Design& design)
{
    auto* edit = new LineEditWidget(this);
    attach(edit, container, name, design);
    const int edge = EdgeWidth(design.flat);
    edit->setContentsMargins(edge, edge, edge, edge);
    edit->setAlignment(design.align | Qt::AlignTop);
    edit->setReadOnly(design.locked);
    ApplyDesignColours(edit, QPalette::Base, QPalette::Text, design);
    m_back = edit->palette().color(QPalette::Base).rgba();
    m_text = design.text;
    m_number = ParseNumber(m_text);
    edit->setText(m_text);
    edit->setCursorPosition(0);
    connectWidget(edit, &QLineEdit::textChanged, [this](const QString& typed) { takeTypedText(typed); });
    connectWidget(edit, &QLineEdit::returnPressed, [this] {
        if (onEnter)
            onEnter();
    });
}

void TextBox::changed()
{
    m_number = ParseNumber(m_text);
    ++m_version;
    markDirty();
    if (onChange)
        onChange();
}

void TextBox::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    changed();
}

void TextBox::setText(QLatin1StringView text)
{
    // The texts routines write here are a few characters long: compare them in place.
    if (m_text.size() == text.size()
        && std::equal(text.begin(), text.end(), m_text.cbegin(),
                      [](char latin1, QChar c) { return c.unicode() == uchar(latin1); }))
        return;
    m_text = text;
    changed();
}

void TextBox::changeBackColor(QRgb rgba)
{
    m_back = rgba;
    ++m_backVersion;
    markDirty();
}

void TextBox::takeTypedText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_number = ParseNumber(m_text);
    m_shownVersion = ++m_version;  // the widget shows it already
    if (describe)
        markDirty();  // only the description still has to follow the text
    if (onChange)
        onChange();
}

void TextBox::sync()
{
    Control::sync();
    // A text or colour that changed and changed back since the last refresh (a search turns the
    // codes over thousands of times between two) leaves the widget alone: QLineEdit would lay the
    // text out and repaint it, and setPalette would repaint, for the same picture.
    if (m_shownVersion != m_version) {
        m_shownVersion = m_version;
        if (lineEdit()->text() != m_text || lineEdit()->cursorPosition() != 0) {
            const QSignalBlocker quiet(lineEdit());  // showing the text is no typing
            lineEdit()->setText(m_text);
            lineEdit()->setCursorPosition(0);
        }
    }
    if (m_shownBackVersion != m_backVersion) {
        m_shownBackVersion = m_backVersion;
        const QColor back = QColor::fromRgba(m_back);
        if (widget()->palette().color(QPalette::Base) != back) {
            QPalette palette = widget()->palette();
            palette.setColor(QPalette::Base, back);
            widget()->setPalette(palette);
        }
    }
}

// ---- MultiLineTextBox -------------------------------------------------------------------

void MultiLineTextBox::create(QWidget* container, const QString& name, const Design& design)
{
    auto* edit = new PlainTextWidget(this);
    attach(edit, container, name, design);
    edit->setFrameStyle(design.flat ? (QFrame::Box | QFrame::Plain) : (QFrame::WinPanel | QFrame::Sunken));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setWordWrapMode(QTextOption::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setTabChangesFocus(true);
    ApplyDesignColours(edit, QPalette::Base, QPalette::Text, design);
    m_text = design.text;
    edit->setPlainText(toShown(m_text));
    m_shownLength = m_text.size();
    m_shownIsPrefix = true;
    connectWidget(edit, &QPlainTextEdit::textChanged, [this, edit] { takeTypedText(edit->toPlainText()); });
}

void MultiLineTextBox::setText(const QString& text)
{
    if (text == m_text)
        return;
    if (text.isEmpty())
        m_text.resize(0);  // keeps the buffer for the next appends: a log emptied on every pass
    else
        m_text = text;
    m_shownIsPrefix = false;
    markDirty();
}

void MultiLineTextBox::append(QStringView text)
{
    if (text.isEmpty())
        return;
    m_text.append(text);
    markDirty();
}

void MultiLineTextBox::takeTypedText(const QString& shownText)
{
    m_text = fromShown(shownText);
    m_shownLength = m_text.size();
    m_shownIsPrefix = true;
}

void MultiLineTextBox::sync()
{
    Control::sync();
    QPlainTextEdit* edit = textEdit();
    // A CR at the very end may be the first half of a CR LF still to come; show it with its LF.
    qsizetype ready = m_text.size();
    if (ready > 0 && m_text.at(ready - 1) == QLatin1Char('\r'))
        --ready;
    const QSignalBlocker quiet(edit);  // showing the text is no typing
    if (!m_shownIsPrefix || ready < m_shownLength) {
        edit->setPlainText(toShown(QStringView(m_text).left(ready)));
    } else if (ready > m_shownLength) {
        // What the program writes is no edit of the user's: it goes past the undo history and
        // clears it, as setPlainText does, so Undo never takes back a row of the program.
        QTextDocument* document = edit->document();
        document->setUndoRedoEnabled(false);
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(toShown(QStringView(m_text).mid(m_shownLength, ready - m_shownLength)));
        document->setUndoRedoEnabled(true);
    }
    m_shownLength = ready;
    m_shownIsPrefix = true;
}

QString MultiLineTextBox::lineText(int line) const
{
    if (line < 0)
        return QString();
    return toShown(m_text).section(QLatin1Char('\n'), line, line);
}

void MultiLineTextBox::chooseLine(int line)
{
    if (m_lineChoice.run)
        m_lineChoice.run(lineText(line));
}

}  // namespace korvanta
