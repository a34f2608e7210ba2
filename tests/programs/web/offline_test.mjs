// The page kept for offline use and never served stale: it plays with its server gone after one
// visit; a server half way to a new build leaves the old build whole offline; a new build of the
// site shows at the next visit, and only its cache is left.
// usage: node offline_test.mjs WEB_BUILD WORK_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, serve } from './browser.mjs';
import { checks } from './checks.mjs';

const [webBuild, workDir] = process.argv.slice(2);
const projectDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const { check, exit } = checks();

// A build of our own to change: the build's pages, with a mark in the page's title, in a site of
// the build's version.
const build = path.join(workDir, 'offline-build');
const site = path.join(workDir, 'offline-site');
const cacheName = (folder) => /const cacheName = '([^']+)'/.exec(
  fs.readFileSync(path.join(folder, 'service-worker.js'), 'utf8'))[1];
const version = /^varnsel-(.+)-[0-9a-f]+$/.exec(cacheName(path.join(webBuild, 'site')))[1];
fs.mkdirSync(build, { recursive: true });
function writeSite(mark) {
  for (const name of ['index.html', 'index.js', 'index.wasm', 'varnsel.html']) {
    fs.copyFileSync(path.join(webBuild, name), path.join(build, name));
  }
  const page = path.join(build, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<title>Varnsel</title>',
    `<title>Varnsel ${mark}</title>`));
  fs.appendFileSync(path.join(build, 'index.js'), `\n// build ${mark}\n`);
  execFileSync('cmake', [`-DBUILD_DIR=${build}`, `-DPAGE_DIR=${projectDir}/src/host/web/page`,
    `-DICON_DIR=${projectDir}/data/icons`, `-DVERSION=${version}`, `-DOUTPUT=${site}`, '-P',
    `${projectDir}/cmake/web_site.cmake`]);
}

// The origin (and so the service worker) stays the same across servers: the same port.
let { server, port, url } = await serve((writeSite('one'), site));
const restart = async () => ({ server, url } = await serve(site, { port }));

const browser = await launch({ autoplay: true });
try {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const plays = async () => {
    await page.waitForFunction(() => varnsel.state === 'ready', null, { timeout: 30000 });
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => varnsel.painted > 30, null, { timeout: 30000 })
      .catch(() => {});
    return page.evaluate(() => ({ title: document.title, painted: varnsel.painted,
      controlled: navigator.serviceWorker.controller !== null }));
  };

  // The worker of the build on the server, once it is active or has failed to install.
  const newWorkerState = () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    const installing = registration.installing || registration.waiting;
    if (installing === null) {
      return registration.active.state;
    }
    return new Promise((resolve) => {
      const settled = () => ['activated', 'redundant'].includes(installing.state);
      installing.onstatechange = () => settled() && resolve(installing.state);
      if (settled()) {
        resolve(installing.state);
      }
    });
  });

  await page.goto(url);
  await page.waitForFunction(() => varnsel.state === 'ready', null, { timeout: 30000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  const oneCache = cacheName(site);
  server.kill();
  await new Promise((resolve) => server.on('exit', resolve));
  await page.reload();
  let now = await plays();
  check(now.painted > 30 && now.controlled, 'with the server gone, the page opens and plays',
    JSON.stringify(now));
  await page.goto(`${url}?until=16`);
  await page.waitForFunction(() => ['done', 'error'].includes(document.title), null,
    { timeout: 30000 });
  now = await page.evaluate(() => document.title);
  check(now === 'done', 'and a shared moment opens offline too', now);

  // A server half way to build two (its page and worker, build one's script): the new worker
  // keeps nothing of it, and offline the page is build one's, whole.
  const oneScript = fs.readFileSync(path.join(site, 'index.js'));
  writeSite('two');
  fs.writeFileSync(path.join(site, 'index.js'), oneScript);
  await restart();
  await page.goto(url);
  await plays();
  const halfWorker = await newWorkerState();
  server.kill();
  await new Promise((resolve) => server.on('exit', resolve));
  await page.reload();
  now = await plays();
  const halfCaches = await page.evaluate(() => caches.keys());
  check(now.title === 'Varnsel one' && now.painted > 30 && halfCaches.length === 1 &&
    halfCaches[0] === oneCache, 'a half-made build two leaves build one whole offline',
  `${halfWorker}: ${JSON.stringify(now)}, ${halfCaches.join(', ')}`);

  writeSite('two');
  await restart();
  await page.goto(url);
  now = await plays();
  check(now.title === 'Varnsel two' && now.painted > 30, 'a new build shows at the next visit',
    JSON.stringify(now));
  // The new build's worker, installed and active (the browser looks for it after the visit).
  const newWorker = await newWorkerState();
  const names = await page.evaluate(() => caches.keys());
  check(names.length === 1 && names[0] === cacheName(site),
    'only the new build\'s cache is left', `${newWorker}: ${names.join(', ')}`);
  server.kill();
  await new Promise((resolve) => server.on('exit', resolve));
  await page.reload();
  now = await plays();
  check(now.title === 'Varnsel two' && now.painted > 30, 'offline again, the new build plays',
    JSON.stringify(now));
  check(errors.length === 0, 'no errors on the page', errors.join('; '));
} finally {
  await browser.close();
  server.kill();
}
exit();
