#include "tests/support/qt_doubles.h"

#include <gtest/gtest.h>

namespace kelunor::test {
namespace {

const char* IconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Stop: return "stop";
        case MsgIcon::Exclamation: return "exclamation";
        case MsgIcon::Information: return "information";
        case MsgIcon::None: break;
    }
    return "none";
}

// What differs between the expected box and the one shown; empty when none.
std::string Differences(const ExpectedBox& want, const std::string& text, const std::string& title,
                        MsgIcon icon) {
    std::string wrong;
    if (want.title != title) wrong += " title, expected \"" + want.title + "\";";
    if (want.text && *want.text != text) wrong += " text, expected \"" + *want.text + "\";";
    if (want.textContains && text.find(*want.textContains) == std::string::npos)
        wrong += " text, expected to contain \"" + *want.textContains + "\";";
    if (want.icon && *want.icon != icon)
        wrong += std::string(" icon, expected ") + IconName(*want.icon) + ";";
    return wrong;
}

}  // namespace

void ScriptedMessages::Expect(ExpectedBox box) { expected_.push_back(std::move(box)); }

void ScriptedMessages::Expect(const std::string& title, MsgAnswer answer) {
    ExpectedBox box;
    box.title = title;
    box.answer = answer;
    Expect(std::move(box));
}

MsgAnswer ScriptedMessages::Show(const std::string& text, const std::string& title, MsgIcon icon,
                                 MsgButtons buttons) {
    shown_.push_back({text, title, icon, buttons});
    const std::string seen = "box \"" + title + "\" (" + IconName(icon) + "): " + text;
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected message " << seen;
        return Declining(buttons);
    }
    ExpectedBox want = std::move(expected_.front());
    expected_.pop_front();
    const std::string wrong = Differences(want, text, title, icon);
    if (!wrong.empty()) {
        ADD_FAILURE() << "wrong" << wrong << " got " << seen;
        return Declining(buttons);
    }
    if (want.whileShown) want.whileShown();
    return want.answer;
}

std::vector<std::string> ScriptedMessages::Pending() const {
    std::vector<std::string> titles;
    for (const ExpectedBox& b : expected_) titles.push_back(b.title);
    return titles;
}

void ScriptedInputs::Answer(std::initializer_list<std::string> replies) {
    for (const std::string& r : replies) script_.push_back({std::nullopt, r});
}

void ScriptedInputs::Expect(const std::string& title, const std::string& reply) {
    script_.push_back({title, reply});
}

std::string ScriptedInputs::Ask(const std::string& prompt, const std::string& title,
                                const std::string& initial) {
    asked_.push_back({prompt, title, initial});
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected input box \"" << title << "\": " << prompt;
        return {};
    }
    Reply r = std::move(script_.front());
    script_.pop_front();
    if (r.title && *r.title != title) {
        ADD_FAILURE() << "input box \"" << title << "\" where \"" << *r.title << "\" was expected";
        return {};
    }
    return r.text;
}

}  // namespace kelunor::test
