// The FM register writes of a whole pass of the show, timed in samples: what the chip is fed
// in every program, for the tests that hold its paths to one another and the benchmarks that
// time them on real music.
#pragma once

#include "tools/fm_streams.h"

namespace testing_support {

// The first `seconds` of the show (270 is a whole pass), from a run that nobody listens to,
// whose chip keeps its time and synthesises nothing.
FmStream show_fm_stream(int seconds);

}  // namespace testing_support
