#!/usr/bin/env bash
# The window program when it is stopped and resumed, closed in each phase, sent SIGINT or
# SIGTERM, or started without a display or a sound device. Runs under its own Xvfb.
# usage: window_robustness_test.sh PROGRAM CLOSE_WINDOW
set -uo pipefail
. "$(dirname "$0")/../tools/checks.sh"
program="$1"
close_window="$2"
work=$(mktemp -d)
intro=""
trap 'kill "$xvfb" $intro 2>/dev/null || true; rm -rf "$work"' EXIT

. "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb "$work"
export SDL_AUDIODRIVER=dummy

start() {  # starts the program (environment assignments may precede it), waits for its window
  # A background job of a script starts with SIGINT ignored; the program gets it as from a
  # terminal.
  env --default-signal=INT "$@" "$program" 2>"$work/err" &
  intro=$!
  wait_for_window "$intro"
}

# Waits up to $1 seconds for the program to end; sets status to its exit status, or to
# "running" (and kills it) when it did not end, and took to the milliseconds it took. Generous:
# the show would go on for minutes, and on two busy cores an instrumented program takes seconds
# to end.
ended_within() {
  local begin hundredths=$(($1 * 100))
  begin=$(date +%s%N)
  for _ in $(seq "$hundredths"); do
    if ! kill -0 "$intro" 2>/dev/null; then
      wait "$intro"
      status=$?
      took=$((($(date +%s%N) - begin) / 1000000))
      intro=""
      return
    fi
    sleep 0.01
  done
  took="over $1 s"
  status=running
  kill -KILL "$intro" 2>/dev/null
  wait "$intro" 2>/dev/null
  intro=""
}

# Ends the show with Esc, then the end screen with a key; sets status.
end_normally() {
  xdotool key --window "$window" Escape
  for _ in $(seq 20); do
    sleep 1
    kill -0 "$intro" 2>/dev/null || break
    xdotool key --window "$window" space 2>/dev/null
  done
  ended_within 10
}

# The program's own lines on standard error (SDL's libraries may add lines of theirs).
own_lines() { grep '^varnsel-intro: ' "$work/err"; }

# Phases by the time since Esc: the zoom takes 4.7 s, then the end screen slides in and waits.
phase_delay() {
  case "$1" in
    show) echo 0 ;;
    zoom) echo 1.5 ;;
    end-screen) echo 6 ;;
  esac
}

# --- Stopped for ten seconds, then resumed: it goes on and still ends normally.
start
check "window appears" $? || sed 's/^/  X| /' "$work/err" "$work/xvfb.log"
sleep 2
kill -STOP "$intro"
sleep 10
kill -CONT "$intro"
sleep 1
kill -0 "$intro" 2>/dev/null
check "running after SIGSTOP for 10 s and SIGCONT" $?
end_normally
[ "$status" = 0 ]
check "after the stop, Esc and a key end it with status 0 (got $status)" $?

# --- Closed by the window manager's close, or signalled, in each phase: ends at once, status 0.
# One run: start, reach the phase, close or signal; sets alive, status and took. Fails when
# no window appeared, which is then no fault of the close or the signal.
end_in_phase() {  # how phase
  if ! start; then
    kill -KILL "$intro" 2>/dev/null
    wait "$intro" 2>/dev/null
    intro=""
    return 1
  fi
  sleep 1
  if [ "$2" != show ]; then
    xdotool key --window "$window" Escape
    sleep "$(phase_delay "$2")"
  fi
  kill -0 "$intro" 2>/dev/null
  alive=$?
  case "$1" in
    close) "$close_window" "$window" ;;
    *) kill -"$1" "$intro" ;;
  esac
  ended_within 10
}

for how in close SIGINT SIGTERM; do
  for phase in show zoom end-screen; do
    if ! end_in_phase "$how" "$phase"; then
      check "$how during the $phase: the window appeared" 1
      sed 's/^/  X| /' "$work/xvfb.log"  # what the X server said, for a start it refused
    else
      [ "$alive" -eq 0 ] && [ "$status" = 0 ]
      check "$how during the $phase: ended after $took ms with status $status" $? && continue
    fi
    sed 's/^/  | /' "$work/err"  # what the program said
  done
done

# --- No display: one line naming the reason, status 1, and no library's line before it (the
# window systems SDL tries complain of a missing or wrong XDG_RUNTIME_DIR).
for display in ":999" ""; do
  for runtime in unset /nonexistent; do
    if [ "$runtime" = unset ]; then
      env -u XDG_RUNTIME_DIR DISPLAY="$display" "$program" >"$work/out" 2>"$work/err"
    else
      XDG_RUNTIME_DIR="$runtime" DISPLAY="$display" "$program" >"$work/out" 2>"$work/err"
    fi
    status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
      grep -q '^varnsel-intro: cannot open a window: ' "$work/err"
    held=$?  # before the message's command substitution sets $? anew
    check "display '$display', XDG_RUNTIME_DIR $runtime: status $status, said: $(cat "$work/err")" $held
  done
done

# --- No sound device: runs silent, says so once, ends normally.
start SDL_AUDIODRIVER=nonexistent
check "window appears without a sound device" $? || sed 's/^/  X| /' "$work/err" "$work/xvfb.log"
sleep 2
end_normally
[ "$status" = 0 ] && [ "$(own_lines | wc -l)" -eq 1 ] &&
  own_lines | grep -q '^varnsel-intro: no sound: '
held=$?
check "no sound device: status $status, said: $(own_lines)" $held

end_checks
