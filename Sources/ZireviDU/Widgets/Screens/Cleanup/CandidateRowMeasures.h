#pragma once

#include "ZireviDU/State/Cleanup/CandidateListMeasures.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowLayout.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace ZireviDU {

// The widths that decide each candidate row's lines, measured for a whole list on the worker
// that prepared it: by position, each name and parent folder, and the widest and narrowest of
// every width over all the candidates. `key` names the fonts, language and home folder they were
// measured with; measures of another key are not used. Whether each has an app-cache line (a
// row's line more) comes along, as the list's model asks it of every candidate.
struct CandidateRowMeasures final : CandidateListMeasures {
    QString key;
    std::vector<int> nameWidths;
    std::vector<int> pathWidths;
    std::vector<std::uint8_t> hasContextAt;
    CandidateRowLayout::ShapeWidths widest;
    CandidateRowLayout::ShapeWidths narrowest;
};

}  // namespace ZireviDU
