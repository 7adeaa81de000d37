// The calculator's state and arithmetic without any window toolkit: the X and
// Y operands as evaluated from their fields, the chosen operation, the result
// Z with its kind, the explanation of the current state, the three memory
// cells, and every text that the calculator window shows for them.
//
// The window binds its controls to one Calculator: a field change calls
// SetXText / SetYText, an operation button SetOperation, and after each call
// the window copies the texts (ZOutput, ZKind, XKind, YKind, the captions,
// MemText, MemKind) into its labels and YDefaultEnabled into the default
// button. Nothing here shows a message box or fails towards its caller:
// every refusal is a text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tables.h"

namespace kelunor {

struct UnitText;

enum class Operation { Convert, Add, Subtract, Multiply, Divide };

enum class MemoryCell { A, B, C };

// Title of the message box that shows Explanation().
inline constexpr const char* ExplainTitle = "Kelunor --- Explanation of current state";

// Shown in lblZoutput when a result lies beyond what a double can hold (or
// its dimension exponents beyond 16 bits); Z is then not a result.
inline constexpr const char* OutOfRangeText = "(result out of range)";

// Caption of the option button of an operation ("Convert.  Z=X in units Y").
const char* OperationButtonCaption(Operation op);

class Calculator {
public:
    // The start-up state: both fields empty and evaluated, the cells empty
    // with A selected, conversion chosen and the result recomputed. Needs
    // ErrorText only once a field holds something.
    Calculator();

    // Start-up steps again: empty fields, empty cells, cell A, conversion.
    void Start();

    // Change of a field: the text is stored as typed, lower-cased and
    // evaluated at LevelSum, its kind set, then Recalculate.
    void SetXText(std::string_view text);
    void SetYText(std::string_view text);
    // Both fields at once with one Recalculate (the texts shown end the same
    // as SetXText followed by SetYText); for batch work.
    void SetFields(std::string_view x, std::string_view y);
    // Re-evaluates both fields under the present tables and recomputes
    // (after the definitions were reloaded).
    void Reevaluate();

    // Operation button: captions, then Recalculate.
    void SetOperation(Operation op);

    // Derives Z, its kind, the waiting or refusal text, the explanation and
    // the default button's state from the operands and the operation.
    void Recalculate();

    // What the default button puts into Y: the default output unit text of
    // X's vector, leading blank included. Meaningful while X is valid.
    std::string DefaultUnitForY() const;
    // The default button: Y becomes DefaultUnitForY() (only while enabled).
    void UseYDefault();

    // Field texts as typed.
    const std::string& XText() const { return xText_; }
    const std::string& YText() const { return yText_; }
    Operation CurrentOperation() const { return op_; }
    // FieldByteKinds of each field as typed, found as it was evaluated.
    uint8_t XByteKinds() const { return xByteKinds_; }
    uint8_t YByteKinds() const { return yByteKinds_; }

    // Label texts.
    const std::string& ZOutput() const { return zInvalid_ ? zOutput_ : qtyZ_.Name; }  // lblZoutput
    const std::string& ZKind() const { return zKindIsX_ ? xKind_ : zKind_; }          // lblZkind
    const std::string& XKind() const { return xKind_; }                               // lblXkind
    const std::string& YKind() const { return yKindIsX_ ? xKind_ : yKind_; }          // lblYkind
    const char* XCaption() const;                                                     // lblX
    const char* YCaption() const;                                                     // lblY
    const char* ZCaption() const;                                                     // lblZ
    // The Explain box; lines separated by LineBreak.
    const std::string& Explanation() const;
    bool YDefaultEnabled() const { return yDefaultEnabled_; }  // butYdefault

    // The operands and the result.
    const Quantity& QtyX() const { return qtyX_; }
    const Quantity& QtyY() const { return qtyY_; }
    // Keeps its last result through refusals; its Name is the Z output text.
    const Quantity& QtyZ() const { return qtyZ_; }
    int16_t ErrX() const { return errX_; }
    int16_t ErrY() const { return errY_; }
    const std::string& ErrWordX() const { return errWordX_; }
    const std::string& ErrWordY() const { return errWordY_; }
    // True while Z shows no result.
    bool ZInvalid() const { return zInvalid_; }

    // Memory cells. A cell is empty when its Name is empty.
    const Quantity& Cell(MemoryCell c) const;
    MemoryCell SelectedCell() const { return selected_; }
    // Selects the cell and shows it (lblMem, lblMemkind).
    void SelectCell(MemoryCell c);
    // A drop on a cell: the cell holds q, is selected and shown.
    void StoreInCell(MemoryCell c, const Quantity& q);
    // Empties all three cells (after a reload); the selection stays.
    void ClearCells();
    const std::string& MemText() const { return memText_; }  // lblMem
    const std::string& MemKind() const { return memKind_; }  // lblMemkind

    // Drag sources: the quantity a drag carries, or nothing when that place
    // cannot be dragged (X or Y invalid, Z not a result, the cell empty).
    // X and Y carry their field text as Name. A cell is selected first,
    // whether or not it can be dragged.
    std::optional<Quantity> DragX() const;
    std::optional<Quantity> DragY() const;
    std::optional<Quantity> DragZ() const;
    std::optional<Quantity> DragCell(MemoryCell c);
    // Drops on X or Y: the field takes the carried text and is evaluated
    // again; a text equal to the field's changes nothing.
    void DropOnX(const Quantity& q);
    void DropOnY(const Quantity& q);

private:
    // The steps of Recalculate.
    void TakeBlankY();
    void ShowWaiting();
    void Calculate();
    void ConvertXIntoY();
    void AddOrSubtract(bool subtract);
    void Multiply();
    void Divide();
    void Refuse(const char* output, const char* line);
    void ShowArithmetic(const DimVector& dims, const UnitText& u, std::optional<double> r, const char* line);
    bool TemperatureNoteApplies() const;

    void EvaluateX();
    void EvaluateY();
    void ShowMemoryCell();
    Quantity& CellRef(MemoryCell c);

    std::string xText_, yText_;
    uint8_t xByteKinds_ = 0, yByteKinds_ = 0;
    Operation op_ = Operation::Convert;

    Quantity qtyX_, qtyY_, qtyZ_;
    int16_t errX_ = 0, errY_ = 0;
    std::string errWordX_, errWordY_;
    bool zInvalid_ = true;
    // X and Y both valid and of one vector, as Recalculate found them.
    bool alike_ = false;

    // What the explanation says, recorded by Recalculate: whether X and Y
    // were blank, whether a dimensionless X is converted without Y, the line
    // about the calculation, and whether the temperature note follows. The
    // text itself is written by Explanation() when it is stale.
    struct Explained {
        bool xBlank = true, yBlank = true, dimensionless = false, temperatureNote = false;
        const char* line = "";
    };
    Explained explained_;
    mutable std::string explanation_;
    mutable bool explanationStale_ = true;

    // A result's text is QtyZ's Name, and a kind that is X's is xKind_: they
    // are not copied. zOutput_ holds Z's text only while Z is no result,
    // zKind_ and yKind_ their kinds only while the flags say they are not X's.
    std::string zOutput_, zKind_, xKind_, yKind_;
    bool zKindIsX_ = false, yKindIsX_ = false;
    // True from EvaluateX to the end of the Recalculate that follows it:
    // xKind_ is the kind of X's vector under the present tables, and so also
    // that of Y or Z when their vector is X's.
    bool xKindFresh_ = false;
    int xType_ = 0;  // FindTypeByDims of X's vector while xKindFresh_
    bool yDefaultEnabled_ = false;

    Quantity memA_, memB_, memC_;
    MemoryCell selected_ = MemoryCell::A;
    std::string memText_, memKind_;

    std::string lower_;  // scratch for lower-casing a field
};

}  // namespace kelunor
