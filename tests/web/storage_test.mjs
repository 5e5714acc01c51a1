// The page's data folder in headless Chromium: two tabs, a hidden or frozen page, a switch
// flipped just before a reload, a browser that refuses storage.
import assert from 'node:assert/strict';
import { beforeEach, test } from 'node:test';

import { pageUnderTest } from './browser.mjs';

const folder = '/home/web_user/.local/share/digdance';
const save = `${folder}/GD/Quarnel.dat`;
const preferences = `${folder}/preferences.json`;
const screen = { width: 540, height: 960 };
let browser;
let base;
pageUnderTest(screen, (page) => ({ browser, base } = page));

beforeEach(() => browser.forget(base));

// What IndexedDB holds for the data folder: path -> {time, hex of the bytes}, read by the page itself.
const stored = (tab) => tab.evaluate(`new Promise((resolve, reject) => {
  const open = indexedDB.open(${JSON.stringify(folder)});
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    const entries = {};
    const cursor = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) { db.close(); resolve(entries); return; }
      const value = at.value;
      entries[at.key] = { time: value.timestamp.getTime(), hex: value.contents ? Array.from(value.contents, (b) => (b & 255).toString(16).padStart(2, '0')).join('') : null };
      at.continue();
    };
  };
})`);
// The bytes of `path` in the game's folder (hex), or its text.
const inMemory = (tab, path) => tab.evaluate(`FS.analyzePath(${JSON.stringify(path)}).exists ? Array.from(FS.readFile(${JSON.stringify(path)}), (b) => b.toString(16).padStart(2, '0')).join('') : null`);
const textInMemory = (tab, path) => tab.evaluate(`FS.readFile(${JSON.stringify(path)}, { encoding: 'utf8' })`);

// The page as a phone shows it when the player switches away (or back).
const setHidden = (tab, hidden) => tab.evaluate(`(() => {
  if (${hidden}) {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
  } else {
    delete document.visibilityState;
    delete document.hidden;
  }
  document.dispatchEvent(new Event('visibilitychange'));
})()`);

test('one tab owns the data folder: a second one waits and says so, and no write deletes what it did not write', async () => {
  const first = await browser.newTab(screen);
  const second = await browser.newTab(screen);
  try {
    await first.open(`${base}?autoplay&levels=2&dt=0.1`, 1);
    await second.navigate(`${base}?frames=30`);
    await second.until('the open-elsewhere message', "!document.getElementById('status').hidden");
    assert.match(await second.evaluate("document.getElementById('status').textContent"), /already open in another tab/);
    assert.equal(await second.evaluate('Module.frames'), 0, 'the second tab plays nothing');
    // A file the playing tab never saw: its writes must leave it.
    await second.evaluate(`new Promise((resolve) => {
      const open = indexedDB.open(${JSON.stringify(folder)});
      open.onsuccess = () => {
        const transaction = open.result.transaction(['FILE_DATA'], 'readwrite');
        transaction.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode('kept') }, ${JSON.stringify(folder + '/other.txt')});
        transaction.oncomplete = () => { open.result.close(); resolve(); };
      };
    })`);

    const played = await first.summaryLine(240000);
    assert.equal(played.level, 3);
    assert.ok(played.coins > 0);
    assert.equal(await first.evaluate('Module.dataFolderSettled()'), true);
    const files = await stored(first);
    assert.equal(files[`${folder}/other.txt`]?.hex, Buffer.from('kept').toString('hex'));
    assert.equal(files[save]?.hex, await inMemory(first, save));
    assert.equal(await second.evaluate('Module.frames'), 0, 'still waiting while the first tab is open');

    await first.close();
    const reloaded = await second.summaryLine(60000);
    assert.equal(reloaded.level, played.level);
    assert.equal(reloaded.coins, played.coins);
    assert.equal(await second.evaluate("document.getElementById('status').hidden"), true);
    assert.deepEqual([...first.errors(), ...second.errors()], []);
  } finally {
    await second.close();
    await first.close().catch(() => {});
  }
});

test('a hidden or frozen page pauses: the sound stops and the save and preferences reach IndexedDB; it resumes when shown', async () => {
  await browser.open(base, 10);
  // A tap on Tap to Start: the run begins and the sound may start.
  await browser.drag([[270, 530]]);
  await browser.until('the sound', "Module.SDL2.audioContext.state === 'running'");
  const before = await stored(browser);

  await setHidden(browser, true);
  assert.equal(await browser.evaluate('Module.dataFolderSettled()'), true);
  const hidden = await stored(browser);
  for (const path of [save, preferences]) {
    assert.ok(hidden[path], `${path} is stored`);
    assert.ok(!before[path] || hidden[path].time > before[path].time, `${path} was written on the pause`);
    assert.equal(hidden[path].hex, await inMemory(browser, path));
  }
  await browser.until('the sound to stop', "Module.SDL2.audioContext.state === 'suspended'");

  await setHidden(browser, false);
  await browser.until('the sound again', "Module.SDL2.audioContext.state === 'running'");
  await browser.frames(5);

  // Frozen by the browser (a tab put away on a phone), then woken: the events as it sends them.
  await browser.evaluate("document.dispatchEvent(new Event('freeze'))");
  await browser.until('the sound to stop on the freeze', "Module.SDL2.audioContext.state === 'suspended'");
  await browser.evaluate("document.dispatchEvent(new Event('resume'))");
  assert.equal(await browser.evaluate('Module.dataFolderSettled()'), true);
  const frozen = await stored(browser);
  assert.ok(frozen[save].time > hidden[save].time, 'the freeze wrote the save');
  await browser.until('the sound after the freeze', "Module.SDL2.audioContext.state === 'running'");
  await browser.frames(5);
  assert.deepEqual(browser.errors(), []);
});

test('a sound switch flipped just before a reload stays flipped', async () => {
  await browser.open(base, 10);
  await browser.drag([[60, 50]]); // MUSIC
  await browser.drag([[175, 50]]); // SOUND
  // In IndexedDB at once, not only when the page is left.
  assert.equal(await browser.evaluate('Module.dataFolderSettled()'), true);
  const flipped = JSON.parse(Buffer.from((await stored(browser))[preferences].hex, 'hex').toString());
  assert.deepEqual([flipped.MusicPreference, flipped.SoundPreference], [{ int: 0 }, { int: 0 }]);
  await browser.open(`${base}?frames=30`, 1);
  const kept = JSON.parse(await textInMemory(browser, preferences));
  assert.deepEqual([kept.MusicPreference, kept.SoundPreference], [{ int: 0 }, { int: 0 }]);
  assert.deepEqual(browser.errors(), []);
});

test('a browser that refuses storage plays with defaults and says so once, in one short line at the bottom', async () => {
  const { identifier } = await browser.send('Page.addScriptToEvaluateOnNewDocument', {
    source: "Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });",
  });
  try {
    await browser.open(`${base}?frames=120`, 1);
    assert.equal(await browser.evaluate("document.querySelectorAll('#notice').length"), 1);
    const box = await browser.evaluate("(() => { const r = document.getElementById('notice').getBoundingClientRect(); return { top: r.top, bottom: r.bottom, height: r.height }; })()");
    assert.ok(box.height < 40 && box.top > screen.height * 0.9, `the notice keeps to the bottom edge: ${JSON.stringify(box)}`);
    assert.equal(await browser.evaluate("getComputedStyle(document.getElementById('notice')).pointerEvents"), 'none');
    const summary = await browser.summaryLine(60000);
    assert.equal(summary.level, 1);
    assert.equal(summary.coins, 0);
    assert.equal(browser.console.filter((line) => line.text.includes('no persistent storage')).length, 1);
    assert.deepEqual(browser.errors(), []);
  } finally {
    await browser.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  }
});
