// Finishes the page after each link: node scripts/web_page.mjs FOLDER. Writes the sizes the
// loading bar follows into index.html, draws the icons, writes the web app manifest and the
// service worker (its cache named by a hash of every file, so a new build replaces the old copy
// whole), and puts brotli and gzip copies next to the files for the server to send.
import { createHash } from 'node:crypto';
import { readFile, stat, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { brotliCompressSync, constants, deflateSync, gzipSync } from 'node:zlib';

const folder = process.argv[2];
const path = (name) => join(folder, name);

// --- PNG: RGBA rows, filter 0, one IDAT.
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}
function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header), chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// --- The icon: the game's picture, a wall with a dancer-shaped hole and the sky through it.
// The figure is capsules in a unit square (y down), arms up and one knee raised.
const figure = [
  [[0.5, 0.26], [0.5, 0.26], 0.075], // head
  [[0.5, 0.36], [0.5, 0.58], 0.07], // body
  [[0.5, 0.4], [0.33, 0.3], 0.04], [[0.33, 0.3], [0.27, 0.16], 0.035], // left arm up
  [[0.5, 0.4], [0.67, 0.44], 0.04], [[0.67, 0.44], [0.8, 0.36], 0.035], // right arm out
  [[0.5, 0.58], [0.4, 0.72], 0.05], [[0.4, 0.72], [0.4, 0.88], 0.045], // standing leg
  [[0.5, 0.58], [0.63, 0.66], 0.05], [[0.63, 0.66], [0.6, 0.8], 0.045], // raised leg
];
function distanceToFigure(x, y) {
  let best = Infinity;
  for (const [[ax, ay], [bx, by], r] of figure) {
    const dx = bx - ax, dy = by - ay;
    const t = dx || dy ? Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy))) : 0;
    best = Math.min(best, Math.hypot(x - ax - t * dx, y - ay - t * dy) - r);
  }
  return best;
}
function icon(size) {
  const rgba = Buffer.alloc(size * size * 4);
  const wall = [196, 112, 58], sky = [120, 196, 240], ground = [250, 183, 0];
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      const x = (px + 0.5) / size, y = (py + 0.5) / size;
      // Inside the hole the sky, a soft edge one pixel wide, a golden floor strip at the bottom.
      const cover = Math.max(0, Math.min(1, 0.5 + distanceToFigure(x, y) * size));
      const base = y > 0.92 ? ground : wall;
      const color = base.map((c, i) => Math.round(sky[i] + (c - sky[i]) * cover));
      rgba.set([...color, 255], (py * size + px) * 4);
    }
  }
  return png(size, rgba);
}

async function writeIfChanged(name, bytes) {
  const old = await readFile(path(name)).catch(() => null);
  if (!old || !old.equals(bytes)) await writeFile(path(name), bytes);
}

const icons = [32, 192, 512];
for (const size of icons) await writeIfChanged(`icon-${size}.png`, icon(size));

const manifest = {
  name: 'Dig Dance',
  short_name: 'Dig Dance',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'portrait',
  background_color: '#000000',
  theme_color: '#000000',
  icons: icons.filter((size) => size >= 192).map((size) => ({ src: `icon-${size}.png`, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any maskable' })),
};
await writeIfChanged('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));

const html = await readFile(path('index.html'), 'utf8');
const sizes = { 'index.wasm': (await stat(path('index.wasm'))).size, 'index.data': (await stat(path('index.data'))).size };
const withSizes = html.replace(/var pageSizes = \{[^}]*\};/, `var pageSizes = ${JSON.stringify(sizes)};`);
if (withSizes === html && !html.includes(JSON.stringify(sizes))) throw new Error('index.html has no pageSizes line to fill');
await writeIfChanged('index.html', Buffer.from(withSizes));

// The worker's files, and its version: a hash of all of them.
const files = ['index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest', ...icons.map((size) => `icon-${size}.png`)];
const hash = createHash('sha256');
for (const name of files) hash.update(name).update(await readFile(path(name)));
const version = hash.digest('hex').slice(0, 16);
const worker = (await readFile(new URL('../app/web/sw.js', import.meta.url), 'utf8'))
  .replace("const version = '';", `const version = '${version}';`)
  .replace('const files = [];', `const files = ${JSON.stringify(['./', ...files])};`);
await writeIfChanged('sw.js', Buffer.from(worker));

// Compressed copies, made again only when the file is newer than its copy.
for (const name of [...files.filter((name) => !name.endsWith('.png')), 'sw.js']) {
  const source = await stat(path(name));
  for (const [suffix, compress] of [
    ['.br', (bytes) => brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } })],
    ['.gz', (bytes) => gzipSync(bytes, { level: 9 })],
  ]) {
    const copy = await stat(path(name + suffix)).catch(() => null);
    if (copy && copy.mtimeMs >= source.mtimeMs) continue;
    await writeFile(path(name + suffix), compress(await readFile(path(name))));
  }
}
console.log(`web: page version ${version}`);
