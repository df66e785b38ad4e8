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

    // The title shows the progress while a search runs, the program's name otherwise.
    void ShowSearchProgress(std::optional<int> percent) override
    {
        const QString title = percent ? QString::fromUtf16(kSearchTitle).arg(*percent)
                                      : QString::fromUtf16(kWindowTitle);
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
    // Step count.
    cmdPlus.onClick = [this] { panel.AddStep(); };
    cmdMinus.onClick = [this] { panel.RemoveStep(); };
    txtN.onChange = [this] { panel.StepIndexChanged(); };
    txtSchritte.onChange = [this] { panel.StepCountChanged(); };

    // Step table, odometer and log.
    cmdLauf.onClick = [this] { walker.EvaluateWalk(); };
    cmdclProt.onClick = [this] { walker.ClearLog(); };
    cmdWeiter.onClick = [this] { walker.NextCombination(); };
    Command2.onClick = [this] { walker.ResetWalk(); };
    txtVon.each([this](int, TextBox& box) { box.onChange = [this] { walker.LowerBoundChanged(); }; });

    // Presets, lengths and the marking of the length boxes.
    cmdOption.each([this](int index, Button& button) {
        button.onClick = [this, index] { panel.ApplyDirectionPreset(index); };
    });
    cmdNatZ.onClick = [this] { panel.SetNaturalLengths(); };
    Command9.onClick = [this] { panel.MarkLengthBoxes(); };
    Command10.onClick = [this] { panel.ResetLengthBoxes(); };

    // Target search and result list.
    cmdSuche.onClick = [this] { search.SearchTarget(); };
    Command1.onClick = [this] { search.StopSearch(); };
    Command3.onClick = [this] { results.ClearResults(); };
    // Enter in a target box is a click on "(Weiter) Suche".
    txtZielx.onEnter = [this] { cmdSuche.button()->click(); };
    txtZiely.onEnter = [this] { cmdSuche.button()->click(); };

    // Endpoint tally and its overlay.
    cmdDelB.onClick = [this] { tally.ClearTally(); };
    cmdB.onClick = [this] { view.ShowTally(); };

    // Scale and walk drawing.
    hscSkala.onChange = [this] { view.ScaleChanged(); };
    hscSkala.onScroll = [this] { view.ScaleChanged(); };
    Command6.onClick = [this] { view.ScaleUp(); };
    Command7.onClick = [this] { view.ScaleDown(); };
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
                               "actionWegZeigen", [this](const QString& line) { ShowListedWalk(line); }});
    steps.onStep = [this](const StepDrawing::Step& step) { hints.StepDrawn(step); };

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
}

}  // namespace korvanta
