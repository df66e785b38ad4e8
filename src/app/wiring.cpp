// Wires every event of every control to its routine, in one place.
#include "app/form1.h"

namespace korvanta {

void Form1::wireEvents()
{
    // Step count.
    cmdPlus.onClick = [this] { AddStep(); };
    cmdMinus.onClick = [this] { RemoveStep(); };
    txtN.onChange = [this] { StepIndexChanged(); };
    txtSchritte.onChange = [this] { StepCountChanged(); };

    // Step table, odometer and log.
    cmdLauf.onClick = [this] { EvaluateWalk(); };
    cmdclProt.onClick = [this] { ClearLog(); };
    cmdWeiter.onClick = [this] { NextCombination(); };
    Command2.onClick = [this] { ResetWalk(); };
    txtVon.each([this](int, TextBox& box) { box.onChange = [this] { LowerBoundChanged(); }; });

    // Presets, lengths and the marking of the length boxes.
    cmdOption.each([this](int index, Button& button) {
        button.onClick = [this, index] { ApplyDirectionPreset(index); };
    });
    cmdNatZ.onClick = [this] { SetNaturalLengths(); };
    Command9.onClick = [this] { MarkLengthBoxes(); };
    Command10.onClick = [this] { ResetLengthBoxes(); };

    // Target search and result list.
    cmdSuche.onClick = [this] { SearchTarget(); };
    Command1.onClick = [this] { StopSearch(); };
    Command3.onClick = [this] { ClearResults(); };
    // Enter in a target box is a click on "(Weiter) Suche".
    txtZielx.onEnter = [this] { cmdSuche.button()->click(); };
    txtZiely.onEnter = [this] { cmdSuche.button()->click(); };

    // Endpoint tally and its overlay.
    cmdDelB.onClick = [this] { ClearTally(); };
    cmdB.onClick = [this] { ShowTally(); };

    // Scale and walk drawing.
    hscSkala.onChange = [this] { ScaleChanged(); };
    hscSkala.onScroll = [this] { ScaleChanged(); };
    Command6.onClick = [this] { ScaleUp(); };
    Command7.onClick = [this] { ScaleDown(); };
    Command5.onClick = [this] { DrawWalk(); };
    cmdWegzeigen.onClick = [this] { DrawWalk(); };

    // Hand drawing and the cursor cross.
    picWeg.onMouseMove = [this](const MouseInfo& mouse) { PointerMoved(mouse.x, mouse.y); };
    picWeg.onMouseDown = [this](const MouseInfo& mouse) { PointerPressed(mouse.x, mouse.y); };
    Command8.onClick = [this] { ClearDrawing(); };
    Command11.onClick = [this] { ClearHandDrawing(); };

    // "Beenden".
    Command4.onClick = [] { End(); };

    // Hint bar and comment box. Every control with a fixed hint writes it; the step boxes compose
    // theirs; the bare frame and the bare window have their own. picWeg writes its hint in
    // PointerMoved above. Labels, lines, outlines and the other controls stay unwired: a label
    // takes the mouse and does nothing, a line or outline leaves it to its container.
    for (const FixedHint& fixed : FixedHints())
        fixed.control->onMouseMove = [this, hint = fixed.hint](const MouseInfo&) { ShowHint(*hint); };
    txtBis.each([this](int index, TextBox& box) {
        box.onMouseMove = [this, index](const MouseInfo&) { RangeBoxMoved(index); };
    });
    txtVon.each([this](int index, TextBox& box) {
        box.onMouseMove = [this, index](const MouseInfo&) { RangeBoxMoved(index); };
    });
    txtSchritt.each([this](int index, TextBox& box) {
        box.onMouseMove = [this, index](const MouseInfo&) { DirectionBoxMoved(index); };
    });
    txtds.each([this](int index, TextBox& box) {
        box.onMouseMove = [this, index](const MouseInfo&) { LengthBoxMoved(index); };
    });
    Frame1.onMouseMove = [this](const MouseInfo&) { BareFrameMoved(); };
    onMouseMove = [this] { BareWindowMoved(); };
}

}  // namespace korvanta
