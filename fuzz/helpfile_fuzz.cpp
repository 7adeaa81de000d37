// The help-file reader on arbitrary bytes. Whatever the bytes, every topic it
// keeps has a title and a context number of its own, each topic is found by
// its number and by its title, and the empty search word lists them all.

#include <string>
#include <string_view>

#include "fuzz/support.h"
#include "platform/help_file.h"

using namespace kelunor;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const HelpDocument doc = HelpDocument::Parse(text);
    for (const HelpTopic& t : doc.Topics()) {
        if (t.context < 0) fuzz::Finding("a negative context number");
        if (t.title.empty()) fuzz::Finding("a topic without a title");
        if (doc.Find(t.context) != &t) fuzz::Finding("a topic not found by its number");
        bool byTitle = false;
        for (const HelpTopic* f : doc.Search(t.title)) byTitle = byTitle || f == &t;
        if (!byTitle) fuzz::Finding("a topic not found by its title");
    }
    if (doc.Search("").size() != doc.Topics().size())
        fuzz::Finding("the empty word does not list every topic");
    // The same bytes taken as a link target.
    HelpLinkTarget(text);
    return 0;
}
