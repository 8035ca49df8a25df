#!/usr/bin/env node
// Frame rate and main-thread time per frame of the browser build in headless
// chromium, on one level (default 40), measured over a stretch of idle play
// after the board settles. Run after scripts/web.sh --build-only:
//   node bench/web/frame_rate.js [LEVEL] [SECONDS]
// Compare with the desktop build on the same machine:
//   GLACEY_REPORT_FPS=1 build/desktop/glacey --level 40 --seed 1   (its line on exit)
'use strict';
const b = require('../../tests/web/browser.js');

async function main() {
  const level = Number(process.argv[2] || 40), seconds = Number(process.argv[3] || 10);
  const server = await b.startServer();
  const browser = await b.launchBrowser();
  const { page } = browser;
  try {
    await page.goto(`${server.url}?level=${level}&seed=1`);
    let s = await b.waitFor(page, `level ${level} on screen`, (x) => x.screen === 'game' && x.ready, 120000);
    if (s.lesson_skip) await b.click(page, s.lesson_skip);
    await page.waitForTimeout(2000);
    const sample = () => page.evaluate(() => ({
      drawn: Module._glacey_frames_drawn(), steps: Module._glacey_steps(),
      busy: Module._glacey_busy_seconds(), at: performance.now() / 1000,
    }));
    // Chromium's own count of the page's main-thread task time (all of it:
    // the game's frames, the browser's event and frame handling, GC).
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    const taskSeconds = async () =>
      (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const a = await sample(), tasksA = await taskSeconds();
    await page.waitForTimeout(seconds * 1000);
    const z = await sample(), tasksZ = await taskSeconds();
    const frames = z.drawn - a.drawn, wall = z.at - a.at;
    const renderer = browser.log.find((l) => l.includes('renderer)')) || '';
    console.log(`browser: level ${level}: ${frames} frames drawn, ${z.steps - a.steps} game steps in ${wall.toFixed(2)} s: ` +
                `${(frames / wall).toFixed(1)} frames per second, ` +
                `${((1000 * (z.busy - a.busy)) / Math.max(1, frames)).toFixed(2)} ms of main thread per frame in the game, ` +
                `${((1000 * (tasksZ - tasksA)) / Math.max(1, frames)).toFixed(2)} ms in all the page's tasks ` +
                `(${renderer.replace(/^.*\(/, '').replace(/\)$/, '')})`);
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
