// A touch screen: a finger's tap on Play leads to the map, as the mouse does.
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');
const b = require('./browser.js');

test('a tap on Play opens the map', async (t) => {
  const { server, page } = await b.openForTest(t, { hasTouch: true });
  await page.goto(server.url);
  const title = await b.waitFor(page, 'the title with its Play button', (s) => s.screen === 'title' && s.play);
  await b.tap(page, title.play);
  const map = await b.waitFor(page, 'the map', (s) => s.screen === 'map');
  assert.equal(map.unlocked, 1);
});
