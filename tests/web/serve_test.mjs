// scripts/web_serve.mjs over plain HTTP: bad requests, methods, links out of the folder,
// compressed copies, revalidation, --host; and scripts/web's build with nothing to do.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdtemp, rm, symlink, utimes, writeFile } from 'node:fs/promises';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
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

test('--host listens where it is told', async () => {
  const child = spawn(process.execPath, [join(root, 'scripts/web_serve.mjs'), folder, '0', '--host', '127.0.0.2'], { stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const line = await new Promise((resolve) => child.stdout.once('data', (chunk) => resolve(chunk.toString())));
    const url = /http:\/\/\S+/.exec(line)[0];
    assert.match(url, /^http:\/\/127\.0\.0\.2:\d+\/$/);
    assert.equal(await (await fetch(url, { headers: { 'Accept-Encoding': 'identity' } })).text(), page);
  } finally {
    child.kill();
  }
});

test('a built page builds nothing again (serve starts at once)', () => {
  const build = () => execFileSync('cmake', ['--build', join(root, 'build-web/game'), '--target', 'digdance'], { encoding: 'utf8' });
  build();
  assert.doesNotMatch(build(), /Building|Linking/);
});
