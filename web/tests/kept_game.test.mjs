// A game the page keeps: FallSpeed changed on the options screen, a game of
// ARCADE played by sight until it scores, the name typed at the new high
// score, the table; after a reload the table and the setting are still
// there, in the files and in the game, as is the page's Gamepad button
// turned on; and the best game's replay, downloaded through the page's
// link, passes the native tarvel-check.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  clickAt, gameDirectory, moveTo, nativeProgram, openBrowser, openPage, padListeners, runScript,
  saveCanvas, savePage, waitFor, waitForPicture,
} from './browser.mjs';
import { playUntilScored } from './field_bot.mjs';

const kNewGame = [330, 236];
const kOptions = [320, 270];
const kFallSpeed = [320, 310];
// From the shipped 0.15, the clicks that reach the slowest fall, 0.1.
const kSlowest = 7;
const kName = 'Pagewise';
// The first row of the results' numbers.
const kResultsNumbers = 280;
// Where the texts are, and how bright their letters are beside what lies
// under them: the table's headings and five ranks, the game's score.
const kTableBox = { left: 120, right: 640, top: 75, bottom: 250 };
const kTableLetters = 235;
const kScoreBox = { left: 298, right: 420, top: 145, bottom: 172 };
const kScoreLetters = 150;

const cellSheet = nativeProgram('game/sprites/cells_2.png');
const references = gameDirectory('kept');
const reference = (name) => join(references, `${name}.png`);
const work = gameDirectory('kept-files');

let browser;
let page;
let log;
const kept = {};  // the player's files as the page saved them

const started = () => waitFor(() => page.evaluate(() => window.Module?.calledRun === true), 'the program');
const playerFile = (name) => page.evaluate((path) => {
  const FS = window.Module.FS;
  return FS.analyzePath(path).exists ? Array.from(FS.readFile(path)) : null;
}, `/player/data/${name}`);
const keptReplays = () => page.evaluate(() => {
  const FS = window.Module.FS;
  return FS.analyzePath('/player/data/replays').exists
    ? FS.readdir('/player/data/replays').filter((name) => name.endsWith('.tvr')) : [];
});

// As tarvel-script shows them on the same path: the main menu, the options
// screen before and after each click on FALLSPEED, a game as it begins, the results, the name
// being typed on the high score screen; and the options file it saves.
function makeReferences() {
  const clicks = Array.from({ length: kSlowest }, (_, k) =>
    `click left\nwait 300\nscreenshot options-${k + 1}.png`).join('\n');
  runScript(references, `at 100\nmouse ${kOptions.join(' ')}\nat 5000\nscreenshot main-menu.png\n` +
    `click left\nat 5500\nmouse ${kFallSpeed.join(' ')}\nat 6000\nscreenshot options-0.png\n` +
    `${clicks}\nwait 300\npress Esc\nwait 500\nend\n`);
  runScript(references, 'start RunGame 1\nat 1500\nscreenshot game-start.png\nend\n');
  runScript(references, 'start ShowResults 10 5 1\nat 1000\nscreenshot results.png\nend\n');
  runScript(references, 'start RunHighScoreScreen 10 5\nat 1000\nscreenshot name-prompt.png\n' +
    `type "${kName}"\nat 1500\nscreenshot name-typed.png\nend\n`);
  return readFileSync(join(references, 'data/options.ini'));
}

// The main menu, then the options screen with the pointer on FALLSPEED.
async function openOptions() {
  await moveTo(page, ...kOptions);
  await waitForPicture(page, reference('main-menu'), 'kept-main-menu');
  await clickAt(page, ...kOptions);
  await moveTo(page, ...kFallSpeed);
}

// The table as tarvel-script draws it from the same file.
function tableReference(table) {
  writeFileSync(join(references, 'data/highscore.dat'), Buffer.from(table));
  runScript(references, 'start RunHighScoreScreen 0\nat 1000\nscreenshot table.png\nend\n');
  return readFileSync(reference('table')).toString('base64');
}

// Texts over a picture that moves under them (the table's backdrop, the
// game's background): the reference's pixels in the box brighter than
// floor in every channel, which only its letters are there, and how many
// of them the canvas lacks. Letters are drawn whole over whatever lies
// under them, so none lacks while the canvas shows the same text there.
function lettersShown(png, box, floor) {
  return page.evaluate(async ([base64, { left, right, top, bottom }, least]) => {
    const want = await window.testPicture(base64).then((picture) => picture.data);
    const got = window.testCanvas().data;
    let letters = 0;
    let missing = 0;
    for (let y = top; y < bottom; ++y) {
      for (let i = (y * 640 + left) * 4; i < (y * 640 + right) * 4; i += 4) {
        if (Math.min(want[i], want[i + 1], want[i + 2]) <= least) continue;
        ++letters;
        if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) ++missing;
      }
    }
    return { letters, missing };
  }, [png, box, floor]);
}

async function waitForTable(png, what) {
  let last;
  await waitFor(async () => {
    last = await lettersShown(png, kTableBox, kTableLetters);
    return last.missing === 0;
  }, `${what}: ${JSON.stringify(last)}`, 5);
  assert.ok(last.letters > 300, `the table's letter pixels: ${last.letters}`);
}

// Whether the game's score is no longer the "Score : 0" it began with.
async function scored() {
  const { letters, missing } = await lettersShown(kept.gameStart, kScoreBox, kScoreLetters);
  assert.ok(letters > 50, `the score's letter pixels: ${letters}`);
  return missing > 0;
}

// tarvel-check's lines on the player's files as the page holds them.
function checkData(files) {
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(work, 'data', name), Buffer.from(bytes));
  return execFileSync(nativeProgram('tools/tarvel-check'), ['data', work]).toString();
}

before(async () => {
  kept.expectedOptions = Array.from(makeReferences());
  kept.gameStart = readFileSync(reference('game-start')).toString('base64');
  browser = await openBrowser();
  ({ page, log } = await openPage(browser));
});

after(async () => {
  await browser?.close();
  rmSync(references, { recursive: true, force: true });
  rmSync(work, { recursive: true, force: true });
});

test('a name typed at a new high score, the table, then a reload: the table, a setting and pads on are still there', async (t) => {
  await started();
  await page.waitForSelector('#screen', { state: 'visible' });
  await openOptions();
  await waitForPicture(page, reference('options-0'), 'kept-options-shipped');
  for (let click = 1; click <= kSlowest; ++click) {
    await clickAt(page, ...kFallSpeed);
    await waitForPicture(page, reference(`options-${click}`), `kept-options-${click}`);
  }
  await page.keyboard.press('Escape');
  await waitFor(async () => (await playerFile('options.ini'))?.join() === kept.expectedOptions.join(),
    'the options saved as tarvel-script saves them');

  // NEW GAME, then ARCADE under it until the game's music says the game began.
  await clickAt(page, ...kNewGame);
  const playing = () => page.evaluate(() => window.Module.sound.state().playing);
  await waitFor(async () => {
    await clickAt(page, ...kNewGame);
    return waitFor(async () => (await playing()) === 'sfx/2.mp3', 'the game', 2).then(() => true, () => false);
  }, 'a game of ARCADE');
  await page.mouse.move(5, 5);  // the pointer off the field
  const pieces = await playUntilScored(page, cellSheet, scored);
  t.diagnostic(`a score once piece ${pieces} had landed`);
  await saveCanvas(page, 'kept-scored.png');

  // Esc ends the game; Esc again once the results show (above their numbers).
  await page.keyboard.press('Escape');
  await waitForPicture(page, reference('results'), 'kept-results', 30, { bottom: kResultsNumbers });
  await page.keyboard.press('Escape');
  await waitForPicture(page, reference('name-prompt'), 'kept-name-prompt');
  await page.keyboard.type(kName);
  await waitForPicture(page, reference('name-typed'), 'kept-name-typed');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#best', { state: 'visible' });
  kept.table = await playerFile('highscore.dat');
  kept.replays = await keptReplays();
  const shownTable = tableReference(kept.table);
  await waitForTable(shownTable, 'the table with the new entry');
  await saveCanvas(page, 'kept-table.png');
  await savePage(page, 'page-kept-table.png');

  const table = checkData({ 'options.ini': kept.expectedOptions, 'highscore.dat': kept.table });
  kept.first = table.match(/rank 1 name "([^"]*)" score ([0-9]+) time ([0-9]+)/);
  assert.ok(kept.first, table);
  assert.equal(kept.first[1], kName);
  assert.ok(Number(kept.first[2]) > 0, `a score after ${pieces} pieces: ${table}`);
  assert.equal(kept.replays.length, 1, kept.replays.join());
  assert.match(kept.replays[0], new RegExp(`^1-${kept.first[2]}-[0-9]{8}-[0-9]{6}\\.tvr$`));

  await page.locator('#pads').click();
  await page.reload();
  await started();
  assert.equal(await page.locator('#pads').textContent(), 'Gamepad: on');
  assert.deepEqual(await padListeners(browser, page), ['gamepadconnected', 'gamepaddisconnected']);
  assert.deepEqual(await playerFile('highscore.dat'), kept.table);
  assert.deepEqual(await playerFile('options.ini'), kept.expectedOptions);
  assert.deepEqual(await keptReplays(), kept.replays);
  await page.waitForSelector('#best', { state: 'visible' });
  await page.waitForSelector('#screen', { state: 'visible' });
  await openOptions();
  await waitForPicture(page, reference(`options-${kSlowest}`), 'kept-options-after-reload');
  await page.keyboard.press('Escape');
  // H on the main menu shows the table; pressed again while the options are still leaving.
  await waitFor(async () => {
    await page.keyboard.press('h');
    return waitForTable(shownTable, 'the table').then(() => true, () => false);
  }, 'the table from the main menu after the reload', 30);
  await saveCanvas(page, 'kept-table-after-reload.png');
  assert.deepEqual(log.filter((line) => line.startsWith('pageerror')), []);
});

test('the best game\'s replay, downloaded through the page\'s link, passes tarvel-check', async () => {
  assert.ok(kept.first, 'the game above was kept');
  const folder = join(work, 'downloaded');
  mkdirSync(folder);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#best')]);
  assert.equal(download.suggestedFilename(), kept.replays[0]);
  const file = join(folder, download.suggestedFilename());
  await download.saveAs(file);
  const checked = spawnSync(nativeProgram('tools/tarvel-check'), ['replay', file]);
  const line = checked.stdout.toString();
  assert.equal(checked.status, 0, line + checked.stderr);
  const [, score, time] = kept.first.slice(1);
  assert.match(line, new RegExp(`^${file}: ARCADE score ${score} time ${time} explodes [1-9][0-9]* landings [1-9][0-9]*\\n$`));
  assert.equal(await page.evaluate(() => document.activeElement.id), '', 'the link gives the keyboard back');
});
