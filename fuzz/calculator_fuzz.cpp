// The calculator window's logic on what a user may type or paste: the input
// is X, or X and Y separated by a TAB, run through every operation, the
// default button and the memory cells, over the shipped definitions.

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/calculator.h"
#include "engine/evaluator.h"
#include "fuzz/support.h"

using namespace kelunor;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Restore(fuzz::ShippedTables());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t tab = input.find('\t');
    const std::string_view x = input.substr(0, tab);
    const std::string_view y = tab == std::string_view::npos ? std::string_view() : input.substr(tab + 1);

    Calculator calc;
    calc.SetXText(x);
    calc.SetYText(y);
    for (Operation op : {Operation::Convert, Operation::Add, Operation::Subtract, Operation::Multiply,
                         Operation::Divide}) {
        calc.SetOperation(op);
        if (calc.ZInvalid() == calc.DragZ().has_value()) fuzz::Finding("Z can be dragged without a result");
        if (auto z = calc.DragZ()) {
            // Every result the calculator shows reads back through it: its
            // number always, the whole text as long as its unit needs no
            // exponent beyond the evaluator's limit of 100 and its value in
            // fundamental units stays well inside the range of a double.
            std::string number = z->Name.substr(0, z->Name.find(' '));
            for (char& c : number) c = c == 'E' ? 'e' : c;
            double shown = 0;
            if (!ReadNumber(number, shown)) fuzz::Finding("a result whose number does not read back: " + z->Name);
            bool writable = shown == 0 || (std::fabs(shown) < 1e250 && std::fabs(shown) > 1e-250);
            for (int i = 1; i <= FundCount; ++i) writable = writable && std::abs(z->Dims[i]) <= 100;
            Calculator back;
            back.DropOnX(*z);
            if (writable && (back.ErrX() != 0 || !DimsEqual(back.QtyX().Dims, z->Dims)))
                fuzz::Finding("a result that does not read back: " + z->Name);
            calc.StoreInCell(MemoryCell::B, *z);
        }
    }
    if (calc.YDefaultEnabled()) calc.UseYDefault();
    if (auto q = calc.DragX()) calc.DropOnY(*q);
    if (auto q = calc.DragCell(MemoryCell::B)) calc.DropOnX(*q);
    return 0;
}
