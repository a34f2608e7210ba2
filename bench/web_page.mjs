// The live page in headless Chromium: click to first picture, CPU shares (main thread, renderer
// process and each of its threads, whole browser) over SECONDS of show, the sound queue's level
// and the samples the worklet played as silence for want of them.
// usage: node bench/web_page.mjs URL SECONDS [--settle] [--esc AT]   (prints one JSON line)
//        --settle: the click waits until the browser's own start is over (below)
//        --esc AT: Esc AT seconds into the measured ones, so that they hold the zoom and the
//        end screen (whose still pictures are not painted again)
import fs from 'node:fs';
import { launch } from '../tests/programs/web/browser.mjs';

// The main thread's share comes from DevTools' task time; the renderer process's (with the
// machine's worker and the sound worklet) and all the browser's processes' from /proc.
const clockTicks = 100;  // USER_HZ, as /proc counts
// CPU time in seconds of the browser's processes, those started under this one (a Chromium of
// someone else's on the machine is not counted): the renderers', and all of them.
function browserSeconds() {
  const seconds = { renderer: 0, all: 0 };
  const processes = new Map();
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      processes.set(Number(pid), { command, parent: Number(fields[1]),
        time: (Number(fields[11]) + Number(fields[12])) / clockTicks });
    } catch {
      // gone meanwhile
    }
  }
  const ours = (pid) => {
    for (let at = processes.get(pid); at !== undefined; at = processes.get(at.parent)) {
      if (at.parent === process.pid) {
        return true;
      }
    }
    return false;
  };
  seconds.threads = {};  // the renderers' threads by name
  for (const [pid, { command, time }] of processes) {
    if (/chromium/.test(command.split('\0')[0]) && ours(pid)) {
      seconds.all += time;
      if (command.includes('--type=renderer')) {
        seconds.renderer += time;
        for (const [name, threadTime] of threadSeconds(pid)) {
          seconds.threads[name] = (seconds.threads[name] || 0) + threadTime;
        }
      }
    }
  }
  return seconds;
}

function threadSeconds(pid) {
  const threads = [];
  for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/task/${tid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(') ') + 2).split(' ');
      threads.push([stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')),
        (Number(fields[11]) + Number(fields[12])) / clockTicks]);
    } catch {
      // gone meanwhile
    }
  }
  return threads;
}

// The periods in which the CPU cgroup that VARNSEL_CPU_STAT names (its cpu.stat) was held back
// by its quota, or null without one.
const heldBack = () => (process.env.VARNSEL_CPU_STAT
  ? Number(/^nr_throttled (\d+)$/m.exec(fs.readFileSync(process.env.VARNSEL_CPU_STAT, 'utf8'))[1])
  : null);

const [url, seconds] = [process.argv[2], Number(process.argv[3] || 60)];
const options = process.argv.slice(4);
const settle = options.includes('--settle');
let escAt = options.includes('--esc') ? Number(options[options.indexOf('--esc') + 1]) : null;
const browser = await launch({ autoplay: true });
const page = await browser.newPage({ viewport: { width: 960, height: 720 } });
await page.goto(url);
await page.waitForFunction(() => varnsel.state === 'ready');
const devtools = await page.context().newCDPSession(page);
await devtools.send('Performance.enable');
const taskSeconds = async () => (await devtools.send('Performance.getMetrics')).metrics
  .find((metric) => metric.name === 'TaskDuration').value;

// The browser's own start goes on for seconds after the page is ready (headless Chromium loads
// its omnibox's popup, a page of its own, in a renderer of its own: about 1.2 s of CPU with the
// browser's process); on a core held to a quarter that runs into the show. A person clicks a page
// already on show, so --settle waits first for a second in which the browser took under 5% of a
// core (at most 30 s).
let settleSeconds = 0;
if (settle) {
  const settleStart = Date.now();
  for (let last = browserSeconds().all; Date.now() - settleStart < 30000;) {
    await page.waitForTimeout(1000);
    const now = browserSeconds().all;
    if (now - last < 0.05) {
      break;
    }
    last = now;
  }
  settleSeconds = (Date.now() - settleStart) / 1000;
}
await page.click('#start');
await page.waitForFunction(() => varnsel.painted > 0);
const firstPicture = await page.evaluate(() => varnsel.firstPaintTime - varnsel.clickTime);
const firstPictureWall = Date.now();
await page.waitForTimeout(2000);  // past the start
const startTask = await taskSeconds();
const startBrowser = browserSeconds();
const startTime = Date.now();
const [startPainted, startDry] = await page.evaluate(() => [varnsel.painted, varnsel.dry]);
const startPicturesPerSecond = startPainted / ((startTime - firstPictureWall) / 1000);
const startHeldBack = heldBack();
const levels = [];
const counts = [[0, startPainted]];  // time since the start and pictures painted, each 250 ms
while (Date.now() - startTime < seconds * 1000) {
  await page.waitForTimeout(250);
  if (escAt !== null && Date.now() - startTime >= escAt * 1000) {
    await page.keyboard.press('Escape');
    escAt = null;
  }
  counts.push([(Date.now() - startTime) / 1000, await page.evaluate(() => varnsel.painted)]);
  levels.push(await page.evaluate(() => {
    const context = varnsel.lastSound.context;
    return 1000 * (varnsel.soundQueued / 49716 + context.baseLatency +
      (context.outputLatency || 0));
  }));
}
const elapsed = (Date.now() - startTime) / 1000;
const task = await taskSeconds() - startTask;
const endBrowser = browserSeconds();
const [endPainted, endDry] = await page.evaluate(() => [varnsel.painted, varnsel.dry]);
const painted = endPainted - startPainted;
const endHeldBack = heldBack();
levels.sort((a, b) => a - b);
// The slowest stretch of the show: the fewest pictures a second over 3 s (12 polls; the count
// comes with the worker's stats, ten times a second, so a shorter stretch would measure that);
// the whole when the show was measured for less.
let slowest = painted / elapsed;
for (let i = 12; i < counts.length; i++) {
  const [[from, before], [to, after]] = [counts[i - 12], counts[i]];
  slowest = Math.min(slowest, (after - before) / (to - from));
}
console.log(JSON.stringify({
  firstPictureMs: firstPicture,
  mainThreadShare: task / elapsed,
  rendererShare: (endBrowser.renderer - startBrowser.renderer) / elapsed,
  browserShare: (endBrowser.all - startBrowser.all) / elapsed,
  threadShares: Object.fromEntries(Object.entries(endBrowser.threads)
    .map(([name, time]) => [name, (time - (startBrowser.threads[name] || 0)) / elapsed])
    .filter(([, share]) => share >= 0.001).sort((a, b) => b[1] - a[1])),
  picturesPerSecond: painted / elapsed,
  startPicturesPerSecond,  // over the 2 s after the first picture, not measured above
  slowestThreeSeconds: slowest,
  settleSeconds,
  heldBackPeriods: endHeldBack === null ? null : endHeldBack - startHeldBack,
  samplesShort: endDry - startDry,
  samplesShortSinceClick: endDry,
  soundDelayMsMedian: levels[Math.floor(levels.length / 2)],
  soundDelayMsMax: levels[levels.length - 1],
  seconds: elapsed,
}));
await browser.close();
