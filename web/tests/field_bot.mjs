// Plays a game in the page by sight until it has scored, as the real-window
// play test does (tools/common/placement.cpp chooses the same way): each new
// piece read off the canvas, turned and moved by key presses, each press
// seen done on the canvas before the next, then dropped. Nothing waits on a
// guess of time: every step waits for what the canvas shows, so a slow page
// only makes a placement worse, never loses the piece. The game should fall
// at the slowest FallSpeed, which leaves seconds for each piece. Whether it
// has scored is the caller's to read off the picture: counting the cells
// would not do, as a piece that rests halfway between rows loses one.
import { readField, waitFor } from './browser.mjs';

const kColumns = 7;
const kRows = 14;
const kTile = 20;
// Across, down and the two diagonals.
const kDirections = [[1, 0], [0, 1], [1, 1], [1, -1]];

// The piece after `turns` presses of Up: each moves every number one place up.
function turned(cells, turns) {
  let out = cells;
  for (let t = 0; t < turns; ++t) out = [out[1], out[2], out[0]];
  return out;
}

// The empty cells above a column's stack.
function room(field, column) {
  let row = 1;
  while (row <= kRows && field[column][row] === 0) ++row;
  return row - 1;
}

function dropped(field, column, cells) {
  const out = field.map((rows) => rows && [...rows]);
  const top = room(field, column) - 2;
  for (let k = 0; k < 3; ++k) out[column][top + k] = cells[k];
  return out;
}

function lineThrough(field, c, r, dc, dr) {
  const on = (x, y) => x >= 1 && x <= kColumns && y >= 1 && y <= kRows;
  let length = 1;
  for (const sign of [-1, 1]) {
    for (let x = c + sign * dc, y = r + sign * dr; on(x, y) && field[x][y] === field[c][r];
      x += sign * dc, y += sign * dr) {
      ++length;
    }
  }
  return length;
}

// A line of three now if any placement makes one, else the most equal
// numbers side by side, low in the field.
function quickestScore(field, cells) {
  let best = { column: 4, turns: 0 };
  let bestWorth = -1;
  for (let column = 1; column <= kColumns; ++column) {
    const top = room(field, column) - 2;
    if (top < 1) continue;
    for (let turns = 0; turns < 3; ++turns) {
      const after = dropped(field, column, turned(cells, turns));
      let worth = top;
      for (let r = top; r < top + 3; ++r) {
        for (const [dc, dr] of kDirections) {
          const length = lineThrough(after, column, r, dc, dr);
          worth += length >= 3 ? 1000 : 10 * (length - 1);
        }
      }
      if (worth > bestWorth) {
        bestWorth = worth;
        best = { column, turns };
      }
    }
  }
  return best;
}

// The falling piece, or null once it is gone. It reads as landed cells in
// the frame it stands exactly on the grid, so a piece unseen for several
// frames has landed; one above where it was is a new piece.
async function pieceNow(page, sheet, wasTop) {
  const end = Date.now() + 500;
  do {
    const { piece } = await readField(page, sheet);
    if (piece) return piece.top >= wasTop ? piece : null;
  } while (Date.now() < end);
  return null;
}

// A key pressed until the piece shows its effect: a press the game refused
// (a repeat too soon) is pressed again once it plainly had no effect.
async function pressUntil(page, sheet, key, piece, changed) {
  await page.keyboard.press(key);
  const end = Date.now() + 400;
  while (Date.now() < end) {
    const now = await pieceNow(page, sheet, piece.top);
    if (!now || changed(now)) return now;
  }
  return pieceNow(page, sheet, piece.top);
}

async function steer(page, sheet, first, target) {
  let piece = first;
  for (let actions = 0; piece && actions < 12; ++actions) {
    if (piece.cells.join() !== target.cells.join()) {
      const was = piece.cells.join();
      piece = await pressUntil(page, sheet, 'ArrowUp', piece, (p) => p.cells.join() !== was);
    } else if (piece.column !== target.column) {
      const was = piece.column;
      const key = was < target.column ? 'ArrowRight' : 'ArrowLeft';
      piece = await pressUntil(page, sheet, key, piece, (p) => p.column !== was);
    } else {
      return piece;
    }
  }
  return piece;
}

// Down held until the piece has sped up, which it keeps until it rests;
// returns where it was when let go (a new piece starts above that).
async function drop(page, sheet, piece) {
  await page.keyboard.down('ArrowDown');
  let top = piece.top;
  for (let now = piece; now && now.top < piece.top + 2 * kTile;) {
    top = now.top;
    now = await pieceNow(page, sheet, top);
  }
  await page.keyboard.up('ArrowDown');
  return top;
}

// Plays piece after piece until, as a new piece shows, scored() says the
// game has scored; returns how many pieces had landed.
export async function playUntilScored(page, sheet, scored, pieces = 40) {
  let lastTop = Infinity;  // where the piece steered last was let go
  for (let n = 0; n < pieces; ++n) {
    const view = await waitFor(async () => {
      const seen = await readField(page, sheet);
      return seen.piece && seen.piece.top < lastTop ? seen : null;
    }, `piece ${n + 1}`);
    if (await scored()) return n;
    const placement = quickestScore(view.cells, view.piece.cells);
    const target = { column: placement.column, cells: turned(view.piece.cells, placement.turns) };
    const steered = await steer(page, sheet, view.piece, target);
    // A piece that landed while it was steered leaves any piece the next.
    lastTop = steered ? await drop(page, sheet, steered) : Infinity;
  }
  throw new Error(`no score in ${pieces} pieces`);
}
