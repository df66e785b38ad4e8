// A window set up for a search through real clicks, as a user does it: the step count raised with
// "+ 1", a direction preset, natural lengths ("IN"), and "Lauf zeigen" ticked or cleared.
#pragma once

#include "app/form1.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace bench {

constexpr int kPreset90 = 2;
constexpr int kPresetAll = 3;  // "0 - 3"

inline std::unique_ptr<korvanta::Form1> searchWindow(int steps, bool lauf, int preset = kPreset90)
{
    auto form = std::make_unique<korvanta::Form1>();
    form->show();
    while (form->txtN.number() < steps - 1)
        QTest::mouseClick(form->cmdPlus.widget(), Qt::LeftButton);
    QTest::mouseClick(form->cmdOption[preset].widget(), Qt::LeftButton);
    QTest::mouseClick(form->cmdNatZ.widget(), Qt::LeftButton);  // "IN"
    if ((form->Check1.value() == 1) != lauf)
        QTest::mouseClick(form->Check1.widget(), Qt::LeftButton);
    QCoreApplication::processEvents();
    return form;
}

}  // namespace bench
