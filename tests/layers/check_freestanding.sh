#!/usr/bin/env bash
# The intro's objects (-ffreestanding, no FPU registers) need only each other, the door, the
# compiler's memory primitives and the linker's offset table; its sources include no hosted headers.
# usage: check_freestanding.sh SOURCE_DIR OBJECT...
set -euo pipefail
source_dir="$1"; shift
status=0

bad_includes=$(grep -rhoE '#include <[^>]+>' "$source_dir/src/intro" | sort -u |
               grep -vE '<(cstdint|cstddef)>' || true)
if [ -n "$bad_includes" ]; then
  echo "hosted headers included by the intro:"; echo "$bad_includes"; status=1
fi

bad_symbols=$(nm -u "$@" | awk '{print $NF}' | grep -v ':$' | sort -u |
              grep -vE '^(_ZN5intro|_ZNK5intro|_ZZN5intro|memcpy$|memset$|memmove$|_GLOBAL_OFFSET_TABLE_$)' || true)
if [ -n "$bad_symbols" ]; then
  echo "the intro needs symbols from outside itself:"; echo "$bad_symbols" | c++filt; status=1
fi
[ $status -eq 0 ] && echo "freestanding: $# objects checked"
exit $status
