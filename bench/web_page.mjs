// The live page in headless Chromium: the time from the click to the first picture, the
// renderer's main-thread share of a core over SECONDS of show (DevTools' task time), and the
// sound queue's level between a tick and the worklet. Prints one JSON line.
// usage: node bench/web_page.mjs URL SECONDS
import { launch } from '../tests/web/browser.mjs';

const [url, seconds] = [process.argv[2], Number(process.argv[3] || 60)];
const browser = await launch({ autoplay: true });
const page = await browser.newPage({ viewport: { width: 960, height: 720 } });
await page.goto(url);
await page.waitForFunction(() => Module.page.state === 'ready');
const devtools = await page.context().newCDPSession(page);
await devtools.send('Performance.enable');
const taskSeconds = async () => (await devtools.send('Performance.getMetrics')).metrics
  .find((metric) => metric.name === 'TaskDuration').value;

await page.click('#start');
await page.waitForFunction(() => Module.page.painted > 0);
const firstPicture = await page.evaluate(() => Module.page.firstPaintTime - Module.page.clickTime);
await page.waitForTimeout(2000);  // past the start
const startTask = await taskSeconds();
const startTime = Date.now();
const startPainted = await page.evaluate(() => Module.page.painted);
const levels = [];
while (Date.now() - startTime < seconds * 1000) {
  await page.waitForTimeout(250);
  levels.push(await page.evaluate(() => {
    const sound = Module.page.lastSound;
    return 1000 * (sound.queued() / 49716 + sound.context.baseLatency +
      (sound.context.outputLatency || 0));
  }));
}
const elapsed = (Date.now() - startTime) / 1000;
const task = await taskSeconds() - startTask;
const painted = await page.evaluate(() => Module.page.painted) - startPainted;
levels.sort((a, b) => a - b);
console.log(JSON.stringify({
  firstPictureMs: firstPicture,
  mainThreadShare: task / elapsed,
  picturesPerSecond: painted / elapsed,
  soundDelayMsMedian: levels[Math.floor(levels.length / 2)],
  soundDelayMsMax: levels[levels.length - 1],
  seconds: elapsed,
}));
await browser.close();
