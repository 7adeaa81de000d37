// The help file, opened at a context number or at its search. The help viewer
// installs itself as the service; without one the calls do nothing.
#pragma once

namespace kelunor {

class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void ShowTopic(int topic) = 0;
    virtual void ShowSearch() = 0;
};

void SetHelpService(HelpService* service);
void ShowHelpTopic(int topic);
void ShowHelpSearch();

}  // namespace kelunor
