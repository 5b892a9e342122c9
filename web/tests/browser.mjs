// What the page's tests share: Debian's Chromium driven by playwright-core,
// the site served on 127.0.0.1, the canvas read back from the page, and the
// native build's programs that make what the page is compared with.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../serve.mjs';

export const kWidth = 640;
export const kHeight = 480;

// Set by web.sh: the built site, Chromium, a folder for what the tests save
// and the native build.
export const env = {
  site: process.env.TARVEL_WEB_SITE,
  chromium: process.env.TARVEL_CHROMIUM || '/usr/bin/chromium',
  shots: process.env.TARVEL_WEB_SHOTS,
  native: process.env.TARVEL_NATIVE_BUILD,
};

// The stored replays of the source tree.
export const corpus = join(dirname(fileURLToPath(import.meta.url)), '../../tests/replays');

// A native program's path: tools/tarvel-check, src/tarvel, ...
export const nativeProgram = (path) => join(env.native, path);

// A fresh game directory in a temporary folder, as tarvel-game-dir lays one out.
export function gameDirectory(name) {
  const folder = mkdtempSync(join(tmpdir(), `tarvel-web-${name}-`));
  execFileSync(nativeProgram('tools/tarvel-game-dir'), [folder]);
  return folder;
}

// tarvel-script run in a game directory on a script's text; its output.
export function runScript(folder, text) {
  return execFileSync(nativeProgram('tools/tarvel-script'), ['-'], { cwd: folder, input: text }).toString();
}

// A fresh profile each time, or the given one kept for a later browser; the
// sandbox is off only for root, where Chromium refuses it. The site by
// default, or another folder of pages; on any free port, or the given one
// (a later browser's page is of the same origin only on the same port).
export async function openBrowser(folder = env.site, { profile: given, port = 0 } = {}) {
  const profile = given ?? mkdtempSync(join(tmpdir(), 'tarvel-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: env.chromium, headless: false, chromiumSandbox: true, args,
    viewport: { width: 1000, height: 760 },
  });
  const server = await serve(folder, port);
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    context, url, port: server.address().port,
    async close() {
      await context.close();
      server.close();
      if (!given) rmSync(profile, { recursive: true, force: true });
    },
  };
}

// What the tests read in the page: a PNG file's pixels, decoded without
// colour conversion, and the canvas's own.
function pageReaders() {
  window.testPicture = async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const scratch = new OffscreenCanvas(picture.width, picture.height).getContext('2d');
    scratch.drawImage(picture, 0, 0);
    return scratch.getImageData(0, 0, picture.width, picture.height);
  };
  window.testCanvas = () => {
    const canvas = document.getElementById('screen');
    return canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  };
}

// A page of the site with its console collected.
export async function openPage(browser, { before } = {}) {
  const page = await browser.context.newPage();
  const log = [];
  page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
  await page.addInitScript(pageReaders);
  if (before) await page.addInitScript(before);
  await page.goto(browser.url);
  return { page, log };
}

// Polls until check() returns a true value, which it returns; throws after the time.
export async function waitFor(check, what, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await check();
    if (last) return last;
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`timed out waiting for ${what}`);
}

// A PNG file's pixels and the canvas's compared in the page, in rows from
// top up to bottom: the differing pixels and the first of them.
export async function compareCanvas(page, pngFile, { top = 0, bottom = kHeight } = {}) {
  const png = readFileSync(pngFile).toString('base64');
  return page.evaluate(async ([base64, rows]) => {
    const picture = await window.testPicture(base64);
    const canvas = window.testCanvas();
    if (picture.width !== canvas.width || picture.height !== canvas.height) {
      return { differ: -1, first: `size ${picture.width}x${picture.height}` };
    }
    const want = picture.data;
    const got = canvas.data;
    let differ = 0;
    let first = null;
    for (let i = rows[0] * canvas.width * 4; i < rows[1] * canvas.width * 4; i += 4) {
      if (got[i] === want[i] && got[i + 1] === want[i + 1] && got[i + 2] === want[i + 2]) continue;
      if (!first) first = `at ${(i / 4) % canvas.width},${Math.floor(i / 4 / canvas.width)}`;
      ++differ;
    }
    return { differ, first };
  }, [png, [top, bottom]]);
}

// Waits until the canvas shows a PNG's picture exactly (in the rows given,
// as compareCanvas takes them); on a timeout saves what the canvas shows
// beside the tests' other pictures.
export async function waitForPicture(page, pngFile, name, seconds = 30, rows = {}) {
  let last = null;
  try {
    await waitFor(async () => {
      last = await compareCanvas(page, pngFile, rows);
      return last.differ === 0;
    }, name, seconds);
  } catch (error) {
    await saveCanvas(page, `${name}-seen.png`);
    throw new Error(`${error.message}: ${last?.differ} pixels differ, first ${last?.first}`);
  }
  await saveCanvas(page, `${name}.png`);
}

// The canvas's own 640 x 480 pixels as a PNG in the tests' folder.
export async function saveCanvas(page, name) {
  const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  writeFileSync(join(env.shots, name), Buffer.from(url.split(',')[1], 'base64'));
}

// What the page shows, as a person sees it.
export async function savePage(page, name) {
  await page.screenshot({ path: join(env.shots, name) });
}

// A page point that the platform maps to a frame pixel, wherever the canvas
// is and however scaled: the middle of the first device pixel showing it, as
// src/platform/letterbox.cpp's FrameToWindow finds that pixel.
export async function pointAt(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  const ratio = await page.evaluate(() => window.devicePixelRatio || 1);
  const first = (frame, length, size) => Math.ceil((frame * Math.round(length * ratio)) / size);
  return {
    x: box.x + (first(x, box.width, kWidth) + 0.5) / ratio,
    y: box.y + (first(y, box.height, kHeight) + 0.5) / ratio,
  };
}

export async function moveTo(page, x, y) {
  const point = await pointAt(page, x, y);
  await page.mouse.move(point.x, point.y, { steps: 4 });
}

export async function clickAt(page, x, y) {
  await moveTo(page, x, y);
  await page.mouse.down();
  await new Promise((done) => setTimeout(done, 60));
  await page.mouse.up();
}

// The field read off the canvas as tests/real_play/field_view.cpp reads it
// off a screenshot: the landed cells by matching the cell picture's opaque
// 20 x 20 tiles on the grid, and the falling piece, three tiles one above
// another off the grid. cells[column][row], both from 1; 0 is empty.
export async function readField(page, sheetFile) {
  const sheet = readFileSync(sheetFile).toString('base64');
  return page.evaluate(async (base64) => {
    const tiles = await window.testPicture(base64);
    const shot = window.testCanvas();
    const tile = 20;
    const at = (image, x, y) => (y * image.width + x) * 4;
    const tileAt = (x, y) => {
      for (let value = 1; value <= 7; ++value) {
        let same = true;
        for (let ty = 0; same && ty < tile; ++ty) {
          for (let tx = 0; same && tx < tile; ++tx) {
            const a = at(shot, x + tx, y + ty);
            const b = at(tiles, (value - 1) * tile + tx, ty);
            same = shot.data[a] === tiles.data[b] && shot.data[a + 1] === tiles.data[b + 1] &&
              shot.data[a + 2] === tiles.data[b + 2];
          }
        }
        if (same) return value;
      }
      return 0;
    };
    const cellX = (column) => tile * column + 130;
    const cellY = (row) => tile * row + 130;
    const cells = [];
    for (let c = 1; c <= 7; ++c) {
      cells[c] = [];
      for (let r = 1; r <= 14; ++r) cells[c][r] = tileAt(cellX(c), cellY(r));
    }
    let piece = null;
    for (let c = 1; c <= 7 && !piece; ++c) {
      for (let y = cellY(1); y + 3 * tile <= cellY(15); ++y) {
        if ((y - cellY(0)) % tile === 0) continue;
        const top = tileAt(cellX(c), y);
        if (!top) continue;
        const middle = tileAt(cellX(c), y + tile);
        const bottom = tileAt(cellX(c), y + 2 * tile);
        if (middle && bottom) {
          piece = { column: c, top: y, cells: [top, middle, bottom] };
          break;
        }
      }
    }
    return { cells, piece };
  }, sheet);
}

// A file dropped on the picture as a file manager drops one; whether the
// page took the drag (else the browser would open the file itself).
export function dropFile(page, file) {
  return page.evaluate(([base64, name]) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], name));
    const stage = document.getElementById('stage');
    const drag = (kind) => new DragEvent(kind, { dataTransfer: transfer, bubbles: true, cancelable: true });
    const taken = !stage.dispatchEvent(drag('dragover'));
    stage.dispatchEvent(drag('drop'));
    return taken;
  }, [readFileSync(file).toString('base64'), basename(file)]);
}

// The kinds of pad event the page's window has listeners for.
export async function padListeners(browser, page) {
  const session = await browser.context.newCDPSession(page);
  try {
    const { result } = await session.send('Runtime.evaluate', { expression: 'window' });
    const { listeners } = await session.send('DOMDebugger.getEventListeners', { objectId: result.objectId });
    return [...new Set(listeners.map((l) => l.type).filter((type) => type.startsWith('gamepad')))].sort();
  } finally {
    await session.detach();
  }
}
