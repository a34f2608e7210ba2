#!/usr/bin/env bash
# The Windows programs as a package takes them from their folder: every DLL they load is beside
# them or is Windows' own; the window program is a GUI program (no console opens for it) and the
# capture a console one; both carry the icon and a version resource.
# usage: windows_programs_test.sh FOLDER OBJDUMP
set -uo pipefail
folder="$1" objdump="$2"
. "$(dirname "$0")/../tools/checks.sh"
# The DLLs of Windows itself that the programs and SDL2 may load.
system_dlls=(advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll
             setupapi.dll shell32.dll user32.dll version.dll winmm.dll)
for file in "$folder"/*.exe "$folder"/*.dll; do
  missing=""
  for dll in $("$objdump" -p "$file" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z'); do
    [ -n "$(find "$folder" -maxdepth 1 -iname "$dll")" ] && continue
    [[ " ${system_dlls[*]} " == *" $dll "* ]] || [[ "$dll" == api-ms-win-* ]] || missing+=" $dll"
  done
  name=$(basename "$file")
  [ -z "$missing" ]
  check "$name loads only what is beside it or Windows' own${missing:+ (not:$missing)}" $?
done
subsystem() { "$objdump" -p "$folder/$1" | sed -n 's/^Subsystem.*(\(.*\))/\1/p'; }
intro=$(subsystem varnsel-intro.exe) capture=$(subsystem varnsel-capture.exe)
[ "$intro" = "Windows GUI" ]
check "varnsel-intro.exe is a GUI program ($intro)" $?
[ "$capture" = "Windows CUI" ]
check "varnsel-capture.exe is a console program ($capture)" $?
for program in varnsel-intro varnsel-capture; do
  # The version's strings are UTF-16 in the resource.
  strings -el "$folder/$program.exe" | grep -x "$program.exe" >/dev/null
  check "$program.exe carries its version resource" $?
  size=$("$objdump" -h "$folder/$program.exe" | awk '$2 == ".rsrc" {print $3}')
  [ -n "$size" ] && [ $((16#$size)) -gt 100000 ]
  check "$program.exe carries the icon (its resources, ${size:-none} bytes, hold its pictures)" $?
done
end_checks
