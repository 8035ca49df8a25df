// Helpers for driving the browser build: the local server, Debian's chromium
// through playwright-core, the game's test hook and the canvas's pixels.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '../..');
const site = process.env.GLACEY_WEB_SITE || path.join(root, 'build-web/game/web');
const chromiumPath = process.env.GLACEY_CHROMIUM || '/usr/bin/chromium';

// web/serve.py on a free port; resolves to { url, stop }.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [path.join(root, 'web/serve.py'), '--port', '0', site],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ url: m[0], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`web/serve.py ended (${code}): ${out}`)));
  });
}

// The Debian browser, headless, on a new empty profile (never a downloaded one).
async function launchBrowser({ viewport = { width: 540, height: 960 }, hasTouch = false } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glacey-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    viewport,
    hasTouch,
    // playwright adds --no-sandbox itself (its default, needed as root).
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const page = context.pages()[0] || (await context.newPage());
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  return {
    page, log,
    close: async () => { await context.close(); fs.rmSync(profile, { recursive: true, force: true }); },
  };
}

// A server and a browser for one node:test test, both ended after it; the
// page's console is printed when the test failed.
async function openForTest(t, options) {
  const server = await startServer();
  t.after(server.stop);
  const browser = await launchBrowser(options);
  t.after(browser.close);
  t.after(() => { if (t.failed) console.log(browser.log.join('\n')); });
  return { server, browser, page: browser.page };
}

async function state(page) {
  return page.evaluate(() => (window.Module && Module.glaceyState ? Module.glaceyState() : null));
}

// Polls the hook until `test(state)` holds; fails with the last state seen.
async function waitFor(page, what, test, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
}

// Design units (origin bottom-left) to page pixels: the game letterboxes its
// design area, centred, in the canvas that fills the window.
async function toPage(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  const [w, h] = [648, 1151];
  const s = Math.min(box.width / w, box.height / h);
  const left = box.x + (box.width - w * s) / 2, top = box.y + (box.height - h * s) / 2;
  return { x: left + x * s, y: top + (h - y) * s };
}

async function click(page, designPoint) {
  const p = await toPage(page, designPoint);
  await page.mouse.click(p.x, p.y);
}

async function tap(page, designPoint) {
  const p = await toPage(page, designPoint);
  await page.touchscreen.tap(p.x, p.y);
}

// A press, a drag in steps and a release, as a player's mouse makes them.
async function drag(page, from, to) {
  const a = await toPage(page, from), b = await toPage(page, to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 8 });
  await page.mouse.up();
}

// The canvas as the browser shows it, decoded by the page: RGBA bytes.
async function canvasPixels(page) {
  const png = await page.locator('#canvas').screenshot();
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    return { width: c.width, height: c.height, data: Array.from(ctx.getImageData(0, 0, c.width, c.height).data) };
  }, png.toString('base64'));
}

// Share of pixels whose colour moved by more than `threshold` in any channel.
function changedShare(a, b, threshold = 40) {
  let changed = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if (Math.abs(a.data[i] - b.data[i]) > threshold || Math.abs(a.data[i + 1] - b.data[i + 1]) > threshold ||
        Math.abs(a.data[i + 2] - b.data[i + 2]) > threshold) changed++;
  }
  return changed / (a.data.length / 4);
}

module.exports = { startServer, launchBrowser, openForTest, state, waitFor, toPage, click, tap, drag, canvasPixels, changedShare, site };
