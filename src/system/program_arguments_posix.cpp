/*
 * Copies argv without its first word; argc 0 gives an empty list.
 */
#include "system/program_arguments.h"

namespace sys {

std::vector<std::string> program_arguments(int argc, char** argv) {
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

}  // namespace sys
