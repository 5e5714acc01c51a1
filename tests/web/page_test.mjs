// The browser version in headless Chromium: the page served on 127.0.0.1 (build-web/www, built by
// scripts/web), played through the DevTools protocol as a person with a finger or a mouse would.
// Prints the figures of the page (file sizes, time to the first frame, frame time) as it goes.
import assert from 'node:assert/strict';
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { gzipSync } from 'node:zlib';

import { serve } from '../../scripts/web_serve.mjs';
import { Browser } from './browser.mjs';

const www = new URL('../../build-web/www/', import.meta.url).pathname;
const shots = new URL('../../build-web/', import.meta.url).pathname;
const width = 540;
const height = 960;
let server;
let browser;
let base;

before(async () => {
  server = await serve(www);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await Browser.launch({ width, height });
});

after(async () => {
  await browser?.close();
  server?.close();
});

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
const errors = () => browser.console.filter((line) => line.level === 'error' || line.level === 'exception');
const summaryLine = (timeoutMs) => browser.consoleLine('the summary line', (text) => text.startsWith('{"'), timeoutMs).then(JSON.parse);

test('the page files', async () => {
  const figures = {};
  for (const name of await readdir(www)) {
    const bytes = await readFile(www + name);
    figures[name] = { bytes: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
  }
  console.log(`web figures: files ${JSON.stringify(figures)}`);
  assert.deepEqual(Object.keys(figures).sort(), ['index.data', 'index.html', 'index.js', 'index.wasm']);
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
  assert.deepEqual(errors(), []);
  const frames = end.frames - start.frames;
  return { loadedMs, firstFrameMs, frames, codeMs: (end.ms - start.ms) / frames, betweenMs: (end.at - start.at) / frames };
}

test('the wall demo digs where a finger drags, and the first tap starts the sound', async () => {
  const figures = await digAcross(400, {
    mouse: false,
    onFirstTap: async () => assert.equal(await browser.evaluate('Module.SDL2.audioContext.state'), 'running'),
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
  const played = await summaryLine(240000);
  await writeFile(`${shots}web-game-win.png`, await browser.screenshot());
  assert.equal(played.won, 2);
  assert.equal(played.lost, 0);
  assert.equal(played.state, 'Win');
  assert.equal(played.level, 2, 'the first win was banked');
  assert.ok(played.coins > 0, 'the coins of the first run were banked');
  assert.deepEqual(errors(), []);

  await browser.open(`${base}?frames=30`, 1);
  const reloaded = await summaryLine(60000);
  assert.equal(reloaded.state, 'Loadout');
  assert.equal(reloaded.level, played.level);
  assert.equal(reloaded.coins, played.coins);
  assert.deepEqual(errors(), []);
});
