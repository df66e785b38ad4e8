// The parameter panel: the number of steps ("+ 1" and "- 1" beside "Schritte: "), the four
// direction presets, the natural lengths ("IN") and the marking of the length boxes by the
// direction of their step.
//
// The step count lives in two boxes: the hidden txtN holds N, the index of the last active column,
// and txtSchritte shows N + 1. The buttons only write txtN; everything else follows from a cascade
// of change behaviours: txtN's writes txtSchritte, and txtSchritte's starts the walk afresh.
#pragma once

#include "toolkit/control_array.h"
#include "toolkit/controls.h"
#include "toolkit/text_box.h"

namespace korvanta {

class HandDrawing;
class ResultList;
class StepTable;
class TallyKeeper;
class WalkView;
class Walker;

class ParameterPanel {
public:
    struct Controls {
        TextBox& txtSchritte;              // N + 1 (locked); assigning it runs StepCountChanged
        ControlArray<Label, 2>& Label14;  // the direction labels beside the first hidden column
    };
    // The owners the cascades call.
    struct Owners {
        Walker& walker;
        TallyKeeper& tally;
        ResultList& results;
        WalkView& view;
        HandDrawing& hand;
    };

    ParameterPanel(StepTable& table, Controls controls, Owners owners);

    // panel/step_count.cpp
    void AddStep();           // click of cmdPlus, "+ 1"
    void RemoveStep();        // click of cmdMinus, "- 1"
    void StepIndexChanged();  // change behaviour of txtN
    void StepCountChanged();  // change behaviour of txtSchritte

    // panel/presets.cpp
    void ApplyDirectionPreset(int index);  // click of cmdOption(index)
    void SetNaturalLengths();              // click of cmdNatZ, "IN"

    // panel/length_boxes.cpp
    void MarkLengthBoxes();                     // click of the hidden Command9
    void ColourLengthBox(int index, int code);  // the colour of direction code 0..3
    void ResetLengthBoxes();                    // click of the hidden Command10

private:
    StepTable& m_table;
    TextBox& txtSchritte;
    ControlArray<Label, 2>& Label14;
    Owners m_owners;
};

}  // namespace korvanta
