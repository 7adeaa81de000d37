#include "cli/batch.h"

#include <algorithm>

#include "cli/options.h"
#include "engine/evaluator.h"
#include "engine/text.h"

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

void CalculateTypedLine(Calculator& calc, std::string_view line) {
    if (line.find('\t') != std::string_view::npos) {
        CalculateLine(calc, line);
        return;
    }
    constexpr std::string_view blank = " ";
    for (size_t start = line.find_first_not_of(blank); start != std::string_view::npos;) {
        const size_t end = std::min(line.find_first_of(blank, start), line.size());
        if (IsToWord(line.substr(start, end - start))) {
            const std::string_view y = Trimmed(line.substr(end), blank);
            Calculate(calc, Trimmed(line.substr(0, start), blank), &y);
            return;
        }
        start = line.find_first_not_of(blank, end);
    }
    Calculate(calc, line, nullptr);
}

void AppendResult(std::string& out, const Calculator& calc) {
    out += calc.ZOutput();
    out += '\t';
    out += calc.ZKind();
    out += '\n';
}

}  // namespace kelunor::cli
