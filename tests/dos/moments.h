// Fixed moments of the show, the same on any machine behind the hardware door: start-up with a
// fixed seed, then ticks and frames on a fixed schedule (tick k at k x 65,536 PIT counts, frame
// f drawn at f x 17,024, a VGA refresh), each frame left on the screen as the frame loop would.
#pragma once

namespace moments {

inline constexpr int moment_count = 6;

// The start-up of the show, without its checks and without the tick on its vector.
void prepare();
// Runs the show on to moment n (0..moment_count - 1, in order) and leaves its frame on the
// screen; the last two moments are frames of the zoom.
void show(int n);

}  // namespace moments
