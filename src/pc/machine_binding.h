// Which machine the hardware door talks to. A binding makes a machine the door's for its own
// lifetime and then brings back the one bound before it; the door used with none bound ends
// the process with a message instead of following a null pointer.
#pragma once

namespace pc {

class Machine;

class MachineBinding {
  public:
    explicit MachineBinding(Machine& machine);
    // Bindings end in the reverse order of their making; any other order ends the process.
    ~MachineBinding();
    MachineBinding(const MachineBinding&) = delete;
    MachineBinding& operator=(const MachineBinding&) = delete;

  private:
    Machine& machine_;
    Machine* previous_;
};

// The machine bound now; ends the process with a message when there is none.
Machine& bound_machine();

}  // namespace pc
