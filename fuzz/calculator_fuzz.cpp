// The calculator window's logic on what a user may type or paste: the input
// is X, or X and Y separated by a TAB, run through every operation, the
// default button and the memory cells, over the shipped definitions.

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
    const auto [x, y] = fuzz::SplitAtTab(input);

    Calculator calc;
    calc.SetXText(x);
    calc.SetYText(y);
    for (Operation op :
         {Operation::Convert, Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
        calc.SetOperation(op);
        if (calc.ZInvalid() == calc.DragZ().has_value()) fuzz::Finding("Z can be dragged without a result");
        if (auto z = calc.DragZ()) {
            // Every result the calculator shows reads back through it: its
            // number always, and the whole text unless the evaluator meets
            // the limits of its range (a product beyond the range of a
            // double, an exponent beyond 100) on the way.
            std::string number = z->Name.substr(0, z->Name.find(' '));
            for (char& c : number) c = c == 'E' ? 'e' : c;
            double shown = 0;
            if (!ReadNumber(number, shown))
                fuzz::Finding("a result whose number does not read back: " + z->Name);
            Calculator back;
            back.DropOnX(*z);
            const int16_t err = back.ErrX();
            if (err == ErrNone ? !DimsEqual(back.QtyX().Dims, z->Dims)
                               : err != ErrWeirdNumber && err != ErrExponentTooLarge)
                fuzz::Finding("a result that does not read back: " + z->Name);
            calc.StoreInCell(MemoryCell::B, *z);
        }
    }
    if (calc.YDefaultEnabled()) calc.UseYDefault();
    if (auto q = calc.DragX()) calc.DropOnY(*q);
    if (auto q = calc.DragCell(MemoryCell::B)) calc.DropOnX(*q);
    return 0;
}
