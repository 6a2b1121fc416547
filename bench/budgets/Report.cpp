// Prints the figures beside their budgets, or as one JSON object.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "budgets/Budget.h"

namespace budgets {

// Extras play no part here, since they carry no budget; a report without figures counts as within.
// main turns the result into its exit status.
bool Report::AllWithin() const {
    for (const auto& f : figures)
        if (!f.Within()) return false;
    return true;
}

void Report::Print(bool json) const {
    if (json) {
        // The ordered variant keeps keys in insertion order, so figures come first, then extras.
        nlohmann::ordered_json j;
        for (const auto& f : figures)
            j[f.key] = f.value;
        // An extra sharing a figure's key would replace that figure's value.
        for (const auto& e : extras)
            j[e.key] = e.value;
        j["within_budgets"] = AllWithin();
        std::printf("%s\n", j.dump().c_str());
        return;
    }
    for (const auto& f : figures) {
        std::printf("%-44s %12.3f %-6s budget %s %-10.3f %s\n", f.label.c_str(), f.value, f.unit.c_str(),
                    f.lowerIsBetter ? "<=" : ">=", f.budget, f.Within() ? "ok" : "OVER BUDGET");
    }
    for (const auto& e : extras)
        std::printf("%-44s %12.3f\n", e.key.c_str(), e.value);
}

} // namespace budgets
