/*
 * Probes descriptors 0, 1 and 2 with fcntl and puts /dev/null on those that are closed. They go in
 * rising order so that the lower numbers are already taken when open picks one for a higher.
 */
#include "system/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace sys {

ReopenedDescriptors open_standard_descriptors() {
    ReopenedDescriptors reopened;
    bool* const flags[] = {&reopened.input, &reopened.output, &reopened.error};
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        *flags[descriptor] = true;
        // open takes the lowest free number, which is this one.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != descriptor) {
            ::dup2(opened, descriptor);
            ::close(opened);
        }
    }
    return reopened;
}

}  // namespace sys
