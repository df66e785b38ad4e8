// The result list of the target search: its rows in txtSammlung and their count in txtAnzahl.
#include "app/form1.h"

namespace korvanta {

// The "x" at the list; also part of a change of the step count. The count box is left empty,
// not "0", and the next row is numbered 1.
void Form1::ClearResults()
{
    txtSammlung.setText(QString());
    foundCount = 0;
    txtAnzahl.setText(QString());
}

}  // namespace korvanta
