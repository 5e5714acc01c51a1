// Headless Chromium driven through the DevTools protocol, for the page's tests: one browser with
// a private profile, one page, its console collected; and the page served to it.
import { spawn } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { request } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { serve } from '../../scripts/web_serve.mjs';

// npm's ws, installed by scripts/web into build-web/node.
const WebSocket = createRequire(new URL('../../build-web/node/', import.meta.url))('ws');

function fetchText(url, method = 'GET') {
  return new Promise((resolve, reject) => {
    request(url, { method }, (response) => {
      let body = '';
      response.on('data', (chunk) => (body += chunk));
      response.on('end', () => resolve(body));
    }).on('error', reject).end();
  });
}

async function waitFor(what, check, timeoutMs, everyMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await sleep(everyMs);
  }
}

export class Browser {
  static async launch({ width, height }) {
    const profile = await mkdtemp(join(tmpdir(), 'digdance-chromium-'));
    const args = [
      '--headless=new', `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--remote-debugging-address=127.0.0.1',
      // WebGL 2 without a GPU.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      `--window-size=${width},${height}`, '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
      'about:blank',
    ];
    // Chromium's sandbox refuses to run as root (CI is root).
    if (process.getuid?.() === 0) args.unshift('--no-sandbox');
    const child = spawn('chromium', args, { stdio: ['ignore', 'ignore', 'pipe'] });
    child.stderr.resume();
    const portFile = join(profile, 'DevToolsActivePort');
    const port = await waitFor('the DevTools port', async () => {
      if (child.exitCode !== null) throw new Error(`chromium exited with ${child.exitCode}`);
      try {
        return Number((await readFile(portFile, 'utf8')).split('\n')[0]);
      } catch {
        return 0;
      }
    }, 30000);
    const targets = JSON.parse(await fetchText(`http://127.0.0.1:${port}/json/list`));
    const page = targets.find((t) => t.type === 'page');
    return Browser.connect(new Browser(child, profile, port, page), { width, height });
  }

  static async connect(browser, { width, height }) {
    browser.socket = new WebSocket(browser.target.webSocketDebuggerUrl, { perMessageDeflate: false });
    await new Promise((resolve, reject) => {
      browser.socket.once('open', resolve);
      browser.socket.once('error', reject);
    });
    browser.listen();
    await browser.send('Runtime.enable');
    await browser.send('Page.enable');
    // Each page keeps the focus, as the one page on a phone's screen does, however many are open.
    await browser.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await browser.setViewport({ width, height });
    return browser;
  }

  // Another page of the same browser (the same profile and storage), in a window of its own so
  // that it stays visible and draws.
  async newTab({ width, height }) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank', newWindow: true });
    const targets = JSON.parse(await fetchText(`http://127.0.0.1:${this.port}/json/list`));
    return Browser.connect(new Browser(null, null, this.port, targets.find((t) => t.id === targetId)), { width, height });
  }

  // A phone's screen: touch only, `ratio` device pixels to the CSS pixel.
  async setViewport({ width, height, ratio = 1 }) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: true });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  constructor(child, profile, port, target) {
    this.child = child;
    this.profile = profile;
    this.port = port;
    this.target = target;
    this.nextId = 1;
    this.pending = new Map();
    this.console = []; // {level, text}
  }

  listen() {
    this.socket.on('message', (data) => {
      const message = JSON.parse(data);
      if (message.id && this.pending.has(message.id)) {
        const { resolve, reject } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(`${message.error.message} (${message.error.code})`));
        else resolve(message.result);
      } else if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        this.console.push({ level: message.params.type, text });
      } else if (message.method === 'Runtime.exceptionThrown') {
        const d = message.params.exceptionDetails;
        this.console.push({ level: 'exception', text: d.exception?.description ?? d.text });
      }
    });
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.exception?.description ?? result.exceptionDetails.text}`);
    return result.result.value;
  }

  // Goes to `url` without waiting for anything.
  async navigate(url) {
    this.console = [];
    await this.send('Page.navigate', { url });
  }

  // Leaves the page and forgets what the page at `url` stored: its save, its offline copy.
  async forget(url) {
    await this.navigate('about:blank');
    await this.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'all' });
  }

  // Opens `url` and waits until the game has drawn `frames` frames.
  async open(url, frames = 3, timeoutMs = 60000) {
    const started = Date.now();
    await this.navigate(url);
    await waitFor(`${frames} frames of ${url}`, () => this.evaluate(`(typeof Module === 'object' && Module.frames >= ${frames})`), timeoutMs);
    return Date.now() - started;
  }

  // The errors the page logged or threw so far.
  errors() {
    return this.console.filter((line) => line.level === 'error' || line.level === 'exception');
  }

  // The game's summary line (JSON), waiting for it.
  summaryLine(timeoutMs) {
    return this.consoleLine('the summary line', (text) => text.startsWith('{"'), timeoutMs).then(JSON.parse);
  }

  // The first console line that `match` accepts, waiting for it.
  consoleLine(what, match, timeoutMs) {
    return waitFor(what, async () => this.console.find((line) => match(line.text))?.text, timeoutMs, 200);
  }

  async frames(count, timeoutMs = 30000) {
    const now = await this.evaluate('Module.frames');
    await waitFor(`${count} more frames`, () => this.evaluate(`Module.frames >= ${now + count}`), timeoutMs, 20);
  }

  // The page as the player sees it, as PNG bytes.
  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  // The RGB of each [x, y] of `png`, decoded by the page's own image decoder.
  async pixels(png, points) {
    return this.evaluate(`(async () => {
      const bytes = Uint8Array.from(atob('${png.toString('base64')}'), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return ${JSON.stringify(points)}.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
    })()`);
  }

  // A finger (touch) or the mouse pressed at the first point, moved through the rest, lifted at
  // the last; a few frames between steps, as a hand would take.
  async drag(points, { mouse = false } = {}) {
    const at = ([x, y]) => (mouse ? { x, y } : { touchPoints: [{ x, y, id: 0 }] });
    const input = (type, point) =>
      mouse
        ? this.send('Input.dispatchMouseEvent', { type, ...at(point), button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 })
        : this.send('Input.dispatchTouchEvent', { type, ...(type === 'touchEnd' ? { touchPoints: [] } : at(point)) });
    await input(mouse ? 'mousePressed' : 'touchStart', points[0]);
    await this.frames(2);
    for (const point of points.slice(1)) {
      await input(mouse ? 'mouseMoved' : 'touchMove', point);
      await this.frames(1);
    }
    await input(mouse ? 'mouseReleased' : 'touchEnd', points[points.length - 1]);
    await this.frames(2);
  }

  // Waits until `expression`, evaluated in the page, is true.
  until(what, expression, timeoutMs = 30000) {
    return waitFor(what, () => this.evaluate(expression).catch(() => false), timeoutMs, 50);
  }

  async close() {
    this.socket.close();
    if (!this.child) {
      await fetchText(`http://127.0.0.1:${this.port}/json/close/${this.target.id}`);
      return;
    }
    this.child.kill();
    await new Promise((resolve) => (this.child.exitCode !== null ? resolve() : this.child.once('exit', resolve)));
    // Its helper processes may still be writing there as it goes.
    await rm(this.profile, { recursive: true, force: true, maxRetries: 5 });
  }
}

// The built page (build-web/www, by scripts/web) served on 127.0.0.1 and one browser with a window
// of `screen`, for the tests of one file: `use` gets them ({ browser, base: the page's address })
// before the first test.
export const www = new URL('../../build-web/www/', import.meta.url).pathname;
export function pageUnderTest(screen, use) {
  let server;
  let browser;
  before(async () => {
    server = await serve(www);
    browser = await Browser.launch(screen);
    use({ browser, base: `http://127.0.0.1:${server.address().port}/` });
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });
}
