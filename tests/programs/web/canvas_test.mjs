// The page's virtual-clock canvas, opened from the disk in the browser engine named (Chromium by
// default), equals the capture program's PNG of the same refresh for each moment; bad queries are
// refused; a run of hours says so and can be stopped.
// usage: node canvas_test.mjs WEB_BUILD CAPTURE_PROGRAM WORK_DIR [ENGINE]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pageUrl } from './browser.mjs';
import { open } from './engines.mjs';

const [webBuild, capture, workDir, engine = 'chromium'] = process.argv.slice(2);

// The page's query and the capture program's options, by the same names.
const moments = [
  { what: 'the show, a page typed', options: [['until', '16']] },
  { what: 'the show, another time of day', options: [['until', '9'], ['time-of-day', '4321']] },
  { what: 'a page being erased', options: [['until', '19']] },
  { what: 'the zoom', options: [['esc', '20'], ['until', '22.5']] },
  { what: 'the end screen sliding', options: [['esc', '20'], ['until', '26.2']] },
  { what: 'the end screen at rest', options: [['esc', '20'], ['until', '29']] },
  { what: 'after the key that ends it', options: [['esc', '20'], ['key', '29:39'], ['until', '31']] },
];

// The canvas's pixels, or a PNG's as the browser decodes it, as RGBA bytes in base64.
async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, refresh: canvas.dataset.refresh,
             rgba: btoa(text) };
  });
}

async function pngPixels(page, file) {
  const url = `data:image/png;base64,${fs.readFileSync(file).toString('base64')}`;
  return page.evaluate(async (source) => {
    const image = new Image();
    image.src = source;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: image.width, height: image.height, rgba: btoa(text) };
  }, url);
}

function firstDifference(a, b) {
  const x = Buffer.from(a.rgba, 'base64');
  const y = Buffer.from(b.rgba, 'base64');
  for (let i = 0; i < Math.min(x.length, y.length); i++) {
    if (x[i] !== y[i]) {
      const pixel = i >> 2;
      return `pixel (${pixel % a.width}, ${Math.floor(pixel / a.width)}) channel ${i & 3}: ` +
        `page ${x[i]}, capture ${y[i]}`;
    }
  }
  return x.length === y.length ? null : `${x.length} bytes against ${y.length}`;
}

const page = await open(engine);
const finished = () => document.title === 'done' || document.title === 'error';
let failures = 0;
for (const moment of moments) {
  const query = `?${moment.options.map(([name, value]) => `${name}=${value}`).join('&')}`;
  await page.goto(pageUrl(webBuild, query));
  await page.waitFor(finished, 60000);
  const shown = await canvasPixels(page);
  const dir = path.join(workDir, `moment-${moments.indexOf(moment)}`);
  fs.rmSync(dir, { recursive: true, force: true });
  const args = moment.options.flatMap(([name, value]) => [`--${name}`, value]);
  execFileSync(capture, [...args, '--frames', String(shown.refresh), dir], { stdio: 'pipe' });
  const png = path.join(dir, `frame-${String(shown.refresh).padStart(6, '0')}.png`);
  const expected = fs.existsSync(png) ? await pngPixels(page, png) : null;
  let problem = null;
  if (expected === null) {
    problem = `the capture program wrote no refresh ${shown.refresh}`;
  } else if (shown.width !== expected.width || shown.height !== expected.height) {
    problem = `${shown.width} x ${shown.height} against ${expected.width} x ${expected.height}`;
  } else {
    problem = firstDifference(shown, expected);
  }
  console.log(`${problem ? 'FAIL' : 'ok  '} ${engine}: ${moment.what} (${query}, refresh ${shown.refresh}, ` +
    `${shown.width} x ${shown.height})${problem ? `: ${problem}` : ''}`);
  failures += problem ? 1 : 0;
}
// Queries that must be refused in the page's own words: one the capture program would refuse,
// with its reason; values that would smuggle in options or cut the rest off; names the page does
// not take.
const refusals = [
  { query: '?until=soon', says: 'soon' },
  { query: '?until=2%0A--no-vga', says: 'control character' },
  { query: '?until=20%00junk&esc=1', says: 'control character' },
  { query: '?until=2%0A--free-memory%0A1000', says: 'control character' },
  { query: '?key=1:1E%0A--help', says: 'control character' },
  { query: '?until=2&key=1:1E%09', says: 'control character' },
  { query: '?until=2&frames=9', says: '"frames"' },
  { query: '?until=2&--no-vga=1', says: '"--no-vga"' },
  { query: '?until=--help', says: '--help' },
];
for (const { query, says } of refusals) {
  await page.goto(pageUrl(webBuild, query));
  await page.waitFor(() => ['done', 'error', 'stopped'].includes(document.title), 60000)
    .catch(() => {});
  const [title, words] = await page.evaluate(() => [document.title,
    document.getElementById('note').textContent]);
  const refused = title === 'error' && words.startsWith('This moment cannot be shown: ') &&
    words.includes(says);
  console.log(`${refused ? 'ok  ' : 'FAIL'} ${engine}: ${query} is refused in the page's words (${title}: ${words})`);
  failures += refused ? 0 : 1;
}

// A run of hours: after its first second the page says how far it is and how long the whole run
// takes at that second's rate, and its Stop button leaves the picture reached. How long depends
// on this machine's speed, so the words are checked against the rate the page measured.
await page.goto(pageUrl(webBuild, '?until=10000000'));
await page.waitFor(() => !document.getElementById('stop').hidden, 30000);
await page.wait(500);
const progress = await page.evaluate(() => ({ note: document.getElementById('note').textContent,
  focused: document.activeElement.id, ...varnsel.progress }));
// Seconds in each unit, and the span of numbers a fitting unit says (no "0.5 hours", no
// "150 minutes").
const units = { seconds: [1, 0, 120], minutes: [60, 2, 120], hours: [3600, 2, 48],
  days: [86400, 2, Infinity] };
// Says SECONDS as "N UNIT": in a unit that fits and, but for its rounding, the same span.
function saysSpan(words, seconds) {
  const [, number, unit] = /^([\d.]+) (\w+)$/.exec(words) ?? [];
  if (!(unit in units)) {
    return false;
  }
  const [size, least, most] = units[unit];
  const value = Number(number);
  const rounding = number.includes('.') ? 0.05 : 0.5;
  return value >= least && value <= most && Math.abs(value - seconds / size) <= rounding + 1e-9;
}
function toldProgress({ note, reached, until, rate }) {
  const said = /: ([\d.]+) s so far \(([\d.]+) %\)\. At the rate of its first second \((\d+) s of show a second\) the whole run takes (.+), about (.+) from now\.$/.exec(note);
  if (!(rate > 0 && reached > 0 && reached < until) || said === null) {
    return false;
  }
  const [, far, percent, perSecond, whole, left] = said;
  return Math.abs(Number(far) - reached) <= 0.5 &&
    Math.abs(Number(percent) - 100 * reached / until) <= 0.05 &&
    Math.abs(Number(perSecond) - rate) <= 0.5 &&
    saysSpan(whole, until / rate) && saysSpan(left, (until - reached) / rate);
}
const told = toldProgress(progress);
console.log(`${told ? 'ok  ' : 'FAIL'} ${engine}: a long run says how far it is and how long it takes ` +
  `(${progress.note}; ${Math.round(progress.rate)} s of show a second measured)`);
failures += told ? 0 : 1;
// The Stop button has the focus, so Enter presses it; but a headless Firefox never gives its tab
// the system's focus (document.hasFocus() is false), and there a key reaches no button.
if (await page.evaluate(() => document.hasFocus())) {
  await page.keyDown('Enter');
  await page.keyUp('Enter');
} else {
  console.log(`note ${engine}: the tab has no focus; the Stop button (focused: ${progress.focused}) is clicked`);
  await page.click('#stop');
}
await page.waitFor(() => document.title === 'stopped', 30000).catch(() => {});
const stopped = await page.evaluate(() => {
  const canvas = document.getElementById('screen');
  return { title: document.title, refresh: Number(canvas.dataset.refresh), width: canvas.width,
    status: document.getElementById('status').textContent };
});
const stoppedOk = stopped.title === 'stopped' && stopped.refresh > 0 && stopped.width === 320 &&
  stopped.status.startsWith('Stopped at');
console.log(`${stoppedOk ? 'ok  ' : 'FAIL'} ${engine}: the long run stops where it is asked to ` +
  `(${JSON.stringify(stopped)})`);
failures += stoppedOk ? 0 : 1;
await page.close();
process.exit(failures === 0 ? 0 : 1);
