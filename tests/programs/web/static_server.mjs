// The page served over HTTP on a free port of this machine, as any static server would.
import { spawn } from 'node:child_process';
import net from 'node:net';
import { freePort } from './engines.mjs';

export async function serve(dir) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1',
    '--directory', dir], { stdio: 'ignore' });
  for (let i = 0; i < 100; i++) {
    const up = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (up) {
      return { server, url: `http://127.0.0.1:${port}/` };
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  server.kill();
  throw new Error('the static server did not start');
}
