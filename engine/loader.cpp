#include "engine/loader.h"

#include "engine/compiler.h"
#include "engine/datafile.h"
#include "engine/fileio.h"
#include "engine/host.h"
#include "engine/state.h"
#include "engine/tables.h"

namespace kelunor {

namespace {

constexpr int FilesNotFoundStatus = 2;
const char* const CompilingTitle = "Kelunor Compiling...";

}  // namespace

void ShowCounts() {
    CurrentLoadingView()->ShowCounts(PrefixTally[1], PrefixTally[2], PrefixTally[1] + PrefixTally[2],
                                     TypeTally[1], TypeTally[2], TypeTally[1] + TypeTally[2], UnitTally[1],
                                     UnitTally[2], UnitTally[1] + UnitTally[2]);
}

void ListFundamentals() {
    LoadingView* view = CurrentLoadingView();
    if (FundCount < 11) view->AddFundamental(" ");
    for (int i = 1; i <= FundCount; ++i) {
        const Quantity& unit = Units[static_cast<size_t>(FundamentalUnitIndex(i))];
        const int type = FindTypeByDims(unit.Dims);
        view->AddFundamental("   " + Types[static_cast<size_t>(type)].Name + " -- " + unit.Name);
    }
}

namespace {

// Empties the tables and shows the loading window with zero counts.
void BeginLoad(LoadingView* view) {
    ResetForReload();
    view->SetBusy(true);
    view->BeginLoad();
    view->ClearFundamentals();
    view->SetStartEnabled(false);
    view->SetCaption("Reading Definition Files...");
    view->SetWarningVisible(false);
    ShowCounts();
}

// Whether KELUNOR.DEF must be compiled, or KELUNOR.DAT holds it already: the
// data file is read when it exists and either the definitions file does not
// or the data file has the present layout and records the definitions
// file's checksum. Neither file is fatal.
bool MustCompile(const std::string& def, const std::string& dat, LoadingView* view) {
    const bool haveDat = IsOrdinaryFile(dat), haveDef = IsOrdinaryFile(def);
    const std::string shownDef = DisplayPath(def), shownDat = DisplayPath(dat);
    if (!haveDat && !haveDef) {
        // An installed program's definitions are not the user's to put back.
        const std::string remedy =
            CurrentFiles().layout == Layout::Installed
                ? "The definitions file is part of the installation: reinstall the program."
                : "At least one must be in the same directory as the executable file, " + ProgramName() + ".";
        ShowMessage("The units definition file, " + shownDef + ", and data file, " + shownDat +
                        ", were both not found.  " + remedy,
                    "Files not found.  Fatal KELUNOR error !", MsgIcon::Stop);
        view->SetBusy(false);
        EndProgram(FilesNotFoundStatus);
    }
    if (!haveDat) {
        ShowMessage("Data file, " + shownDat + ", not found.  Will compile " + shownDef +
                        " to create a new data file.",
                    CompilingTitle, MsgIcon::Information);
        return true;
    }
    if (!haveDef) return false;
    ComputeDefChecksum();
    ReadDataFileHeader();
    // The program's own cache in an older layout: made again without a word,
    // since nothing the user did needs explaining.
    if (DataFileOfOlderFormat) return true;
    if (DefChecksum == RecordedDefChecksum) return false;
    ShowMessage("The units definition file, " + shownDef + ", does not agree with the data file, " +
                    shownDat +
                    ".  Presumably, the definition file has been modified.  It will now be recompiled to "
                    "construct an undated data file.",
                CompilingTitle, MsgIcon::Information);
    return true;
}

// Compiles KELUNOR.DEF and, when every line was accepted, writes KELUNOR.DAT
// from it. Returns "" or the report of the refused line.
std::string CompileDefinitions(const std::string& def, LoadingView* view) {
    std::string report = CompileDefinitionFile(def, 1, DisplayPath(def));
    if (!report.empty()) return report;
    ShowCounts();
    ComputeDefChecksum();
    WriteDataFile();
    // Compared with the checksum of the file just compiled, so that a data
    // file that could not be written does not make the shipped definitions
    // look changed.
    view->SetWarningVisible(DefChecksum != ShippedDefChecksum);
    return "";
}

// Fills the tables from KELUNOR.DAT; all it holds counts as the definitions
// file's. A data file that cannot be read, with no definitions file to
// compile instead, leaves no definitions at all: its read error, already
// shown, is fatal.
void ReadDefinitionsFromDataFile(const std::string& def, LoadingView* view) {
    if (!ReadDataFile() && !IsOrdinaryFile(def)) {
        view->SetBusy(false);
        EndProgram(FilesNotFoundStatus);
    }
    view->SetWarningVisible(RecordedDefChecksum != ShippedDefChecksum);
    PrefixTally[1] = PrefixCount;
    TypeTally[1] = TypeCount;
    UnitTally[1] = UnitCount;
    ShowCounts();
}

// Where the user file normally is, for the notice that it is missing.
std::string UsualPlaceOfUserFile() {
    const ProgramFiles& files = CurrentFiles();
    if (files.layout == Layout::Portable) return "in the same directory as this program";
    return "in " + DisplayPath(files.configDir) + "/, copied from the starter in " +
           DisplayPath(files.shareDir) + "/";
}

// Compiles KELUNOR.USR on top; a missing user file is only a notice.
std::string CompileUserFile() {
    const std::string usr = FileFor("USR");
    const std::string label = DisplayPath(usr);
    SourceIndex = 2;
    SourceLabel = label;
    std::string report;
    if (!PathExists(usr)) {
        ShowMessage("No user-defined units definition file, " + label +
                        ", was found.  Normally, it is located " + UsualPlaceOfUserFile() +
                        ".  Just making sure you know...",
                    label + " not found.", MsgIcon::Information);
    } else {
        report = CompileDefinitionFile(usr, 2, label);
    }
    if (report.empty()) ShowCounts();
    return report;
}

// What every load ends with, whether or not a line was refused: the name of
// type 0, the list of fundamental units, the default output unit of
// dimensionless results, and the loading window ready to start.
void EndLoad(LoadingView* view) {
    GrowForEntry(Types, 1, TypeBlock);
    Types[0].Name = "unknown type";
    ListFundamentals();
    SetDefaultUnit(" ", 1.0, ZeroDims, true);
    view->SetBusy(false);
    view->SetStartEnabled(true);
    view->SetCaption("Kelunor Ready");
    view->EndLoad();
}

}  // namespace

std::string LoadDefinitions() {
    LoadingView* view = CurrentLoadingView();
    BeginLoad(view);
    SourceIndex = 1;
    const std::string def = FileFor("DEF");
    SourceLabel = DisplayPath(def);
    std::string report;
    if (MustCompile(def, FileFor("DAT"), view))
        report = CompileDefinitions(def, view);
    else
        ReadDefinitionsFromDataFile(def, view);
    if (report.empty()) report = CompileUserFile();
    EndLoad(view);
    return report;
}

}  // namespace kelunor
