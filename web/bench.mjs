// The page's figures, in headless Chromium on the local server (not a test):
// from the request to the first splash frame, the bytes the page loads, the
// main thread's time per frame over a minute of play, and the CPU the
// browser's processes spend on the idle main menu. Run by `./web.sh bench`.
import { readFileSync, readdirSync } from 'node:fs';

import { clickAt, openBrowser, openPage, waitFor } from './tests/browser.mjs';

const kNewGame = [330, 236];

// Every frame the program presents, stamped.
function stampFrames() {
  window.benchFrames = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.benchFrames.push(performance.now());
    return put.apply(this, args);
  };
}

// The CPU seconds so far of `root` and every process under it.
function cpuSeconds(root) {
  const ticks = 100;
  const parents = {};
  const times = {};
  for (const pid of readdirSync('/proc').filter((name) => /^[0-9]+$/.test(name))) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      parents[pid] = fields[1];
      times[pid] = (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch {
      // the process ended meanwhile
    }
  }
  const under = (pid) => pid === String(root) || (parents[pid] && parents[pid] !== '0' && under(parents[pid]));
  return Object.keys(times).filter(under).reduce((sum, pid) => sum + times[pid], 0);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await openBrowser();
try {
  const { page } = await openPage(browser, { before: stampFrames });
  await waitFor(() => page.evaluate(() => window.benchFrames.length > 0), 'the first frame');
  const first = await page.evaluate(() => window.benchFrames[0]);
  await page.waitForLoadState('networkidle');
  const bytes = await page.evaluate(() => performance.getEntriesByType('resource')
    .concat(performance.getEntriesByType('navigation'))
    .map((entry) => ({ name: entry.name.replace(/^.*\//, '') || 'index.html', bytes: entry.encodedBodySize })));
  console.log(`request to the first splash frame: ${first.toFixed(0)} ms`);
  console.log(`files loaded: ${bytes.reduce((sum, f) => sum + f.bytes, 0)} bytes`);
  for (const file of bytes.sort((a, b) => b.bytes - a.bytes)) console.log(`  ${file.name}: ${file.bytes}`);

  await clickAt(page, 5, 5);
  await page.waitForTimeout(3000);  // the main menu, settled
  // Chromium runs under this script, whose own share while it waits is small.
  const pid = process.pid;
  const idleFrom = cpuSeconds(pid);
  await page.waitForTimeout(10000);
  console.log(`main menu idle: ${(((cpuSeconds(pid) - idleFrom) / 10) * 100).toFixed(1)}% of a core (Chromium's processes)`);

  await clickAt(page, ...kNewGame);
  await page.waitForTimeout(500);
  await clickAt(page, ...kNewGame);  // ARCADE
  await page.waitForTimeout(1000);
  const session = await browser.context.newCDPSession(page);
  await session.send('Performance.enable');
  const taskTime = async () => (await session.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const perFrame = [];
  // A game the field ends is followed by another: results, table, mode menu, ARCADE.
  const playAgain = async () => {
    for (const wait of [1500, 1500]) {
      await page.keyboard.press('Escape');
      await page.waitForTimeout(wait);
    }
    await clickAt(page, ...kNewGame);
    await page.waitForTimeout(1000);
  };
  while (perFrame.length < 60) {
    const [busy, frames] = [await taskTime(), await page.evaluate(() => window.benchFrames.length)];
    await page.waitForTimeout(1000);
    const [busyNow, framesNow] = [await taskTime(), await page.evaluate(() => window.benchFrames.length)];
    if (framesNow - frames < 30) {
      await playAgain();
      continue;
    }
    perFrame.push(((busyNow - busy) * 1000) / (framesNow - frames));
    const second = perFrame.length;
    // Pieces spread over the field, so that the game lasts the minute.
    await page.keyboard.press(['ArrowLeft', 'ArrowRight', 'ArrowUp'][second % 3]);
    if (second % 3 === 1) await page.keyboard.press('ArrowRight');
  }
  console.log(`a frame of play: ${median(perFrame).toFixed(2)} ms of the main thread (median of ${perFrame.length} one-second means)`);
} finally {
  await browser.close();
}
