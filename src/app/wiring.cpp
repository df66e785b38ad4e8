// Wires every event of every control to its routine, in one place; and what the walk engine asks
// of the rooms above it, passed on to them.
#include "app/form1.h"

#include "hints/hint_texts.h"

#include <QWidget>

namespace korvanta {

// The walk engine's requests, each one call of the view, the panel or the window.
class Form1::Display final : public WalkDisplay {
public:
    explicit Display(Form1& form)
        : m_form(form)
    {
    }

    void MarkEndpoint() override { m_form.view.MarkEndpoint(); }
    void DrawWalk() override { m_form.view.DrawWalk(); }
    void MarkLengthBoxes() override { m_form.panel.MarkLengthBoxes(); }
    void ColourLengthBox(int column, int code) override { m_form.panel.ColourLengthBox(column, code); }
    void ResetLengthBoxes() override { m_form.panel.ResetLengthBoxes(); }
    void DotEndpoints(const BlockSearch& passed) override { m_form.view.DotEndpoints(passed); }
    void HoldDrawing() override { m_form.view.HoldDrawing(); }
    void PayDrawing() override { m_form.view.PayDrawing(); }

    // The title shows the progress while a search runs, the program's name otherwise.
    void ShowSearchProgress(std::optional<int> percent) override
    {
        const QString title =
            percent ? QString::fromUtf16(kSearchTitle).arg(*percent) : m_form.document.WindowTitle();
        if (title != m_form.windowTitle())
            m_form.setWindowTitle(title);
        // Vollbild hides the title: the progress shows in the client area there.
        m_form.zoom.ShowSearchProgress(percent);
    }

private:
    Form1& m_form;
};

std::unique_ptr<WalkDisplay> Form1::makeDisplay()
{
    return std::make_unique<Display>(*this);
}

std::vector<Form1::FixedHint> Form1::FixedHints()
{
    return {
        {&picParameter, &kHintParameter},
        {&cmdOption[0], &kHintPresets[0]},
        {&cmdOption[1], &kHintPresets[1]},
        {&cmdOption[2], &kHintPresets[2]},
        {&cmdOption[3], &kHintPresets[3]},
        {&cmdWeiter, &kHintNext},
        {&cmdWegzeigen, &kHintShowWalk},
        {&Command2, &kHintReset},
        {&cmdNatZ, &kHintNaturalLengths},
        {&txtSchritte, &kHintStepCount},
        {&cmdSuche, &kHintSearch},
        {&Command1, &kHintStop},
        {&txtZielx, &kHintTarget},
        {&txtZiely, &kHintTarget},
        {&txtSkala, &kHintScale},
        {&Command5, &kHintShowWalk},
        {&Check1, &kHintShowRun},
        {&cmdLauf, &kHintCoordinates},
        {&txtSammlung, &kHintResults},
        {&txtProtokoll, &kHintLog},
        {&cmdB, &kHintTally},
        {&cmdDelB, &kHintClearTally},
        {&Command8, &kHintClearAll},
        {&Command11, &kHintClearHand},
        {&Text1, &kHintCredit},
    };
}

void Form1::wireEvents()
{
    // An action that changes the task is one step of the undo history.
    const auto step = [this](const char16_t* name, std::function<void()> action) {
        return [this, name, action = std::move(action)] { history.Record(QString::fromUtf16(name), action); };
    };

    // Step count.
    cmdPlus.onClick = step(u"Schritt hinzufügen", [this] { panel.AddStep(); });
    cmdMinus.onClick = step(u"Schritt entfernen", [this] { panel.RemoveStep(); });
    txtN.onChange = [this] { panel.StepIndexChanged(); };
    txtSchritte.onChange = [this] { panel.StepCountChanged(); };

    // Step table, odometer and log.
    cmdLauf.onClick = [this] { walker.EvaluateWalk(); };
    cmdclProt.onClick = step(u"Protokoll löschen", [this] { walker.ClearLog(); });
    cmdWeiter.onClick = step(u"Nächste Kombination", [this] { walker.NextCombination(); });
    Command2.onClick = step(u"Reset", [this] { walker.ResetWalk(); });
    txtVon.each([this](int, TextBox& box) { box.onChange = [this] { walker.LowerBoundChanged(); }; });

    // Presets, lengths and the marking of the length boxes.
    cmdOption.each([this, &step](int index, Button& button) {
        button.onClick = step(u"Voreinstellung", [this, index] { panel.ApplyDirectionPreset(index); });
    });
    cmdNatZ.onClick = step(u"Natürliche Längen", [this] { panel.SetNaturalLengths(); });
    Command9.onClick = [this] { panel.MarkLengthBoxes(); };
    Command10.onClick = [this] { panel.ResetLengthBoxes(); };

    // Target search and result list.
    // A search that can find nothing says why in the hint bar first, and then runs as ever.
    cmdSuche.onClick = [this] {
        count.BeforeSearch();
        search.SearchTarget();
    };
    Command1.onClick = [this] { search.StopSearch(); };
    Command3.onClick = step(u"Liste löschen", [this] { results.ClearResults(); });
    results.onRowWritten = [this] { m_rowInSight.reveal(); };
    // Enter in a target box is a click on "(Weiter) Suche".
    txtZielx.onEnter = [this] { cmdSuche.button()->click(); };
    txtZiely.onEnter = [this] { cmdSuche.button()->click(); };

    // Endpoint tally and its overlay.
    cmdDelB.onClick = [this] { tally.ClearTally(); };
    cmdB.onClick = [this] { view.ShowTally(); };

    // Scale and walk drawing.
    hscSkala.onChange = [this] {
        view.ScaleChanged();
        history.NoteEdit(QStringLiteral("Maßstab"));
    };
    hscSkala.onScroll = [this] {
        view.ScaleChanged();
        history.NoteEdit(QStringLiteral("Maßstab"));
    };
    Command6.onClick = step(u"Maßstab + 1", [this] { view.ScaleUp(); });
    Command7.onClick = step(u"Maßstab - 1", [this] { view.ScaleDown(); });
    Command5.onClick = [this] { view.DrawWalk(); };
    cmdWegzeigen.onClick = [this] { view.DrawWalk(); };

    // Hand drawing and the cursor cross; the surface's hint first.
    picWeg.onMouseMove = [this](const MouseInfo& mouse) {
        hints.SurfaceMoved();
        hand.PointerMoved(mouse.x, mouse.y);
    };
    picWeg.onMouseDown = [this](const MouseInfo& mouse) { hand.PointerPressed(mouse.x, mouse.y); };
    Command8.onClick = [this] { hand.ClearDrawing(); };
    Command11.onClick = [this] { hand.ClearHandDrawing(); };

    // A walk of the result list shown on the surface; the walk drawn step by step names each step.
    txtSammlung.setLineChoice({QStringLiteral("&Weg zeigen"), QKeySequence(Qt::CTRL | Qt::Key_Return),
                               QStringLiteral("Strg+Eingabe"), "actionWegZeigen",
                               [this](const QString& line) { ShowListedWalk(line); }});
    steps.onStep = [this](const StepDrawing::Step& step) {
        hints.StepDrawn(step);
        board.StepDrawn(step);
    };
    // The board view follows the drawing as the surface shows it, and starts the step drawing.
    picWeg.onShown = [this] { board.DrawingShown(); };
    board.onStartSteps = [this] { search.RunWhenIdle([this] { steps.Start(); }); };

    // "Beenden".
    Command4.onClick = [] { End(); };

    // Hint bar and comment box. Every control with a fixed hint writes it; the step boxes compose
    // theirs; the bare frame and the bare window have their own. Labels, lines, outlines and the
    // other controls stay unwired: a label takes the mouse and does nothing, a line or outline
    // leaves it to its container.
    for (const FixedHint& fixed : FixedHints())
        fixed.control->onMouseMove = [this, hint = fixed.hint](const MouseInfo&) { hints.ShowHint(*hint); };
    // The boxes among them say instead what they read while their number's text is not read whole.
    for (const FixedHint& fixed : FixedHints()) {
        if (auto* box = dynamic_cast<TextBox*>(fixed.control))
            box->onMouseMove = [this, box, hint = fixed.hint](const MouseInfo&) { hints.ShowHint(*hint, *box); };
    }
    txtBis.each([this](int index, TextBox& box) {
        box.onMouseMove = [this, index](const MouseInfo&) { hints.RangeBoxMoved(StepRow::Upper, index); };
    });
    txtVon.each([this](int index, TextBox& box) {
        box.onMouseMove = [this, index](const MouseInfo&) { hints.RangeBoxMoved(StepRow::Lower, index); };
    });
    txtSchritt.each([this](int index, TextBox& box) {
        box.onMouseMove = [this, index](const MouseInfo&) { hints.DirectionBoxMoved(index); };
    });
    txtds.each([this](int index, TextBox& box) {
        box.onMouseMove = [this, index](const MouseInfo&) { hints.LengthBoxMoved(index); };
    });
    Frame1.onMouseMove = [this](const MouseInfo&) { hints.BareFrameMoved(); };
    onMouseMove = [this] { hints.BareWindowMoved(); };

    // Undo history and recovery: a search is one step from its click to its row; typing in a box
    // is one step per box; "Lauf zeigen" and the scale bar are steps of their own. Every change
    // refreshes the menu entries and the title's mark, brings the recovery file up to date and the
    // board's compared walks to what the list holds.
    search.onSearchStarting = [this] { history.BeginStep(QStringLiteral("Suche")); };
    search.onSearchEnded = [this] { history.EndStep(); };
    Check1.onClick = [this] {
        history.NoteEdit(QStringLiteral("Lauf zeigen"));
        history.EndEdit();
    };
    history.WatchPresses(Check1.widget());
    history.WatchPresses(hscSkala.widget());
    txtVon.each([this](int, TextBox& box) { history.WatchTyping(box, QStringLiteral("Eingabe „von“")); });
    txtBis.each([this](int, TextBox& box) { history.WatchTyping(box, QStringLiteral("Eingabe „bis“")); });
    txtSchritt.each([this](int, TextBox& box) { history.WatchTyping(box, QStringLiteral("Eingabe „Weg“")); });
    txtds.each([this](int, TextBox& box) { history.WatchTyping(box, QStringLiteral("Eingabe „Länge“")); });
    history.WatchTyping(txtZielx, QStringLiteral("Eingabe „Ziel x“"));
    history.WatchTyping(txtZiely, QStringLiteral("Eingabe „Ziel y“"));
    history.WatchTyping(txtSammlung, QStringLiteral("Eingabe in der Liste"));
    history.WatchTyping(txtProtokoll, QStringLiteral("Eingabe im Protokoll"));
    history.onChanged = [this] {
        menus.ShowHistory(history);
        recovery.Changed();
        board.TaskChanged();
    };
    recoveryBar.Attach(*this, zoom);
    recovery.onOfferChanged = [this] {
        menus.ShowOffer(recovery.hasOffer(), recovery.problem());
        recoveryBar.ShowOffer();
    };
    recovery.onHint = [this](const QString& text) { hints.ShowHint(text); };
    menus.ShowHistory(history);
}

}  // namespace korvanta
