// Text boxes: the single-line box and the multi-line box of the result list and the log.
#pragma once

#include "toolkit/control.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace korvanta {

// A single-line text box. It keeps its text and the number ParseNumber reads from it, so a
// routine reads either at no cost. Assigning a text that differs from the current one runs the
// change behaviour at once, before setText returns; typing does the same; assigning the same text
// runs nothing. A locked box refuses typing but takes assigned text.
//
// A box whose number the routines read can show that its text is not read whole (IsReadWhole:
// "2,5", "vier", "1 2", "3a"): a dashed underline of black and white inside its edge, which keeps
// its back and text colours and shows on any of them. No other mark of the program looks like it.
// In such a box the comma key types a decimal point, the one separator ParseNumber reads; a comma
// that comes by other means (pasted, assigned from a file) stays as it came.
class TextBox : public Control {
public:
    // The widget's property that is true while it shows the mark.
    static constexpr char kNotReadWholeProperty[] = "notReadWhole";

    void create(QWidget* container, const QString& name, const Design& design);

    const QString& text() const { return m_text; }
    double number() const { return m_number; }  // ParseNumber(text())
    void setText(const QString& text);
    // The same for a Latin-1 text; allocates only when the text differs.
    void setText(QLatin1StringView text);

    QColor backColor() const { return QColor::fromRgba(m_back); }
    void setBackColor(const QColor& color) { setBackRgb(color.rgba()); }
    // The same for a colour as a plain RGBA value: a colour the box already has costs one
    // comparison, for routines that colour boxes on every step of a search.
    void setBackRgb(QRgb rgba)
    {
        if (rgba != m_back)
            changeBackColor(rgba);
    }

    // Change behaviour: runs whenever the text changes, by typing or by assignment.
    std::function<void()> onChange;
    // Runs when the user presses Enter in the box.
    std::function<void()> onEnter;

    // Runs after the comma key typed a point into a box that reads its number.
    std::function<void()> onCommaTyped;
    // Runs after a change of the text of a box that reads its number, typed or assigned, when the
    // text is not read whole or was not before: what the box reads changed. Not held quiet by
    // QuietChanges, which holds only onChange.
    std::function<void()> onReadingChanged;

    // Whether the box marks a text that is not read whole; off until set.
    bool readsNumber() const { return m_readsNumber; }
    void setReadsNumber(bool reads);
    // Whether the box's text is read whole, or the box reads no number: no mark is due.
    bool textReadWhole() const;

    QLineEdit* lineEdit() const { return static_cast<QLineEdit*>(widget()); }
    void sync() override;

    // Called by the widget when the user changed its text.
    void takeTypedText(const QString& text);

private:
    void changed();
    void readingMayHaveChanged();
    void changeBackColor(QRgb rgba);

    QString m_text;
    double m_number = 0;
    bool m_readsNumber = false;
    bool m_wasReadWhole = true;  // the text was read whole at the last change (boxes that read)
    QRgb m_back = 0;
    quint64 m_version = 0;       // counts text changes
    quint64 m_shownVersion = 0;  // the version the widget shows
    quint64 m_backVersion = 0;
    quint64 m_shownBackVersion = 0;
};

// Appends `more` to `text`. When the text must be copied to take it (its buffer is shared or
// full), the copy gets room for as much again: a long text that grows by short pieces is copied
// once each time it doubles, never at every piece.
void AppendGrowing(QString& text, QStringView more);

// A multi-line text box with both scroll bars and unwrapped lines. Its text keeps the line breaks
// as CR LF; the widget shows them as lines. Appending is cheap, and a widget that already shows
// the beginning of the text receives only the appended part. Assigning a text that begins or
// continues the one shown (Undo and Redo of a row) cuts the widget's tail or appends to it; the
// widget is then left as showing the text anew leaves it (text cursor at the start, view at the
// top left, its own undo history cleared).
//
// The text is kept exactly: every character the user did not touch stays as it was, also those
// the widget shows in its own way (a no-break space, a lone CR or LF, U+2028, U+2029). Typing
// costs what the edit costs, whatever the text's length: the box takes only the changed span from
// the widget and splices it into its text. What the user types or pastes keeps its characters;
// its line breaks become CR LF. A paste from a clipboard or selection that has no owner (by any
// way: the keys, the context menu, the middle click) pastes nothing.
class MultiLineTextBox : public Control {
public:
    void create(QWidget* container, const QString& name, const Design& design);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void append(QStringView text);
    // Assigns the first `length` characters of `source` (Undo and Redo of a row). The caller
    // vouches that the box's text and `source` agree on their first min(text().size(), length)
    // characters; the box compares nothing. Its own text is cut to `length` in place or continued
    // from `source`, so only the characters that come are copied, and its widget loses its tail
    // or receives the rest. In all else it acts as setText(source.left(length)) would: the widget
    // is left as showing the text anew; a cut counts as a rewrite, a continuation as an append.
    // Assignments since the last refresh that gave the box back the very text it held (the same
    // characters in the same buffer: a restore that took the box's own text) change nothing the
    // widget shows.
    void setTextFrom(QStringView source, qsizetype length);
    // Counts the changes of the text other than appends (an assigned text, the user's edit): while
    // it stays the same, the text is the one it was with something appended at its end.
    quint64 rewrites() const { return m_rewrites; }

    QPlainTextEdit* textEdit() const { return static_cast<QPlainTextEdit*>(widget()); }
    void sync() override;

    // What the box does with one of its lines when the user chooses it: by a double click on the
    // line, by the first entry of its context menu (the line under the mouse, or the line of the
    // text cursor when the menu comes from the keyboard), or by the key in the box (the line of
    // the text cursor). `run` receives the line's text without its line break.
    struct LineChoice {
        QString menuText;  // the context menu's entry, with & before its accelerator
        QKeySequence key;  // one key combination
        QString keyName;   // the key as the menu shows it, in the window's own words
        const char* name;  // object name of the context menu's entry
        std::function<void(const QString& line)> run;
    };
    void setLineChoice(LineChoice choice) { m_lineChoice = std::move(choice); }
    const LineChoice& lineChoice() const { return m_lineChoice; }
    // The text of line `line` (0 = the first) as the widget shows it; empty beyond the last line.
    QString lineText(int line) const;
    // Runs the line choice on line `line`; nothing when the box has none.
    void chooseLine(int line);

private:
    // The widget's document changed at a position (in the document's characters): removed
    // characters gave way to added ones.
    void takeTypedChange(int position, int removed, int added);

    // What the widget's undo needs to put back exactly: a span the user's edit took from the
    // text holding characters the widget shows as U+2028 (a lone CR or LF, U+2028, U+2029, the
    // frame marks). The document keeps only U+2028 for them; when Undo brings the span back, the
    // box takes the characters it held. Recognised by its place and what the document shows
    // there; forgotten when the widget's undo history is cleared.
    struct TakenSpan {
        qsizetype at = 0;      // its position in the document
        qsizetype length = 0;  // its length in the document's characters
        size_t shownHash = 0;  // the hash of the document's characters it was shown as
        std::vector<std::pair<qsizetype, char16_t>> shownAsBreak;  // offset in the span, character
    };
    void rememberTaken(qsizetype at, qsizetype from, qsizetype to);
    // The spans taken before that the document shows again where they were, touching the
    // document's characters first..last; the latest first.
    std::vector<const TakenSpan*> takenSpansShown(qsizetype first, qsizetype last) const;
    // The character the box held at a document position that shows U+2028 in one of those
    // spans; U+2028 itself when none covers it.
    static char16_t TakenCharacterAt(const std::vector<const TakenSpan*>& spans, qsizetype position);
    std::vector<TakenSpan> m_taken;

    QString m_text;
    quint64 m_rewrites = 0;
    qsizetype m_shownLength = 0;     // the widget shows m_text.left(m_shownLength)...
    bool m_shownIsPrefix = true;     // ...as long as this holds; else it needs the whole text
    qsizetype m_documentLength = 0;  // characters in the widget's document, its last block end not counted
    // The widget still holds characters beyond m_documentLength that a cut of the text took: the
    // next refresh removes them.
    bool m_cutPending = false;
    // A text was assigned through setTextFrom: the next refresh leaves the widget as showing it anew.
    bool m_assignedFrom = false;
    bool m_showing = false;          // the box is writing its text into the widget
    // The text the widget shows m_shownLength characters of, while m_text is one assigned since.
    std::optional<QString> m_shownBefore;
    LineChoice m_lineChoice{};
};

}  // namespace korvanta
