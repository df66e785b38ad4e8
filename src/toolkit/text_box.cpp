#include "toolkit/text_box.h"

#include "toolkit/numbers.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace korvanta {

namespace {

class LineEditWidget : public ControlWidget<QLineEdit> {
public:
    explicit LineEditWidget(TextBox* box)
        : ControlWidget<QLineEdit>(box),
          m_box(box)
    {
        setFrame(false);
        // Show every character the box holds; the default limit would cut texts assigned by
        // routines and lose the rest at the user's next key press.
        setMaxLength(std::numeric_limits<int>::max());
    }

    // Shows or hides the mark of a text that is not read whole.
    void setUnreadMark(bool shown)
    {
        if (m_unreadMark == shown)
            return;
        m_unreadMark = shown;
        setProperty(TextBox::kNotReadWholeProperty, shown);
        update();
    }

protected:
    // In a box that reads its number, the comma key (also the keypad's) types a point.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->text() != QLatin1String(",") || isReadOnly() || !m_box->readsNumber()) {
            ControlWidget<QLineEdit>::keyPressEvent(event);
            return;
        }
        QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."),
                        event->isAutoRepeat(), event->count());
        ControlWidget<QLineEdit>::keyPressEvent(&point);
        event->setAccepted(point.isAccepted());
        if (m_box->onCommaTyped)
            m_box->onCommaTyped();
    }

    void paintEvent(QPaintEvent* event) override
    {
        QLineEdit::paintEvent(event);
        QPainter painter(this);
        const bool flat = property("flat").toBool();
        PaintEdge(painter, rect(), flat, palette());
        if (m_unreadMark)
            PaintUnreadMark(
                painter,
                rect().adjusted(EdgeWidth(flat), EdgeWidth(flat), -EdgeWidth(flat), -EdgeWidth(flat)));
    }

private:
    // The dashed underline along the bottom of the area inside the edge: dashes of black and
    // white, so it shows on every back colour the program gives a box and changes none of them.
    static void PaintUnreadMark(QPainter& painter, const QRect& inside)
    {
        const int thickness = std::max(2, inside.height() / 12);
        const int dash = 2 * thickness;
        const int top = inside.bottom() + 1 - thickness;
        for (int x = inside.left(), i = 0; x <= inside.right(); x += dash, ++i)
            painter.fillRect(QRect(x, top, std::min(dash, inside.right() + 1 - x), thickness),
                             i % 2 == 0 ? Qt::black : Qt::white);
    }

    TextBox* m_box;
    bool m_unreadMark = false;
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
        // The key named as the window's texts name it ("Strg+Eingabe"): after a tab, the menu
        // shows it in place of the name Qt gives the key ("Strg+Return").
        auto* entry = new QAction(choice.keyName.isEmpty() ? choice.menuText : choice.menuText + u'\t' + choice.keyName,
                                  menu);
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

    // Every paste comes here: the keys (Strg+V, Umschalt+Einfg), the context menu's "Einfügen",
    // the middle click with the selection, a drop. When the clipboard or the selection has no
    // owner (the program that copied has quit, or nothing was copied since login), the window
    // system hands over data without a single format, and Qt 6.4 reads the first format of that
    // empty list and crashes. Data without a format holds nothing to paste.
    void insertFromMimeData(const QMimeData* source) override
    {
        if (source && !source->formats().isEmpty())
            ScrollAreaControlWidget<QPlainTextEdit>::insertFromMimeData(source);
    }

private:
    MultiLineTextBox* m_box;
};

// The multi-line box's text in its widget: each CR LF ends a block of the widget's document, and
// every other character is one character of the document. The characters the document would take
// as the end of a block as well (a lone CR or LF, U+2029 and the two frame marks U+FDD0, U+FDD1)
// are shown as U+2028, a line break inside the block, which looks the same. So a position in the
// document is the position in the text less the blocks before it, and an edit of the document
// maps onto the text without reading anything else.
bool IsShownAsLineBreak(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
        || c == 0xFDD0 || c == 0xFDD1;
}

bool IsCrLfAt(QStringView text, qsizetype at)
{
    return at + 1 < text.size() && text[at] == u'\r' && text[at + 1] == u'\n';
}

QString toShown(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsCrLfAt(text, i)) {
            shown.append(u'\n');
            ++i;
        } else if (IsShownAsLineBreak(text[i].unicode())) {
            shown.append(QChar::LineSeparator);
        } else {
            shown.append(text[i]);
        }
    }
    return shown;
}

// The length in the text of the character of the document that starts (or ends) there: 2 for a
// CR LF, else 1. A CR is the first half of a CR LF wherever an LF follows it.
qsizetype UnitFrom(QStringView text, qsizetype at)
{
    return IsCrLfAt(text, at) ? 2 : 1;
}

qsizetype UnitBefore(QStringView text, qsizetype end, qsizetype from)
{
    return end - 2 >= from && IsCrLfAt(text, end - 2) ? 2 : 1;
}

// Whether the document shows the text's character (or CR LF) as `shown`, the document's raw
// character (a block's end reads as U+2029).
bool ShowsAs(QStringView unit, QChar shown)
{
    if (unit.size() == 2)
        return shown == QChar::ParagraphSeparator;
    return IsShownAsLineBreak(unit[0].unicode()) ? shown == QChar::LineSeparator : shown == unit[0];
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
    readingMayHaveChanged();
}

// Only boxes that read their number and have someone to tell look at the text, and the routines'
// whole numbers cost a glance (IsReadWhole's first test).
void TextBox::readingMayHaveChanged()
{
    if (!m_readsNumber || !onReadingChanged)
        return;
    const bool whole = IsReadWhole(m_text);
    const bool wasWhole = std::exchange(m_wasReadWhole, whole);
    if (!whole || !wasWhole)
        onReadingChanged();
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

void TextBox::setReadsNumber(bool reads)
{
    if (reads == m_readsNumber)
        return;
    m_readsNumber = reads;
    m_wasReadWhole = IsReadWhole(m_text);
    markDirty();
}

bool TextBox::textReadWhole() const
{
    return !m_readsNumber || IsReadWhole(m_text);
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
    if (describe || m_readsNumber)
        markDirty();  // only the description and the mark still have to follow the text
    if (onChange)
        onChange();
    readingMayHaveChanged();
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
    // A text that is not read whole is marked; the mark goes as soon as the text is read whole.
    static_cast<LineEditWidget*>(lineEdit())->setUnreadMark(!textReadWhole());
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
    m_documentLength = edit->document()->characterCount() - 1;
    connectWidget(
        edit->document(), &QTextDocument::contentsChange,
        [this](int position, int removed, int added) { takeTypedChange(position, removed, added); });
}

void MultiLineTextBox::setText(const QString& text)
{
    if (text == m_text)
        return;
    ++m_rewrites;
    // The text the widget shows the beginning of is kept until the next refresh, which compares
    // the new text with it: a text that goes on from it (Redo of a row) is appended, one that is
    // its beginning (Undo of a row, the log emptied) cuts the widget's tail, as Qt's own edits
    // would; only another text is shown anew.
    if (m_shownIsPrefix && !m_shownBefore) {
        m_shownBefore = std::move(m_text);
        m_text = QString();
    }
    if (text.isEmpty())
        m_text.resize(0);  // keeps the buffer for the next appends: a log emptied on every pass
    else
        m_text = text;
    m_shownIsPrefix = false;
    markDirty();
}

void MultiLineTextBox::setTextFrom(QStringView source, qsizetype length)
{
    length = std::clamp<qsizetype>(length, 0, source.size());
    // The assignments since the last refresh gave back the text the widget shows the beginning
    // of: the widget shows the beginning of this text again.
    if (m_shownBefore && m_shownBefore->constData() == m_text.constData() && m_shownBefore->size() == m_text.size()) {
        m_shownBefore.reset();
        m_shownIsPrefix = true;
    }
    if (length < m_text.size()) {
        if (m_shownIsPrefix && !m_shownBefore) {
            // The widget keeps what it shows up to the new end (a CR there waits for its LF, as
            // in every refresh) and loses the rest at the next refresh: its characters counted
            // now, while the text still holds them, a CR LF as the one block end it shows.
            qsizetype keep = length;
            if (keep > 0 && m_text.at(keep - 1) == QLatin1Char('\r'))
                --keep;
            if (keep < m_shownLength) {
                const QStringView shown = QStringView(m_text).first(m_shownLength);
                qsizetype removed = 0;
                for (qsizetype i = keep; i < shown.size(); i += UnitFrom(shown, i))
                    ++removed;
                m_documentLength -= removed;
                m_shownLength = keep;
                m_cutPending = true;
            }
        }
        m_text.truncate(length);
        ++m_rewrites;
    } else if (length > m_text.size()) {
        AppendGrowing(m_text, source.sliced(m_text.size(), length - m_text.size()));
    }
    m_assignedFrom = true;
    markDirty();
}

void AppendGrowing(QString& text, QStringView more)
{
    if (more.isEmpty())
        return;
    const qsizetype needed = text.size() + more.size();
    // A text shared with another, or one that fills its buffer (a text copied or assigned whole
    // has no room), would be copied at this append with no room to spare, and again at the next.
    if (!text.isDetached() || text.capacity() < needed)
        text.reserve(std::max(needed, 2 * text.size()));
    text.append(more);
}

void MultiLineTextBox::append(QStringView text)
{
    if (text.isEmpty())
        return;
    AppendGrowing(m_text, text);
    markDirty();
}

void MultiLineTextBox::takeTypedChange(int position, int /*removed*/, int added)
{
    if (m_showing)
        return;
    const QTextDocument* document = textEdit()->document();
    const qsizetype length = document->characterCount() - 1;
    const qsizetype grown = length - m_documentLength;
    m_documentLength = length;
    // The widget is brought up to date before input reaches it; a widget that is not (changed by
    // other means) shows a text the box cannot map, and gets the box's text at the next refresh.
    if (!m_shownIsPrefix || m_cutPending) {
        m_shownIsPrefix = false;
        m_cutPending = false;
        m_shownBefore.reset();
        markDirty();
        return;
    }
    // Qt may count the end of the document's last block in a change, and reports a change of
    // formats as characters removed and added again: the length of the document says how many
    // characters really came and went, and what did not change is found below.
    qsizetype addedChars = std::clamp<qsizetype>(added, 0, length - position);
    qsizetype removedChars = addedChars - grown;
    if (removedChars < 0) {
        removedChars = 0;
        addedChars = grown;
    }

    // Every block before the position ends in a CR LF in the text.
    qsizetype from = position + document->findBlock(position).blockNumber();
    qsizetype to = from;
    for (qsizetype i = 0; i < removedChars && to < m_shownLength; ++i)
        to += UnitFrom(m_text, to);
    qsizetype first = position;
    qsizetype last = position + addedChars;
    while (first < last && from < to) {
        const qsizetype unit = UnitFrom(m_text, from);
        if (!ShowsAs(QStringView(m_text).mid(from, unit), document->characterAt(int(first))))
            break;
        from += unit;
        ++first;
    }
    while (first < last && from < to) {
        const qsizetype unit = UnitBefore(m_text, to, from);
        if (!ShowsAs(QStringView(m_text).mid(to - unit, unit), document->characterAt(int(last - 1))))
            break;
        to -= unit;
        --last;
    }
    if (first == last && from == to)
        return;

    // What the user typed or pasted, with its line breaks (the ends of blocks) as CR LF; what
    // Undo brought back, with the characters it held.
    QString typed;
    typed.reserve(2 * (last - first));
    std::optional<std::vector<const TakenSpan*>> taken;
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = document->characterAt(int(i));
        if (c == QChar::ParagraphSeparator) {
            typed.append(u"\r\n");
        } else if (c == QChar::LineSeparator) {
            if (!taken)
                taken = takenSpansShown(first, last);
            typed.append(QChar(TakenCharacterAt(*taken, i)));
        } else {
            typed.append(c);
        }
    }
    rememberTaken(first, from, to);
    ++m_rewrites;
    m_text.replace(from, to - from, typed);
    m_shownLength += typed.size() - (to - from);
    // A lone CR and a lone LF that met where the user deleted what stood between them (or where
    // Undo brought one back) are a CR LF now, one line break: the widget, which shows two, is
    // shown the text anew.
    const qsizetype end = from + typed.size();
    if ((from > 0 && IsCrLfAt(m_text, from - 1)) || (end > from && IsCrLfAt(m_text, end - 1))) {
        m_shownIsPrefix = false;
        markDirty();
    }
}

void MultiLineTextBox::rememberTaken(qsizetype at, qsizetype from, qsizetype to)
{
    TakenSpan span;
    span.at = at;
    QString shown;
    for (qsizetype i = from; i < to;) {
        const qsizetype unit = UnitFrom(m_text, i);
        const char16_t c = m_text.at(i).unicode();
        if (unit == 2) {
            shown.append(QChar::ParagraphSeparator);
        } else if (IsShownAsLineBreak(c)) {
            span.shownAsBreak.emplace_back(shown.size(), c);
            shown.append(QChar::LineSeparator);
        } else {
            shown.append(QChar(c));
        }
        i += unit;
    }
    if (span.shownAsBreak.empty())
        return;
    span.length = shown.size();
    span.shownHash = qHash(shown);
    // Undo goes back step by step: the spans of the latest edits are the ones it meets.
    constexpr std::size_t kKept = 100;
    if (m_taken.size() == kKept)
        m_taken.erase(m_taken.begin());
    m_taken.push_back(std::move(span));
}

std::vector<const MultiLineTextBox::TakenSpan*> MultiLineTextBox::takenSpansShown(qsizetype first,
                                                                                 qsizetype last) const
{
    const QTextDocument* document = textEdit()->document();
    const qsizetype length = document->characterCount() - 1;
    std::vector<const TakenSpan*> shown;
    for (auto span = m_taken.rbegin(); span != m_taken.rend(); ++span) {
        if (span->at >= last || span->at + span->length <= first || span->at + span->length > length)
            continue;
        QString there;
        there.reserve(span->length);
        for (qsizetype i = span->at; i < span->at + span->length; ++i)
            there.append(document->characterAt(int(i)));
        if (qHash(there) == span->shownHash)
            shown.push_back(&*span);
    }
    return shown;
}

char16_t MultiLineTextBox::TakenCharacterAt(const std::vector<const TakenSpan*>& spans, qsizetype position)
{
    for (const TakenSpan* span : spans) {
        if (position < span->at || position >= span->at + span->length)
            continue;
        const qsizetype offset = position - span->at;
        const auto found = std::lower_bound(
            span->shownAsBreak.begin(), span->shownAsBreak.end(), offset,
            [](const std::pair<qsizetype, char16_t>& entry, qsizetype wanted) { return entry.first < wanted; });
        if (found != span->shownAsBreak.end() && found->first == offset)
            return found->second;
    }
    return QChar::LineSeparator;
}

void MultiLineTextBox::sync()
{
    Control::sync();
    QPlainTextEdit* edit = textEdit();
    QTextDocument* document = edit->document();
    // The tail a cut of the text took goes, past the widget's undo history as any text of the
    // program.
    if (std::exchange(m_cutPending, false)) {
        m_showing = true;
        const QSignalBlocker quiet(edit);  // showing the text is no typing
        document->setUndoRedoEnabled(false);
        QTextCursor cursor(document);
        cursor.setPosition(int(m_documentLength));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        document->setUndoRedoEnabled(true);
        m_showing = false;
        m_documentLength = document->characterCount() - 1;
    }
    // A CR at the very end may be the first half of a CR LF still to come; show it with its LF.
    qsizetype ready = m_text.size();
    if (ready > 0 && m_text.at(ready - 1) == QLatin1Char('\r'))
        --ready;
    // A text assigned since the last refresh, against the one the widget shows the beginning of:
    // the same beginning, and the widget keeps it.
    bool assigned = std::exchange(m_assignedFrom, false);
    if (m_shownBefore) {
        const QStringView shown = QStringView(*m_shownBefore).first(m_shownLength);
        const QStringView now = QStringView(m_text).first(ready);
        if (now.size() >= shown.size() && now.first(shown.size()) == shown) {
            m_shownIsPrefix = true;
            assigned = true;
        } else if (now.size() < shown.size() && shown.first(now.size()) == now
                   && !(now.size() > 0 && IsCrLfAt(shown, now.size() - 1))) {
            // (A cut between the CR and the LF of a line break the widget shows as one is no cut
            // of the widget's characters: that text is shown anew.)
            // Its tail goes, counted in the document's characters, past the widget's undo history
            // as any text of the program.
            qsizetype cut = shown.size() - now.size();
            for (qsizetype i = now.size(); i + 1 < shown.size(); ++i) {
                if (IsCrLfAt(shown, i))
                    --cut;
            }
            m_showing = true;
            const QSignalBlocker quiet(edit);  // showing the text is no typing
            document->setUndoRedoEnabled(false);
            QTextCursor cursor(document);
            cursor.setPosition(int(m_documentLength - cut));
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            document->setUndoRedoEnabled(true);
            m_showing = false;
            m_shownLength = now.size();
            m_documentLength = document->characterCount() - 1;
            m_shownIsPrefix = true;
            assigned = true;
        }
        m_shownBefore.reset();
    }
    // A CR that the widget shows alone (the user's edit left it at the end) and an LF that comes
    // now are one line break: the widget is shown the whole text anew.
    const bool joinsShownCr =
        ready > m_shownLength && m_shownLength > 0 && IsCrLfAt(m_text, m_shownLength - 1);
    const QSignalBlocker quiet(edit);  // showing the text is no typing
    m_showing = true;
    const bool anew = !m_shownIsPrefix || ready < m_shownLength || joinsShownCr;
    if (anew) {
        edit->setPlainText(toShown(QStringView(m_text).left(ready)));
    } else if (ready > m_shownLength) {
        // What the program writes is no edit of the user's: it goes past the undo history and
        // clears it, as setPlainText does, so Undo never takes back a row of the program.
        document->setUndoRedoEnabled(false);
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(toShown(QStringView(m_text).mid(m_shownLength, ready - m_shownLength)));
        document->setUndoRedoEnabled(true);
    }
    // A text assigned whole leaves the widget as showing it anew does: its undo history cleared,
    // the text cursor at the start, the view at the top left.
    if (assigned && !anew) {
        document->clearUndoRedoStacks();
        edit->setTextCursor(QTextCursor(document));
        edit->horizontalScrollBar()->setValue(0);
        edit->verticalScrollBar()->setValue(0);
    }
    m_showing = false;
    if (!document->isUndoAvailable() && !document->isRedoAvailable())
        m_taken.clear();  // nothing left that Undo could bring back
    m_shownLength = ready;
    m_shownIsPrefix = true;
    m_documentLength = document->characterCount() - 1;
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
