#include "calc/calculator.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "calc/shortcuts.h"
#include "engine/evaluator.h"
#include "engine/format.h"
#include "engine/host.h"
#include "engine/input_text.h"
#include "engine/text.h"

namespace kelunor {

namespace {

struct Captions {
    const char* button;
    const char* x;
    const char* y;
    const char* z;
};

const Captions& CaptionsFor(Operation op) {
    static const Captions table[] = {
        {"Convert.  Z=X in units Y",
         "Quantity to convert:", "Units to Convert X into:", "X, expressed using Y:"},
        {"Add.       Z=X+Y", "First Addend:", "Second Addend:", "Sum,  Z = X plus Y:"},
        {"Subtract. Z=X-Y", "Starting Total:", "Thing to subtract from X:", "Difference,  Z = X minus Y:"},
        {"Multiply.  Z=XY", "First Multiplicand:", "Second Multiplicand:", "Product,  Z = X times Y:"},
        {"Divide.    Z=X/Y", "Thing to divide into:", "Thing to divide X by:", "Quotient,  Z = X / Y:"},
    };
    return table[static_cast<int>(op)];
}

// The fields are trimmed of spaces only, as they are typed.
constexpr std::string_view FieldBlanks = " ";

// The copy in scratch of a text that holds bytes of the given kinds, its
// Unicode symbols in ASCII and in lower case. Out of line: the few fields
// that need it would otherwise make every evaluation of a field save and
// restore the registers this needs.
[[gnu::noinline]] std::string_view NormaliseInScratch(const std::string& text, uint8_t kinds,
                                                      std::string& scratch) {
    std::string_view out = text;
    if (kinds & ByteBeyondAscii) {
        scratch = NormaliseInput(text);
        out = scratch;
        kinds = FieldByteKinds(out);
    }
    if (!(kinds & ByteCapital)) return out;
    if (out.data() != scratch.data()) scratch.assign(out);
    AsciiLowerInPlace(scratch);
    return scratch;
}

// The text with its Unicode symbols in ASCII and in lower case, given its
// FieldByteKinds: the text itself when it needs neither (the usual case),
// else the copy in scratch.
std::string_view NormalisedLowered(const std::string& text, uint8_t kinds, std::string& scratch) {
    if (kinds == 0) return text;
    return NormaliseInScratch(text, kinds, scratch);
}

bool IsTemperature(int t) {
    return t >= 0 && static_cast<size_t>(t) < Types.size() &&
           std::string_view(Types[static_cast<size_t>(t)].Name) == "temperature";
}

bool TypeIsTemperature(const DimVector& d) { return IsTemperature(FindTypeByDims(d)); }

// TypeNameFor, whose first rule is the type of the vector itself: that type
// (or 0) is looked up here once, for the temperature note too.
void KindOf(const DimVector& d, std::string& kind, int& type) {
    type = FindTypeByDims(d);
    if (type != 0) {
        kind = Types[static_cast<size_t>(type)].Name;
    } else {
        kind = TypeNameFor(d);
    }
}

// A value as mantissa and binary exponent, so that a product or quotient of
// several doubles is exact in range even when an intermediate step would
// overflow or underflow.
struct Scaled {
    double m = 0;
    int e = 0;
};

Scaled ScaledOf(double x) {
    Scaled s;
    s.m = std::frexp(x, &s.e);
    return s;
}

Scaled Times(Scaled a, Scaled b) { return {a.m * b.m, a.e + b.e}; }
Scaled Over(Scaled a, Scaled b) { return {a.m / b.m, a.e - b.e}; }

// True when FormatNumber can write r: finite, and its rounding to the
// significant digits does not step past the largest double.
bool Writable(double r) {
    if (!std::isfinite(r)) return false;
    if (std::fabs(r) < 1e308) return true;
    const int digits = ClampSigDigits(SigDigits);
    char buf[64];
    const auto w = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::scientific, digits - 1);
    double back = 0;
    const auto rd = std::from_chars(buf, w.ptr, back);
    return rd.ec == std::errc() && std::isfinite(back);
}

// The number a result is shown as, or nothing when it lies beyond the range
// of a double: too large, or so small that it vanished (or lost its
// precision) although the exact result is not zero.
std::optional<double> InRange(Scaled s);

// The numerator expressed in a unit of the given factor, when in range.
std::optional<double> InUnit(Scaled numerator, double unitFactor) {
    return InRange(Over(numerator, ScaledOf(unitFactor)));
}

// X / Y for a conversion into q, false when out of range. Well inside the
// range of normal numbers the plain quotient is the scaled one (scaling by a
// power of two is exact there, so it rounds alike), and it can be written;
// the scaling is needed only near the ends of the range. The quotient is
// no optional: one built in memory and read back whole waits for its two
// stores to land, and every conversion would wait.
bool QuotientInRange(double x, double y, double& q) {
    q = x / y;
    if (std::fabs(q) >= 0x1p-1000 && std::fabs(q) < 1e308) return true;
    const std::optional<double> r = InRange(Over(ScaledOf(x), ScaledOf(y)));
    if (r) q = *r;
    return r.has_value();
}

std::optional<double> InRange(Scaled s) {
    if (!std::isfinite(s.m)) return std::nullopt;
    const double r = std::ldexp(s.m, s.e);
    if (!Writable(r)) return std::nullopt;
    if (s.m != 0 && std::fabs(r) < DBL_MIN) return std::nullopt;
    return r == 0 ? 0.0 : r;  // no negative zero
}

// X ± Y without overflow in the sum: halves are exact for finite doubles.
Scaled SumOf(double x, double y, bool subtract) {
    const double s = subtract ? x - y : x + y;
    if (std::isfinite(s)) return ScaledOf(s);
    Scaled h = ScaledOf(subtract ? x * 0.5 - y * 0.5 : x * 0.5 + y * 0.5);
    h.e += 1;
    return h;
}

// Z's vector from X's and Y's (sign +1 for a product, -1 for a quotient);
// false when a position leaves the 16-bit range.
bool CombineDims(const DimVector& x, const DimVector& y, int sign, DimVector& out) {
    out = ZeroDims;
    for (int i = 1; i <= FundCount; ++i) {
        const int v = static_cast<int>(x[i]) + sign * static_cast<int>(y[i]);
        if (v < INT16_MIN || v > INT16_MAX) return false;
        out[i] = static_cast<int16_t>(v);
    }
    return true;
}

constexpr const char* TooLargeLine = "But, the result is too large or too small for the calculator to hold.";
constexpr const char* DimsTooLargeLine = "But, the result's dimensions carry an exponent too large to hold.";

}  // namespace

const char* OperationButtonCaption(Operation op) { return CaptionsFor(op).button; }

Calculator::Calculator() { Start(); }

void Calculator::Start() {
    xText_.clear();
    EvaluateX();
    Recalculate();
    yText_.clear();
    EvaluateY();
    Recalculate();
    memA_ = memB_ = memC_ = Quantity{};
    SelectCell(MemoryCell::A);
    SetOperation(Operation::Convert);
}

// A field's text, its Unicode symbols normalised and lower-cased, evaluated
// as a whole expression: value and vector into q, the evaluator's word into
// word (whatever the code), the kinds of the text's bytes into kinds.
static int16_t EvaluateField(const std::string& text, uint8_t& kinds, std::string& scratch, Quantity& q,
                             std::string& word) {
    kinds = FieldByteKinds(text);
    Evaluation e = EvaluateExpression(NormalisedLowered(text, kinds, scratch), LevelSum);
    q.Value = e.value;
    q.Dims = e.dims;
    if (!e.word.empty() || !word.empty()) word = std::move(e.word);
    return e.code;
}

void Calculator::EvaluateX() {
    // Y keeps the kind it was given when X changes.
    if (yKindIsX_) {
        yKind_ = xKind_;
        yKindIsX_ = false;
    }
    errX_ = EvaluateField(xText_, xByteKinds_, lower_, qtyX_, errWordX_);
    if (errX_ == ErrNone) {
        KindOf(qtyX_.Dims, xKind_, xType_);
    } else {
        xKind_.clear();
    }
    xKindFresh_ = true;
}

void Calculator::EvaluateY() {
    errY_ = EvaluateField(yText_, yByteKinds_, lower_, qtyY_, errWordY_);
    yKindIsX_ = errY_ == ErrNone && xKindFresh_ && errX_ == ErrNone && SameDims(qtyX_.Dims, qtyY_.Dims);
    if (yKindIsX_) return;
    if (errY_ == ErrNone) {
        yKind_ = TypeNameFor(qtyY_.Dims);
    } else {
        yKind_.clear();
    }
}

void Calculator::SetXText(std::string_view text) {
    SetText(xText_, text);
    EvaluateX();
    Recalculate();
}

void Calculator::SetYText(std::string_view text) {
    SetText(yText_, text);
    EvaluateY();
    Recalculate();
}

void Calculator::SetFields(std::string_view x, std::string_view y) {
    SetText(xText_, x);
    SetText(yText_, y);
    yKindIsX_ = false;  // Y is evaluated again
    EvaluateX();
    EvaluateY();
    Recalculate();
}

void Calculator::Reevaluate() {
    yKindIsX_ = false;  // Y is evaluated again
    EvaluateX();
    EvaluateY();
    Recalculate();
}

void Calculator::SetOperation(Operation op) {
    op_ = op;
    Recalculate();
}

const char* Calculator::XCaption() const { return CaptionsFor(op_).x; }
const char* Calculator::YCaption() const { return CaptionsFor(op_).y; }
const char* Calculator::ZCaption() const { return CaptionsFor(op_).z; }

void Calculator::Recalculate() {
    const bool xBlank = IsBlank(xText_, FieldBlanks);
    const bool yBlank = IsBlank(yText_, FieldBlanks);

    yDefaultEnabled_ = errX_ == ErrNone && op_ == Operation::Convert;

    // The explanation is written only when it is asked for (most results are
    // never explained); what it says is recorded here.
    explained_ = Explained{};
    explained_.xBlank = xBlank;
    explained_.yBlank = yBlank;

    if (yBlank) TakeBlankY();
    alike_ = errX_ == ErrNone && errY_ == ErrNone && SameDims(qtyX_.Dims, qtyY_.Dims);
    zInvalid_ = true;
    zKindIsX_ = false;
    if (errX_ != ErrNone || errY_ != ErrNone) {
        ShowWaiting();  // every calculation writes Z's text of its own
        explained_.line = "The calculation will be made after X and Y are both given.";
        zKind_.clear();
    } else {
        Calculate();
    }

    explained_.temperatureNote = TemperatureNoteApplies();
    explanationStale_ = true;
    xKindFresh_ = false;
}

// A dimensionless X converts into a bare number when Y is blank; otherwise a
// blank Y is a missing operand.
void Calculator::TakeBlankY() {
    if (op_ == Operation::Convert && errX_ == ErrNone && SameDims(qtyX_.Dims, ZeroDims)) {
        explained_.dimensionless = true;
        errY_ = ErrNone;
        qtyY_.Dims = ZeroDims;
        qtyY_.Value = 1;
    } else {
        errY_ = ErrMissingOperand;
    }
}

void Calculator::ShowWaiting() {
    if (errX_ != ErrNone && errY_ != ErrNone) {
        zOutput_ = "(waiting for X and Y)";
    } else if (errX_ != ErrNone) {
        zOutput_ = "(waiting for X)";
    } else {
        zOutput_ = "(waiting for Y)";
    }
}

void Calculator::Calculate() {
    switch (op_) {
        case Operation::Convert: ConvertXIntoY(); break;
        case Operation::Add:
        case Operation::Subtract: AddOrSubtract(op_ == Operation::Subtract); break;
        case Operation::Multiply: Multiply(); break;
        case Operation::Divide: Divide(); break;
    }
}

// A refusal: the text in Z, no kind, and the reason in the explanation.
void Calculator::Refuse(const char* output, const char* line) {
    zOutput_ = output;
    zKind_.clear();
    explained_.line = line;
}

// A result of an arithmetic operation, r in Z's default unit u.
void Calculator::ShowArithmetic(const DimVector& dims, const UnitText& u, std::optional<double> r,
                                const char* line) {
    if (!r) {
        Refuse(OutOfRangeText, TooLargeLine);
        return;
    }
    zInvalid_ = false;
    qtyZ_.Dims = dims;
    qtyZ_.Value = *r;
    qtyZ_.Name.clear();
    AppendNumber(qtyZ_.Name, *r);
    qtyZ_.Name += u.text;
    zKindIsX_ = xKindFresh_ && SameDims(dims, qtyX_.Dims);
    if (!zKindIsX_) zKind_ = TypeNameFor(dims);
    explained_.line = line;
}

// Z is X in units of Y's text; its value stays that of the last arithmetic
// result, as a converted Z is carried by its text.
void Calculator::ConvertXIntoY() {
    const double x = qtyX_.Value;
    const double y = qtyY_.Value;
    if (!alike_) {
        Refuse("(incompatible dimensions)",
               "But, conversion is only possible when X and Y are of the same dimensions.");
    } else if (y != 0) {
        double r;
        if (!QuotientInRange(x, y, r)) {
            Refuse(OutOfRangeText, TooLargeLine);
            return;
        }
        zInvalid_ = false;
        // The number and the two blanks after it written at once.
        char head[NumberTextMax + 2];
        char* end = WriteNumber(head, r);
        *end++ = ' ';
        *end++ = ' ';
        const std::string_view y = Trimmed(yText_, FieldBlanks);
        std::string& z = qtyZ_.Name;
        z.clear();
        z.append(head, static_cast<size_t>(end - head));
        z.append(y.data(), y.size());
        qtyZ_.Dims = qtyX_.Dims;
        zKindIsX_ = xKindFresh_;
        if (!zKindIsX_) zKind_ = TypeNameFor(qtyZ_.Dims);
        explained_.line = "The conversion result is shown in Z.";
    } else if (x == 0) {
        Refuse("(an indeterminant form)",
               "But, any number of zeros makes zero, so there is no unique answer.");
    } else {
        Refuse("(an infinite number)",
               "But, the conversion is not possible as it entails a division by zero.");
    }
}

void Calculator::AddOrSubtract(bool subtract) {
    if (!alike_) {
        Refuse("(incompatible dimensions)",
               subtract ? "But, subtraction is only possible when X and Y are of the same dimensions."
                        : "But, addition is only possible when X and Y are of the same dimensions.");
        return;
    }
    const UnitText u = DefaultUnitText(qtyX_.Dims);
    ShowArithmetic(qtyX_.Dims, u, InUnit(SumOf(qtyX_.Value, qtyY_.Value, subtract), u.factor),
                   subtract ? "The difference is shown in Z." : "The sum is shown in Z.");
}

void Calculator::Multiply() {
    DimVector d;
    if (!CombineDims(qtyX_.Dims, qtyY_.Dims, +1, d)) {
        Refuse(OutOfRangeText, DimsTooLargeLine);
        return;
    }
    const UnitText u = DefaultUnitText(d);
    ShowArithmetic(d, u, InUnit(Times(ScaledOf(qtyX_.Value), ScaledOf(qtyY_.Value)), u.factor),
                   "The product is shown in Z.");
}

void Calculator::Divide() {
    const double x = qtyX_.Value;
    const double y = qtyY_.Value;
    if (y == 0) {
        if (x == 0) {
            Refuse("(an indeterminant form)", "But, zero over zero is not defined.");
        } else {
            Refuse("(can't divide by zero)", "But, X/Y is only possible when Y is non-zero.");
        }
        return;
    }
    DimVector d;
    if (!CombineDims(qtyX_.Dims, qtyY_.Dims, -1, d)) {
        Refuse(OutOfRangeText, DimsTooLargeLine);
        return;
    }
    const UnitText u = DefaultUnitText(d);
    ShowArithmetic(d, u, InUnit(Over(ScaledOf(x), ScaledOf(y)), u.factor),
                   "The result of the division is shown in Z.");
}

// X and Y of one vector are of one type: one look-up answers for both.
bool Calculator::TemperatureNoteApplies() const {
    if (errX_ == ErrNone && (xKindFresh_ ? IsTemperature(xType_) : TypeIsTemperature(qtyX_.Dims)))
        return true;
    return errY_ == ErrNone && !alike_ && TypeIsTemperature(qtyY_.Dims);
}

const std::string& Calculator::Explanation() const {
    if (!explanationStale_) return explanation_;
    const Explained& e = explained_;
    std::string& ex = explanation_;
    if (e.xBlank) {
        ex = "Enter a value for X in the X text-box.  ";
    } else if (errX_ == ErrNone) {
        ex = "X is given as ";
        ex += xKind_;
        ex += '.';
    } else if (errX_ >= ErrUndefinedWord) {
        ex = ErrorText[errX_];
        ex += '"';
        ex += errWordX_;
        ex += "\" in X.";
    } else {
        ex = ErrorText[errX_];
        ex += " in X.";
    }
    if (e.dimensionless) ex = "Converting dimensionless X to form Z.";

    if (e.yBlank && errY_ != ErrNone) {
        ex += LineBreak;
        ex += "Enter a value for Y in the Y text-box.  ";
    } else if (errY_ == ErrNone) {
        if (ex.compare(0, 4, "Conv") != 0) {
            ex += LineBreak;
            ex += "Y is given as ";
            ex += YKind();
            ex += '.';
        }
    } else if (errY_ >= ErrUndefinedWord) {
        ex += LineBreak;
        ex += ErrorText[errY_];
        ex += '"';
        ex += errWordY_;
        ex += "\" in Y.";
    } else {
        ex += LineBreak;
        ex += ErrorText[errY_];
        ex += " in Y.";
    }

    ex += LineBreak;
    ex += e.line;
    if (e.temperatureNote) {
        ex += LineBreak;
        ex += LineBreak;
        ex += "Note: Search for \"Temperature\" under HELP.";
    }
    explanationStale_ = false;
    return explanation_;
}

std::string Calculator::DefaultUnitForY() const {
    if (errX_ != ErrNone) return {};
    return DefaultUnitText(qtyX_.Dims).text;
}

void Calculator::UseYDefault() {
    if (yDefaultEnabled_) SetYText(DefaultUnitForY());
}

Quantity& Calculator::CellRef(MemoryCell c) {
    switch (c) {
        case MemoryCell::A: return memA_;
        case MemoryCell::B: return memB_;
        case MemoryCell::C: break;
    }
    return memC_;
}

const Quantity& Calculator::Cell(MemoryCell c) const { return const_cast<Calculator*>(this)->CellRef(c); }

void Calculator::ShowMemoryCell() {
    const Quantity& q = CellRef(selected_);
    memText_ = q.Name;
    if (q.Name.empty()) {
        memKind_ = "(empty)";
    } else {
        memKind_ = TypeNameFor(q.Dims);
    }
}

void Calculator::SelectCell(MemoryCell c) {
    selected_ = c;
    ShowMemoryCell();
}

void Calculator::StoreInCell(MemoryCell c, const Quantity& q) {
    CellRef(c) = q;
    SelectCell(c);
}

void Calculator::ClearCells() {
    memA_ = memB_ = memC_ = Quantity{};
    ShowMemoryCell();
}

std::optional<Quantity> Calculator::DragX() const {
    if (errX_ != ErrNone) return std::nullopt;
    Quantity q = qtyX_;
    q.Name = xText_;
    return q;
}

std::optional<Quantity> Calculator::DragY() const {
    if (errY_ != ErrNone) return std::nullopt;
    Quantity q = qtyY_;
    q.Name = yText_;
    return q;
}

std::optional<Quantity> Calculator::DragZ() const {
    if (zInvalid_) return std::nullopt;
    return qtyZ_;
}

std::optional<Quantity> Calculator::DragCell(MemoryCell c) {
    SelectCell(c);
    const Quantity& q = CellRef(c);
    if (q.Name.empty()) return std::nullopt;
    return q;
}

// The carried text is evaluated again under the present definitions rather
// than trusting the carried value: a converted Z carries no value of its own.
void Calculator::DropOnX(const Quantity& q) {
    if (q.Name != xText_) SetXText(q.Name);
}

void Calculator::DropOnY(const Quantity& q) {
    if (q.Name != yText_) SetYText(q.Name);
}

}  // namespace kelunor
