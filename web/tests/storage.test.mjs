// The player's files kept by the browser: a setting changed on the options
// screen is still there after a reload, in the file and in the game; storage
// the browser refuses (indexedDB.open fails before the page loads) or that is
// full (the browser's quota for the page, set before a later visit loads, as
// Chromium holds a page to a quota it learns only then) leaves the game
// playable, with the save saying at the foot of the screen that it failed,
// and a full storage keeps what it held; a replay dropped on a page whose
// storage is refused, which the page cannot hand to its next load, says so
// beside the picture.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  clickAt, corpus, dropFile, env, openBrowser, openPage, readField, saveCanvas, savePage, waitFor,
} from './browser.mjs';

const kOptions = [320, 270];
const kMusic = [420, 272];
const kNewGame = [330, 236];
const kFootRows = [462, 480];
// The main menu's foot has a few lit windows; a line of text lights hundreds.
const kQuietFoot = 100;

const started = (page) => waitFor(() => page.evaluate(() => window.Module?.calledRun === true), 'the program');
const options = (page) => page.evaluate(() => Array.from(window.Module.FS.readFile('/player/data/options.ini')).join());
// Without Music the program never opens the page's audio.
const playing = (page) => page.evaluate(() => window.Module.sound?.state().playing ?? null);

// The lit pixels of the screen's foot, where a failed save says why.
function footLight(page) {
  return page.evaluate(([top, bottom]) => {
    const d = window.testCanvas().data;
    let lit = 0;
    for (let i = top * 640 * 4; i < bottom * 640 * 4; i += 4) lit += d[i] + d[i + 1] + d[i + 2] > 300 ? 1 : 0;
    return lit;
  }, kFootRows);
}

// Music switched on the options screen, and Esc: the settings are saved.
// Music switched on again after a start without it sounds only at the next
// click, so only switching it off is waited for.
async function switchMusic(page, { off = false } = {}) {
  await clickAt(page, ...kOptions);
  await page.waitForTimeout(500);
  await clickAt(page, ...kMusic);
  if (off) await waitFor(async () => (await playing(page)) === null, 'Music off');
  await page.waitForTimeout(300);
  await page.keyboard.press('Escape');
  await page.waitForTimeout(400);
  return footLight(page);
}

// Past the splash to the menu's music, then Music off.
async function turnMusicOff(page) {
  await page.waitForSelector('#screen', { state: 'visible' });
  await clickAt(page, 5, 5);
  await waitFor(async () => (await playing(page)) === 'sfx/1.mp3', 'the menu music');
  return switchMusic(page, { off: true });
}

// A game of ARCADE from the main menu, its first piece moved by a key.
async function playOn(page) {
  await clickAt(page, ...kNewGame);
  await page.waitForTimeout(500);
  await clickAt(page, ...kNewGame);  // ARCADE
  const cellSheet = join(process.env.TARVEL_NATIVE_BUILD, 'game/sprites/cells_2.png');
  const first = await waitFor(async () => (await readField(page, cellSheet)).piece, 'the first piece');
  await page.keyboard.press('ArrowLeft');
  await waitFor(async () => (await readField(page, cellSheet)).piece?.column === first.column - 1,
    'the piece moved by a key');
}

test('a setting changed on the options screen outlives a reload', async () => {
  const browser = await openBrowser();
  try {
    const { page, log } = await openPage(browser);
    await started(page);
    const shipped = await options(page);
    assert.ok(await turnMusicOff(page) < kQuietFoot, 'nothing at the foot of the screen');
    await saveCanvas(page, 'storage-saved.png');
    const saved = await options(page);
    assert.notEqual(saved, shipped);

    await page.reload();
    await started(page);
    assert.equal(await options(page), saved);
    await clickAt(page, 5, 5);
    await clickAt(page, ...kNewGame);
    await page.waitForTimeout(1500);
    assert.equal(await playing(page), null, 'the music stays off');
    assert.deepEqual(log.filter((line) => line.startsWith('pageerror')), []);
  } finally {
    await browser.close();
  }
});

function refuseStorage() {
  IDBFactory.prototype.open = function () {
    throw new DOMException('refused for the test', 'SecurityError');
  };
}

test('storage the browser refuses: the game plays on and its saves say they failed', async () => {
  const browser = await openBrowser();
  try {
    const { page, log } = await openPage(browser, { before: refuseStorage });
    await started(page);
    const foot = await turnMusicOff(page);
    assert.ok(foot > 4 * kQuietFoot, `the failed save's line at the foot of the screen (${foot} pixels lit)`);
    await saveCanvas(page, 'storage-refused.png');
    await page.waitForTimeout(1500);
    await playOn(page);
    await saveCanvas(page, 'storage-refused-play.png');

    await page.evaluate(() => { window.notReloaded = true; });
    assert.equal(await dropFile(page, join(corpus, 'arcade-window.tvr')), true);
    await waitFor(async () => (await page.locator('#replay-note').textContent()) ===
      'This browser keeps no files for this page, so it cannot open a replay.', 'the replay refused');
    assert.equal(await page.evaluate(() => window.notReloaded), true, 'the game is still the one played');
    await savePage(page, 'page-storage-refused-replay.png');
    assert.deepEqual(log.filter((line) => line.startsWith('pageerror')), []);
  } finally {
    await browser.close();
  }
});

// Every file the player keeps, by path.
const keptFiles = (page) => page.evaluate(() => {
  const FS = window.Module.FS;
  const files = {};
  for (const folder of ['/player/data', '/player/.shipped']) {
    for (const name of FS.readdir(folder).filter((n) => n !== '.' && n !== '..')) {
      files[`${folder}/${name}`] = Array.from(FS.readFile(`${folder}/${name}`)).join();
    }
  }
  return files;
});

test('storage that is full: the game plays on, its save says it failed, and what was kept stays', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'tarvel-chromium-'));
  try {
    const visit = await openBrowser(env.site, { profile });
    let kept;
    try {
      const { page } = await openPage(visit);
      await started(page);
      assert.ok(await turnMusicOff(page) < kQuietFoot, 'the first visit\'s save made');
      kept = await keptFiles(page);
    } finally {
      await visit.close();
    }

    // The next visit's browser gives the page a quota smaller than what it holds.
    const browser = await openBrowser(env.site, { profile, port: visit.port });
    try {
      const session = await browser.context.newCDPSession(browser.context.pages()[0]);
      await session.send('Storage.overrideQuotaForOrigin', { origin: new URL(browser.url).origin, quotaSize: 1 });
      const { page, log } = await openPage(browser);
      await started(page);
      assert.deepEqual(await keptFiles(page), kept, 'read back as kept');
      await clickAt(page, 5, 5);
      await page.waitForTimeout(1500);
      assert.equal(await playing(page), null, 'Music off, as kept');
      const foot = await switchMusic(page);
      assert.ok(foot > 4 * kQuietFoot, `the failed save's line at the foot of the screen (${foot} pixels lit)`);
      assert.notEqual(await options(page), kept['/player/data/options.ini'], 'Music on in the program\'s file');
      await saveCanvas(page, 'storage-full.png');
      await page.waitForTimeout(1500);
      await playOn(page);
      await saveCanvas(page, 'storage-full-play.png');

      await page.reload();
      await started(page);
      assert.deepEqual(await keptFiles(page), kept, 'what was kept, after the failed save and a reload');
      await clickAt(page, 5, 5);
      await page.waitForTimeout(1500);
      assert.equal(await playing(page), null, 'Music off, as kept');
      assert.deepEqual(log.filter((line) => line.startsWith('pageerror')), []);
    } finally {
      await browser.close();
    }
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
});
