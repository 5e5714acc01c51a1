// scripts/web_serve.mjs over plain HTTP: bad requests, methods, links out of the folder,
// compressed copies, revalidation, --host, many slow readers; and scripts/web's build with nothing
// to do.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdtemp, readFile, rm, symlink, utimes, writeFile } from 'node:fs/promises';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { randomBytes } from 'node:crypto';
import { brotliCompressSync } from 'node:zlib';

import { serve } from '../../scripts/web_serve.mjs';

const root = new URL('../../', import.meta.url).pathname;
const page = 'x'.repeat(5000);
let folder;
let server;
let port;

before(async () => {
  folder = await mkdtemp(join(tmpdir(), 'digdance-serve-'));
  await writeFile(join(folder, 'index.html'), page);
  await writeFile(join(folder, 'index.html.br'), brotliCompressSync(page));
  // An out-of-date copy is never sent.
  await writeFile(join(folder, 'index.html.gz'), 'stale');
  await utimes(join(folder, 'index.html.gz'), new Date(0), new Date(0));
  await writeFile(join(tmpdir(), 'digdance-serve-secret'), 'secret');
  await symlink(join(tmpdir(), 'digdance-serve-secret'), join(folder, 'secret'));
  server = await serve(folder);
  port = server.address().port;
});

after(async () => {
  server?.close();
  await rm(folder, { recursive: true, force: true });
  await rm(join(tmpdir(), 'digdance-serve-secret'), { force: true });
});

// One raw request line, the response's status line and headers back.
function raw(line, headers = '') {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1', () => socket.write(`${line}\r\nHost: x\r\nConnection: close\r\n${headers}\r\n`));
    let text = '';
    socket.on('data', (chunk) => (text += chunk.toString('latin1')));
    socket.on('end', () => resolve(text));
    socket.on('error', reject);
  });
}
const status = (response) => Number(response.split(' ')[1]);

test('bad requests get 400 and other methods 405, and the server goes on', async () => {
  for (const target of ['/%', '/%zz', '/%E0%A4%A', 'http://[bad/', '/a%00b'])
    assert.equal(status(await raw(`GET ${target} HTTP/1.1`)), 400, target);
  for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS'])
    assert.match(await raw(`${method} / HTTP/1.1`, 'Content-Length: 0\r\n'), /^HTTP\/1.1 405[^]*Allow: GET, HEAD/);
  assert.equal(status(await raw('GET / HTTP/1.1')), 200);
});

test('files are sent whole, HEAD says the length, nothing outside the folder is served', async () => {
  const response = await fetch(`http://127.0.0.1:${port}/`, { headers: { 'Accept-Encoding': 'identity' } });
  assert.equal(await response.text(), page);
  assert.match(await raw('HEAD /index.html HTTP/1.1'), /Content-Length: 5000\r\n/);
  for (const target of ['/secret', '/../digdance-serve-secret', '/%2e%2e/digdance-serve-secret', '/nothing'])
    assert.equal(status(await raw(`GET ${target} HTTP/1.1`)), 404, target);
});

test('the compressed copy the browser accepts is sent, and an unchanged file revalidates with a 304', async () => {
  const brotli = await fetch(`http://127.0.0.1:${port}/index.html`, { headers: { 'Accept-Encoding': 'gzip, br' } });
  assert.equal(brotli.headers.get('content-encoding'), 'br');
  assert.equal(await brotli.text(), page);
  // The gzip copy is older than the file: the file itself goes.
  const plain = await raw('GET /index.html HTTP/1.1', 'Accept-Encoding: gzip\r\n');
  assert.doesNotMatch(plain, /Content-Encoding/);
  await writeFile(join(folder, 'index.html.gz'), 'fresh copy');
  assert.match(await raw('GET /index.html HTTP/1.1', 'Accept-Encoding: gzip\r\n'), /Content-Encoding: gzip/);
  assert.doesNotMatch(await raw('GET /index.html HTTP/1.1', 'Accept-Encoding: br;q=0, gzip;q=0\r\n'), /Content-Encoding/);

  const etag = brotli.headers.get('etag');
  const modified = brotli.headers.get('last-modified');
  assert.ok(etag && modified);
  assert.equal(status(await raw('GET /index.html HTTP/1.1', `Accept-Encoding: br\r\nIf-None-Match: ${etag}\r\n`)), 304);
  assert.equal(status(await raw('GET /index.html HTTP/1.1', `Accept-Encoding: br\r\nIf-None-Match: "other"\r\n`)), 200);
  assert.equal(status(await raw('GET /index.html HTTP/1.1', `If-Modified-Since: ${modified}\r\n`)), 304);
});

// scripts/web serve's server as a process of its own; resolves with it and the address it prints.
async function serveProcess(...args) {
  const child = spawn(process.execPath, [join(root, 'scripts/web_serve.mjs'), folder, '0', ...args], { stdio: ['ignore', 'pipe', 'inherit'] });
  const line = await new Promise((resolve) => child.stdout.once('data', (chunk) => resolve(chunk.toString())));
  return { child, url: /http:\/\/\S+/.exec(line)[0] };
}

test('--host listens where it is told', async () => {
  const { child, url } = await serveProcess('--host', '127.0.0.2');
  try {
    assert.match(url, /^http:\/\/127\.0\.0\.2:\d+\/$/);
    assert.equal(await (await fetch(url, { headers: { 'Accept-Encoding': 'identity' } })).text(), page);
  } finally {
    child.kill();
  }
});

test('a hundred slow readers of a large file keep the server small: files are streamed, not held whole', async () => {
  // Incompressible, so that nothing smaller stands in for it; read whole by each reader it would
  // take 3.2 GB.
  const size = 32 << 20;
  await writeFile(join(folder, 'large.bin'), randomBytes(size));
  const { child, url } = await serveProcess();
  const resident = async () => Number(/VmRSS:\s+(\d+) kB/.exec(await readFile(`/proc/${child.pid}/status`, 'utf8'))[1]) * 1024;
  const { port: served } = new URL(url);
  const readers = [];
  try {
    const idle = await resident();
    // Each reader takes the head of the answer, then reads a chunk now and then.
    for (let i = 0; i < 100; i++) {
      readers.push(await new Promise((resolve, reject) => {
        const socket = connect(Number(served), '127.0.0.1', () => socket.write('GET /large.bin HTTP/1.1\r\nHost: x\r\n\r\n'));
        socket.on('data', (chunk) => {
          socket.pause();
          resolve({ socket, head: chunk.toString('latin1', 0, 12) });
        });
        socket.on('error', reject);
      }));
    }
    let peak = 0;
    for (let i = 0; i < 20; i++) {
      for (const { socket } of readers) socket.resume();
      await sleep(100);
      peak = Math.max(peak, await resident());
    }
    console.log(`web figures: 100 slow readers of a ${size >> 20} MiB file: the server's resident memory ${(idle / 2 ** 20).toFixed(0)} MiB idle, at most ${(peak / 2 ** 20).toFixed(0)} MiB while they read`);
    assert.ok(readers.every(({ head }) => head === 'HTTP/1.1 200'), 'every reader is answered');
    assert.ok(peak - idle < 128 << 20, `the readers cost the server ${((peak - idle) / 2 ** 20).toFixed(0)} MiB`);
  } finally {
    for (const { socket } of readers) socket.destroy();
    child.kill();
    await rm(join(folder, 'large.bin'), { force: true });
  }
});

test('a built page builds nothing again (serve starts at once)', () => {
  const build = () => execFileSync('cmake', ['--build', join(root, 'build-web/game'), '--target', 'digdance'], { encoding: 'utf8' });
  build();
  assert.doesNotMatch(build(), /Building|Linking/);
});
