// The web release's page, served by a plain static server (not the page's own): it loads, shows
// its version in its small line, plays, and keeps itself for offline use in a cache named after
// that version. A screenshot of the page before the start in SHOT.
// usage: node release_page_test.mjs URL VERSION SHOT
import { launch } from './browser.mjs';
import { checks } from './checks.mjs';

const [url, version, shot] = process.argv.slice(2);
const { check, exit } = checks();

const browser = await launch({ autoplay: true });
try {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => varnsel.state === 'ready', null, { timeout: 30000 });
  await page.screenshot({ path: shot });
  const line = await page.evaluate(() => document.getElementById('version').textContent);
  check(line === `Varnsel ${version}`, 'the page shows its version', line);
  const names = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return caches.keys();
  });
  check(names.length === 1 && names[0].startsWith(`varnsel-${version}-`),
    'its offline cache is named after the version', names.join(', '));
  await page.keyboard.press('Enter');
  const painted = await page.waitForFunction(() => varnsel.painted > 30, null, { timeout: 30000 })
    .then(() => true, () => false);
  check(painted, 'it plays');
  check(errors.length === 0, 'no errors on the page', errors.join('; '));
} finally {
  await browser.close();
}
exit();
