// The browser build in Debian's chromium, as a player meets it: the title,
// Play, level 1 from the map, real mouse swaps, the level won, and after a
// reload the progress still there (the saves live in IndexedDB).
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const b = require('./browser.js');

const shots = process.env.GLACEY_WEB_SHOTS || path.join(__dirname, '../../build-web/shots');
fs.mkdirSync(shots, { recursive: true });
const shot = (page, name) => page.screenshot({ path: path.join(shots, `${name}.png`) });

test('title, Play, level 1 played with the mouse to a win, progress kept over a reload', async (t) => {
  const { server, page } = await b.openForTest(t);

  await page.goto(`${server.url}?seed=7`);
  const title = await b.waitFor(page, 'the title with its Play button', (s) => s.screen === 'title' && s.play);
  assert.equal(title.unlocked, 1, 'a new profile starts on level 1');
  await shot(page, 'title');
  await b.click(page, title.play);
  // The first click is the gesture browsers wait for before sound.
  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  assert.equal(audio, 'running', 'audio starts on the first click');
  // Music is not in the package: the menu track is fetched, then plays.
  await b.waitFor(page, 'the menu music playing', (s) => s.music, 20000);

  // A new player's first daily reward stays until it is closed.
  const daily = await b.waitFor(page, 'the map', (s) => s.screen === 'map' && (s.newest_level || s.daily_close));
  if (!daily.newest_level) {
    await page.waitForTimeout(1500); // the dialog grows in
    await b.click(page, (await b.state(page)).daily_close);
  }
  const map = await b.waitFor(page, 'the map', (s) => s.screen === 'map' && s.newest_level);
  await page.waitForTimeout(1200); // the map scrolls to the newest level
  await shot(page, 'map');
  await b.click(page, (await b.state(page)).newest_level);
  await b.waitFor(page, 'the start dialog', (s) => s.start_play, 10000);
  await page.waitForTimeout(800); // the dialog grows in
  await shot(page, 'start-dialog');
  await b.click(page, (await b.state(page)).start_play);

  // The first swap: the one the lesson shows (the hook's first swap), by mouse.
  const first = await b.waitFor(page, 'level 1 ready for a swap', (s) => s.screen === 'game' && s.ready && s.swap_from);
  assert.ok(map.frames < first.frames, 'frames went on from the map to the board');
  await page.waitForTimeout(500);
  await shot(page, 'level-1');
  const before = await b.canvasPixels(page);
  await b.drag(page, first.swap_from, first.swap_to);
  const moved = await b.waitFor(page, 'the swap counted as a move', (s) => s.moves_left === first.moves_left - 1, 10000);
  await page.waitForTimeout(300);
  const after = await b.canvasPixels(page);
  const changed = b.changedShare(before, after);
  assert.ok(changed > 0.02, `the canvas shows the swap (${(changed * 100).toFixed(1)}% of pixels changed)`);
  const settled = await b.waitFor(page, 'the board settled after the move', (s) => s.ready || s.state !== 1);
  assert.notDeepEqual(settled.candy, first.candy, 'the board changed');
  assert.ok(moved.moves_left < first.moves_left);
  await shot(page, 'level-1-after-swap');

  // Play on with mouse swaps until the level is decided.
  let s = settled;
  for (let swaps = 1; s.state === 1 && s.unlocked < 2 && swaps < 60; swaps++) {
    s = await b.waitFor(page, 'the board ready', (x) => (x.ready && x.swap_from) || x.state !== 1 || x.unlocked >= 2);
    if (s.state !== 1 || s.unlocked >= 2) break;
    if (s.lesson_skip) { // the lessons after the first swap take the touch: skip them
      await b.click(page, s.lesson_skip);
      s = await b.waitFor(page, 'the lessons closed', (x) => !x.lesson_skip, 10000);
      continue;
    }
    await b.drag(page, s.swap_from, s.swap_to);
    s = await b.waitFor(page, 'the move', (x) => x.moves_left < s.moves_left || x.state !== 1, 15000);
  }
  const won = await b.waitFor(page, 'level 1 won', (x) => x.unlocked >= 2, 60000);
  // The result is saved as the level unlocks (the copy to IndexedDB may
  // already be done by now): wait until no copy is running or due.
  await page.waitForFunction(() => Module.savesSynced > 0 && Module.savesIdle(), null, { timeout: 20000 });
  await page.waitForTimeout(1500);
  await shot(page, 'level-1-won');

  await page.reload();
  const again = await b.waitFor(page, 'the title after the reload', (x) => x.screen === 'title' && x.play);
  assert.equal(again.unlocked, won.unlocked, 'the unlocked level survived the reload');
  await b.click(page, again.play);
  const map2 = await b.waitFor(page, 'the map after the reload', (x) => x.screen === 'map' && x.newest_level);
  assert.equal(map2.unlocked, 2);
  await page.waitForTimeout(1200);
  await shot(page, 'map-after-reload');

  // Escape is the back key: it closes level 2's start dialog.
  await b.click(page, (await b.state(page)).newest_level);
  await b.waitFor(page, "level 2's start dialog", (x) => x.start_play, 10000);
  await page.waitForTimeout(800);
  await page.keyboard.press('Escape');
  await b.waitFor(page, 'the start dialog closed by Escape', (x) => x.screen === 'map' && !x.start_play, 10000);
});
