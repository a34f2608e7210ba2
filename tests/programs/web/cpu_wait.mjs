// What the checks that hold only where the browser keeps up with the real time (pictures at the
// display's rate, no gap in the sound) need: that this test's processes, node and the browser it
// started, got a CPU whenever they were ready to run (tests/tools/cpu_wait.sh).
import { execFileSync } from 'node:child_process';

const tool = new URL('../../tools/cpu_wait.sh', import.meta.url).pathname;

function waitedSoFar() {
  const said = execFileSync(tool, [String(process.pid)]).toString().trim();
  return said === 'unknown' ? null : Number(said);
}

// Starts a span; its end() gives how long it lasted and how long the processes waited for a CPU
// in it, in milliseconds (waited null where the kernel does not say).
export function cpuSpan() {
  const since = Date.now();
  const before = waitedSoFar();
  return {
    end() {
      const after = waitedSoFar();
      return { span: Date.now() - since,
        waited: before === null || after === null ? null : Math.max(0, after - before) };
    },
  };
}

// CHECK(ok, what, detail) for a check that holds only where the processes got a CPU whenever
// they needed one in SPAN (cpuSpan().end()): failed where they could not, it is skipped with a
// line that says so.
export function checkInTime(check, ok, what, detail, { span, waited }) {
  if (!ok && waited !== null) {
    try {
      execFileSync(tool, ['--starved', String(waited), String(span)]);
      console.log(`skip ${what} (${detail}; needs a CPU whenever it is ready to run: it waited ` +
        `${waited} ms for one in ${span} ms)`);
      return;
    } catch {
      // not starved: the check stands
    }
  }
  check(ok, what, detail);
}
