// The web page's tests in each browser engine through one small interface: Chromium over
// playwright-core, Firefox ESR over WebDriver BiDi (puppeteer-core), WebKitGTK's MiniBrowser over
// plain WebDriver. One tab a session; keys named as KeyboardEvent.key names them (Space for ' ').
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch as launchChromium } from './browser.mjs';

const require = createRequire(import.meta.url);
const projectDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

export const engineNames = ['chromium', 'firefox', 'webkit'];

export async function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A page function to the source that runs it with one argument.
const call = (fn) => `return (${fn.toString()}).call(null, arguments[0]);`;

async function chromium({ viewport }) {
  const browser = await launchChromium({ autoplay: true });
  return driving(browser, await browser.newPage({ viewport }), (key) => key);
}

// The tests' face of a browser driven through a playwright or puppeteer page: both have the same
// calls, only their names for a key may differ. A crashed page there fails the call that meets
// it with an error that says so.
function driving(browser, page, keyName) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return {
    errors,
    crashed: () => false,
    goto: (url) => page.goto(url),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    click: (selector) => page.click(selector),
    keyDown: (key) => page.keyboard.down(keyName(key)),
    keyUp: (key) => page.keyboard.up(keyName(key)),
    close: () => browser.close(),
  };
}

// Firefox ESR from Debian, headless. Sound may start without a gesture, as in the Chromium runs;
// its own connections to the outside stay off on a closed network.
async function firefox({ viewport }) {
  const puppeteer = require(path.join(projectDir, 'node_modules/puppeteer-core'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.VARNSEL_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: {
      'media.autoplay.default': 0,
      'media.autoplay.blocking_policy': 0,
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'network.captive-portal-service.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
    },
  });
  const page = (await browser.pages())[0] || await browser.newPage();
  const keyName = (name) => (name === 'Space' ? ' ' : name);  // puppeteer's name for it
  await page.setViewport(viewport);
  return driving(browser, page, keyName);
}

// WebDriver's codes for the keys the tests press (its "normalised key values").
const webDriverKeys = { Escape: '\uE00C', Space: ' ', Enter: '\uE007', F11: '\uE03B' };

// WebKitWebDriver starts the MiniBrowser, which draws in an X window even when nothing is shown.
async function webkit({ viewport }) {
  if (!process.env.DISPLAY) {
    throw new Error('WebKitGTK needs an X display (DISPLAY is not set)');
  }
  const port = await freePort();
  // In a process group of its own with the browser it starts, so that both end with the test,
  // however it ends.
  const driver = spawn(process.env.VARNSEL_WEBKIT_DRIVER || 'WebKitWebDriver', [`--port=${port}`],
    { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  // What the driver and its browser say goes on to the test's standard error; a crash of the
  // browser's web process, which WebDriver reports only as whatever error its next call meets,
  // is noted from it.
  let said = '';
  let crashed = false;
  driver.stderr.on('data', (chunk) => {
    process.stderr.write(chunk);
    said = said.slice(-64) + chunk.toString();
    crashed ||= /WebProcess CRASHED/.test(said);
  });
  const endDriver = () => {
    try {
      process.kill(-driver.pid, 'SIGKILL');
    } catch {
      // gone already
    }
  };
  process.on('exit', endDriver);
  const base = `http://127.0.0.1:${port}`;
  const request = async (method, where, body) => {
    const response = await fetch(base + where, {
      method,
      headers: { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value && value.error) {
      throw new Error(`WebDriver ${where}: ${value.error}: ${value.message}`);
    }
    return value;
  };
  let session = null;
  for (let i = 0; i < 100 && session === null; i++) {
    try {
      session = await request('POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': {
          binary: process.env.VARNSEL_MINIBROWSER ||
            '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
          args: ['--automation'],
        },
      } } });
    } catch (error) {
      if (!/fetch failed/.test(error.message)) {
        endDriver();
        throw error;
      }
      await sleep(50);  // the driver is not listening yet
    }
  }
  const at = `/session/${session.sessionId}`;
  await request('POST', `${at}/window/rect`, { width: viewport.width, height: viewport.height });
  const evaluate = (fn, arg) => request('POST', `${at}/execute/sync`, { script: call(fn), args: [arg] });
  const element = async (selector) => {
    const found = await request('POST', `${at}/element`, { using: 'css selector', value: selector });
    return Object.values(found)[0];
  };
  const key = (type, name) => request('POST', `${at}/actions`, { actions: [{
    type: 'key', id: 'keyboard', actions: [{ type, value: webDriverKeys[name] || name }] }] });
  return {
    errors: [],  // WebDriver has no event for a page's errors; the page's own state tells
    crashed: () => crashed,
    goto: (url) => request('POST', `${at}/url`, { url }),
    evaluate,
    click: async (selector) => request('POST', `${at}/element/${await element(selector)}/click`, {}),
    keyDown: (name) => key('keyDown', name),
    keyUp: (name) => key('keyUp', name),
    close: async () => {
      try {
        await request('DELETE', at);
      } finally {
        endDriver();
      }
    },
  };
}

// A session in ENGINE with a tab of the given size, and a wait for a condition on the page.
export async function open(engine, { viewport = { width: 800, height: 600 } } = {}) {
  const makers = { chromium, firefox, webkit };
  if (!makers[engine]) {
    throw new Error(`no engine "${engine}" (${engineNames.join(', ')})`);
  }
  const session = await makers[engine]({ viewport });
  session.waitFor = async (fn, timeoutMs, arg) => {
    const until = Date.now() + timeoutMs;
    for (;;) {
      if (await session.evaluate(fn, arg)) {
        return;
      }
      if (Date.now() > until) {
        throw new Error(`timed out after ${timeoutMs} ms waiting for ${fn.toString()}`);
      }
      await sleep(50);
    }
  };
  session.wait = sleep;
  return session;
}
