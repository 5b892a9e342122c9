// The page's figures, in headless Chromium on the local server (not a test):
// from the request to the first splash frame, the bytes the page loads, the
// main thread's time per frame over a minute of play, and the CPU that
// Chromium's processes spend on the idle main menu beside what the native
// game's window and the X server spend on it. Run by `./web.sh bench`.

import { busiestThreads, processesUnder, shareByKind, windowIdle } from './idle_cpu.mjs';
import { clickAt, openBrowser, openPage, waitFor } from './tests/browser.mjs';

const kNewGame = [330, 236];
const kIdleSeconds = 60;
// The idle is measured once both have settled: 15 s after the program's
// load the browser's thread pools still wake with work of their own, 30 s
// after it no more.
const kSettleMs = 30000;

// Every frame the program presents, stamped.
function stampFrames() {
  window.benchFrames = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.benchFrames.push(performance.now());
    return put.apply(this, args);
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const total = (shares) => Object.values(shares).reduce((sum, share) => sum + share, 0);
const listed = (shares) => Object.entries(shares).sort((a, b) => b[1] - a[1])
  .map(([kind, share]) => `${kind} ${share.toFixed(2)}`).join(', ');

const windowShares = await windowIdle(process.env.TARVEL_NATIVE_BUILD,
  { settle: 1500 + kSettleMs, seconds: kIdleSeconds });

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

  await clickAt(page, 5, 5);  // past the splash, and the sound let out
  await page.waitForTimeout(kSettleMs);
  const framesFrom = await page.evaluate(() => window.benchFrames.length);
  const idleFrom = processesUnder(process.pid);
  await page.waitForTimeout(kIdleSeconds * 1000);
  const idleTo = processesUnder(process.pid);
  const pageShares = shareByKind(idleFrom, idleTo, kIdleSeconds);
  const presents = (await page.evaluate(() => window.benchFrames.length)) - framesFrom;
  console.log(`main menu idle, percent of a core over ${kIdleSeconds} s:`);
  console.log(`  the window: ${total(windowShares).toFixed(2)} (${listed(windowShares)})`);
  console.log(`  the page:   ${total(pageShares).toFixed(2)} (${listed(pageShares)}); ${presents} canvas updates`);
  console.log(`  the page's busiest threads: ${listed(busiestThreads(idleFrom, idleTo, kIdleSeconds, 6))}`);
  const ratio = total(pageShares) / Math.max(total(windowShares), 0.05);
  console.log(`  the page / the window: ${ratio.toFixed(1)} (goal: at most 1): ${ratio <= 1 ? 'pass' : 'MISS'}`);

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
