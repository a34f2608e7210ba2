// The live page in headless Chromium: click to first picture, CPU shares (main thread, renderer
// process, whole browser) over SECONDS of show and the sound queue's level; one JSON line.
// usage: node bench/web_page.mjs URL SECONDS   (run it with no other Chromium)
import fs from 'node:fs';
import { launch } from '../tests/programs/web/browser.mjs';

// The main thread's share comes from DevTools' task time; the renderer process's (with the
// machine's worker and the sound worklet) and all the browser's processes' from /proc.
const clockTicks = 100;  // USER_HZ, as /proc counts
// CPU time in seconds of the browser's processes: the renderers', and all of them.
function browserSeconds() {
  const seconds = { renderer: 0, all: 0 };
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!/chromium/.test(command.split('\0')[0])) {
        continue;
      }
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      const time = (Number(fields[11]) + Number(fields[12])) / clockTicks;
      seconds.all += time;
      seconds.renderer += command.includes('--type=renderer') ? time : 0;
    } catch {
      // gone meanwhile
    }
  }
  return seconds;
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
const startPainted = await page.evaluate(() => varnsel.painted);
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
const painted = await page.evaluate(() => varnsel.painted) - startPainted;
levels.sort((a, b) => a - b);
console.log(JSON.stringify({
  firstPictureMs: firstPicture,
  mainThreadShare: task / elapsed,
  rendererShare: (endBrowser.renderer - startBrowser.renderer) / elapsed,
  browserShare: (endBrowser.all - startBrowser.all) / elapsed,
  picturesPerSecond: painted / elapsed,
  soundDelayMsMedian: levels[Math.floor(levels.length / 2)],
  soundDelayMsMax: levels[levels.length - 1],
  seconds: elapsed,
}));
await browser.close();
