#pragma once

#include "table/Problem.h"

namespace morvalen {

// Which problems a read looks for where problems are asked for: all, or all but those of the
// signals' places in their messages (bits outside it, bits or a name a signal sent at the same
// time has already). Those cost a look at every signal; a list that must open at once leaves
// them to a check of the file away from the window's thread.
enum class DbcChecks { All, WithoutSignalLayout };

// Whether a read with checks finds problems of kind.
constexpr bool LooksFor(DbcChecks checks, ProblemKind kind) {
    return checks == DbcChecks::All ||
           (kind != ProblemKind::SignalOutsideMessage && kind != ProblemKind::SignalsShareBits &&
            kind != ProblemKind::SignalNameAgain);
}

}  // namespace morvalen
