// The browser version in headless Chromium: the page served on 127.0.0.1 (build-web/www, built by
// scripts/web), played through the DevTools protocol as a person with a finger or a mouse would.
// Prints the figures of the page (file sizes, time to the first frame, frame time) as it goes.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { serve } from '../../scripts/web_serve.mjs';
import { pageUnderTest, www } from './browser.mjs';

const shots = new URL('../../build-web/', import.meta.url).pathname;
const width = 540;
const height = 960;
let browser;
let base;
pageUnderTest({ width, height }, (page) => ({ browser, base } = page));

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// The files the page loads, raw and as the server sends them compressed (the build's copies).
const pageFiles = ['index.html', 'index.js', 'index.wasm', 'index.data'];

test('the page files, their compressed copies, the icons and the manifest', async () => {
  const figures = {};
  const total = { bytes: 0, gzip: 0, brotli: 0 };
  for (const name of pageFiles) {
    const sizes = {
      bytes: (await readFile(www + name)).length,
      gzip: (await readFile(`${www}${name}.gz`)).length,
      brotli: (await readFile(`${www}${name}.br`)).length,
    };
    figures[name] = sizes;
    for (const key of Object.keys(total)) total[key] += sizes[key];
  }
  // The goal is a page under 0.8 MB as brotli; the game's growth moves it, so it is shown, not enforced.
  console.log(`web figures: files ${JSON.stringify(figures)}; the page ${JSON.stringify(total)}, ${total.brotli < 800000 ? 'under' : 'OVER'} 0.8 MB as brotli`);

  const manifest = JSON.parse(await readFile(www + 'manifest.webmanifest', 'utf8'));
  assert.equal(manifest.name, 'Dig Dance');
  const html = await readFile(www + 'index.html', 'utf8');
  const icons = [...manifest.icons.map((icon) => [icon.src, Number(icon.sizes.split('x')[0])]), ['icon-32.png', 32]];
  assert.match(html, /<link rel="icon"[^>]*href="icon-32.png"/);
  for (const [name, size] of icons) {
    const png = await readFile(www + name);
    assert.equal(png.toString('latin1', 1, 4), 'PNG', name);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], name);
  }
});

// Opens `url` with the browser's cache off and waits for the first frame; samples the loading
// screen until then. `network` is CDP's emulated link, if any.
async function firstFrame(url, network) {
  await browser.send('Network.enable');
  await browser.send('Network.setCacheDisabled', { cacheDisabled: true });
  await browser.send('Network.setBypassServiceWorker', { bypass: true });
  if (network) await browser.send('Network.emulateNetworkConditions', { offline: false, ...network });
  try {
    await browser.navigate(url);
    const seen = [];
    const started = Date.now();
    for (;;) {
      const at = await browser.evaluate(`(() => {
        const loading = document.getElementById('loading');
        return { frames: typeof Module === 'object' ? Module.frames : 0, shown: !!loading && !loading.hidden, progress: typeof Module === 'object' ? Module.loadingProgress : 0,
                 title: loading ? loading.querySelector('h1').textContent : '' };
      })()`).catch(() => null);
      if (at) seen.push(at);
      if (at?.frames > 0) break;
      if (Date.now() - started > 120000) throw new Error(`no first frame of ${url}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return { ms: await browser.evaluate('Module.firstFrameAt'), seen };
  } finally {
    await browser.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await browser.send('Network.setCacheDisabled', { cacheDisabled: false });
    await browser.send('Network.setBypassServiceWorker', { bypass: false });
  }
}

test('a loading screen with the name and a growing bar shows from the first bytes to the first frame', async () => {
  // A fast 4G link: 9 Mbit/s down, 1.5 up, 60 ms each way.
  const mobile = await firstFrame(`${base}?demo=wall`, { latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 });
  const loopback = await firstFrame(`${base}?demo=wall`);
  console.log(`web figures: first frame ${loopback.ms.toFixed(0)} ms after navigation on loopback, ${mobile.ms.toFixed(0)} ms on an emulated fast 4G link`);
  const before = mobile.seen.filter((at) => at.frames === 0 && at.title);
  assert.ok(before.length > 2 && before.every((at) => at.shown && at.title === 'Dig Dance'), 'the loading screen shows until the first frame');
  const progress = before.map((at) => at.progress);
  assert.ok(progress.some((p) => p > 0 && p < 1), `the bar moves: ${progress}`);
  assert.deepEqual(progress, [...progress].sort((a, b) => a - b), 'the bar only grows');
  assert.equal(await browser.evaluate("document.getElementById('loading').hidden"), true);
});

test('without WebGL 2 the page says in words that this browser cannot run the game, and what to try', async () => {
  const { identifier } = await browser.send('Page.addScriptToEvaluateOnNewDocument', {
    source: `const getContext = HTMLCanvasElement.prototype.getContext;
             HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest); };`,
  });
  try {
    await browser.navigate(base);
    await browser.until('the message', "!document.getElementById('problem').hidden");
    const text = await browser.evaluate("document.getElementById('problem').innerText");
    assert.match(text, /cannot run the game/);
    assert.match(text, /WebGL 2/);
    assert.match(text, /Try /);
    assert.equal(await browser.evaluate("typeof FS"), 'undefined', 'the game was not loaded');
    assert.deepEqual(browser.errors(), []);
  } finally {
    await browser.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  }
});

test('a phone: the drawing buffer at most twice the CSS pixels, a rotate hint when held sideways', async () => {
  await browser.setViewport({ width: 390, height: 844, ratio: 3 });
  try {
    await browser.open(base, 5);
    assert.deepEqual(await browser.evaluate('[Module.canvas.width, Module.canvas.height]'), [390 * 2, 844 * 2]);
    assert.equal(await browser.evaluate("getComputedStyle(document.getElementById('rotate')).display"), 'none');
    await browser.setViewport({ width: 844, height: 390, ratio: 3 });
    assert.equal(await browser.evaluate("getComputedStyle(document.getElementById('rotate')).display"), 'flex');
    assert.match(await browser.evaluate("document.getElementById('rotate').innerText"), /Turn your phone upright/);
  } finally {
    await browser.setViewport({ width, height });
  }
});

test('after one visit the page plays offline, and a new build replaces the offline copy whole', async () => {
  // A copy of the page on a server of its own, which the test takes away and changes.
  const copy = await mkdtemp(join(tmpdir(), 'digdance-offline-'));
  await cp(www, copy, { recursive: true });
  let own = await serve(copy);
  const port = own.address().port;
  const url = `http://127.0.0.1:${port}/`;
  const cacheNames = () => browser.evaluate('caches.keys()');
  try {
    await browser.open(`${url}?demo=wall`, 3);
    await browser.until('the offline copy', 'navigator.serviceWorker.controller !== null');
    const [first] = await cacheNames();
    own.closeAllConnections();
    await new Promise((resolve) => own.close(resolve));
    await browser.open(`${url}?demo=wall`, 3);
    assert.deepEqual(browser.errors().filter((line) => !line.text.includes('ERR_CONNECTION_REFUSED')), []);

    // A new build: another worker version. Online again, the next visit loads it and its copy
    // alone stays.
    const worker = await readFile(join(copy, 'sw.js'), 'utf8');
    await writeFile(join(copy, 'sw.js'), worker.replace(/const version = '([^']*)'/, "const version = '$1-next'"));
    await rm(join(copy, 'sw.js.br'));
    await rm(join(copy, 'sw.js.gz'));
    own = await serve(copy, port);
    await browser.open(`${url}?demo=wall`, 3);
    await browser.until('the new copy alone', `caches.keys().then((names) => names.length === 1 && names[0] === ${JSON.stringify(first + '-next')})`, 60000);
  } finally {
    own.closeAllConnections();
    own.close();
    await browser.forget(url);
    await rm(copy, { recursive: true, force: true });
  }
});

const along = (y) => [120, 170, 220, 270, 320, 370, 420].map((x) => [x, y]);
const untouched = [[270, 270], [270, 700]];

// Drags across the wall at `row` on a freshly opened wall demo; checks that the wall was whole
// there before and shows the sky through it after, and that the rest stays wall.
async function digAcross(row, { mouse, onFirstTap = async () => {} }) {
  const loadedMs = await browser.open(`${base}?demo=wall`, 30);
  const firstFrameMs = await browser.evaluate('Module.firstFrameAt');
  assert.equal(await browser.evaluate('Module.SDL2.audioContext.state'), 'suspended', 'no sound before the first gesture');
  const beforeShot = await browser.screenshot();
  const [wall] = await browser.pixels(beforeShot, [untouched[0]]);
  for (const pixel of await browser.pixels(beforeShot, [...along(row), ...untouched]))
    assert.ok(distance(pixel, wall) < 30, `the wall is whole before digging: ${pixel}`);

  const start = await browser.evaluate('({ frames: Module.frames, ms: Module.frameMilliseconds, at: performance.now() })');
  await browser.drag([[80, row], ...along(row), [460, row]], { mouse });
  const end = await browser.evaluate('({ frames: Module.frames, ms: Module.frameMilliseconds, at: performance.now() })');
  await onFirstTap();
  await browser.frames(5);
  const afterShot = await browser.screenshot();
  await writeFile(`${shots}web-wall-dug-${mouse ? 'mouse' : 'touch'}.png`, afterShot);
  const [sky] = await browser.pixels(afterShot, [[270, 180]]);
  for (const pixel of await browser.pixels(afterShot, along(row))) assert.ok(distance(pixel, sky) < 40, `a dug point shows the sky (${sky}): ${pixel}`);
  for (const pixel of await browser.pixels(afterShot, untouched)) assert.ok(distance(pixel, wall) < 30, `an undug point is still wall: ${pixel}`);
  assert.deepEqual(browser.errors(), []);
  const frames = end.frames - start.frames;
  return { loadedMs, firstFrameMs, frames, codeMs: (end.ms - start.ms) / frames, betweenMs: (end.at - start.at) / frames };
}

test('the wall demo digs where a finger drags, and the first tap starts the sound', async () => {
  const figures = await digAcross(400, {
    mouse: false,
    onFirstTap: async () => {
      assert.equal(await browser.evaluate('Module.SDL2.audioContext.state'), 'running');
      assert.equal(await browser.evaluate('document.fullscreenElement === document.documentElement'), true, 'the first tap asked for the full screen');
    },
  });
  console.log(`web figures: wall demo first frame ${figures.firstFrameMs.toFixed(0)} ms after navigation, 30 frames after ${figures.loadedMs} ms; ` +
    `while digging ${figures.codeMs.toFixed(2)} ms of game code per frame, ${figures.betweenMs.toFixed(1)} ms between frames (${figures.frames} frames)`);
});

test('the mouse digs as touch 0 where no touch screen was seen', async () => {
  await digAcross(620, { mouse: true });
});

test('the game plays from the menu through runs to the win screen, and a reload keeps the level and coins', async () => {
  // The built-in player taps Start on the menu, digs each wall, taps Next level on the win screen
  // and quits at the second win; a fixed step of 0.1 s keeps the run short.
  await browser.open(`${base}?autoplay&levels=2&dt=0.1`, 1);
  const played = await browser.summaryLine(240000);
  await writeFile(`${shots}web-game-win.png`, await browser.screenshot());
  assert.equal(played.won, 2);
  assert.equal(played.lost, 0);
  assert.equal(played.state, 'Win');
  assert.equal(played.level, 3, 'both wins were banked, the second as the run quit on the win screen');
  assert.ok(played.coins > 0, 'the coins of the first run were banked');
  assert.deepEqual(browser.errors(), []);

  await browser.open(`${base}?frames=30`, 1);
  const reloaded = await browser.summaryLine(60000);
  assert.equal(reloaded.state, 'Loadout');
  assert.equal(reloaded.level, played.level);
  assert.equal(reloaded.coins, played.coins);
  assert.deepEqual(browser.errors(), []);
});
