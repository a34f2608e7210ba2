// A site whose machine cannot load (its index.wasm missing, cut short or not WebAssembly at all,
// its index.js missing): the page, live or on the virtual clock, says so in its own words and
// never waits for ever on a disabled "Click to start".
// usage: node broken_site_test.mjs SITE WORK_DIR
import fs from 'node:fs';
import path from 'node:path';
import { launch, serve } from './browser.mjs';
import { checks } from './checks.mjs';

const [siteDir, workDir] = process.argv.slice(2);
const { check, exit } = checks();

// What each site lacks, done to a copy of the real one.
const wasm = fs.readFileSync(path.join(siteDir, 'index.wasm'));
const breaks = [
  { what: 'index.wasm missing', file: 'index.wasm', bytes: null },
  { what: 'index.wasm cut short', file: 'index.wasm', bytes: wasm.subarray(0, wasm.length >> 1) },
  { what: 'index.wasm not WebAssembly', file: 'index.wasm', bytes: Buffer.from('<h1>404</h1>') },
  { what: 'index.js missing', file: 'index.js', bytes: null },
];

const browser = await launch();
try {
  for (const [index, { what, file, bytes }] of breaks.entries()) {
    const site = path.join(workDir, `broken-site-${index}`);
    fs.cpSync(siteDir, site, { recursive: true });
    if (bytes === null) {
      fs.rmSync(path.join(site, file));
    } else {
      fs.writeFileSync(path.join(site, file), bytes);
    }
    const { server, url } = await serve(site);
    // A fresh context each time: no service worker or cache of the real site's.
    const context = await browser.newContext();
    const page = await context.newPage();
    for (const query of ['', '?until=5']) {
      await page.goto(url + query);
      const said = await page.waitForFunction(() => document.title === 'error' &&
        document.getElementById('note').textContent, null, { timeout: 30000 })
        .then((handle) => handle.jsonValue(), () => null);
      const shown = await page.evaluate(() => !document.getElementById('overlay').hidden);
      check(said !== null && said.startsWith('The show cannot start here: ') && shown,
        `${what}${query ? ', a moment' : ''}: the page says it cannot start`, said || 'nothing said');
    }
    await context.close();
    server.kill();
  }
} finally {
  await browser.close();
}
exit();
