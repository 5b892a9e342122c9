// Replays on the page: the stored replays recorded in the real window,
// dropped on the page (or chosen), play to the results their files state,
// whatever keys the watcher presses, paused and hurried or not, with the
// REPLAY mark over them, and end as the window's --replay ends;
// Esc stops one, and "Play again" plays; a damaged file gives the window's
// own message on the page.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { deflateSync, inflateSync } from 'node:zlib';

import {
  compareCanvas, corpus, dropFile, gameDirectory, moveTo, nativeProgram, openBrowser, openPage, readField,
  runScript, savePage, waitFor, waitForPicture,
} from './browser.mjs';

const kModes = ['arcade', 'timetrial', 'challenge'];
const kNewGame = [330, 236];
// The header before a replay's zlib body: magic, format, rules version, body length.
const kHeader = 13;
// The longest stored game and its results, with room to load.
const kLongest = 300;

const cellSheet = nativeProgram('game/sprites/cells_2.png');
const references = gameDirectory('replays');
const reference = (name) => join(references, `${name}.png`);

let browser;

// The last picture of each window replay as tarvel-script plays it, and
// the main menu a fresh start shows.
before(async () => {
  for (const mode of kModes) {
    runScript(references, `start Replay ${join(corpus, `${mode}-window.tvr`)}\nat 1e8\nscreenshot ${mode}.png\n`);
  }
  runScript(references, `at 100\nmouse ${kNewGame.join(' ')}\nat 5000\nscreenshot main-menu.png\nend\n`);
  browser = await openBrowser();
});

after(async () => {
  await browser?.close();
  rmSync(references, { recursive: true, force: true });
});

const note = (page) => page.locator('#replay-note').textContent();
const status = (page) => page.evaluate(() => document.getElementById('overlay').dataset.status ?? null);
const said = (page) => page.locator('#message').textContent();

// The same file through the page's chooser.
async function chooseFile(page, file) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#choose')]);
  await chooser.setFiles(file);
}

// A page that watches the file, once the program has started on it.
async function watching(file, how = dropFile) {
  const { page, log } = await openPage(browser);
  await waitFor(() => page.evaluate(() => window.Module?.calledRun === true), 'the program');
  assert.equal(await page.locator('#best').isVisible(), false, 'no best game kept yet');
  const taken = await how(page, file);
  if (how === dropFile) assert.equal(taken, true, 'the page takes the drag');
  await waitFor(async () => (await note(page)) === `Watching ${basename(file)}; Esc stops it.`,
    `watching ${basename(file)}`);
  assert.doesNotMatch(page.url(), /watch/, 'a reload plays');
  return { page, log };
}

const ended = (page, seconds = kLongest) =>
  page.waitForSelector('#again', { state: 'visible', timeout: seconds * 1000 });

// The canvas's pixels in the word of the replay's mark, which the game never
// draws in that red, and the whole canvas as text, to see it stand still.
const markPixels = (page) => page.evaluate(() => {
  const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 130, 20).data;
  let count = 0;
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] === 0xFF && data[i + 1] === 0x5A && data[i + 2] === 0x4A) count += 1;
  }
  return count;
});
const canvasText = (page) => page.evaluate(() => document.getElementById('screen').toDataURL());

// Played through side by side: ARCADE at its recorded pace, the others
// paused a while with P and then hurried to their end with Right held.
describe('replays played through in the page', { concurrency: true }, () => {
  for (const mode of kModes) {
    test(`${mode}, recorded in the window, plays to its recorded result`, async () => {
      const file = join(corpus, `${mode}-window.tvr`);
      const { page, log } = await watching(file, mode === 'timetrial' ? chooseFile : dropFile);
      // The watcher's keys and clicks, which the game must not see (Esc
      // would stop the replay; P and Right are the watcher's pause and fast play).
      await waitFor(async () => (await readField(page, cellSheet)).piece, 'the first piece');
      await savePage(page, `page-watching-${mode}.png`);
      assert.ok(await markPixels(page) > 20, 'the REPLAY mark over the picture');
      for (const key of ['ArrowLeft', 'ArrowUp', 'ArrowDown', 'Space', 'Enter', 'a']) await page.keyboard.press(key);
      await moveTo(page, 200, 200);
      await page.mouse.down();
      await page.mouse.up();
      const hurried = mode !== 'arcade';
      if (hurried) {
        await page.keyboard.press('p');
        await page.waitForTimeout(500);
        const paused = await canvasText(page);
        await page.waitForTimeout(1000);
        assert.equal(await canvasText(page), paused, 'the paused replay stands still');
        await savePage(page, `page-paused-${mode}.png`);
        await page.keyboard.press('p');
        await page.keyboard.down('ArrowRight');
      }

      await ended(page);
      if (hurried) await page.keyboard.up('ArrowRight');
      assert.equal(await status(page), '0', log.join('\n'));
      assert.equal(await said(page), '');
      assert.equal((await compareCanvas(page, reference(mode))).differ, 0, 'the results as the file states them');
      await savePage(page, `page-watched-${mode}.png`);
      await page.close();
    });
  }

  test('a forged result: the window\'s message once the game has gone its own way', async () => {
    const original = readFileSync(join(corpus, 'arcade-window.tvr'));
    const body = inflateSync(original.subarray(kHeader));
    body.writeInt32LE(body.readInt32LE(1) + 1, 1);  // the score, after the mode
    const file = join(references, 'forged.tvr');
    writeFileSync(file, Buffer.concat([original.subarray(0, kHeader), deflateSync(body, { level: 9 })]));
    const script = spawnSync(nativeProgram('tools/tarvel-script'), ['-'],
      { cwd: references, input: 'start Replay forged.tvr\n' });
    const expected = script.stderr.toString().trim();
    assert.equal(script.status, 1);
    assert.match(expected, /^tarvel: forged\.tvr: /);

    const { page } = await watching(file);
    await ended(page);
    assert.equal(await said(page), expected);
    assert.equal(await status(page), '1');
    await savePage(page, 'page-replay-forged.png');
    await page.close();
  });
});

test('a damaged file dropped on the page: the window\'s one-line message, on the page', async () => {
  const good = readFileSync(join(corpus, 'arcade-window.tvr'));
  const otherRules = Buffer.from(good);
  otherRules.writeUInt32LE(99, 5);
  const cases = [
    ['cut-short.tvr', good.subarray(0, good.length / 2)],
    ['not-a-replay.tvr', Buffer.from('a remark, not a replay\n')],
    ['empty.tvr', Buffer.alloc(0)],
    ['other-rules.tvr', otherRules],
    // Named as a folder of the player's directory: read from beside it, and named so.
    ['data', good.subarray(0, kHeader), '/watched/data'],
  ];
  const folder = mkdtempSync(join(tmpdir(), 'tarvel-web-damaged-'));
  const { page } = await openPage(browser);
  try {
    for (const [name, bytes, path = name] of cases) {
      const file = join(folder, name);
      writeFileSync(file, bytes);
      // The window's program says it first; with no display it says no more.
      const headless = { ...process.env };
      for (const name of ['DISPLAY', 'WAYLAND_DISPLAY', 'SDL_VIDEODRIVER']) delete headless[name];
      const window = spawnSync(nativeProgram('src/tarvel'), ['--replay', name], { cwd: folder, env: headless });
      const expected = window.stderr.toString().trim().replace(`tarvel: ${name}: `, `tarvel: ${path}: `);
      assert.equal(window.status, 1, expected);
      assert.match(expected, /^tarvel: .*: (invalid replay \(.+\)|recorded with rules version 99; .*)$/);

      assert.equal(await dropFile(page, file), true);
      await waitFor(async () => (await said(page)).startsWith(`tarvel: ${path}: `), `the message for ${name}`);
      assert.equal(await said(page), expected);
      // The picture says it for a few seconds, as the window does; then the page.
      if (name === 'cut-short.tvr') await savePage(page, 'page-replay-message-in-the-picture.png');
      await ended(page, 15);
      assert.equal(await status(page), '1');
      await savePage(page, `page-replay-${name}.png`);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('Esc stops a replay, and "Play again" plays', async () => {
  const { page, log } = await watching(join(corpus, 'arcade-window.tvr'));
  await waitFor(async () => (await readField(page, cellSheet)).piece, 'the first piece');
  await page.keyboard.press('Escape');
  await ended(page, 30);
  assert.equal(await status(page), '0');
  assert.equal(await said(page), '');
  assert.equal(await note(page), 'or drop a .tvr file on the page');
  await Promise.all([page.waitForEvent('load'), page.click('#again')]);
  await page.waitForSelector('#screen', { state: 'visible' });
  await moveTo(page, ...kNewGame);
  await waitForPicture(page, reference('main-menu'), 'main-menu-after-a-replay');
  assert.equal(await page.evaluate(() => window.Module.arguments.length), 0);
  assert.deepEqual(log.filter((line) => line.startsWith('pageerror')), []);
  await page.close();
});
