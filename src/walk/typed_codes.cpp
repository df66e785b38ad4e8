// Codes written into the "Weg" row as typed.
#include "toolkit/numbers.h"
#include "walk/walker.h"

#include <algorithm>

namespace korvanta {

void Walker::TypeCodes(const std::vector<double>& codes)
{
    const int columns = std::min(int(codes.size()), kStepColumns);
    for (int i = 0; i < columns; ++i)
        m_table.txtSchritt[i].setText(FormatSignedText(codes[std::size_t(i)]).view());
}

}  // namespace korvanta
