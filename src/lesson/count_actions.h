// "Auswerten": how many walks of the table end at the target, counted without listing them, why
// none does, and the walks sorted by shape, in the window of its own (count_window.h); the whole
// cycle's tally drawn on the surface as "B" draws the endpoint tally; and, before a search that can
// find nothing, the reason in the hint bar.
#pragma once

#include "lesson/count_window.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace korvanta {

class HintBar;
class MultiLineTextBox;
class StepTable;
class TargetSearch;
class TextBox;
class WalkView;
struct CountResult;
struct CountTable;

class CountActions {
public:
    struct Inputs {
        QWidget& window;  // the parent of the window and of the progress of a long count
        const StepTable& table;
        const TextBox& txtZielx;
        const TextBox& txtZiely;
        const MultiLineTextBox& txtSammlung;
        WalkView& view;
        HintBar& hints;
        const TargetSearch& search;
        // "Weg zeigen" of a walk given by its codes: the window puts them into the "Weg" row and
        // draws the walk, one step of the undo history.
        std::function<void(const std::vector<double>& codes)> showWalk;
    };

    explicit CountActions(Inputs inputs)
        : m_in(std::move(inputs))
    {
    }

    // "Wege zählen und sortieren…": the window opens (or comes to the front) and counts and sorts
    // the table as it is now.
    void ShowWindow();
    // Counts and sorts into the open window ("Neu auswerten").
    void Evaluate();
    // "Warum nicht?": the reason no walk (or no walk from the current combination on) reaches
    // the target, or how many do, in the hint bar.
    void WhyNot();
    // "Bilanz des ganzen Zyklus zeichnen": for every grid point the scale shows, how many
    // combinations of the whole cycle end there, drawn as "B" draws the endpoint tally.
    void DrawCycleTally();
    // At "(Weiter) Suche", before the search runs: when the count from the current combination is
    // quick and 0, the hint bar says why the search can find nothing. The search itself runs as
    // ever. Nothing inside a running search.
    void BeforeSearch();

    // The window, while it is open.
    CountWindow* window() const { return m_window; }

private:
    CountTable ReadTable() const;
    // The count of the table, with progress and "Abbrechen" when it may take long; nothing when
    // cancelled.
    std::optional<CountResult> Count(const CountTable& table, bool tally);

    Inputs m_in;
    QPointer<CountWindow> m_window;
};

}  // namespace korvanta
