// The page's server (scripts/web-server.mjs) on a small folder of its own: its messages, files
// only from inside the folder, gzip as the client asks, its own host names, a 10,000-key link,
// clients that never finish their headers, Ctrl+C.
// usage: node server_test.mjs WORK_DIR
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve, serverScript } from './browser.mjs';
import { checks } from './checks.mjs';

const [workDir] = process.argv.slice(2);
const { check, exit } = checks();

// It says where it is only once it holds the port, says in one line that a port is taken, serves
// files and nothing else (no listings, nothing outside the folder), gzips, answers only for its
// own host names, takes a shared link of 10,000 keys, and stops on Ctrl+C.

// The folder served, and beside it what must never be served.
const site = path.join(workDir, 'server-site');
fs.mkdirSync(path.join(site, 'sub'), { recursive: true });
fs.writeFileSync(path.join(site, 'index.html'), '<p>the page</p>');
fs.writeFileSync(path.join(site, 'sub', 'inner.txt'), 'inner');
fs.writeFileSync(path.join(workDir, 'CMakeCache.txt'), 'this machine\'s paths');
fs.symlinkSync(path.join(workDir, 'CMakeCache.txt'), path.join(site, 'link.txt'));

function get(port, target, headers = {}, method = 'GET') {
  return new Promise((resolve) => {
    const request = http.request({ host: '127.0.0.1', port, path: target, method,
      headers: { Host: `127.0.0.1:${port}`, ...headers }, maxHeaderSize: 1 << 20 }, (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, body }));
    });
    request.on('error', (error) => resolve({ status: 0, body: error.message }));
    request.end();
  });
}

// Announced only once bound: a connection made the moment the line comes is taken.
const { server, port, out } = await serve(site);
const connected = await new Promise((resolve) => {
  const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
  socket.on('error', () => resolve(false));
});
check(connected, 'the address is announced once the port is held', out.trim());

// A port in use: one line of our own and a non-zero status.
const second = spawn('node', [serverScript, site, '127.0.0.1', String(port)],
  { stdio: ['ignore', 'pipe', 'pipe'] });
let said = '';
second.stdout.on('data', (chunk) => { said += chunk; });
second.stderr.on('data', (chunk) => { said += chunk; });
const status = await new Promise((resolve) => second.on('exit', resolve));
check(status !== 0 && said === `port ${port} is in use: scripts/web.sh --port N\n`,
  'a port in use is one line and a failure', `status ${status}: ${JSON.stringify(said)}`);

const cases = [
  { what: 'the page', target: '/', status: 200, body: '<p>the page</p>' },
  { what: 'a file in a folder', target: '/sub/inner.txt', status: 200, body: 'inner' },
  { what: 'a folder: no listing', target: '/sub/', status: 404 },
  { what: 'a folder without its slash', target: '/sub', status: 404 },
  { what: 'the build tree beside the folder', target: '/../CMakeCache.txt', status: 404 },
  { what: 'the same, encoded', target: '/%2e%2e/CMakeCache.txt', status: 404 },
  { what: 'the same, with encoded slashes', target: '/sub%2f..%2f..%2fCMakeCache.txt', status: 404 },
  { what: 'a link out of the folder', target: '/link.txt', status: 404 },
  { what: 'a NUL in the path', target: '/index.html%00.png', status: 404 },
  { what: 'a broken escape', target: '/%E0%A4%A', status: 404 },
  { what: 'another host name (a rebound name)', target: '/', headers: { Host: 'attacker.example:80' },
    status: 421 },
  { what: 'a name that merely starts with ours', target: '/', headers: { Host: 'localhost.attacker.example' },
    status: 421 },
  { what: 'localhost', target: '/', headers: { Host: `localhost:${port}` }, status: 200 },
  { what: 'an address', target: '/', headers: { Host: `[::1]:${port}` }, status: 200 },
  { what: 'a method other than GET and HEAD', target: '/', method: 'POST', status: 405 },
  { what: 'a shared link of 10,000 keys (130 KB of query)',
    target: `/?until=400${'&key=399.5:1E'.repeat(10000)}`, status: 200, body: '<p>the page</p>' },
];
for (const { what, target, headers, method, status: expected, body } of cases) {
  const answer = await get(port, target, headers, method);
  check(answer.status === expected && (body === undefined || answer.body === body) &&
    !answer.body.includes('this machine'), what,
  `${target.length > 60 ? `${target.slice(0, 60)}...` : target}: ${answer.status}`);
}
// The page gzipped for a browser that takes it, and only then.
const fetched = (acceptEncoding) => new Promise((resolve) => {
  http.get({ host: '127.0.0.1', port, path: '/', headers: { 'Accept-Encoding': acceptEncoding } },
    (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ encoding: response.headers['content-encoding'],
        body: Buffer.concat(chunks) }));
    });
});
const encodings = [
  ['gzip, br', true], ['GZIP', true], ['br;q=1.0, gzip;q=0.5', true], ['*', true],
  ['deflate, *;q=0.1', true], ['x-gzip', true],
  ['gzip;q=0', false], ['gzip; q=0.000, br', false], ['*;q=0', false], ['gzip;q=0, *', false],
  ['identity', false], ['br', false], ['', false],
];
for (const [acceptEncoding, gzipped] of encodings) {
  const packed = await fetched(acceptEncoding);
  const body = gzipped && packed.encoding === 'gzip' ? zlib.gunzipSync(packed.body) : packed.body;
  check((packed.encoding === 'gzip') === gzipped && body.toString() === '<p>the page</p>',
    `Accept-Encoding '${acceptEncoding}': ${gzipped ? 'gzipped' : 'as it is'}`,
    packed.encoding || 'identity');
}

// Clients that never finish their headers: 300 of them, each 900 KB into one, hold little of
// the server's memory (at most a few dozen at once; each also has a time limit), and a request
// after them is answered.
const memory = () => Number(/VmRSS:\s+(\d+)/.exec(
  fs.readFileSync(`/proc/${server.pid}/status`, 'utf8'))[1]) * 1024;
const before = memory();
const unfinished = [];
const header = 'a'.repeat(900 * 1024);
await Promise.all(Array.from({ length: 300 }, () => new Promise((resolve) => {
  const socket = net.connect(port, '127.0.0.1', () => {
    socket.write(`GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Long: ${header}`, resolve);
  });
  socket.on('error', resolve);
  socket.on('close', resolve);
  socket.resume();  // what the server answers is read, so that its close is seen
  unfinished.push(socket);
})));
await new Promise((resolve) => setTimeout(resolve, 500));  // for the server to read what came
const grown = memory() - before;
check(grown < 100 * 1024 * 1024, '300 clients with unfinished headers hold little memory',
  `${Math.round(grown / 1024 / 1024)} MB more`);
// One still open is closed by the server for its time, without a word from it.
const held = unfinished.find((socket) => !socket.destroyed);
const closed = held === undefined || await new Promise((resolve) => {
  held.on('close', () => resolve(true));
  setTimeout(() => resolve(false), 60000);
});
check(closed, 'a client that never finishes its headers is closed in time');
unfinished.forEach((socket) => socket.destroy());
const after = await get(port, '/');
check(after.status === 200, 'and the server answers after them', String(after.status));
// Without a Host header at all (HTTP/1.0): refused as a name not ours.
const bare = await new Promise((resolve) => {
  const socket = net.connect(port, '127.0.0.1', () => socket.write('GET / HTTP/1.0\r\n\r\n'));
  let text = '';
  socket.on('data', (chunk) => { text += chunk; });
  socket.on('end', () => resolve(text.split('\r\n')[0]));
});
check(bare.includes(' 421 '), 'a request with no host name', bare);

// Ctrl+C stops it (30 s only stops a server that would not).
const since = Date.now();
server.kill('SIGINT');
const code = await new Promise((resolve) => {
  server.on('exit', (exitCode) => resolve(exitCode));
  setTimeout(() => resolve('none: still running after 30 s'), 30000).unref();
});
check(code === 0, 'Ctrl+C stops it', `status ${code}, after ${Date.now() - since} ms`);
if (code !== 0) {
  server.kill('SIGKILL');
}
exit();
