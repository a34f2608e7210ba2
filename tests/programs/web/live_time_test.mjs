// The live page with ?trace, Esc pressed 3 s after its first picture: the run's trace to TRACE and
// its sound to TRACE.raw, for tests/tools/trace_match.sh to hold against the capture.
// usage: node live_time_test.mjs WEB_BUILD TRACE
import fs from 'node:fs';
import { launch, serve } from './browser.mjs';

const [webBuild, tracePath] = process.argv.slice(2);
const { server, url } = await serve(webBuild);
const browser = await launch({ autoplay: true });
let status = 0;
try {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  await page.goto(`${url}?trace`);
  await page.waitForFunction(() => varnsel.state === 'ready', null, { timeout: 30000 });
  await page.click('#start');
  await page.waitForFunction(() => varnsel.painted > 0, null, { timeout: 30000 });
  await page.waitForTimeout(3000);
  await page.keyboard.press('Escape');
  await page.waitForTimeout(6000);
  const trace = await page.evaluate(() => {
    const { lines, sound } = varnsel.trace;
    const samples = new Int16Array(sound.reduce((sum, piece) => sum + piece.length, 0));
    let at = 0;
    for (const piece of sound) {
      samples.set(piece, at);
      at += piece.length;
    }
    // Base64 in pieces: a string of a whole recording's bytes is too long for one call.
    const bytes = new Uint8Array(samples.buffer);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return { lines, sound: btoa(text) };
  });
  fs.writeFileSync(tracePath, trace.lines.map((line) => `${line}\n`).join(''));
  fs.writeFileSync(`${tracePath}.raw`, Buffer.from(trace.sound, 'base64'));
  console.log(`the page traced ${trace.lines.length} lines`);
} catch (error) {
  console.log(`FAIL the traced page: ${error.message}`);
  status = 1;
} finally {
  await browser.close();
  server.kill();
}
process.exit(status);
