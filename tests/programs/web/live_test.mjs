// The live page served by its own server: start, pictures, sound, keys, zoom, end screen, watch
// again, the device's rate, painting without a worker. (sound_test.mjs: volume, sound problems.)
// usage: node live_test.mjs WEB_BUILD RECORDING.raw
import fs from 'node:fs';
import { launch, serve } from './browser.mjs';
import { checkInTime, cpuSpan } from './cpu_wait.mjs';
import { recordedSound, stats } from './page_probes.mjs';
import { checks } from './checks.mjs';

// Nothing runs before the click; the start button has the focus (Enter starts); after it the
// first picture, pictures at the display's rate, no gap in the sound, no burst after the browser
// was stopped, real key presses through Esc, the zoom and the end screen to the end (the host's
// own keys kept from it), the offer to watch again, a clean second showing, the sound at the
// device's rate where the browser refuses the chip's, and the pictures painted by the page where
// a worker cannot take the canvas. What the audio worklet played is written out for the
// spectrogram comparison with a capture.
const [webBuild, recordingPath] = process.argv.slice(2);
const { check, exit } = checks();

const { server, url } = await serve(webBuild);
const browser = await launch({ autoplay: true });
try {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.addInitScript(() => {
    window.lockedKeys = null;  // what the page asked the Keyboard Lock API for
    const keyboard = navigator.keyboard;
    if (keyboard && keyboard.lock) {
      const lock = keyboard.lock.bind(keyboard);
      keyboard.lock = (keys) => { window.lockedKeys = keys; return lock(keys); };
    }
  });
  await page.goto(url);
  await page.waitForFunction(() => varnsel.state === 'ready', null, { timeout: 30000 });
  await page.waitForTimeout(500);
  let now = await page.evaluate(stats);
  check(now.painted === 0 && now.sound === null && now.overlay, 'nothing runs before the click',
    JSON.stringify(now));

  const focus = await page.evaluate(() => ({ focused: document.activeElement.id,
    ring: getComputedStyle(document.activeElement).outlineStyle }));
  check(focus.focused === 'start' && focus.ring !== 'none', 'the start button has the focus, with a ring',
    JSON.stringify(focus));
  await page.evaluate(() => { varnsel.recordSound = true; });
  await page.keyboard.press('Enter');
  const showing = cpuSpan();
  await page.waitForFunction(() => varnsel.painted > 0, null, { timeout: 30000 });
  now = await page.evaluate(stats);
  // How soon is bench/web_page.sh's to measure.
  check(now.firstPicture !== null, 'the first picture after the click',
    `${now.firstPicture.toFixed(1)} ms`);
  check(now.sound === 'running', 'the sound runs', now.sound);

  const painting = cpuSpan();
  const before = (await page.evaluate(stats)).painted;
  const counting = Date.now();
  await page.waitForTimeout(2000);
  now = await page.evaluate(stats);
  const perSecond = (now.painted - before) / ((Date.now() - counting) / 1000);
  checkInTime(check, perSecond >= 40 && perSecond <= 71, 'pictures at the display\'s rate',
    `${perSecond.toFixed(1)} a second`, painting.end());

  await page.waitForTimeout(4000);  // the sound up to 6.5 s, for the comparison
  const dry = await page.evaluate(() => varnsel.dry);
  checkInTime(check, dry === 0, 'no gap in the sound while the show runs', `${dry} samples short`,
    showing.end());
  // A browser stopped for 3 s (a suspended laptop; a tab whose timers stood still) comes back
  // without a burst: the machine's clock moves on by 100 ms for all the time it stood still.
  const devtools = await browser.newBrowserCDPSession();
  const renderers = (await devtools.send('SystemInfo.getProcessInfo')).processInfo
    .filter((process) => process.type === 'renderer').map((process) => process.id);
  const stoppedAt = await page.evaluate(() => varnsel.refresh);
  const since = Date.now();
  renderers.forEach((pid) => process.kill(pid, 'SIGSTOP'));
  await new Promise((resolve) => setTimeout(resolve, 3000));
  renderers.forEach((pid) => process.kill(pid, 'SIGCONT'));
  // Once it has shown a few refreshes more, they are held to those of the time it ran.
  await page.waitForFunction((at) => varnsel.refresh > at + 30, stoppedAt, { timeout: 30000 })
    .catch(() => {});
  const shown = await page.evaluate(() => varnsel.refresh) - stoppedAt;
  const running = (Date.now() - since) / 1000 - 3;  // seconds the browser ran
  check(shown > 30 && shown < 70.086 * running + 40, 'a stop of 3 s replays no burst',
    `${shown} refreshes in the ${running.toFixed(2)} s it ran, ${renderers.length} renderer(s)`);

  // In fullscreen the page takes Esc (Keyboard Lock), so that Esc ends the show there too.
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement !== null && window.lockedKeys !== null,
    null, { timeout: 30000 }).catch(() => {});
  const locked = await page.evaluate(() => ({ fullscreen: document.fullscreenElement !== null,
    locked: window.lockedKeys, note: document.getElementById('note').textContent }));
  check(locked.fullscreen && JSON.stringify(locked.locked) === '["Escape"]' &&
    !/first Esc/.test(locked.note), 'in fullscreen the page takes Esc', JSON.stringify(locked));
  await page.keyboard.down('Escape');
  await page.waitForTimeout(100);
  await page.keyboard.up('Escape');
  const atEsc = await page.evaluate(stats);
  check(atEsc.picture[0] === 320, 'Esc: the zoom is drawn in the show\'s mode', JSON.stringify(atEsc.picture));
  await page.keyboard.press('F11');  // out of fullscreen again
  await page.waitForFunction(() => varnsel.pictureSize[0] === 720, null, { timeout: 30000 });
  now = await page.evaluate(stats);
  check(now.painted > atEsc.painted + 100, 'the zoom, then the end screen in text mode',
    `${now.painted - atEsc.painted} pictures since Esc`);

  await page.waitForTimeout(2500);  // the end screen slides in and rests
  // The host's keys: any key that reached the PC would end the end screen.
  await page.keyboard.press('F11');
  await page.keyboard.press('Alt+Enter');
  await page.waitForTimeout(500);
  now = await page.evaluate(stats);
  check(now.state === 'running', 'F11 and Alt+Enter never reach the PC', now.state);
  await page.keyboard.press('Space');
  await page.waitForFunction(() => varnsel.state === 'ended', null, { timeout: 30000 });
  now = await page.evaluate(stats);
  const focused = await page.evaluate(() => document.activeElement.id);
  check(now.overlay && now.button === 'Watch it again' && focused === 'start',
    'the end says so and offers the show again, with the focus', `${now.button}, ${focused}`);

  const recorded = await page.evaluate(recordedSound);
  fs.writeFileSync(recordingPath, Buffer.from(recorded.data, 'base64'));
  check(recorded.rate === 49716, 'the worklet plays at the chip\'s rate', `${recorded.rate} Hz`);

  await page.keyboard.press('Space');
  await page.waitForFunction(() => varnsel.state === 'running' && varnsel.painted > 30,
    null, { timeout: 30000 });
  now = await page.evaluate(stats);
  check(now.picture[0] === 320 && !now.overlay && now.sound === 'running',
    'watched again: a clean restart', JSON.stringify(now));
  check(errors.length === 0, 'no errors on the page', errors.join('; '));

  // A browser that will not run an audio context at the chip's rate: the worklet steps the
  // sound to the device's own rate, still without a gap.
  const other = await browser.newPage({ viewport: { width: 800, height: 600 } });
  await other.addInitScript(() => {
    const Native = window.AudioContext;
    window.AudioContext = class extends Native {
      constructor(options = {}) {
        if (options.sampleRate) {
          throw new DOMException('not at this rate', 'NotSupportedError');
        }
        super(options);
      }
    };
  });
  await other.goto(url);
  await other.waitForFunction(() => varnsel.state === 'ready', null, { timeout: 30000 });
  await other.evaluate(() => { varnsel.recordSound = true; });
  await other.click('#start');
  // Chip samples taken for each second the context played, counted from a second after the
  // start (before the first came the context played on its own for however long that took):
  // the chip's rate, else the music would play at another pitch.
  const playedSoFar = () => other.evaluate(() => ({ played: varnsel.lastSound.played,
    blocks: varnsel.lastSound.recorded.length }));
  await other.waitForTimeout(1000);
  const first = await playedSoFar();
  await other.waitForTimeout(2000);
  const last = await playedSoFar();
  const stepped = await other.evaluate(() => {
    const sound = varnsel.lastSound;
    const blocks = sound.recorded.slice(-200);  // the last half second or so
    let sum = 0;
    let count = 0;
    for (const block of blocks) {
      for (const sample of block) {
        sum += sample * sample;
        count++;
      }
    }
    return { rate: sound.context.sampleRate, dry: varnsel.dry,
      rms: Math.sqrt(sum / Math.max(count, 1)) };
  });
  stepped.taken = Math.round((last.played - first.played) /
    ((last.blocks - first.blocks) * 128 / stepped.rate));
  check(stepped.rate !== 49716 && stepped.dry === 0 && stepped.rms > 0.01 &&
    Math.abs(stepped.taken - 49716) < 1000,
    'at the device\'s rate when the chip\'s is refused: the music plays without a gap',
    JSON.stringify(stepped));
  await other.close();

  // A browser whose canvas cannot be handed to a worker: the worker sends its pictures over and
  // the page paints them itself.
  const plain = await browser.newPage({ viewport: { width: 800, height: 600 } });
  await plain.addInitScript(() => { delete HTMLCanvasElement.prototype.transferControlToOffscreen; });
  await plain.goto(url);
  await plain.waitForFunction(() => varnsel.state === 'ready', null, { timeout: 30000 });
  await plain.click('#start');
  await plain.waitForTimeout(2000);
  const painted = await plain.evaluate(() => {
    const canvas = document.getElementById('screen');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      lit += pixels[i] | pixels[i + 1] | pixels[i + 2] ? 1 : 0;
    }
    return { painted: varnsel.painted, size: [canvas.width, canvas.height], lit };
  });
  // The canvas takes the picture at its size on the display, 4:3 in the 800 x 600 stage.
  check(painted.painted > 60 && painted.size.join() === '800,600' && painted.lit > 10000,
    'painted by the page where a worker cannot take the canvas',
    JSON.stringify(painted));
} finally {
  await browser.close();
  server.kill();
}
exit();
