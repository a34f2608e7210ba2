// The page on a phone (390 x 844 at 3 device pixels a pixel, touch only): its words and taps from
// start to end screen and again, the layout checked and written out as a screenshot.
// usage: node phone_test.mjs SITE SCREENSHOT_DIR
import fs from 'node:fs';
import path from 'node:path';
import { launch, serve } from './browser.mjs';
import { checks } from './checks.mjs';

// The words speak of taps; a tap starts the show, a double tap toggles fullscreen and leaves the
// show running, a tap ends the show (the zoom, then the end screen), a tap ends the end screen,
// Share hands the link to the moment to the system's share sheet, and a tap starts the show
// again.
const [site, shotDir] = process.argv.slice(2);
const { check, exit } = checks();

// Every box of the page that shows, and whether each lies inside the viewport.
const layout = () => {
  const box = (id) => {
    const rect = document.getElementById(id).getBoundingClientRect();
    return { left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom,
      width: rect.width, height: rect.height };
  };
  const shown = ['start', 'note', 'mute', 'level', 'level-text', 'share']
    .filter((id) => document.getElementById(id).offsetParent !== null);
  const outside = shown.filter((id) => {
    const b = box(id);
    return b.left < 0 || b.top < 0 || b.right > innerWidth || b.bottom > innerHeight;
  });
  return { canvas: box('screen'), viewport: [innerWidth, innerHeight], outside,
    noteFont: parseFloat(getComputedStyle(document.getElementById('note')).fontSize),
    button: document.getElementById('start').textContent,
    note: document.getElementById('note').textContent };
};

const { server, url } = await serve(site);
const browser = await launch({ autoplay: true });
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  // The share sheet, as a phone's browser offers it.
  await page.addInitScript(() => {
    navigator.share = (data) => { window.shared = data; return Promise.resolve(); };
  });
  await page.goto(url);
  await page.waitForFunction(() => varnsel.state === 'ready', null, { timeout: 30000 });
  let now = await page.evaluate(layout);
  fs.mkdirSync(shotDir, { recursive: true });
  const readyShot = path.join(shotDir, 'phone-start.png');
  await page.screenshot({ path: readyShot });
  check(now.button === 'Tap to start' && /tap ends the show/.test(now.note) &&
    /double tap toggles fullscreen/.test(now.note) && !/click/i.test(now.note),
  'the words speak of taps', `${now.button}: ${now.note}`);
  check(now.outside.length === 0 && now.noteFont >= 14, 'the overlay fits and reads',
    `outside: [${now.outside}], ${now.noteFont}px, ${readyShot}`);

  await page.tap('#start');
  await page.waitForFunction(() => varnsel.painted > 20, null, { timeout: 30000 });
  await page.waitForTimeout(500);
  now = await page.evaluate(layout);
  const { canvas } = now;
  const showShot = path.join(shotDir, 'phone-show.png');
  await page.screenshot({ path: showShot });
  // Letterboxed at 4:3 and as large as fits: the full width, in the middle.
  check(Math.abs(canvas.width / canvas.height - 4 / 3) < 0.01 && Math.abs(canvas.width - 390) < 1 &&
    Math.abs(canvas.top + canvas.height / 2 - 422) < 1, 'the show letterboxed at 4:3, as large as fits',
  `${canvas.width} x ${canvas.height} at ${canvas.left}, ${canvas.top}; ${showShot}`);

  // Two taps close together: fullscreen, and the show goes on.
  const middle = { x: 195, y: 422 };
  await page.touchscreen.tap(middle.x, middle.y);
  await page.waitForTimeout(80);
  await page.touchscreen.tap(middle.x, middle.y);
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 30000 })
    .catch(() => {});
  now = await page.evaluate(() => ({ fullscreen: document.fullscreenElement !== null,
    state: varnsel.state, picture: varnsel.pictureSize[0] }));
  check(now.fullscreen && now.state === 'running' && now.picture === 320,
    'a double tap toggles fullscreen and the show goes on', JSON.stringify(now));
  await page.touchscreen.tap(middle.x, middle.y);
  await page.waitForTimeout(80);
  await page.touchscreen.tap(middle.x, middle.y);
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 30000 })
    .catch(() => {});
  now = await page.evaluate(() => ({ fullscreen: document.fullscreenElement !== null,
    state: varnsel.state }));
  check(!now.fullscreen && now.state === 'running', 'and again leaves it', JSON.stringify(now));

  // One tap: Esc, the zoom, then the end screen; one more ends it.
  const atTap = await page.evaluate(() => varnsel.painted);
  await page.touchscreen.tap(middle.x, middle.y);
  await page.waitForFunction(() => varnsel.pictureSize[0] === 720, null, { timeout: 30000 })
    .catch(() => {});
  now = await page.evaluate(() => ({ picture: varnsel.pictureSize, painted: varnsel.painted }));
  check(now.picture[0] === 720 && now.painted > atTap + 100,
    'a tap ends the show: the zoom, then the end screen', JSON.stringify(now));
  await page.waitForTimeout(2500);  // the end screen slides in and rests
  const endShot = path.join(shotDir, 'phone-end-screen.png');
  await page.screenshot({ path: endShot });
  await page.touchscreen.tap(middle.x, middle.y);
  await page.waitForFunction(() => varnsel.state === 'ended', null, { timeout: 30000 })
    .catch(() => {});
  now = await page.evaluate(layout);
  check(now.button === 'Watch it again' && now.outside.length === 0, 'a tap ends the end screen',
    `${now.button}; ${endShot}`);

  await page.tap('#share');
  await page.waitForFunction(() => window.shared !== undefined, null, { timeout: 30000 })
    .catch(() => {});
  const shared = await page.evaluate(() => ({ label: document.getElementById('share').textContent,
    url: window.shared && window.shared.url, link: varnsel.moment && varnsel.moment.link }));
  check(shared.label === 'Share' && shared.url === shared.link &&
    /[?]time-of-day=\d+&key=.*&until=[\d.]+$/.test(shared.url),
  'Share hands the link to the moment on show to the share sheet', JSON.stringify(shared));

  await page.tap('#start');
  await page.waitForFunction(() => varnsel.state === 'running' && varnsel.painted > 30, null,
    { timeout: 30000 }).catch(() => {});
  now = await page.evaluate(() => ({ state: varnsel.state, picture: varnsel.pictureSize[0],
    overlay: !document.getElementById('overlay').hidden }));
  check(now.state === 'running' && now.picture === 320 && !now.overlay, 'a tap watches it again',
    JSON.stringify(now));
  check(errors.length === 0, 'no errors on the page', errors.join('; '));
} finally {
  await browser.close();
  server.kill();
}
exit();
