/*
 * Forwards help requests to one installed service, which is not owned; installing null silences
 * them again.
 */
#include "engine/help.h"

namespace kelunor {
namespace {
HelpService* service = nullptr;
}

void SetHelpService(HelpService* s) { service = s; }

void ShowHelpTopic(int topic) {
    if (service) service->ShowTopic(topic);
}

void ShowHelpSearch() {
    if (service) service->ShowSearch();
}

}  // namespace kelunor
