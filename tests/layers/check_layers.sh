#!/usr/bin/env bash
# Each layer's include root holds only what the layer may include: a header of a layer above
# (or beside) it is not found there, while its own headers are. The headers tried need no
# outside library, so that a miss can only mean the root.
# usage: check_layers.sh COMPILER INCLUDE_ROOTS
set -euo pipefail
compiler="$1" roots="$2"
status=0

# usage: expect ROOTS... -- HEADER found|missing
expect() {
  local flags=()
  while [ "$1" != "--" ]; do flags+=("-I$roots/$1"); shift; done
  local header="$2" want="$3" got
  if echo "#include \"$header\"" | "$compiler" -std=c++20 -fsyntax-only "${flags[@]}" -x c++ - \
       2>/dev/null; then
    got=found
  else
    got=missing
  fi
  if [ "$got" != "$want" ]; then
    echo "with ${flags[*]}: $header is $got, expected $want"; status=1
  fi
}

# The intro: itself and the door.
expect intro -- intro/control/run_intro.h found
expect intro -- door/hardware.h found
expect intro -- kit/hsc_player.h missing
expect intro -- pc/vga.h missing
expect intro -- dos/opl2.h missing
expect intro -- host/real_clock.h missing
# The music kit: itself and the door.
expect kit -- kit/hsc_player.h found
expect kit -- door/hsc_format.h found
expect kit -- intro/control/run_intro.h missing
expect kit -- pc/vga.h missing
expect kit -- dos/opl2.h missing
# The emulated PC: itself, the door and the kit.
expect pc -- pc/vga.h found
expect pc -- door/hardware.h found
expect pc -- kit/hsc_player.h found
expect pc -- intro/control/run_intro.h missing
expect pc -- dos/opl2.h missing
expect pc -- host/real_clock.h missing
# The DOS door: itself, the door and the kit.
expect dos -- dos/opl2.h found
expect dos -- door/hardware.h found
expect dos -- kit/opl2_registers.h found
expect dos -- intro/control/run_intro.h missing
expect dos -- pc/vga.h missing
# The hosts, over the PC.
expect host pc -- host/real_clock.h found
expect host pc -- intro/text/script.h missing
[ $status -eq 0 ] && echo "layers: every include root holds what it should"
exit $status
