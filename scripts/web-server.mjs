// Serves the web page's folder, and nothing else, over plain http: files only (no listings,
// the page's own gzipped), GET and HEAD only, and only to requests that name this server's own
// host, so that a page whose name was rebound to this machine cannot read it. Says where it is
// once it holds the port.
// usage: node web-server.mjs FOLDER HOST PORT
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import zlib from 'node:zlib';

const [folder, host, portText] = process.argv.slice(2);
const port = Number(portText);
const root = fs.realpathSync(folder);
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const compressed = new Set(['.html', '.js', '.wasm', '.webmanifest']);
const gzipped = new Map();  // file -> { tag, bytes }, for the version last sent

function gzipOf(file, tag) {
  const kept = gzipped.get(file);
  if (kept && kept.tag === tag) {
    return kept.bytes;
  }
  const bytes = zlib.gzipSync(fs.readFileSync(file), { level: 6 });
  gzipped.set(file, { tag, bytes });
  return bytes;
}

// Whether an Accept-Encoding header takes gzip: named with a weight above 0, or left to '*'
// when it is not named ("gzip;q=0" refuses it).
function takesGzip(header) {
  const weights = new Map();
  for (const part of (header || '').split(',')) {
    const [coding, ...parameters] = part.split(';').map((text) => text.trim().toLowerCase());
    const q = parameters.find((parameter) => /^q\s*=/.test(parameter));
    const weight = q === undefined ? 1 : Number(q.replace(/^q\s*=\s*/, ''));
    if (coding !== '') {
      weights.set(coding, Number.isNaN(weight) ? 0 : weight);
    }
  }
  const gzip = weights.has('gzip') ? weights.get('gzip') : weights.get('x-gzip');
  return (gzip === undefined ? weights.get('*') ?? 0 : gzip) > 0;
}

// An address needs no name to be rebound to it; a name must be one of ours.
function ownHost(header) {
  if (header === undefined) {
    return false;
  }
  const name = header.replace(/:\d*$/, '').replace(/^\[(.*)\]$/, '$1').toLowerCase();
  return net.isIP(name) !== 0 || name === 'localhost' || name === host.toLowerCase();
}

function refuse(response, status, text) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
  response.end(`${text}\n`);
}

// The file a request names inside the folder, or null.
function fileFor(url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://server').pathname);
  } catch {
    return null;
  }
  if (name.includes('\0')) {
    return null;
  }
  if (name.endsWith('/')) {
    name += 'index.html';
  }
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) {
    return null;
  }
  try {
    const stat = fs.statSync(file);
    return stat.isFile() && fs.realpathSync(file).startsWith(root + path.sep)
      ? { file, stat } : null;
  } catch {
    return null;
  }
}

// A shared moment's query may hold thousands of keys: headers up to 1 MB. So that clients which
// never finish theirs cannot hold much memory, there are at most `connections` at once (a
// browser opens about six), and each has 10 s for its headers.
const connections = 32;
const server = http.createServer({
  maxHeaderSize: 1 << 20,
  headersTimeout: 10000,
  connectionsCheckingInterval: 1000,
}, (request, response) => {
  if (!ownHost(request.headers.host)) {
    refuse(response, 421, 'This server answers only for its own host names.');
    return;
  }
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.setHeader('Allow', 'GET, HEAD');
    refuse(response, 405, 'Only GET and HEAD.');
    return;
  }
  const found = fileFor(request.url);
  if (found === null) {
    refuse(response, 404, 'Not here.');
    return;
  }
  // Always revalidated, so that a new build is seen at once; unchanged files cost a 304.
  const tag = `"${found.stat.size.toString(16)}-${Math.floor(found.stat.mtimeMs).toString(16)}"`;
  const headers = {
    'Content-Type': types[path.extname(found.file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: tag,
    'X-Content-Type-Options': 'nosniff',
    Vary: 'Accept-Encoding',
  };
  if (request.headers['if-none-match'] === tag) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  if (compressed.has(path.extname(found.file)) && takesGzip(request.headers['accept-encoding'])) {
    let bytes;
    try {
      bytes = gzipOf(found.file, tag);
    } catch {
      refuse(response, 404, 'Not here.');
      return;
    }
    response.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': bytes.length });
    response.end(request.method === 'HEAD' ? undefined : bytes);
    return;
  }
  response.writeHead(200, { ...headers, 'Content-Length': found.stat.size });
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  fs.createReadStream(found.file).on('error', () => response.destroy()).pipe(response);
});

server.maxConnections = connections;

server.on('error', (error) => {
  const where = `${host}:${port}`;
  const lines = {
    EADDRINUSE: `port ${port} is in use: scripts/web.sh --port N`,
    EACCES: `port ${port} needs more rights than this user has: scripts/web.sh --port N`,
    EADDRNOTAVAIL: `${host} is not an address of this machine: scripts/web.sh --host ADDR`,
    ENOTFOUND: `${host} is not a known host name: scripts/web.sh --host ADDR`,
  };
  console.error(lines[error.code] || `cannot serve on ${where}: ${error.message}`);
  process.exit(1);
});

server.listen(port, host, () => {
  const any = host === '0.0.0.0' || host === '::';
  const shown = any ? 'localhost' : net.isIPv6(host) ? `[${host}]` : host;
  const held = server.address().port;
  console.log(`The show: http://${shown}:${held}/ (Ctrl+C stops the server)`);
  if (any) {
    console.log(`From other machines: http://THIS-MACHINE'S-ADDRESS:${held}/`);
  }
  const local = host === 'localhost' || host.startsWith('127.') || host === '::1';
  if (!local) {
    console.log('Over plain http from another machine a browser plays the show, its sound ' +
      'through a fallback without audio worklets, but it will not keep it for offline use, ' +
      'install it, or let Esc end the show in fullscreen (a secure context is needed: serve ' +
      'the folder over https, or open it on this machine as localhost).');
  }
});
// Ctrl+C (and a plain kill) stops it at once, open connections and all.
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => process.exit(0));
}
