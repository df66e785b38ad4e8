// The manual's window: a dialog of its own beside the main window, with the manual's headings as a
// list to jump from and a search bar (Strg+F) to find a word.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QUrl;

namespace korvanta {

class ManualWindow : public QDialog {
    Q_OBJECT

public:
    // The manual at `source` (Markdown), not modal; it closes with its parent.
    ManualWindow(QWidget* parent, const QUrl& source);

    QTextBrowser* text() const { return m_text; }
    // Every heading of the manual, one row each, indented by its level.
    QListWidget* contents() const { return m_contents; }
    QLineEdit* findBox() const { return m_find; }
    QWidget* findBar() const { return m_findBar; }

    // Shows the manual at the heading of this row of the contents.
    void showHeading(int row);
    // Opens the search bar with its box ready for a word (Strg+F).
    void openFind();
    // Selects the next (or previous) place the word in the search box stands, going round at the
    // end of the manual; says so in the bar when the word is nowhere. Returns whether it was found.
    bool findNext(bool backward = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillContents();

    QTextBrowser* m_text;
    QListWidget* m_contents;
    QWidget* m_findBar;
    QLineEdit* m_find;
    QLabel* m_notFound;
};

}  // namespace korvanta
