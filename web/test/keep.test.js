// The page keeps the player's game: a game under way survives a reload pixel
// for pixel and goes on exactly as it would have without it (the random
// numbers too); a help page comes back over its game; a page hidden and shown
// again keeps its game; with storage disabled the game still plays; a record
// of another version starts the menu and says the game could not be kept.
// ZENDREL_BROWSERS (default "chromium,firefox,webkit") picks the engines.
'use strict';
const {describe, test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {Game, startSite, launch, withGameOnceMore, changedArea, sleep} = require('./browser.js');

const engines = (process.env.ZENDREL_BROWSERS ?? 'chromium,firefox,webkit').split(',').filter(Boolean);
const data = path.resolve(__dirname, '../../data');
const key = 'zendrel.kept';

const logos = {
  FlipFlop: {x: 150, y: 100}, BombSquad: {x: 450, y: 100}, Maze: {x: 300, y: 300}, Peg: {x: 100, y: 500},
  Tile: {x: 450, y: 500},
};
const lifeSpot = {x: 100, y: 300};  // the menu's free strip that opens Life once earned
const buttons = {twoD: {x: 634, y: 34}, fourD: {x: 766, y: 34}, newGame: {x: 700, y: 212}, help: {x: 700, y: 566}};

// A cell's centre on the board of 2 or 4 dimensions.
function cellAt(cell, dims) {
  const c = [cell & 3, (cell >> 2) & 3, (cell >> 4) & 3, (cell >> 6) & 3];
  const origin = dims === 4 ? 6 : 228;
  return {x: origin + 36 * c[0] + 148 * c[2] + 18, y: origin + 36 * c[1] + 148 * c[3] + 18};
}

// The pegs of a shipped board, in cell order.
function pegsOf(file) {
  const cells = [...fs.readFileSync(path.join(data, file), 'latin1')].filter((c) => '-ox'.includes(c));
  return cells.map((c, i) => (c === 'x' ? i : -1)).filter((i) => i >= 0);
}

// The first button of a help page, as a point on the screen.
function firstHelpButton(page) {
  const line = fs.readFileSync(path.join(data, `${page}.hlp`), 'latin1').split('\n').find((l) => l.startsWith('button '));
  const [, name, x, y, w, h] = line.split(/\s+/);
  return {name, x: 20 + Number(x) + Math.floor(Number(w) / 2), y: 20 + Number(y) + Math.floor(Number(h) / 2)};
}

// The record of a menu with the run's values, as the program writes it
// (shell/SavedGame.h), for a state the tests cannot reach by clicking alone.
function crc32(bytes) {
  let crc = 0xFFFFFFFF;
  for (const b of bytes) {
    crc ^= b;
    for (let k = 0; k < 8; k++) crc = (crc >>> 1) ^ (0xEDB88320 & -(crc & 1));
  }
  return (~crc) >>> 0;
}
function menuRecord({helpTrail = 0, pegWins = 0, version = 1} = {}) {
  const bytes = Buffer.alloc(20);
  bytes.write('ZdrK', 0, 'latin1');
  bytes[4] = version;
  bytes[5] = 255;
  bytes[6] = helpTrail;
  bytes.writeUInt32LE(pegWins, 8);
  bytes.writeUInt32LE(12345, 12);
  bytes.writeUInt32LE(crc32(bytes.subarray(0, 16)), 16);
  return bytes.toString('base64');
}

// One press: [cell] a left press on a cell, [cell, 'right'], or a point.
async function press(game, what, dims) {
  const [target, button = 'left'] = Array.isArray(what) ? what : [what];
  const at = typeof target === 'number' ? cellAt(target, dims) : target;
  await game.click(at.x, at.y, {button});
}

// Waits until the page has written the game's last change.
async function saved(game) {
  await game.tab.waitFor(() => typeof ZendrelKeep !== 'undefined' && ZendrelKeep.pending === null &&
                               ZendrelKeep.timer === null, 5000);
  return game.evaluate((key) => localStorage.getItem(key), key);
}

// Writes a record in place of the page's, with nothing of the page's own
// left to write over it, and reloads.
async function reloadWith(game, record) {
  await game.evaluate((key, record) => {
    ZendrelKeep.save();
    if (record === null) localStorage.removeItem(key);
    else localStorage.setItem(key, record);
  }, key, record);
  await game.tab.reload();
  await game.settled();
}

// The presses that put out every lit cell of a 2-D FlipFlop board with wrap
// on: each press flips its cell and the four around it.
function solveFlipFlop(lit) {
  const target = lit.reduce((mask, on, cell) => mask | (on ? 1 << cell : 0), 0);
  const cross = (cell) => {
    const x = cell % 4, y = cell >> 2;
    return [cell, (x + 1) % 4 + 4 * y, (x + 3) % 4 + 4 * y, x + 4 * ((y + 1) % 4), x + 4 * ((y + 3) % 4)]
        .reduce((mask, c) => mask | 1 << c, 0);
  };
  for (let presses = 1; presses < 1 << 16; presses++) {
    let flipped = 0;
    for (let cell = 0; cell < 16; cell++) if (presses & 1 << cell) flipped ^= cross(cell);
    if (flipped === target) return [...Array(16).keys()].filter((cell) => presses & 1 << cell);
  }
  throw new Error('no presses put this board out');
}

// A cell square's pixels on the screen (RGB rows).
function squareOf(screen, cell, dims) {
  const at = cellAt(cell, dims);
  const rows = [];
  for (let y = at.y - 18; y < at.y + 18; y++) rows.push(screen.subarray((y * 800 + at.x - 18) * 3, (y * 800 + at.x + 18) * 3));
  return Buffer.concat(rows);
}

function assertSame(shown, expected, what) {
  const changed = changedArea(expected, shown);
  assert.equal(changed, null, `${what}: ${changed && JSON.stringify(changed)} differ`);
}

// Each game at 4-D (and one at 2-D): how it is opened, the presses that put
// it mid-game, and the three presses after the reload.
const games = [
  {name: 'FlipFlop', dims: 4, mid: [0, 37, 200], next: [5, 255, buttons.newGame]},
  // Nothing uncovered yet, one flag: a game not yet started.
  {name: 'BombSquad', dims: 2, mid: [[6, 'right']], next: [0, 15, buttons.newGame]},
  {name: 'BombSquad', dims: 4, mid: [[17, 'right'], 100, 101], next: [[200, 'right'], 3, buttons.newGame]},
  {name: 'Maze', dims: 4, mid: [1, 2, 3, 4, 16, 64], next: [0, 48, buttons.newGame]},
  {name: 'Peg', dims: 4, mid: (() => { const p = pegsOf('b4-0w.peg'); return [p[0], [p[5], 'right']]; })(),
   next: [[pegsOf('b4-0w.peg')[9], 'right'], 130, buttons.newGame]},
  {name: 'Tile', dims: 4, mid: [252, 240], next: [243, 195, buttons.newGame]},
  {name: 'Life', dims: 4, mid: [5, 6, 7, 21, [0, 'right']], next: [100, [0, 'right'], buttons.newGame]},
];

let site;
before(async () => { site = await startSite(); });
after(async () => { if (site) await site.stop(); });

for (const name of engines) {
  describe(name, () => {
    let engine;
    before(async () => { engine = await launch(name); });
    after(async () => { if (engine) await engine.close(); });

    // The page with nothing kept: the menu of a new run; a fault of WebKit's
    // driver starts WebKit again and runs the test once more.
    async function withFreshGame(options, body) {
      await withGameOnceMore(engine, () => Game.open(engine, site.url, options), async (game) => {
        await reloadWith(game, null);
        await body(game);
      });
    }

    async function open(game, which, dims) {
      if (which === 'Life') {
        // Earned as a run earns it: the help's trail and a Peg win.
        await reloadWith(game, menuRecord({helpTrail: 120, pegWins: 1}));
        await game.click(lifeSpot.x, lifeSpot.y);
      } else {
        await game.click(logos[which].x, logos[which].y);
      }
      if (dims === 4) await game.click(buttons.fourD.x, buttons.fourD.y);
    }

    for (const g of games) {
      test(`${g.name} at ${g.dims}-D comes back after a reload pixel for pixel, and the next three presses change ` +
           'it as they would have without the reload', async () => {
        await withFreshGame({}, async (game) => {
          await open(game, g.name, g.dims);
          for (const p of g.mid) await press(game, p, g.dims);
          const record = await saved(game);
          assert.ok(record, 'the game was saved');
          const left = await game.screen();
          const after = [];
          for (const p of g.next) {
            await press(game, p, g.dims);
            after.push(await game.screen());
          }
          assert.ok(changedArea(left, after[2]), 'the presses change the screen');

          await reloadWith(game, record);
          assertSame(await game.screen(), left, 'after the reload');
          for (let i = 0; i < g.next.length; i++) {
            await press(game, g.next[i], g.dims);
            assertSame(await game.screen(), after[i], `press ${i + 1} after the reload`);
          }
          assert.deepEqual(game.errors(), [], 'nothing on the console');
        });
      });
    }

    test('a help page open over a game comes back over the same game', async () => {
      await withFreshGame({}, async (game) => {
        await open(game, 'FlipFlop', 4);
        await press(game, 37, 4);
        await game.click(buttons.help.x, buttons.help.y);
        const page = firstHelpButton('top');
        await game.click(page.x, page.y);
        const record = await saved(game);
        const helpShown = await game.screen();
        await game.click(buttons.help.x, buttons.help.y);  // closes the help
        const gameShown = await game.screen();
        assert.ok(changedArea(helpShown, gameShown), 'the help covered the board');

        await reloadWith(game, record);
        assertSame(await game.screen(), helpShown, `the help page "${page.name}" after the reload`);
        await game.click(buttons.help.x, buttons.help.y);
        assertSame(await game.screen(), gameShown, 'the same game under the help');
      });
    });

    test('a page closed while the victory picture shows comes back as the game won, without the picture', async () => {
      await withFreshGame({}, async (game) => {
        await open(game, 'FlipFlop', 2);
        // The board's lit cells, from the record: 2-D FlipFlop's words begin
        // after the header (16), the settings (4) and four counters (1 + 16).
        const laid = Buffer.from(await saved(game), 'base64');
        const lit = [...Array(16).keys()].map((cell) => laid.readUInt32LE(37 + 4 * cell) === 1);
        const presses = solveFlipFlop(lit);
        for (const cell of presses.slice(0, -1)) await press(game, cell, 2);
        const last = cellAt(presses[presses.length - 1], 2);
        const at = await game.pagePoint(last.x, last.y);
        await game.tab.click(at.x, at.y);
        await game.tab.waitFor(() => ZendrelPage.presents.slice(-3).some((p) => p.w === 400 && p.h === 200), 5000);
        // The page goes away during the picture's five seconds.
        await game.tab.reload();
        await game.settled();
        const won = Buffer.from(await game.evaluate((key) => localStorage.getItem(key), key), 'base64');
        assert.equal(won.readInt32LE(21), 0, 'no cell lit');
        assert.equal(won.readInt32LE(33), 1, 'the game won');
        const screen = await game.screen();
        const first = squareOf(screen, 0, 2);
        for (let cell = 1; cell < 16; cell++)
          assert.ok(squareOf(screen, cell, 2).equals(first), `cell ${cell} dark like the others, no picture over it`);
      });
    });

    test('a page hidden and shown again keeps its game, saved the moment it was hidden', async () => {
      await withFreshGame({}, async (game) => {
        await open(game, 'FlipFlop', 4);
        await saved(game);
        // Only the hiding saves from now on.
        await game.evaluate(() => { ZendrelKeep.saveDelayMs = 1e9; });
        await press(game, 1, 4);
        await press(game, 70, 4);
        const before = await game.evaluate((key) => localStorage.getItem(key), key);
        const shown = await game.screen();
        const visibility = (state) => game.evaluate((state) => {
          Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => state});
          Object.defineProperty(document, 'hidden', {configurable: true, get: () => state === 'hidden'});
          document.dispatchEvent(new Event('visibilitychange'));
        }, state);
        await visibility('hidden');
        const kept = await game.evaluate((key) => localStorage.getItem(key), key);
        assert.notEqual(kept, before, 'hiding the page wrote the game');
        await visibility('visible');
        await sleep(300);
        assertSame(await game.screen(), shown, 'shown again');
        // It plays on, and a reload brings back the game it kept.
        await press(game, 3, 4);
        assert.ok(changedArea(shown, await game.screen()), 'a press still flips cells');
        await reloadWith(game, kept);
        assertSame(await game.screen(), shown, 'the kept game after a reload');
      });
    });

    test('with storage disabled the game plays, and the console says once that it is not saved', async (t) => {
      if (engine.engine === 'webkit') {
        t.skip('WebDriver classic runs no script before the page\'s own, so storage cannot be taken away first');
        return;
      }
      const preload = () => {
        Object.defineProperty(window, 'localStorage', {
          configurable: true, get() { throw new DOMException('The user denied storage', 'SecurityError'); },
        });
      };
      const game = await Game.open(engine, site.url, {preload});
      try {
        const menu = await game.screen();
        await game.click(logos.FlipFlop.x, logos.FlipFlop.y);
        const board = await game.screen();
        assert.ok(changedArea(menu, board), 'FlipFlop opened');
        await press(game, 5, 2);
        assert.ok(changedArea(board, await game.screen()), 'a press flips cells');
        await game.click(buttons.newGame.x, buttons.newGame.y);
        await sleep(400);
        const warnings = game.messages.filter((m) => m.includes('cannot be saved'));
        assert.equal(warnings.length, 1, `one warning: ${JSON.stringify(game.messages)}`);
        await game.tab.reload();
        await game.settled();
        assertSame(await game.screen(), menu, 'a reload starts at the menu');
      } finally {
        await game.close();
      }
    });

    test('a record of another version starts the menu, and the page says the game could not be kept', async () => {
      await withFreshGame({}, async (game) => {
        const menu = await game.screen();
        await reloadWith(game, menuRecord({version: 2, pegWins: 1}));
        assertSame(await game.screen(), menu, 'the menu of a new run');
        const note = await game.evaluate(() => {
          const n = document.getElementById('note');
          return n.hidden ? '' : n.textContent;
        });
        assert.match(note, /could not be kept/);
        assert.equal(await game.evaluate(() => ZendrelKeep.refused), 'otherVersion');
        // A damaged one likewise, with the page's plainer note.
        const damaged = Buffer.from(menuRecord(), 'base64');
        damaged[10] ^= 1;
        await reloadWith(game, damaged.toString('base64'));
        assertSame(await game.screen(), menu, 'the menu again');
        assert.equal(await game.evaluate(() => ZendrelKeep.refused), 'damaged');
        // The menu's own record then takes the refused one's place.
        const record = await saved(game);
        assert.equal(Buffer.from(record, 'base64').length, 20);
      });
    });

    if (name === 'chromium') {
      test('how long keeping takes at Chromium\'s 4x CPU throttle (printed, not a limit)', async (t) => {
        await withFreshGame({}, async (game) => {
          await open(game, 'Tile', 4);
          await game.tab.cdp('Emulation.setCPUThrottlingRate', {rate: 4});
          const saves = [];
          for (const cell of [252, 240, 243, 195, 192, 204, 207, 255]) {
            await press(game, cell, 4);
            await saved(game);
            saves.push(await game.evaluate(() => ({record: ZendrelKeep.recordMs, text: ZendrelKeep.textMs,
                                                   write: ZendrelKeep.saveMs})));
          }
          const record = await saved(game);
          const restores = [];
          for (let i = 0; i < 5; i++) {
            await reloadWith(game, record);
            restores.push(await game.evaluate(() => [ZendrelKeep.restoreMs, ZendrelKeep.checkMs]));
          }
          await game.tab.cdp('Emulation.setCPUThrottlingRate', {rate: 1});
          const median = (list) => list.slice().sort((a, b) => a - b)[Math.floor(list.length / 2)];
          const total = saves.map((s) => s.record + s.text + s.write);
          t.diagnostic(`record of a 4-D Tile game: ${Buffer.from(record, 'base64').length} bytes`);
          t.diagnostic(`save at 4x throttle, median of ${saves.length}: ${median(total).toFixed(2)} ms ` +
                       `(record ${median(saves.map((s) => s.record)).toFixed(2)}, text ` +
                       `${median(saves.map((s) => s.text)).toFixed(2)}, storage ${median(saves.map((s) => s.write)).toFixed(2)})`);
          t.diagnostic(`restore at 4x throttle, median of ${restores.length}: ` +
                       `${median(restores.map((r) => r[0])).toFixed(2)} ms in all ` +
                       `(${restores.map((r) => r[0].toFixed(1)).join(', ')}), of which reading and checking the record ` +
                       `${median(restores.map((r) => r[1])).toFixed(2)} ms`);
          assert.ok(record);
        });
      });
    }
  });
}
