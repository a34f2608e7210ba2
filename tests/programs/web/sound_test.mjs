// The page's sound wherever a browser lets it play, its volume, a visible line where it cannot
// play, and the note on Esc in fullscreen where a page cannot take Esc.
// usage: node sound_test.mjs SITE
import { launch, serve } from './browser.mjs';
import { checkInTime, cpuSpan } from './cpu_wait.mjs';
import { checks } from './checks.mjs';

// The level and mute are kept across visits and out of reach of the show's keys; without audio
// worklets (a page over plain http from another machine) the same music plays through the page's
// fallback; where no sound can play, or the browser does not start it within a second, a line
// says so.
const [site] = process.argv.slice(2);
const { check, exit } = checks();

// Waits for the line that tells of a sound problem (30 s only stops a page that never shows it).
const statusShown = (page) => page.waitForFunction(
  () => !document.getElementById('status').hidden, null, { timeout: 30000 }).catch(() => {});

// What the sound played over its last half second or so, and at what rate it took samples.
const heard = () => {
  const sound = varnsel.lastSound;
  if (sound === null) {
    return { sound: null, problem: varnsel.soundProblem,
      status: document.getElementById('status').hidden ? null
        : document.getElementById('status').textContent };
  }
  const recent = [];
  let frames = 0;
  for (let i = sound.recorded.length - 1; i >= 0 && frames < sound.context.sampleRate / 2; i--) {
    recent.push(sound.recorded[i]);
    frames += sound.recorded[i].length;
  }
  let sum = 0;
  for (const block of recent) {
    for (const sample of block) {
      sum += sample * sample;
    }
  }
  const seconds = sound.recorded.reduce((n, block) => n + block.length, 0) / sound.context.sampleRate;
  const status = document.getElementById('status');
  return { rms: Math.sqrt(sum / Math.max(frames, 1)), dry: varnsel.dry, state: sound.context.state,
    taken: Math.round(sound.played / Math.max(seconds, 0.001)), problem: varnsel.soundProblem,
    status: status.hidden ? null : status.textContent };
};

const { server, url } = await serve(site);
const browser = await launch({ autoplay: true });
try {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const errors = [];
  async function open(setUp = null) {
    const page = await context.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    if (setUp !== null) {
      await page.addInitScript(setUp);
    }
    await page.goto(url);
    await page.waitForFunction(() => varnsel.state === 'ready', null, { timeout: 30000 });
    await page.evaluate(() => { varnsel.recordSound = true; });
    return page;
  }
  const volumeShown = (page) => page.evaluate(() => ({
    level: document.getElementById('level').value,
    text: document.getElementById('level-text').textContent,
    mute: document.getElementById('mute').textContent,
  }));

  // The volume: set, kept, and applied.
  let page = await open();
  await page.locator('#level').fill('50');
  await page.click('#mute');
  await page.reload();
  await page.waitForFunction(() => varnsel.state === 'ready', null, { timeout: 30000 });
  let shown = await volumeShown(page);
  check(shown.level === '50' && shown.text === '50 %' && shown.mute === 'Unmute',
    'the volume and mute are kept across visits', JSON.stringify(shown));
  await page.evaluate(() => { varnsel.recordSound = true; });
  await page.keyboard.press('Enter');
  await page.waitForTimeout(1500);
  let now = await page.evaluate(heard);
  check(now.rms === 0 && now.state === 'running', 'muted, it plays silence', JSON.stringify(now));
  // The controls, focused during the show, take none of its keys.
  await page.focus('#level');
  for (const key of ['ArrowRight', 'ArrowUp', 'End', 'PageUp', 'Space', 'Enter']) {
    await page.keyboard.press(key);
  }
  await page.focus('#mute');
  await page.keyboard.press('Space');
  await page.keyboard.press('Enter');
  shown = await volumeShown(page);
  const running = await page.evaluate(() => varnsel.state);
  check(shown.level === '50' && shown.mute === 'Unmute' && running === 'running',
    'the show\'s keys do not reach the volume', `${JSON.stringify(shown)}, ${running}`);
  // A mouse brings the controls up over the show.
  await page.mouse.move(400, 300);
  await page.mouse.move(410, 310);
  await page.click('#mute');
  await page.locator('#level').fill('200');
  await page.waitForTimeout(1200);
  now = await page.evaluate(heard);
  shown = await volumeShown(page);
  check(now.rms > 0.02 && shown.mute === 'Mute' && shown.text === '200 %',
    'unmuted at 200 % over the show, it plays', `${JSON.stringify(now)}, ${JSON.stringify(shown)}`);
  await page.locator('#level').fill('100');
  await page.close();

  // No audio worklets: the same queue on the page's thread, where a loaded machine may hold it up
  // for a few ms now and then (a worklet's thread is not held up so).
  page = await open(() => {
    delete window.AudioWorkletNode;
    Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet', { get: () => undefined });
  });
  const playing = cpuSpan();
  await page.keyboard.press('Enter');
  await page.waitForTimeout(3000);
  now = await page.evaluate(heard);
  checkInTime(check, now.rms > 0.01 && now.dry < 1000 && Math.abs(now.taken - 49716) < 2500 &&
    now.status === null, 'without audio worklets the music plays through the fallback',
  JSON.stringify(now), playing.end());
  await page.close();

  // Nothing that can play: the page says why, and how to get sound.
  page = await open(() => {
    delete window.AudioWorkletNode;
    Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet', { get: () => undefined });
    delete BaseAudioContext.prototype.createScriptProcessor;
  });
  await page.keyboard.press('Enter');
  await statusShown(page);
  now = await page.evaluate(heard);
  check(now.sound === null && /https/.test(now.status || '') && /localhost/.test(now.status),
    'where no sound can play, a line says why and how to get it', now.status);
  await page.close();

  // A context the browser does not start: a line within a second or so of the click.
  page = await open(() => {
    Object.defineProperty(BaseAudioContext.prototype, 'state', { get: () => 'suspended' });
    AudioContext.prototype.resume = () => new Promise(() => {});
  });
  await page.keyboard.press('Enter');
  await statusShown(page);
  now = await page.evaluate(heard);
  check(/has not started/.test(now.status || ''), 'a context not started says so',
    now.status);
  await page.close();

  // Esc in fullscreen: where a page cannot take Esc, the note says what the first one does.
  page = await open(() => {
    Object.defineProperty(Navigator.prototype, 'keyboard', { get: () => undefined });
  });
  const note = await page.evaluate(() => document.getElementById('note').textContent);
  check(/first Esc leaves fullscreen/.test(note), 'without Keyboard Lock the note says the first ' +
    'Esc leaves fullscreen', note);
  await page.close();
  check(errors.length === 0, 'no errors on the pages', errors.join('; '));
} finally {
  await browser.close();
  server.kill();
}
exit();
