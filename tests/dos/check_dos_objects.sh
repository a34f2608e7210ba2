#!/usr/bin/env bash
# Checks VARNSEL.EXE's objects and link for faults that give no compiler error: undefined symbols,
# position-independent code, SI/DI block moves on 32-bit pointers, a bad MZ header, big segments.
# usage: check_dos_objects.sh VARNSEL.ELF VARNSEL.EXE OBJECTS...
set -euo pipefail
elf="$1" exe="$2"; shift 2
objects=("$@")
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A symbol that nothing in the program defines is a C library or libgcc routine. Defined by the
# objects or by the linker script, which is part of the door.
defined=$(nm --defined-only "$elf" | awk 'NF == 3 { print $3 }' | sort -u)
undefined=$(nm -u "${objects[@]}" | awk 'NF == 2 { print $2 }' | sort -u)
missing=$(comm -23 <(echo "$undefined") <(echo "$defined"))
[ -z "$missing" ] || fail "symbols that nothing in the program defines: $missing"

pic=$(readelf -r "${objects[@]}" | grep -E 'R_386_(GOT|PLT)' || true)
[ -z "$pic" ] || fail "position-independent code: $(echo "$pic" | head -3)"
if readelf -S "$elf" | grep -qE '\.(got|plt)'; then fail "the link has a GOT or PLT"; fi

# A block instruction that addresses a 32-bit pointer with SI and DI. Compiled code only: the
# start-up code clears the bss with SI/DI on purpose.
for object in "${objects[@]}"; do
  [[ "$object" == *_cpp.o ]] || continue
  bad=$(objdump -d -M i8086 "$object" |
        grep -E '\b(rep[a-z]* )?(movs|stos|lods|cmps|scas)[bwl]?\b.*\(%[sd]i\)' || true)
  [ -z "$bad" ] || fail "$(basename "$object"): block instruction with 16-bit addresses: $bad"
done

hex() { printf '%d' "0x$1"; }
stack_top=$(hex "$(nm "$elf" | awk '$3 == "__stack_top" { print $1 }')")
section_size() { hex "$(readelf -S -W "$elf" | sed 's/^ *\[ *[0-9]*\]//' | awk -v name="$1" '$1 == name { print $5 }')"; }
code=$(section_size .text)
data=$(section_size .data)
echo "code $code bytes; data $data bytes; data, bss and stacks $stack_top bytes"
[ "$code" -le 65536 ] || fail "the code segment is $code bytes"
[ "$stack_top" -le 65520 ] || fail "the data segment with bss and stacks is $stack_top bytes"

word() { od -An -tu2 -j "$1" -N2 "$exe" | tr -d ' '; }
size=$(stat -c %s "$exe")
[ "$(head -c2 "$exe")" = "MZ" ] || fail "no MZ signature"
[ "$(word 4)" -eq $(((size + 511) / 512)) ] || fail "the header's page count does not fit the file"
[ "$(word 2)" -eq $((size % 512)) ] || fail "the header's last page does not fit the file"
[ "$(word 6)" -eq 0 ] || fail "the header lists relocations"
[ "$(word 16)" -eq "$stack_top" ] || fail "SP is not the top of the stack"
[ "$(word 22)" -eq 0 ] || fail "CS is not at the start of the image"
[ "$(word 14)" -eq $((code / 16)) ] || fail "SS is not the data segment"
echo "VARNSEL.EXE: $size bytes"
exit "$failed"
