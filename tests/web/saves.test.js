// Saves in the browser: a damaged settings file in IndexedDB is moved aside
// and kept (surviving later reloads), and the game starts from defaults;
// then the same page in a wide window.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const b = require('./browser.js');

const store = '/saves/glacey/settings.txt';
const shots = process.env.GLACEY_WEB_SHOTS || require('node:path').join(__dirname, '../../build-web/shots');

async function synced(page, action) {
  const before = await page.evaluate(() => Module.savesSynced);
  await page.evaluate(action);
  await page.waitForFunction((n) => Module.savesSynced > n, before, { timeout: 20000 });
}

test('a damaged store in IndexedDB is kept aside and the game starts from defaults', async (t) => {
  const { server, browser, page } = await b.openForTest(t);

  await page.goto(server.url);
  await b.waitFor(page, 'the title', (s) => s.screen === 'title');
  await synced(page, () => {
    FS.mkdirTree('/saves/glacey');
    FS.writeFile('/saves/glacey/settings.txt', 'settings-store 1\ni AvailableLevel 7\n'); // no end line
    Module.persistFiles();
  });

  await page.reload();
  const fresh = await b.waitFor(page, 'the title after the reload', (s) => s.screen === 'title');
  assert.equal(fresh.unlocked, 1, 'the game starts from defaults');
  assert.ok(browser.log.some((l) => l.includes('kept as') && l.includes('settings.txt.bad-1')),
            'the player is told where the damaged file went');
  // The move aside reached IndexedDB: it is there after another reload.
  await page.waitForFunction(() => Module.savesSynced > 0, null, { timeout: 20000 });
  await page.reload();
  await b.waitFor(page, 'the title after the second reload', (s) => s.screen === 'title');
  const aside = await page.evaluate((p) => (FS.analyzePath(p).exists ? new TextDecoder().decode(FS.readFile(p)) : null),
                                    `${store}.bad-1`);
  assert.equal(aside, 'settings-store 1\ni AvailableLevel 7\n', 'the damaged file is kept as it was');

  // A wide window: the picture keeps its aspect, centred, and clicks still land.
  await page.setViewportSize({ width: 1280, height: 720 });
  const wide = await b.waitFor(page, 'the Play button', (s) => s.screen === 'title' && s.play);
  await page.waitForTimeout(500);
  await page.screenshot({ path: require('node:path').join(shots, 'title-wide.png') });
  await b.click(page, wide.play);
  await b.waitFor(page, 'the map from a wide window', (s) => s.screen === 'map');
});
