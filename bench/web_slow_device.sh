#!/usr/bin/env bash
# The live page on a slow device: all of headless Chromium in a CPU cgroup of its own, held to a
# share of one core (the cgroup's CFS quota over 100 ms periods, every Chromium process on the
# one core CORE, default 3), SECONDS of show at each share in SHARES, then again in the other
# order: pictures painted a second (over the measured seconds, from 2 s after the first picture,
# and over their slowest 3 s), the samples the sound worklet played as silence for want of them
# (over the measured seconds, and since the click), the shares of a core, and the periods in which
# the cgroup was held back. The click waits until the browser's own start is over, as a person's
# would come to a page already shown. The cgroup is made (cgroup v1's cpu controller, or v2's
# cpu.max) and removed by the script itself, which needs root for it.
# usage: bench/web_slow_device.sh [SECONDS [PAGE_FOLDER [SHARES...]]]
#        (defaults: 15, build-web/site, 25 50 100: percents of a core)
#        PERIODS=FOLDER: perf records the core's task switches in each run, and FOLDER gets
#        each run's CPU time period by period (bench/cpu_periods.mjs), as RUN-SHARE.txt;
#        ESC=AT: Esc AT seconds into the measured ones (the zoom and the end screen in them)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"
site="${2:-build-web/site}"
shift $(($# < 2 ? $# : 2))
shares=("$@")
[ ${#shares[@]} -gt 0 ] || shares=(25 50 100)
core="${CORE:-3}"
period=100000  # microseconds
[ "$(id -u)" = 0 ] || { echo "web_slow_device.sh: making a cgroup needs root" >&2; exit 1; }
work=$(mktemp -d)
chmod 755 "$work"
group=""
# A cgroup with a process in it cannot be removed: whatever of Chromium is left (the script
# stopped while it ran) is ended first.
remove_group() {
  [ -n "$group" ] && [ -d "$group" ] || return 0
  for _ in $(seq 20); do
    left=$(cat "$group/cgroup.procs" 2>/dev/null)  # sysfs says 0 bytes whatever it holds
    [ -n "$left" ] || break
    # shellcheck disable=SC2086
    kill -KILL $left 2>/dev/null
    sleep 0.1
  done
  rmdir "$group" 2>/dev/null
}
trap '[ -n "${recorder:-}" ] && kill -INT "$recorder" 2>/dev/null; [ -n "${server:-}" ] && kill "$server" 2>/dev/null; remove_group; rm -rf "$work"' EXIT

# The group, and how to set its quota and read how often it was held back.
if [ -f /sys/fs/cgroup/cpu/cpu.cfs_quota_us ]; then
  group="/sys/fs/cgroup/cpu/varnsel-slow-device-$$"
  mkdir "$group"
  echo "$period" >"$group/cpu.cfs_period_us"
  set_share() { echo $((period * $1 / 100)) >"$group/cpu.cfs_quota_us"; }
elif grep -qw cpu /sys/fs/cgroup/cgroup.controllers 2>/dev/null; then
  grep -qw cpu /sys/fs/cgroup/cgroup.subtree_control || echo +cpu >/sys/fs/cgroup/cgroup.subtree_control
  group="/sys/fs/cgroup/varnsel-slow-device-$$"
  mkdir "$group"
  set_share() { echo "$((period * $1 / 100)) $period" >"$group/cpu.max"; }
else
  echo "web_slow_device.sh: no cgroup cpu controller to hold Chromium with" >&2
  exit 1
fi
throttled() { awk '$1 == "nr_throttled" { print $2 }' "$group/cpu.stat"; }

# Chromium as the tests start it, but through this, which moves it into the group (its children
# follow) and onto its core first.
real_chromium=$(command -v "${VARNSEL_CHROMIUM:-chromium}")
cat >"$work/chromium" <<SH
#!/bin/sh
echo \$\$ >"$group/cgroup.procs"
exec taskset -c "$core" "$real_chromium" "\$@"
SH
chmod 755 "$work/chromium"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
sleep 0.5

runs=0
run() {  # SHARE
  set_share "$1"
  local before page
  recorder=""
  runs=$((runs + 1))
  if [ -n "${PERIODS:-}" ]; then
    mkdir -p "$PERIODS"
    perf record -q -e sched:sched_switch -C "$core" -o "$work/switches.data" 2>/dev/null &
    recorder=$!
  fi
  before=$(throttled)
  page=$(VARNSEL_CHROMIUM="$work/chromium" VARNSEL_CPU_STAT="$group/cpu.stat" node bench/web_page.mjs "http://127.0.0.1:$port/" "$seconds" --settle ${ESC:+--esc "$ESC"})
  node -e '
    const [page, share, throttled] = [JSON.parse(process.argv[1]), process.argv[2], process.argv[3]];
    const percent = (x) => `${(100 * x).toFixed(1)}%`;
    const worker = Object.entries(page.threadShares).find(([name]) => /DedicatedWorker/.test(name));
    console.log(`${share}% of a core: ${page.picturesPerSecond.toFixed(1)} pictures a second ` +
      `(${page.slowestThreeSeconds.toFixed(1)} over the slowest 3 s, ` +
      `${page.startPicturesPerSecond.toFixed(1)} over the 2 s before); ` +
      `${page.samplesShort} samples short over ${page.seconds.toFixed(0)} s ` +
      `(${page.samplesShortSinceClick} since the click); all of Chromium ${percent(page.browserShare)}, ` +
      `the renderer ${percent(page.rendererShare)}, its worker ${worker ? percent(worker[1]) : "?"}; ` +
      `held back in ${page.heldBackPeriods} periods of 100 ms of the measured, ${throttled} of the whole run; ` +
      `clicked ${page.settleSeconds.toFixed(0)} s after the page was ready`);
  ' "$page" "$1" "$(($(throttled) - before))"
  if [ -n "$recorder" ]; then
    kill -INT "$recorder"
    wait "$recorder" || true
    recorder=""
    perf script -F pid,tid,time,trace -i "$work/switches.data" 2>/dev/null |
      node bench/cpu_periods.mjs >"$PERIODS/$runs-$1.txt"
  fi
}

echo "the page in headless Chromium, all of it on core $core in a cgroup with a CFS quota; $seconds s at each share"
for share in "${shares[@]}"; do run "$share"; done
for ((i = ${#shares[@]} - 1; i >= 0; i--)); do run "${shares[i]}"; done
