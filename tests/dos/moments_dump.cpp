// dos_moments_dump DIR: the fixed moments on the emulated PC, each as moment-N.bin in DIR: the
// 64,000 bytes of screen memory, then the DAC's 256 colours as 6-bit red, green, blue.
#include <cstdio>
#include <fstream>
#include <string>

#include "host/virtual/headless_host.h"
#include "intro/screen/screen.h"
#include "moments.h"
#include "pc/machine.h"

namespace {

std::string out_dir;

void dump(int n) {
    pc::Machine& machine = pc::Machine::current();
    std::ofstream out(out_dir + "/moment-" + std::to_string(n) + ".bin", std::ios::binary);
    out.write(reinterpret_cast<const char*>(machine.memory().at(intro::screen, 0)),
              intro::screen_bytes);
    for (int i = 0; i < 256; ++i) {
        const pc::Rgb6 colour = machine.vga().dac(i);
        out.put(static_cast<char>(colour.red));
        out.put(static_cast<char>(colour.green));
        out.put(static_cast<char>(colour.blue));
    }
}

void program() {
    moments::prepare();
    for (int n = 0; n < moments::moment_count; ++n) {
        moments::show(n);
        dump(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dos_moments_dump DIR\n");
        return 2;
    }
    out_dir = argv[1];
    host::HeadlessHost host({}, pc::pit_hz * 3600);
    pc::Machine machine(host, pc::MachineConfig{.time_of_day = 0});
    return machine.run(program);
}
