# Sourced by the DOSBox tests: drive C in a work folder, a batch file that keeps a program's
# output and exit status there, and DOSBox run without a window or sound unless asked.

# dosbox_drive WORK PROGRAMS...: copies the programs to WORK/c.
dosbox_drive() {
  local work="$1"; shift
  mkdir -p "$work/c"
  cp "$@" "$work/c/"
}

# dosbox_batch WORK COMMAND: WORK/c/RUN.BAT runs the command with its output in OUT.TXT and
# writes its exit status to ST.TXT (DOS has only "if errorlevel N": status N or more), then
# leaves DOSBox.
dosbox_batch() {
  {
    echo "@echo off"
    echo "$2 > OUT.TXT"
    for status in 255 10 2 1; do echo "if errorlevel $status goto s$status"; done
    echo "echo 0> ST.TXT"
    echo "goto end"
    echo ":s255"; echo "echo 255> ST.TXT"; echo "goto end"
    echo ":s10"; echo "echo 10> ST.TXT"; echo "goto end"
    echo ":s2"; echo "echo 2> ST.TXT"; echo "goto end"
    echo ":s1"; echo "echo 1> ST.TXT"
    echo ":end"
    echo "exit"
  } | sed 's/$/\r/' > "$1/c/RUN.BAT"
}

# dosbox_status WORK: the status that RUN.BAT wrote (255 stands for 255 or more, 10 for 10..254,
# 2 for 2..9).
dosbox_status() {
  tr -d '\r\n ' < "$1/c/ST.TXT"
}

# run_dosbox WORK CONFIG_TEXT [DOSBOX_COMMANDS...]: DOSBox with the configuration, drive C
# mounted, the commands, then RUN.BAT. Without a display it runs on SDL's dummy driver.
run_dosbox() {
  local work="$1" config="$2"; shift 2
  printf '%s\n' "$config" > "$work/dosbox.conf"
  local args=(-conf "$work/dosbox.conf" -c "mount c \"$work/c\"" -c "c:")
  for command in "$@"; do args+=(-c "$command"); done
  args+=(-c "call RUN.BAT")
  HOME="$work" SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" timeout "${DOSBOX_TIMEOUT:-60}" \
    dosbox "${args[@]}" > "$work/dosbox.log" 2>&1
}

# dosbox_console_faults WORK: true when DOSBox's console of the last run tells of no fault: an
# access outside memory ("Illegal read from ..."), an unhandled call or opcode, an exit to
# error. Otherwise prints the first of those lines and their count, and is false.
dosbox_console_faults() {
  local faults
  faults=$(grep -aiE 'illegal|unhandled|exit to error|\bfault|exception|invalid' "$1/dosbox.log" ||
    true)
  [ -z "$faults" ] && return 0
  printf '%s\n' "$faults" | head -3
  echo "($(printf '%s\n' "$faults" | wc -l) such lines on DOSBox's console)"
  return 1
}

# dosbox_key_map WORK: WORK/keys.map, a key map in which F12 takes DOSBox's screenshot and F11
# starts and stops its sound capture without the program seeing a key (its default Ctrl+F5 and
# Ctrl+F6 would queue Ctrl's scancodes, which the end screen takes for a key), and Esc, Enter
# and the space bar reach the program.
dosbox_key_map() {
  printf '%s\n' 'hand_scrshot "key 293"' 'hand_recwave "key 292"' 'key_esc "key 27"' \
    'key_enter "key 13"' 'key_space "key 32"' > "$1/keys.map"
}

# dosbox_window_config WORK: the configuration of a run in a window with real keys (started
# with SDL_VIDEODRIVER=x11): dosbox_key_map's keys, screenshots and sound into WORK/shots, the
# sound at the FM chip's own rate. Its speed is fixed at one that a loaded machine keeps up
# with: when DOSBox falls behind real time, its sound capture takes in what its audio output
# made up for the lag.
dosbox_window_config() {
  dosbox_key_map "$1"
  mkdir -p "$1/shots"
  printf '%s\n' '[sdl]' 'output=surface' "mapperfile=$1/keys.map" '[dosbox]' "captures=$1/shots" \
    '[cpu]' "cycles=${DOS_CYCLES:-15000}" '[mixer]' 'rate=49716' '[sblaster]' 'oplrate=49716'
}

# wait_for_dosbox_window: up to 10 s for DOSBox's window, then the time it takes to boot to the
# program, after which it takes its keys.
wait_for_dosbox_window() {
  for _ in $(seq 100); do
    xdotool search --class dosbox >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 1.5
}

# dosbox_screenshot WORK NAME: DOSBox's own screenshot (F12 in dosbox_key_map's map, into the
# captures folder WORK/shots), as WORK/NAME.png. Never while the sound is recorded: DOSBox stalls
# for each, which would spoil the recording.
dosbox_screenshot() {
  local count; count=$(ls "$1/shots" | wc -l)
  send_key F12
  for _ in $(seq 50); do
    [ "$(ls "$1/shots" | wc -l)" -gt "$count" ] && break
    sleep 0.1
  done
  mv "$(ls -t "$1/shots"/*.png | head -1)" "$1/$2.png"
}

# dosbox_end_screen WORK SCREENSHOT_FACTS: after Esc, WORK/end-screen.png once the end screen
# has slid in: the zoom's length depends on DOSBox's speed, and the end screen has slid in a
# second after text mode shows (up to 30 s for that).
dosbox_end_screen() {
  for _ in $(seq 30); do
    sleep 1
    dosbox_screenshot "$1" end-screen
    [ "$("$2" "$1/end-screen.png" | awk '$1 == "size" { print $2 }')" != 320x200 ] && break
  done
  sleep 1.5
  dosbox_screenshot "$1" end-screen
}

# send_key KEY: the key to DOSBox's window, looked up again each time: DOSBox makes a new
# window when the video mode changes.
send_key() {
  local window
  window=$(xdotool search --class dosbox 2>/dev/null | tail -1)
  [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null && xdotool key "$1" 2>/dev/null
}
