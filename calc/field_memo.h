// What a field's text evaluated to, remembered for texts seen before. Under
// unchanged definitions a field's evaluation depends on its text alone, and a
// batch repeats its texts: a column of values converted into one unit gives
// the same Y on every line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/tables.h"

namespace kelunor {

struct FieldEvaluation {
    int16_t code = 0;
    double value = 0;
    DimVector dims{};
    std::string word;  // the evaluator's word (whatever the code)
    std::string kind;  // with no error, the kind's name as the field shows it
};

class FieldMemo {
public:
    // Texts remembered at most; when full, the memo starts afresh (a batch
    // of repeated texts fills it again at once).
    static constexpr size_t Capacity = 8192;

    // The evaluation of the text when remembered, else nullptr. Valid until
    // the next Remember or Clear.
    const FieldEvaluation* Find(std::string_view text) const;
    void Remember(std::string_view text, const FieldEvaluation& e);
    // After the definitions changed.
    void Clear() { entries_.clear(); }
    size_t Size() const { return entries_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, FieldEvaluation, Hash, std::equal_to<>> entries_;
};

}  // namespace kelunor
