// The budget report: every figure the project has a budget for, beside that budget.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "budgets/Budget.h"
#include "budgets/RenderFigures.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    bool json = false;
    long frames = 20000;
    const char* renderFigures = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0)
            json = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = std::atol(argv[++i]);
        // Figures measured in a window by qf_desktop_figures.
        else if (std::strcmp(argv[i], "--render") == 0 && i + 1 < argc)
            renderFigures = argv[++i];
        else {
            std::fprintf(stderr, "usage: qf_budgets [--json] [--frames N] [--render FILE]\n");
            return 2;
        }
    }
    platform::SetLogQuiet(true);
    budgets::Report report;
    budgets::MeasureRunLogic(report, frames < 1000 ? 1000 : frames);
    if (renderFigures) budgets::AddRenderFigures(report, renderFigures);
    report.Print(json);
    return report.AllWithin() ? 0 : 1;
}
