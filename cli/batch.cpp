#include "cli/batch.h"

#include "engine/evaluator.h"

namespace kelunor::cli {

void Calculate(Calculator& calc, std::string_view x, const std::string_view* y) {
    if (y) {
        calc.SetFields(x, *y);
    } else {
        calc.SetFields(x, {});
        if (calc.CurrentOperation() == Operation::Convert && calc.ErrX() == ErrNone) {
            calc.SetYText(calc.DefaultUnitForY());
        }
    }
}

void CalculateLine(Calculator& calc, std::string_view l) {
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    const size_t tab = l.find('\t');
    if (tab == std::string_view::npos) {
        Calculate(calc, l, nullptr);
    } else {
        const std::string_view y = l.substr(tab + 1);
        Calculate(calc, l.substr(0, tab), &y);
    }
}

void AppendResult(std::string& out, const Calculator& calc) {
    out += calc.ZOutput();
    out += '\t';
    out += calc.ZKind();
    out += '\n';
}

}  // namespace kelunor::cli
