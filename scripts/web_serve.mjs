// Serves the page's folder: node scripts/web_serve.mjs FOLDER [PORT] [--host HOST] (127.0.0.1
// unless a host is given, e.g. 0.0.0.0 for a phone on the same network). Imported by the browser
// test, which takes any free port (0).
//
// GET and HEAD only; a file is streamed, its brotli or gzip copy (FILE.br, FILE.gz, made by the
// build) sent where the browser accepts it; ETag and Last-Modified let a browser revalidate with
// a 304. Nothing outside the folder is served, symbolic links that lead out of it included.
import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream/promises';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The encodings the request accepts (q above 0), by name.
function accepted(header = '') {
  const names = new Set();
  for (const part of header.split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && (!q || Number(q.slice(2)) > 0)) names.add(name);
  }
  return names;
}

// The request's path in the folder, or null when it is not one (bad escapes, a NUL, no path).
function pathOf(url) {
  let path;
  try {
    path = decodeURIComponent((url.startsWith('/') ? new URL(url, 'http://host') : new URL(url)).pathname);
  } catch {
    return null;
  }
  return path.includes('\0') ? null : path;
}

async function regularFile(file) {
  const info = await stat(file).catch(() => null);
  return info?.isFile() ? info : null;
}

function fresh(request, etag, modified) {
  const match = request.headers['if-none-match'];
  if (match !== undefined) return match.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag);
  const since = Date.parse(request.headers['if-modified-since'] ?? '');
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

async function answer(root, realRoot, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD', 'Content-Length': 0 }).end();
    return;
  }
  const path = pathOf(request.url);
  if (path === null) {
    response.writeHead(400, { 'Content-Length': 0 }).end();
    return;
  }
  const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  const real = file.startsWith(root) ? await realpath(file).catch(() => null) : null;
  const info = real && (real + sep).startsWith(realRoot) ? await regularFile(real) : null;
  if (!info) {
    response.writeHead(404, { 'Content-Length': 0 }).end();
    return;
  }
  // The compressed copy the browser takes first, if it is there and as new as the file.
  const wanted = accepted(request.headers['accept-encoding']);
  let sent = { file: real, info, encoding: null };
  for (const [encoding, suffix] of encodings) {
    if (!wanted.has(encoding)) continue;
    const copy = await regularFile(real + suffix);
    if (copy && copy.mtimeMs >= info.mtimeMs) {
      sent = { file: real + suffix, info: copy, encoding };
      break;
    }
  }
  const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${sent.encoding ? '-' + sent.encoding : ''}"`;
  const headers = {
    'Content-Type': types[extname(real)] ?? 'application/octet-stream',
    // Always revalidated: a new build shows at once, an unchanged file costs a 304.
    'Cache-Control': 'no-cache',
    ETag: etag,
    'Last-Modified': new Date(info.mtimeMs).toUTCString(),
    Vary: 'Accept-Encoding',
  };
  if (fresh(request, etag, info.mtimeMs)) {
    response.writeHead(304, headers).end();
    return;
  }
  if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
  headers['Content-Length'] = sent.info.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  // The stream waits for a slow reader instead of holding the file in memory.
  await pipeline(createReadStream(sent.file), response).catch(() => response.destroy());
}

// Resolves with the listening server.
export async function serve(folder, port = 0, host = '127.0.0.1') {
  const root = resolve(folder) + sep;
  const realRoot = (await realpath(root)) + sep;
  const server = createServer((request, response) => {
    answer(root, realRoot, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500, { 'Content-Length': 0 });
      response.end();
    });
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const hostAt = args.indexOf('--host');
  const host = hostAt >= 0 ? args.splice(hostAt, 2)[1] : '127.0.0.1';
  const [folder, port = '8040'] = args;
  if (!folder || !host || !/^\d+$/.test(port)) {
    console.error('usage: node scripts/web_serve.mjs FOLDER [PORT] [--host HOST]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port), host);
  const shown = host === '0.0.0.0' || host === '::' ? 'every address of this machine' : host;
  console.log(`web: serving ${folder} on ${shown}, port ${server.address().port}: http://${host.includes(':') ? `[${host}]` : host}:${server.address().port}/`);
}
