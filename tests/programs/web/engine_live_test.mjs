// The live page in one browser engine, served by its own server: the click starts it, pictures
// come at the display's rate, Esc brings the zoom and the end screen, a key ends it, and the link
// to the moment then on show opens on its picture.
// usage: node engine_live_test.mjs WEB_BUILD ENGINE SOUND RECORDING.raw
import fs from 'node:fs';
import { serve } from './browser.mjs';
import { checkInTime, cpuSpan } from './cpu_wait.mjs';
import { open } from './engines.mjs';
import { recordedSound, stats } from './page_probes.mjs';
import { checks } from './checks.mjs';

// SOUND: "server" where the browser has a sound server to play to (the sound must then run, and
// what the worklet played is written to RECORDING for the comparison with a capture), "none"
// where it has none (the show must go on all the same).
const [webBuild, engine, sound, recordingPath] = process.argv.slice(2);
// What WebKitGTK cannot do here, measured on this machine's kind (software rendering, no GPU):
// its worker's animation frames come 40 to 50 times a second while its machine keeps the
// VGA's 70 refreshes (Chromium and Firefox paint 50 to 60), and its sound through GStreamer
// runs short of samples now and then, its start and after (0.1 s to 0.7 s in the first 6.5 s
// on a loaded machine), so its gaps are shown, not held to none. The music it plays is still
// compared with a capture.
const bounds = {
  chromium: { picturesPerSecond: 40, gapless: true },
  firefox: { picturesPerSecond: 40, gapless: true },
  webkit: { picturesPerSecond: 30, gapless: false },
}[engine];
const withSound = sound === 'server';
const what = `${engine}, ${withSound ? 'a sound server' : 'no sound server'}`;
const { check, exit } = checks(`${what}: `);

const { server, url } = await serve(webBuild);
let page = null;
try {
  page = await open(engine);
  await page.goto(url);
  await page.waitFor(() => varnsel.state === 'ready', 30000);
  await page.evaluate(() => { varnsel.recordSound = true; });
  await page.click('#start');
  await page.waitFor(() => varnsel.painted > 0, 30000);
  let now = await page.evaluate(stats);
  // How soon is bench/web_page.sh's to measure.
  check(now.firstPicture !== null, 'the first picture after the click',
    `${now.firstPicture.toFixed(1)} ms`);

  // Over 2 s, and once more where a loaded machine held the browser up in the first.
  const rates = [];
  let painting = null;
  for (let attempt = 0; attempt < 2; attempt++) {
    painting = cpuSpan();
    const before = (await page.evaluate(stats)).painted;
    const since = Date.now();
    await page.wait(2000);
    now = await page.evaluate(stats);
    rates.push((now.painted - before) / ((Date.now() - since) / 1000));
    if (rates[attempt] >= bounds.picturesPerSecond) {
      break;
    }
  }
  const perSecond = rates[rates.length - 1];
  checkInTime(check, perSecond >= bounds.picturesPerSecond && perSecond <= 71,
    'pictures at the display\'s rate', `${rates.map((rate) => rate.toFixed(1)).join(', then ')} a second`,
    painting.end());
  if (withSound) {
    check(now.sound === 'running', 'the sound runs', now.sound);
    // Gaps are counted once the sound has settled: some engines' first pulls from a sound server
    // are larger than the queue (the start's shortfall is shown).
    const settled = await page.evaluate(() => varnsel.dry);
    const playing = cpuSpan();
    await page.wait(4500);  // the sound up to 6.5 s, for the comparison
    const dry = await page.evaluate(() => varnsel.dry) - settled;
    const gaps = `${dry} samples short; ${settled} in its first 2 s`;
    if (bounds.gapless) {
      checkInTime(check, dry === 0, 'no gap in the sound once it has settled', gaps, playing.end());
    } else {
      console.log(`note ${what}: gaps in the sound (${gaps})`);
    }
  } else {
    // Without a device the context may stay suspended or run on a fake clock; either way the
    // pictures go on.
    console.log(`note ${what}: the audio context is ${now.sound}`);
  }

  await page.keyDown('Escape');
  await page.wait(100);
  await page.keyUp('Escape');
  const atEsc = await page.evaluate(stats);
  await page.waitFor(() => varnsel.pictureSize[0] === 720, 30000);
  now = await page.evaluate(stats);
  check(now.painted > atEsc.painted + 100 && now.state === 'running',
    'Esc: the zoom, then the end screen in text mode', `${now.painted - atEsc.painted} pictures since Esc`);
  await page.wait(2500);  // the end screen slides in and rests
  await page.keyDown('Space');
  await page.keyUp('Space');
  await page.waitFor(() => varnsel.state === 'ended', 30000);
  now = await page.evaluate(stats);
  check(now.overlay && now.button === 'Watch it again', 'a key ends it; the page offers the show again',
    now.button);
  if (withSound) {
    const recorded = await page.evaluate(recordedSound);
    fs.writeFileSync(recordingPath, Buffer.from(recorded.data, 'base64'));
    check(recorded.rate === 49716, 'the worklet plays at the chip\'s rate', `${recorded.rate} Hz`);
  }
  // The link to the moment on show at the end, given in this engine too, opens on its picture.
  await page.click('#share');
  await page.waitFor(() => varnsel.moment !== null, 5000);
  const moment = await page.evaluate(() => varnsel.moment);
  check(page.errors.length === 0, 'no errors on the page', page.errors.join('; '));
  await page.goto(moment.link);
  await page.waitFor(() => varnsel.state === 'done' || varnsel.state === 'error', 30000);
  const refresh = await page.evaluate(() => document.getElementById('screen').dataset.refresh);
  check(refresh === String(moment.refresh), 'the link to the moment at the end opens on its picture',
    `refresh ${refresh} of ${moment.refresh}: ${moment.link}`);
} catch (error) {
  // WebKitGTK's web process crashes now and then here, with a sound server and without one
  // (about one run in five, whatever the page's painting): shown, not held against the page.
  // The browser's word of the crash may come a little after the error it caused.
  let crashed = /page crash/.test(error.message);
  for (let i = 0; engine === 'webkit' && page !== null && !crashed && i < 20; i++) {
    crashed = page.crashed();
    await page.wait(crashed ? 0 : 50);
  }
  if (crashed) {
    console.log(`note ${what}: the browser's web process crashed (${error.message})`);
  } else {
    check(false, 'the run', error.message);
  }
} finally {
  if (page !== null) {
    await page.close();
  }
  server.kill();
}
exit();
