// How many cores the capture's threads can share: those the process may run on, which a user
// may have narrowed (taskset, a container's CPU set) below the machine's count.
#pragma once

namespace host {

unsigned usable_cores();

}  // namespace host
