// The live page in headless Chromium: click to first picture, CPU shares (main thread, renderer
// process and each of its threads, whole browser) over SECONDS of show, the sound queue's level
// and the samples the worklet played as silence for want of them.
// usage: node bench/web_page.mjs URL SECONDS   (prints one JSON line)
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

const [url, seconds] = [process.argv[2], Number(process.argv[3] || 60)];
const browser = await launch({ autoplay: true });
const page = await browser.newPage({ viewport: { width: 960, height: 720 } });
await page.goto(url);
await page.waitForFunction(() => varnsel.state === 'ready');
const devtools = await page.context().newCDPSession(page);
await devtools.send('Performance.enable');
const taskSeconds = async () => (await devtools.send('Performance.getMetrics')).metrics
  .find((metric) => metric.name === 'TaskDuration').value;

await page.click('#start');
await page.waitForFunction(() => varnsel.painted > 0);
const firstPicture = await page.evaluate(() => varnsel.firstPaintTime - varnsel.clickTime);
await page.waitForTimeout(2000);  // past the start
const startTask = await taskSeconds();
const startBrowser = browserSeconds();
const startTime = Date.now();
const [startPainted, startDry] = await page.evaluate(() => [varnsel.painted, varnsel.dry]);
const levels = [];
while (Date.now() - startTime < seconds * 1000) {
  await page.waitForTimeout(250);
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
levels.sort((a, b) => a - b);
console.log(JSON.stringify({
  firstPictureMs: firstPicture,
  mainThreadShare: task / elapsed,
  rendererShare: (endBrowser.renderer - startBrowser.renderer) / elapsed,
  browserShare: (endBrowser.all - startBrowser.all) / elapsed,
  threadShares: Object.fromEntries(Object.entries(endBrowser.threads)
    .map(([name, time]) => [name, (time - (startBrowser.threads[name] || 0)) / elapsed])
    .filter(([, share]) => share >= 0.001).sort((a, b) => b[1] - a[1])),
  picturesPerSecond: painted / elapsed,
  samplesShort: endDry - startDry,
  samplesShortSinceClick: endDry,
  soundDelayMsMedian: levels[Math.floor(levels.length / 2)],
  soundDelayMsMax: levels[levels.length - 1],
  seconds: elapsed,
}));
await browser.close();
