// The window of "Auswerten": beside the main window, not modal. At the top what was counted and
// why no walk reaches the target, below it the walks sorted by shape (from the result list, or
// every walk of the whole cycle where they are few enough) as a table with a column each for the
// crossing, the class, what the class joins, the area and the perimeter; the list's own rows stay
// as they are. "Weg zeigen" (also Enter or a double click on a row) shows the chosen walk on the
// surface, "Bilanz zeichnen" draws the whole cycle's tally there, "Neu auswerten" counts and sorts
// the table as it is now. Every control has a German name for assistive technology and is reached
// by Tab; the accelerators stand in the captions.
#pragma once

#include "lesson/walk_report.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QSortFilterProxyModel>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace korvanta {

// The sorted walks as the rows of a table; the sort role of each column orders by its number.
class SortedWalksModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Number, Codes, Crossing, Class, Area, Perimeter, Joins, ColumnCount };
    static constexpr int kSortRole = Qt::UserRole + 1;
    static constexpr int kSimpleRole = Qt::UserRole + 2;  // true for walks that are kreuzungsfrei

    using QAbstractTableModel::QAbstractTableModel;

    void setWalks(std::shared_ptr<const SortedWalks> walks);
    const SortedWalks* walks() const { return m_walks.get(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const SortedWalks> m_walks;
};

// What the window shows after a count: the lines at the top and the two sortings.
struct CountAnswers {
    QStringList lines;
    std::shared_ptr<const SortedWalks> listWalks;   // null when the list could not be sorted
    std::shared_ptr<const SortedWalks> cycleWalks;  // null when the cycle has too many walks
};

class CountWindow : public QDialog {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const std::vector<double>& codes)> showWalk;  // "Weg zeigen"
        std::function<void()> drawTally;                                   // "Bilanz zeichnen"
        std::function<void()> refresh;                                     // "Neu auswerten"
    };

    CountWindow(QWidget* parent, Actions actions);
    ~CountWindow() override;

    void showAnswers(CountAnswers answers);

    // The parts, for tests and assistive technology.
    QPlainTextEdit* summary() const { return m_summary; }
    QComboBox* source() const { return m_source; }  // 0: the list's rows, 1: the whole cycle
    QCheckBox* onlySimple() const { return m_onlySimple; }
    QTableView* table() const { return m_table; }
    QPushButton* showWalkButton() const { return m_showWalk; }
    QPushButton* drawTallyButton() const { return m_drawTally; }
    QPushButton* refreshButton() const { return m_refresh; }
    // The codes of the walk in the chosen row of the table; empty when no row is chosen.
    std::vector<double> chosenCodes() const;
    // "Weg zeigen": the chosen row's walk on the surface; nothing without a chosen row.
    void showChosenWalk();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSource();

    Actions m_actions;
    CountAnswers m_answers;
    QPlainTextEdit* m_summary;
    QComboBox* m_source;
    QCheckBox* m_onlySimple;
    QTableView* m_table;
    QPushButton* m_showWalk;
    QPushButton* m_drawTally;
    QPushButton* m_refresh;
    QPushButton* m_close;
    SortedWalksModel m_model;
    QSortFilterProxyModel m_filter;
};

}  // namespace korvanta
