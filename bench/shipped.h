// The shipped definition files for the benchmarks, in a directory of their
// own (loading writes KELUNOR.DAT beside the definitions file).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/compiler.h"
#include "engine/evaluator.h"
#include "engine/format.h"
#include "engine/host.h"
#include "engine/loader.h"
#include "engine/state.h"
#include "engine/tables.h"

namespace kelunor::bench {

// Message boxes: notices are expected while loading (no data file yet, and
// so on); anything else is printed.
class QuietSink final : public MessageSink {
public:
    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons) override {
        if (icon != MsgIcon::Information) std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
        return MsgAnswer::Ok;
    }
};

// A fresh engine, and a fresh copy of KELUNOR.DEF and KELUNOR.USR from the
// source tree without a data file; the copy becomes the program directory.
inline std::filesystem::path ShippedCopy() {
    namespace fs = std::filesystem;
    ResetEngine();
    static QuietSink sink;
    SetMessageSink(&sink);
    const fs::path dir = fs::temp_directory_path() / "kelunor-bench-shipped";
    fs::create_directories(dir);
    for (const char* f : {"KELUNOR.DEF", "KELUNOR.USR"})
        fs::copy_file(fs::path(KELUNOR_SOURCE_DIR) / "data" / f, dir / f,
                      fs::copy_options::overwrite_existing);
    fs::remove(dir / "KELUNOR.DAT");
    SetProgramDirectory(dir.string());
    return dir;
}

// Loads the definitions as the program does at start-up (compiling them and
// writing the data file when there is none) or after an edit.
inline void LoadShippedDefinitions() {
    const std::string report = LoadDefinitions();
    if (!report.empty()) {
        std::fprintf(stderr, "%s\n", report.c_str());
        std::exit(3);
    }
}

}  // namespace kelunor::bench
