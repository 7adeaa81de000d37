// The peak resident memory of a process (VmHWM in /proc/<pid>/status), for
// the start-up measurement and its plugin alike.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace kelunor::bench {

// In kilobytes; 0 when unreadable. `process` is a pid or "self".
inline long PeakKb(const std::string& process) {
    std::FILE* f = std::fopen(("/proc/" + process + "/status").c_str(), "r");
    if (!f) return 0;
    long kb = 0;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmHWM:", 6) != 0) continue;
        const char* p = line + 6;
        while (*p == ' ' || *p == '\t') ++p;
        std::from_chars(p, line + std::strlen(line), kb);
        break;
    }
    std::fclose(f);
    return kb;
}

}  // namespace kelunor::bench
