// The link to a moment: during the show (by the mouse) and at its end (by the keyboard, with a
// visible focus) the page copies a link whose query names the time of day, the keys and the
// time; the live run's traced digest of the refresh on show is the one the digest program gives
// for the link's options, ending there; the page opened on the link stops at that refresh; the
// show's keys never reach the control.
// usage: node share_test.mjs WEB_BUILD DIGEST_PROGRAM
import { execFileSync } from 'node:child_process';
import { launch, serve } from './browser.mjs';
import { checks } from './checks.mjs';

const [webBuild, digestProgram] = process.argv.slice(2);
const { check, exit } = checks();

const { server, url } = await serve(webBuild);
const browser = await launch({ autoplay: true });
try {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${url}?trace`);
  await page.waitForFunction(() => varnsel.state === 'ready', null, { timeout: 30000 });
  check(await page.isHidden('#share'), 'no link before the show has started');
  await page.click('#start');
  await page.waitForFunction(() => varnsel.painted > 0, null, { timeout: 30000 });
  await page.waitForTimeout(1500);
  await page.keyboard.down('Escape');
  await page.waitForTimeout(100);
  await page.keyboard.up('Escape');
  await page.waitForTimeout(700);  // into the zoom

  // The link copied and the moment it names, once the page has given it.
  const given = async (after) => {
    await page.waitForFunction((last) => varnsel.moment !== null && varnsel.moment.link !== last,
      after, { timeout: 30000 });
    return page.evaluate(async () => ({ ...varnsel.moment,
      copied: await navigator.clipboard.readText(), focused: document.activeElement.id }));
  };
  await page.mouse.move(400, 300);
  await page.mouse.move(420, 310);
  await page.click('#share');
  const during = await given(null);
  check(during.copied === during.link, 'during the show: the link is copied', during.link);
  check(during.focused === '', 'the control gives the focus back to the show', during.focused);

  await page.waitForFunction(() => varnsel.pictureSize[0] === 720, null, { timeout: 30000 });
  await page.waitForTimeout(2500);
  await page.keyboard.press('Space');  // ends the end screen
  await page.waitForFunction(() => varnsel.state === 'ended', null, { timeout: 30000 });
  let reached = null;
  for (let tab = 0; tab < 6 && reached !== 'share'; tab++) {
    await page.keyboard.press('Tab');
    reached = await page.evaluate(() => document.activeElement.id);
  }
  const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
  check(reached === 'share' && ring !== 'none', 'at the end: reached with Tab, with a ring',
    `${reached}, ${ring}`);
  await page.keyboard.press('Enter');
  const after = await given(during.link);
  check(after.copied === after.link, 'at the end: Enter copies the link', after.link);

  const trace = await page.evaluate(() => varnsel.trace.lines);
  for (const [when, moment] of [['during the show', during], ['at the end', after]]) {
    const query = new URL(moment.link).searchParams;
    const names = [...new Set(query.keys())].join();
    const keys = query.getAll('key');
    check(names === 'time-of-day,key,until' && keys.some((key) => key.endsWith(':01')) &&
      keys.some((key) => key.endsWith(':81')),
    `${when}: the link names the time of day, the keys and the time`, `${keys.length} keys`);
    const options = [...query].flatMap(([name, value]) => [`--${name}`, value]);
    const digests = execFileSync(digestProgram, options, { encoding: 'utf8' })
      .split('\n').filter((line) => line.startsWith('refresh '));
    const shown = trace.find((line) => line.startsWith(`refresh ${moment.refresh} `));
    check(shown !== undefined && digests[digests.length - 1] === shown,
      `${when}: its options replay the picture on show, and end there`,
      `${shown}; replayed to ${digests[digests.length - 1]}`);

    const opened = await context.newPage();
    await opened.goto(moment.link);
    await opened.waitForFunction(() => varnsel.state === 'done' || varnsel.state === 'error', null,
      { timeout: 30000 });
    const refresh = await opened.evaluate(() => document.getElementById('screen').dataset.refresh);
    check(refresh === String(moment.refresh), `${when}: the page opened on it stops there`,
      `refresh ${refresh} of ${moment.refresh}`);
    await opened.close();
  }
  check(errors.length === 0, 'no errors on the page', errors.join('; '));
} finally {
  await browser.close();
  server.kill();
}
exit();
