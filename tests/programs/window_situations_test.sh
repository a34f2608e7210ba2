#!/usr/bin/env bash
# The window program with standard descriptors closed, on X screens of every depth, without a
# sound card, losing its display or window, with a trace or settings path it cannot use: it
# never hangs, crashes or goes black without a word.
# usage: window_situations_test.sh PROGRAM CLOSE_WINDOW
set -uo pipefail
. "$(dirname "$0")/../tools/checks.sh"
program="$1"
close_window="$2"
work=$(mktemp -d)
xvfb="" intro=""
trap 'kill $xvfb $intro 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/../tools/xvfb_display.sh"

# Waits up to $1 seconds for the program to end; sets status ("running" if it did not: then it
# is killed). Generous: on two busy cores an instrumented program takes seconds to end.
ended_within() {
  for _ in $(seq $(($1 * 20))); do
    if ! kill -0 "$intro" 2>/dev/null; then
      wait "$intro"
      status=$?
      intro=""
      return
    fi
    sleep 0.05
  done
  status=running
  kill -KILL "$intro" 2>/dev/null
  wait "$intro" 2>/dev/null
  intro=""
}

window_shown() { wait_for_window "$intro"; }
# Waits up to 20 s for the show's colours in the window.
show_drawn() {
  local colours
  for _ in $(seq 100); do
    colours=$(import -window "$window" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null)
    [ "${colours:-0}" -gt 20 ] && return 0
    sleep 0.2
  done
  return 1
}

# What happens once the window is up (or not), and what must come of it.
act() {
  case "$1" in
    sigterm) window_shown && sleep 1 && kill -TERM "$intro" ;;
    picture) window_shown && show_drawn && kill -TERM "$intro" ;;
    nothing) true ;;
    lose-display) window_shown && sleep 1 && kill "$xvfb" && wait "$xvfb" 2>/dev/null ;;
    destroy-window) window_shown && sleep 1 && "$close_window" "$window" destroy ;;
  esac
}

# Paths the run trace and the settings cannot use: it refuses them in one line, or says once
# that the trace is lost, and the show runs.
mkdir -p "$work/pipe-config/varnsel"
mkfifo "$work/no-reader" "$work/pipe-config/varnsel/intro.conf"
ln -s /dev/full "$work/full"
ln -s /dev/full "$work/full.raw"

# In each it runs and ends on SIGTERM, or ends with status 1 and one line of its own.
# name | screen depth | audio driver | redirections | environment | action | status | its one
# line on stderr ("-": standard error is closed, nothing to read)
situations=(
  "stderr closed, no sound|24|nonexistent|2>&-||sigterm|0|-"
  "all three closed|24|nonexistent|<&- >&- 2>&-||sigterm|0|-"
  "no sound card|24|alsa|||sigterm|0|no sound: "
  "depth 16|16|dummy|||picture|0|"
  "depth 8|8|dummy|||nothing|1|cannot draw in the window: "
  "depth 30|30|dummy|||nothing|1|cannot draw in the window: "
  "display lost|24|dummy|||lose-display|1|the connection to the X display was lost"
  "window destroyed|24|dummy|||destroy-window|1|the window is gone: "
  "trace in a missing folder|24|dummy||VARNSEL_TRACE=$work/missing/trace|picture|0|no trace: "
  "trace onto a folder|24|dummy||VARNSEL_TRACE=$work|picture|0|no trace: $work: Is a directory"
  "trace into a pipe with no reader|24|dummy||VARNSEL_TRACE=$work/no-reader|picture|0|no trace: "
  "trace onto a full device|24|dummy||VARNSEL_TRACE=$work/full|picture|0|the trace is lost "
  "settings that are a pipe|24|dummy||XDG_CONFIG_HOME=$work/pipe-config|picture|0|settings ignored "
)

for situation in "${situations[@]}"; do
  IFS='|' read -r name depth driver redirections environment action want line <<<"$situation"
  start_xvfb "$work" "$depth"
  : >"$work/err"
  # A background job of a script starts with SIGINT ignored; as from a terminal it gets it.
  # The program's own drawing, which a GPU's renderer would stand in for.
  eval 'SDL_AUDIODRIVER=$driver env --default-signal=INT $environment "$program" --scaling cpu 2>"$work/err" '"$redirections"' &'
  intro=$!
  act "$action"
  acted=$?
  ended_within 20
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  said=$(cat "$work/err")
  lines_ok=0
  case "$line" in
    -) ;;
    "") [ -z "$said" ] || lines_ok=1 ;;
    *) [ "$(wc -l <"$work/err")" -eq 1 ] && [[ "$said" == "varnsel-intro: $line"* ]] || lines_ok=1 ;;
  esac
  [ "$acted" -eq 0 ] && [ "$status" = "$want" ] && [ "$lines_ok" -eq 0 ]
  check "$name: status $status (wanted $want), said: ${said:-nothing}" $?
done

end_checks
