#include "calc/field_memo.h"

namespace kelunor {

const FieldEvaluation* FieldMemo::Find(std::string_view text) const {
    const auto it = entries_.find(text);
    return it == entries_.end() ? nullptr : &it->second;
}

void FieldMemo::Remember(std::string_view text, const FieldEvaluation& e) {
    if (entries_.size() >= Capacity) entries_.clear();
    entries_.insert_or_assign(std::string(text), e);
}

}  // namespace kelunor
