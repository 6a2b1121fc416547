// One measured figure beside its budget, printed as a line or gathered into the --json object.
#pragma once

#include <string>
#include <vector>

namespace budgets {

struct Figure {
    std::string key;   // the --json member
    std::string label; // the readable line
    double value = 0.0;
    double budget = 0.0;
    bool lowerIsBetter = true;
    std::string unit;

    bool Within() const { return lowerIsBetter ? value <= budget : value >= budget; }
};

// Extra members of the JSON object that have no budget of their own.
struct Extra {
    std::string key;
    double value = 0.0;
};

struct Report {
    std::vector<Figure> figures;
    std::vector<Extra> extras;
    void Print(bool json) const;
    bool AllWithin() const;
};

// The endless run played by the perfect autopilot: allocations and logic time per frame.
void MeasureRunLogic(Report& report, long frames);

} // namespace budgets
