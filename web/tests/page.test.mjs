// The page in Debian's headless Chromium, played with real input events: a
// first visit's files, the screens that do not depend on timing pixel for
// pixel against tarvel-script's screenshots of them, a game of ARCADE with
// the keyboard and a pad, the end and "Play again", the letterbox, the keys
// the page keeps from the browser, and a browser without WebAssembly.
import assert from 'node:assert/strict';
import { readFileSync, rmSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import {
  clickAt, compareCanvas, gameDirectory, moveTo, nativeProgram, openBrowser, openPage, padListeners,
  readField, runScript, saveCanvas, savePage, waitFor, waitForPicture,
} from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const cellSheet = nativeProgram('game/sprites/cells_2.png');
const references = gameDirectory('references');
const reference = (name) => join(references, `${name}.png`);

// Frame pixels on the main menu's rows and elsewhere, as screens.tvs uses them.
const kNewGame = [330, 236];
const kOptions = [320, 270];
const kHelp = [330, 310];
const kExit = [330, 350];
const kOnMusic = [420, 272];
const kHelpCorner = [600, 460];

let browser;
let page;
let log;

// Headless Chromium has no pads: the page's list of them gets one with the
// standard layout, whose buttons the test holds down and lets go, and which
// the test announces as the browser does at a pad's first press. The page's
// reads of the list are counted.
function plugInPad() {
  window.testPad = {
    connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })),
  };
  window.testPadReads = 0;
  navigator.getGamepads = () => {
    window.testPadReads += 1;
    return [window.testPad, null, null, null];
  };
}

before(async () => {
  runScript(references, readFileSync(join(here, 'screens.tvs')));
  browser = await openBrowser();
  ({ page, log } = await openPage(browser, { before: plugInPad }));
});

after(async () => {
  await browser?.close();
  rmSync(references, { recursive: true, force: true });
});

// A small digest of the canvas, to see that the picture moved on.
function canvasSum() {
  return page.evaluate(() => {
    const d = window.testCanvas().data;
    let sum = 0;
    for (let i = 0; i < d.length; i += 7) sum = (sum * 31 + d[i]) % 1000000007;
    return sum;
  });
}

// A key tapped once the screen has shown a new picture and settled.
async function tapOnNewScreen(key, was) {
  await waitFor(async () => (await canvasSum()) !== was, `a new screen before ${key}`);
  await page.waitForTimeout(700);
  const now = await canvasSum();
  await page.keyboard.press(key);
  return now;
}

test('a first visit is seeded as the launcher seeds a new player directory', async () => {
  await waitFor(() => page.evaluate(() => window.Module?.calledRun === true), 'the program');
  const files = await page.evaluate(() => {
    const FS = window.Module.FS;
    const read = (path) => (FS.analyzePath(path).exists ? Array.from(FS.readFile(path)).join() : null);
    return {
      cwd: FS.cwd(),
      options: read('/player/data/options.ini'),
      shippedOptions: read('/tarvel/data/options.ini'),
      rants: read('/player/data/rants.txt'),
      shippedRants: read('/tarvel/data/rants.txt'),
      seededRants: read('/player/.shipped/rants.txt'),
      table: FS.analyzePath('/player/data/highscore.dat').exists,
      sprites: FS.readlink('/player/sprites'),
    };
  });
  assert.equal(files.cwd, '/player');
  assert.ok(files.shippedOptions && files.shippedRants);
  assert.equal(files.options, files.shippedOptions);
  assert.equal(files.rants, files.shippedRants);
  assert.equal(files.seededRants, files.shippedRants);
  assert.equal(files.table, false);
  assert.equal(files.sprites, '/tarvel/sprites');
});

test('the main menu, the options and each help page are the program\'s own pictures', async () => {
  await page.waitForSelector('#screen', { state: 'visible' });
  await savePage(page, 'page-splash.png');
  await moveTo(page, ...kNewGame);
  await waitForPicture(page, reference('main-menu'), 'main-menu');
  await savePage(page, 'page-main-menu.png');

  await clickAt(page, ...kOptions);
  await moveTo(page, ...kOnMusic);
  await waitForPicture(page, reference('options'), 'options');
  await page.keyboard.press('Escape');
  await waitFor(async () => (await compareCanvas(page, reference('options'))).differ > 0,
    'the main menu after the options');

  await clickAt(page, ...kHelp);
  await moveTo(page, ...kHelpCorner);
  for (const name of ['help-1', 'help-2', 'help-3']) {
    await waitForPicture(page, reference(name), name);
    await clickAt(page, ...kHelpCorner);
  }
  await moveTo(page, ...kNewGame);
  await waitForPicture(page, reference('main-menu'), 'main-menu-again');
});

test('a game of ARCADE: pieces moved, turned and dropped by keys and a pad, Esc to the results and back', async () => {
  await clickAt(page, ...kNewGame);
  await waitForPicture(page, reference('mode-menu'), 'mode-menu');
  await clickAt(page, ...kNewGame);  // ARCADE lies under NEW GAME
  await page.mouse.move(5, 5);  // off the picture, which play does not mind

  const first = await waitFor(async () => (await readField(page, cellSheet)).piece, 'the first piece');
  await savePage(page, 'page-play.png');
  assert.ok(first.column > 1, `the first piece stands in column ${first.column}`);
  await page.keyboard.press('ArrowLeft');
  await waitFor(async () => (await readField(page, cellSheet)).piece?.column === first.column - 1,
    'the piece one column to the left');
  await page.keyboard.press('ArrowUp');
  const turned = [first.cells[1], first.cells[2], first.cells[0]];
  await waitFor(async () => {
    const piece = (await readField(page, cellSheet)).piece;
    return piece && piece.cells.join() === turned.join();
  }, 'the piece\'s numbers turned');
  await page.keyboard.down('ArrowDown');
  await page.waitForTimeout(400);
  await page.keyboard.up('ArrowDown');
  const column = first.column - 1;
  await waitFor(async () => {
    const { cells } = await readField(page, cellSheet);
    return [12, 13, 14].map((row) => cells[column][row]).join() === turned.join();
  }, 'the piece landed at the bottom of its column');
  await saveCanvas(page, 'landed.png');

  // The next piece by a pad with the standard layout: D-pad right, A, then down.
  const second = await waitFor(async () => {
    const piece = (await readField(page, cellSheet)).piece;
    return piece && piece.top < 200 ? piece : null;
  }, 'the second piece');
  const press = async (button, down) => page.evaluate(([b, d]) => {
    window.testPad.buttons[b] = { pressed: d, value: d ? 1 : 0 };
  }, [button, down]);
  // The page listens for pads, which keeps the browser polling them, only once asked.
  assert.deepEqual(await padListeners(browser, page), [], 'no pad listened for before the player asks');
  assert.equal(await page.locator('#pads').textContent(), 'Gamepad: off');
  await page.locator('#pads').click();
  assert.equal(await page.locator('#pads').textContent(), 'Gamepad: on');
  assert.deepEqual(await padListeners(browser, page), ['gamepadconnected', 'gamepaddisconnected']);
  assert.equal(await page.evaluate(() => window.testPadReads), 0, 'no pad read before one is told of');
  await press(15, true);
  await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
  await page.waitForTimeout(100);
  await press(15, false);
  await waitFor(async () => (await readField(page, cellSheet)).piece?.column === second.column + 1,
    'the pad\'s D-pad moving the piece right');
  await press(0, true);
  await page.waitForTimeout(100);
  await press(0, false);
  const padTurned = [second.cells[1], second.cells[2], second.cells[0]];
  await waitFor(async () => (await readField(page, cellSheet)).piece?.cells.join() === padTurned.join(),
    'the pad\'s A turning the piece');

  let was = await canvasSum();
  await page.keyboard.press('Escape');  // the game ends: the results
  was = await tapOnNewScreen('Escape', was);  // the high score table
  await saveCanvas(page, 'results.png');
  was = await tapOnNewScreen('Escape', was);  // back to the mode menu
  await moveTo(page, ...kNewGame);
  await waitForPicture(page, reference('mode-menu'), 'mode-menu-after-the-game');
  await page.keyboard.press('Escape');
  await waitForPicture(page, reference('main-menu'), 'main-menu-after-the-game');
});

test('EXIT ends the program: the last picture dimmed, and "Play again" starts it anew', async () => {
  await clickAt(page, ...kExit);
  await page.waitForSelector('#again', { state: 'visible' });
  assert.ok(await page.locator('#screen.dimmed').count(), 'the picture is dimmed');
  await savePage(page, 'page-ended.png');
  await page.click('#again');
  await page.waitForSelector('#again', { state: 'hidden' });
  await page.waitForSelector('#screen', { state: 'visible' });
  await moveTo(page, ...kNewGame);
  await waitForPicture(page, reference('main-menu'), 'main-menu-played-again');
  assert.deepEqual(log.filter((line) => line.startsWith('pageerror')), []);
});

test('the picture is letterboxed as in the window: crisp at a whole scale, smooth between', async () => {
  // The page's rows above and below the picture's area, at the width the
  // picture gets (the header's text wraps by the width).
  await page.setViewportSize({ width: 1400, height: 1200 });
  const rows = await page.evaluate(() => document.querySelector('header').offsetHeight +
    document.querySelector('footer').offsetHeight);
  const placed = async () => page.evaluate(() => {
    const stage = document.getElementById('stage').getBoundingClientRect();
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return {
      left: box.left - stage.left, top: box.top - stage.top, width: box.width, height: box.height,
      stageWidth: stage.width, stageHeight: stage.height, rendering: canvas.style.imageRendering,
    };
  });
  await page.setViewportSize({ width: 1400, height: 960 + rows });
  const whole = await waitFor(async () => {
    const p = await placed();
    return p.width === 1280 ? p : null;
  }, 'the picture at scale 2');
  assert.deepEqual([whole.left, whole.top, whole.height, whole.rendering], [60, 0, 960, 'pixelated']);

  await page.setViewportSize({ width: 900, height: 700 });
  const smooth = await waitFor(async () => {
    const p = await placed();
    return p.width < 900 && p.stageWidth === 900 ? p : null;
  }, 'the picture between scales');
  assert.equal(smooth.rendering, 'auto');
  assert.equal(smooth.height, smooth.stageHeight);
  assert.ok(Math.abs(smooth.width - (smooth.height * 4) / 3) <= 1, `${smooth.width} x ${smooth.height}`);
  assert.ok(Math.abs(smooth.left * 2 + smooth.width - smooth.stageWidth) <= 1, 'centred');
  await moveTo(page, ...kNewGame);  // the pointer maps to the frame at any scale
  await waitForPicture(page, reference('main-menu'), 'main-menu-smooth');
  await savePage(page, 'page-smooth.png');
});

test('the Fullscreen button fills the screen with the picture, and Esc there is the browser\'s', async () => {
  await page.click('#fullscreen');
  const full = await waitFor(async () => {
    const p = await page.evaluate(() => ({
      full: document.fullscreenElement?.id, width: innerWidth, height: innerHeight,
      canvas: document.getElementById('screen').getBoundingClientRect().toJSON(),
    }));
    return p.full === 'stage' && p.canvas.width === p.width ? p : null;
  }, 'the stage in fullscreen');
  assert.ok(Math.abs(full.canvas.height - (full.width * 3) / 4) <= 0.5, `${full.canvas.height}`);
  assert.equal(full.canvas.top, Math.floor((full.height - full.canvas.height) / 2));
  await savePage(page, 'page-fullscreen.png');
  await page.keyboard.press('Escape');  // in the main menu Esc would end the program
  await moveTo(page, ...kNewGame);
  await waitForPicture(page, reference('main-menu'), 'main-menu-fullscreen');
  assert.equal(await page.locator('#again').isVisible(), false);
  // The header and the footer are not in the fullscreen picture; a player's Esc is the browser's way out.
  await page.evaluate(() => document.exitFullscreen());
  await waitFor(() => page.evaluate(() => !document.fullscreenElement), 'the page back');
});

test('keys that would scroll or move the focus are the game\'s; the browser keeps its own', async () => {
  await page.evaluate(() => {
    window.keysSeen = {};
    window.addEventListener('keydown', (e) => { window.keysSeen[e.code] = e.defaultPrevented; });
  });
  for (const key of ['ArrowDown', 'ArrowUp', 'Space', 'PageDown', 'End', 'Tab', 'F11', 'F1']) {
    await page.keyboard.press(key);
  }
  const seen = await page.evaluate(() => window.keysSeen);
  assert.deepEqual(seen, {
    ArrowDown: true, ArrowUp: true, Space: true, PageDown: true, End: true, Tab: true,
    F11: false, F1: false,
  });
  assert.equal(await page.evaluate(() => window.scrollY), 0);
});

test('a browser without WebAssembly is told so', async () => {
  const bare = await openPage(browser, { before: () => { delete window.WebAssembly; } });
  const text = await bare.page.locator('#message').textContent();
  assert.match(text, /needs a browser that runs WebAssembly/);
  assert.equal(await bare.page.evaluate(() => document.querySelector('script[src="tarvel.js"]')), null);
  await savePage(bare.page, 'page-no-webassembly.png');
  await bare.page.close();
});
