// Where a CPU cgroup's quota went, period by period: reads `perf script -F pid,tid,time,trace`
// of sched:sched_switch recorded on the one core that all of Chromium runs on, and prints for
// each 100 ms period Chromium's CPU time, whether the quota held it back there (and how far into
// the period), and the threads that took most, by process (browser, gpu, page: the renderer with
// the machine's worker, audio: the audio service, renderer: another renderer, such as the
// browser's own pages), then the whole run's sums of the periods held back and of the others.
// usage: perf script -F pid,tid,time,trace -i perf.data | node bench/cpu_periods.mjs
import readline from 'node:readline';

const period = 0.1;  // seconds, as bench/web_slow_device.sh sets the cgroup's
const switchLine = new RegExp('^\\s*(\\d+)/(\\d+)\\s+([\\d.]+):\\s+prev_comm=(.*?) prev_pid=(\\d+) ' +
  'prev_prio=\\d+ prev_state=(\\S+) ==> next_comm=(.*?) next_pid=(\\d+)');

const runs = [];  // [start, end, tid]
const names = new Map();  // tid: thread name
const processOf = new Map();  // tid: pid
const stops = [];  // a thread still runnable switched to idle: the quota ran out
let running = null;  // [tid, since]
for await (const line of readline.createInterface({ input: process.stdin })) {
  const found = switchLine.exec(line);
  if (!found) {
    continue;
  }
  const [, pid, , time, previousName, previous, state, nextName, next] = found;
  const [t, from, to] = [Number(time), Number(previous), Number(next)];
  names.set(from, previousName);
  names.set(to, nextName);
  processOf.set(from, Number(pid));
  if (running !== null && running[0] === from && from !== 0) {
    runs.push([running[1], t, from]);
  }
  if (to === 0 && from !== 0 && state.startsWith('R')) {
    stops.push(t);
  }
  running = [to, t];
}

const threadsOf = new Map();  // pid: its thread names
for (const [tid, pid] of processOf) {
  threadsOf.set(pid, (threadsOf.get(pid) || new Set()).add(names.get(tid)));
}
function kind(pid) {
  const threads = threadsOf.get(pid);
  if (threads.has('VizCompositorTh')) return 'gpu';
  if (threads.has('DedicatedWorker')) return 'page';
  if (threads.has('AudioWorkerThre')) return 'audio';
  if (threads.has('Chrome_IOThread')) return 'browser';
  if (threads.has('Compositor')) return 'renderer';
  return 'other';
}
const chromium = new Set([...threadsOf].filter(([, threads]) =>
  threads.has('Chrome_IOThread') || threads.has('Chrome_ChildIOT')).map(([pid]) => pid));
const ours = runs.filter(([, , tid]) => chromium.has(processOf.get(tid)));
if (ours.length === 0) {
  console.log('no Chromium thread ran on this core');
  process.exit(0);
}
const starts = ours.map(([start]) => start).sort((a, b) => a - b);
const firstRun = (after) => {  // the first run of Chromium's that starts after `after`
  let [low, high] = [0, starts.length];
  while (low < high) {
    const middle = (low + high) >> 1;
    [low, high] = starts[middle] <= after ? [middle + 1, high] : [low, middle];
  }
  return starts[low];
};

// A period begins where Chromium runs again after a long stop (the quota refilled), and 100 ms
// after the last one began; the kernel restarts its period timer after an idle spell, so the
// phase is taken afresh at each such moment. Where nothing was held back for a while, the phase
// may have moved unseen, and a period's figure may then straddle two of the kernel's.
const origin = starts[0];
const last = ours.reduce((latest, [, end]) => Math.max(latest, end), 0);
const resumed = [...new Set(stops.map((t) => [t, firstRun(t)])
  .filter(([t, at]) => at !== undefined && at - t > 0.02).map(([, at]) => at))].sort((a, b) => a - b);
const bounds = [];
let at = resumed.length > 0 ? resumed[0] : origin;
while (at > origin) {
  at -= period;
}
for (const next of [...resumed, Infinity]) {
  for (; at < Math.min(next - period / 2, last); at += period) {
    bounds.push(at);
  }
  at = next;
}
bounds.push(last);
const periodOf = (t) => {  // the last period that begins at or before t
  let [low, high] = [0, bounds.length - 1];
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    [low, high] = bounds[middle] <= t ? [middle, high] : [low, middle - 1];
  }
  return low;
};

const used = [];  // per period: Map of "kind thread": seconds
for (const [start, end, tid] of ours) {
  const key = `${kind(processOf.get(tid))} ${names.get(tid)}`;
  for (let from = start; from < end;) {
    const at = periodOf(from);
    const until = Math.min(end, bounds[at + 1] ?? end);
    const shares = used[at] || (used[at] = new Map());
    shares.set(key, (shares.get(key) || 0) + Math.max(until - from, 0));
    from = until > from ? until : end;
  }
}
const heldAt = new Map();  // period: how far into it the quota ran out
stops.forEach((t, i) => {
  const next = firstRun(t);
  if (next !== undefined && next - t > 0.003) {
    heldAt.set(periodOf(t), t - bounds[periodOf(t)]);
  }
});

const ms = (seconds) => (1000 * seconds).toFixed(1);
const sum = (shares) => [...shares.values()].reduce((s, v) => s + v, 0);
const sums = { held: new Map(), free: new Map() };
let [heldCount, freeCount] = [0, 0];
console.log(`period  Chromium  held back at  the threads that took most (ms)`);
for (let at = 0; at < used.length; at++) {
  const shares = used[at] || new Map();
  const held = heldAt.has(at);
  const into = held ? sums.held : sums.free;
  for (const [key, value] of shares) {
    into.set(key, (into.get(key) || 0) + value);
  }
  [heldCount, freeCount] = held ? [heldCount + 1, freeCount] : [heldCount, freeCount + 1];
  const top = [...shares].sort((a, b) => b[1] - a[1]).slice(0, 5);
  console.log(`${String(at).padStart(6)} ${ms(sum(shares)).padStart(7)} ms ` +
    `${held ? `${ms(heldAt.get(at)).padStart(8)} ms ` : ' '.repeat(12)} ` +
    top.map(([key, value]) => `${key}=${ms(value)}`).join(' '));
}
for (const [what, count, shares] of [['held back', heldCount, sums.held],
  ['not held back', freeCount, sums.free]]) {
  const top = [...shares].sort((a, b) => b[1] - a[1]).slice(0, 8);
  console.log(`${count} periods ${what}, ${ms(sum(shares) / Math.max(count, 1))} ms a period: ` +
    top.map(([key, value]) => `${key} ${ms(value / Math.max(count, 1))}`).join(', '));
}
