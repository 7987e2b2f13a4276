#pragma once

#include <ostream>

#include "cli/CliSession.h"

// The command line of volmerix-cli: the three commands and their options, the
// help in Russian, and every option checked before anything is loaded. A bad
// option ends the process with ExitUsage and a Russian message naming it; the
// edit rules of the desktop program's fields (a deposit below 1 becomes 1000,
// a parameter that is no number reads as 0) are errors here, since nobody
// watches the field change.
namespace volmerix::cli {

enum class Command { None, Run, Optimize, Report, Merge };

struct CommandLine {
  Command Which = Command::None;  // None: help or version was printed, exit 0
  RunOptions Options;
};

// The number of parallel jobs an optimisation may ask for: 4 × the cores.
int MaxJobs();

// Parses argv; help and version go to `out`. Throws CliError{ExitUsage}.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out);

}  // namespace volmerix::cli
