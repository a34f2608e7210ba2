// The page's virtual-clock mode against the capture program: for each moment of the table, the
// canvas that the page leaves equals the capture program's PNG of the same refresh, pixel for
// pixel. The page is opened straight from the disk (index.html goes on to the single file), in
// the browser engine named (Chromium by default).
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
// A query the capture program would refuse is refused by the page too, with its reason.
await page.goto(pageUrl(webBuild, '?until=soon'));
await page.waitFor(finished, 60000);
const refusal = await page.evaluate(() => [document.title, document.getElementById('note').textContent]);
const refused = refusal[0] === 'error' && refusal[1].includes('soon');
console.log(`${refused ? 'ok  ' : 'FAIL'} ${engine}: a bad query is refused with its reason (${refusal.join(': ')})`);
failures += refused ? 0 : 1;
await page.close();
process.exit(failures === 0 ? 0 : 1);
