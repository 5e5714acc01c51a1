// A won run shared as a link in headless Chromium: the share control on the win screen, the link's
// record, its replay in another browser, and damaged links.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { beforeEach, test } from 'node:test';
import { deflateSync, inflateSync } from 'node:zlib';

import { Browser, pageUnderTest } from './browser.mjs';

const screen = { width: 540, height: 960 };
let browser;
let base;
pageUnderTest(screen, (page) => ({ browser, base } = page));

// Each test starts from a fresh save.
beforeEach(() => browser.forget(base));

const shots = new URL('../../build-web/', import.meta.url).pathname;
const lastRun = '/home/web_user/.local/share/digdance/last-run.ddr';
const shown = (tab, id) => tab.evaluate(`!document.getElementById('${id}').hidden`);

// Taps the share control as a finger would; resolves with the link it made.
async function shareByTap(tab) {
  await tab.send('Browser.grantPermissions', { origin: base.slice(0, -1), permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
  await tab.evaluate('delete Module.sharedRunLink');
  const box = await tab.evaluate("(() => { const r = document.getElementById('share').getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()");
  await tab.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: box[0], y: box[1], id: 0 }] });
  await tab.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return tab.until('the link', 'Module.sharedRunLink');
}

// Plays `link` in a browser of its own; resolves with the replay's summary line.
async function replayElsewhere(link) {
  const other = await Browser.launch(screen);
  try {
    await other.navigate(link);
    const replayed = await other.summaryLine(240000);
    assert.deepEqual(other.errors(), [], 'the replay goes as the run went, frame by frame');
    assert.equal(await shown(other, 'share'), false, 'a replay is not the viewer\'s run to share');
    const databases = await other.evaluate('indexedDB.databases().then((list) => list.map((db) => db.name))');
    assert.deepEqual(databases, [], 'the replay leaves the player\'s storage alone');
    return replayed;
  } finally {
    await other.close();
  }
}

test('a won level is shared as a link that plays the run again in another browser, to the same summary', async () => {
  // The built-in player wins level 1 and the run ends on the win screen.
  await browser.open(`${base}?autoplay&levels=1&dt=0.1`, 1);
  assert.equal(await shown(browser, 'share'), false, 'no share control while the level is played');
  const played = await browser.summaryLine(240000);
  assert.equal(played.won, 1);
  await browser.until('the share control', "!document.getElementById('share').hidden");
  await writeFile(`${shots}web-share.png`, await browser.screenshot());

  const link = await shareByTap(browser);
  assert.equal(await browser.evaluate('navigator.clipboard.readText()'), link, 'the link is on the clipboard');
  await browser.until('the notice that says so', "(document.getElementById('notice')?.textContent ?? '').includes('copied')");

  // The fragment is a record file whose body is zlib as its compression byte says: the record the
  // run left in the data folder, deflated.
  const url = new URL(link);
  assert.equal(url.origin + url.pathname, base);
  assert.equal(url.search, '', 'the page\'s flags stay behind: the record holds the game\'s own');
  const shared = Buffer.from(url.hash.replace(/^#replay=/, ''), 'base64url');
  const record = Buffer.from(await browser.evaluate(`Array.from(FS.readFile(${JSON.stringify(lastRun)}))`));
  assert.deepEqual([shared.toString('latin1', 0, 4), shared[4], shared[5]], ['DDRP', 1, 1]);
  assert.equal(record[5], 0);
  assert.deepEqual(inflateSync(shared.subarray(6)), record.subarray(6));
  console.log(`web figures: a shared link of level 1 (${played.frames} frames): ${link.length} characters, the record ${record.length} bytes`);

  // Another browser, with nothing of the first, plays it back and ends as the run did.
  assert.deepEqual(await replayElsewhere(link), played);
});

test('a level shared while the game goes on plays back to the moment of the share; without a clipboard the link is shown', async () => {
  // As over plain http, where browsers give a page no clipboard.
  const { identifier } = await browser.send('Page.addScriptToEvaluateOnNewDocument', {
    source: "Object.defineProperty(Navigator.prototype, 'clipboard', { get: () => undefined });",
  });
  try {
    await browser.open(`${base}?autoplay&levels=2&dt=0.1`, 1);
  } finally {
    await browser.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  }
  // The game held on the first win screen as it shows, as if the player looked at it for a while.
  await browser.evaluate(`new MutationObserver((changes, observer) => {
    if (document.getElementById('share').hidden) return;
    Module.pauseMainLoop();
    observer.disconnect();
  }).observe(document.getElementById('share'), { attributes: true })`);
  await browser.until('the win screen of level 1', "!document.getElementById('share').hidden", 240000);
  const link = await shareByTap(browser);
  await browser.until('the link shown', "!document.getElementById('share-link').hidden");
  assert.equal(await browser.evaluate("document.getElementById('share-link').value"), link);
  await browser.evaluate('Module.resumeMainLoop()');
  const played = await browser.summaryLine(240000);
  assert.equal(played.won, 2, 'the run goes on after the share');
  assert.equal(await shown(browser, 'share-link'), false, 'the link went with the level');

  const replayed = await replayElsewhere(link);
  // Ended where it was shared: on the first win, which the replay's end banks as a quit would.
  assert.deepEqual([replayed.won, replayed.state, replayed.level], [1, 'Win', 2]);
  assert.ok(replayed.frames < played.frames);
});

test('a damaged link says so once and plays nothing', async () => {
  const link = (bytes) => `#replay=${Buffer.from(bytes).toString('base64url')}`;
  const preamble = Buffer.from('DDRP\x01\x01', 'latin1');
  const body = deflateSync(Buffer.from(Array.from({ length: 4000 }, (_, i) => String(i * 7919 % 1000)).join(',')));
  const changed = Buffer.from(body);
  changed[body.length >> 1] ^= 0x20;
  const cases = {
    'cut short': link(Buffer.concat([preamble, body.subarray(0, body.length >> 1)])),
    'with a changed byte': link(Buffer.concat([preamble, changed])),
    'of another kind': link('hello, world'),
    'of an unknown compression': link(Buffer.concat([Buffer.from('DDRP\x01\x07', 'latin1'), body])),
    'not base64url': '#replay=abc$def',
    'empty': '#replay=',
  };
  for (const [what, fragment] of Object.entries(cases)) {
    await browser.navigate('about:blank');
    await browser.navigate(`${base}${fragment}`);
    await browser.until(`the message for a link ${what}`, "!document.getElementById('problem').hidden", 60000);
    assert.match(await browser.evaluate("document.getElementById('problem').innerText"), /link to a shared run is damaged/, what);
    assert.equal(await browser.evaluate('Module.frames'), 0, `${what}: nothing plays`);
    assert.equal(await browser.evaluate("FS.analyzePath('/tmp/shared-run.ddr').exists"), false, what);
    assert.deepEqual(browser.errors(), [], what);
    assert.equal(browser.console.filter((line) => line.text.includes('shared run cannot be played')).length, 1, what);
  }
});
