/*
 * A stack of bound machines without a container: each binding keeps the machine bound before it,
 * and one global pointer holds the top.
 */
#include "pc/machine_binding.h"

#include <cstdio>
#include <cstdlib>

namespace pc {

namespace {

Machine* bound = nullptr;

[[noreturn]] void fail(const char* what) {
    std::fputs("emulated PC: ", stderr);
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

}  // namespace

MachineBinding::MachineBinding(Machine& machine) : machine_(machine), previous_(bound) {
    bound = &machine;
}

MachineBinding::~MachineBinding() {
    // Unchecked, ending A before a later B would let B's end bring back the dead A.
    if (bound != &machine_) {
        fail("a machine was unbound while a later one was still bound");
    }
    bound = previous_;
}

Machine& bound_machine() {
    if (bound == nullptr) {
        fail("the hardware door was used with no machine bound");
    }
    return *bound;
}

}  // namespace pc
