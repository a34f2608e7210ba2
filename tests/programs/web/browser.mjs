// Headless Chromium for the web page's tests: the system's own browser, found on PATH (or in
// VARNSEL_CHROMIUM), driven by playwright-core. Sound is allowed to start without a gesture
// only where a test asks for it. And the page's own server, on a port of its choosing.
import { execFileSync, spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const require = createRequire(import.meta.url);
const projectDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const { chromium } = require(path.join(projectDir, 'node_modules/playwright-core'));

function findChromium() {
  if (process.env.VARNSEL_CHROMIUM) {
    return process.env.VARNSEL_CHROMIUM;
  }
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (set VARNSEL_CHROMIUM)');
}

// Chromium's own connections to the outside (updates, sync, safe browsing) are refused on a
// closed network, many at a time; they are switched off.
export async function launch({ autoplay = false } = {}) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (autoplay) {
    args.push('--autoplay-policy=no-user-gesture-required');
  }
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

export function pageUrl(webBuild, query = '') {
  return pathToFileURL(path.join(webBuild, 'index.html')).href + query;
}

export const serverScript = path.join(projectDir, 'scripts/web-server.mjs');

// Starts the page's server on FOLDER; resolves once it says where it is.
export function serve(folder, { host = '127.0.0.1', port = 0 } = {}) {
  const server = spawn('node', [serverScript, folder, host, String(port)],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const found = /http:\/\/(\S+?):(\d+)\//.exec(out);
      if (found) {
        resolve({ server, port: Number(found[2]), url: `http://127.0.0.1:${found[2]}/`, out });
      }
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code}): ${out}`)));
  });
}
