// Zendrel's web build in the three browser engines players have: what a
// player sees and hears, compared with the desktop program where the two must
// agree; touch on phones; the page as an app that plays offline; the server.
// ZENDREL_BROWSERS (default "chromium,firefox,webkit") picks the engines;
// empty, only the server's test runs.
'use strict';
const {describe, test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {
  Game, startSite, launch, onceMoreAfterDriverFault, withGameOnceMore, desktopScreenshot, changedArea, sameArea,
  cellSquare, compareWithDesktop, sleep, width, height, pitch,
} = require('./browser.js');
const {pressesToClear} = require('./flipflop.js');
const {createServer} = require('../serve.js');

const flipFlopLogo = {x: 150, y: 100};
const bombSquadLogo = {x: 450, y: 100};
const pegLogo = {x: 100, y: 500};
const tileLogo = {x: 450, y: 500};
const quitButton = {x: 700, y: 560};
const helpButton = {x: 700, y: 566};
const menuButton = {x: 700, y: 282};
const newGameButton = {x: 700, y: 212};
const levelTwoButton = {x: 766, y: 84};
const boardArea = {x: 0, y: 0, w: 600, h: 600};
const pictureArea = {x: 100, y: 200, w: 400, h: 200};  // the victory and defeat pictures

const engines = (process.env.ZENDREL_BROWSERS ?? 'chromium,firefox,webkit').split(',').filter(Boolean);

// Why an engine cannot make a check; printed with the skipped test.
const noTouch = {
  webkit: 'WebKitGTK\'s WebDriver performs pointer actions of type touch as mouse events: ' +
          'no touch or pointer event of type touch reaches the page',
};
const noZoom = {
  firefox: 'desktop Firefox does not zoom on touch here even for a page that allows it (tried: a pinch and a ' +
           'double tap over BiDi on the page without its viewport settings), so the check could not fail',
  webkit: 'MiniBrowser has no phone emulation and its WebDriver no touch',
};
const noPhone = {webkit: noZoom.webkit};
const noPreload = {
  webkit: 'WebDriver classic runs no script before the page\'s own, so the clock cannot stand still for the seed',
};
const noSoundDevice = {
  firefox: 'Firefox keeps Web Audio suspended on a machine with no sound device, as this one is',
};

function centre(square) { return {x: square.x + pitch / 2, y: square.y + pitch / 2}; }
function cellCentre(cell) { return centre(cellSquare(cell % 4, Math.floor(cell / 4))); }

// The 2D board's lit cells, told apart by brightness: every cell square shows
// one of two images.
function litCells(screen) {
  const brightness = [];
  for (let cell = 0; cell < 16; cell++) {
    const square = cellSquare(cell % 4, Math.floor(cell / 4));
    let sum = 0;
    for (let y = square.y; y < square.y + square.h; y++)
      for (let x = square.x; x < square.x + square.w; x++) sum += screen[(y * width + x) * 3];
    brightness.push(sum);
  }
  const kinds = [...new Set(brightness)].sort((a, b) => a - b);
  assert.ok(kinds.length <= 2, `every cell is lit or dark (${kinds.length} looks)`);
  return brightness.map((b) => kinds.length === 2 && b === kinds[1]);
}

// One cell square's pixels.
function squareOf(screen, cell) {
  const square = cellSquare(cell % 4, Math.floor(cell / 4));
  const rows = [];
  for (let y = square.y; y < square.y + pitch; y++)
    rows.push(screen.subarray((y * width + square.x) * 3, (y * width + square.x + pitch) * 3));
  return Buffer.concat(rows);
}

// A new BombSquad game: sixteen cells, all covered alike (a new FlipFlop game
// has lit and dark ones, a Tile game numbers).
function isBombSquad(screen) {
  const first = squareOf(screen, 0);
  return [...Array(16).keys()].every((cell) => squareOf(screen, cell).equals(first)) &&
         !first.equals(squareOf(screen, -1));
}

// The cells a press flips on the 2D board with wrap-around on; also the cell
// and the four neighbours Life counts.
function cross(cell) {
  const x = cell % 4, y = Math.floor(cell / 4);
  return [cell, ((x + 1) % 4) + 4 * y, ((x + 3) % 4) + 4 * y, x + 4 * ((y + 1) % 4), x + 4 * ((y + 3) % 4)];
}

// Presses that turn every lit cell dark.
function solve(lit) {
  const presses = pressesToClear(lit, cross);
  assert.ok(presses, 'the board can be solved');
  return presses;
}

// An update that draws the whole board again: a new game's redraw shows the
// board, and the panel only where it changed.
function drawsTheBoard(p) { return p.x === 0 && p.y === 0 && p.w >= 600 && p.h === height; }

// The screen updates since `count` that drew a victory or defeat picture.
async function picturesSince(game, count) {
  return game.evaluate((n) => ZendrelPage.presentsSince(n).filter((p) => p.w === 400 && p.h === 200).length, count);
}

let site;
before(async () => { site = await startSite(); });
after(async () => { if (site) await site.stop(); });

for (const name of engines) {
  describe(name, () => {
    let engine;
    before(async () => { engine = await launch(name); });
    after(async () => { if (engine) await engine.close(); });

    // Opens the game, runs body, closes the tab; a fault of WebKit's driver
    // runs it all again on WebKit started anew (withGameOnceMore).
    async function withGame(options, body) {
      await withGameOnceMore(engine, () => Game.open(engine, site.url, options), body);
    }

    test('the page loads without a console message and shows the desktop menu through the same gamma', async () => {
      await withGame({}, async (game) => {
        const desktop = await desktopScreenshot();
        assert.deepEqual(game.messages, [], 'nothing on the console');
        assert.equal(await game.evaluate(() => document.title), 'OS4 version of Zendrel v1.0.2001.11.16');
        const shown = await game.screen();
        // Opaque images match the desktop pixel for pixel; the panel's
        // overlay is blended.
        const board = compareWithDesktop(shown, desktop, boardArea, 'the menu');
        assert.equal(board, 0, 'the menu\'s opaque board area matches exactly');
        const blended = compareWithDesktop(shown, desktop, {x: 600, y: 0, w: 200, h: 600}, 'the menu panel');
        assert.ok(blended < 200 * 600 * 3, 'most of the panel matches exactly too');
      });
    });

    test('an update shows its rectangle of the screen through the ramp, opaque, and nothing around it', async () => {
      await withGame({}, async (game) => {
        const result = await game.evaluate(() => {
          // Every level in every channel, with the unused byte from clear to
          // opaque, written into the screen's memory at (100, 10).
          const memory = ZendrelPage.screenMemory();
          const at = (x, y) => memory.start + y * memory.pitch + x;
          const left = 100, top = 10, w = 256, h = 4;
          const saved = [];
          for (let y = top; y < top + h; y++) saved.push(memory.words.slice(at(left, y), at(left + w, y)));
          const write = () => {
            for (let y = 0; y < h; y++) {
              for (let v = 0; v < w; v++)
                memory.words[at(left + v, top + y)] = (v | (255 - v) << 8 | ((v * 7) & 255) << 16 | [0, 1, 128, 255][y] << 24) >>> 0;
            }
          };
          const canvas = document.getElementById('screen').getContext('2d');
          // The rectangle and a pixel's border around it, as RGBA bytes.
          const read = () => Array.from(canvas.getImageData(left - 1, top - 1, w + 2, h + 2).data);
          const before = read();
          const expected = (ramp) => {
            const bytes = before.slice();
            for (let y = 0; y < h; y++) {
              for (let v = 0; v < w; v++) {
                const i = 4 * ((y + 1) * (w + 2) + v + 1);
                const levels = [v, 255 - v, (v * 7) & 255];
                for (let c = 0; c < 3; c++) bytes[i + c] = ramp ? ramp[256 * c + levels[c]] : levels[c];
                bytes[i + 3] = 255;
              }
            }
            return bytes;
          };
          const gamma = ZendrelPage.ramp;
          // A ramp of its own for each channel, none of them in order.
          const other = new Uint8Array(768);
          for (let i = 0; i < 768; i++) other[i] = ((i & 255) * 37 + (i >> 8) * 101 + 11) & 255;
          const runs = [];
          try {
            for (const ramp of [gamma, other, null, gamma]) {
              ZendrelPage.ramp = ramp;
              write();
              ZendrelPage.present(SDL.screen, left, top, w, h);
              runs.push({wanted: expected(ramp), shown: read()});
            }
          } finally {
            ZendrelPage.ramp = gamma;
            saved.forEach((row, y) => memory.words.set(row, at(left, top + y)));
            ZendrelPage.present(SDL.screen, left, top, w, h);
          }
          return {gammaSet: gamma !== null, runs, restored: read(), before};
        });
        assert.ok(result.gammaSet, 'the program set its gamma');
        result.runs.forEach((run, k) => {
          const wrong = run.shown.findIndex((value, i) => value !== run.wanted[i]);
          assert.equal(wrong, -1, `ramp ${k}: byte ${wrong} shows ${run.shown[wrong]}, not ${run.wanted[wrong]}`);
        });
        assert.deepEqual(result.restored, result.before, 'the screen shows what it did before');
      });
    });

    test('the FlipFlop logo opens FlipFlop; a press flips exactly its cell and neighbours, with the click', async (t) => {
      await withGame({}, async (game) => {
        const menu = await game.screen();
        assert.equal(await game.evaluate(() => ZendrelPage.audioContext), null, 'no sound before a click');
        await game.click(flipFlopLogo.x, flipFlopLogo.y);
        const board = await game.screen();
        assert.ok(!sameArea(menu, board, boardArea), 'the screen changed');
        // FlipFlop's 2D board sits on black.
        assert.deepEqual([...board.subarray(0, 3)], [0, 0, 0]);
        const lit = litCells(board);
        assert.ok(lit.some((on) => on), 'a new game has lit cells');

        // A press that does not win, so no victory picture covers the board.
        const cell = [5, 6, 9, 10, 0].find((c) => !lit.every((on, i) => on === cross(c).includes(i)));
        await game.click(cellCentre(cell).x, cellCentre(cell).y);
        const after = await game.screen();
        const flipped = cross(cell);
        for (let other = 0; other < 16; other++) {
          const square = cellSquare(other % 4, Math.floor(other / 4));
          assert.equal(!sameArea(board, after, square), flipped.includes(other), `cell ${other} changed or not`);
        }
        const everywhere = changedArea(board, after);
        const inFlipped = flipped.reduce((n, c) => {
          const changed = changedArea(board, after, cellSquare(c % 4, Math.floor(c / 4)));
          return n + (changed ? changed.count : 0);
        }, 0);
        assert.equal(everywhere.count, inFlipped, 'nothing outside the five cells changed');
        assert.deepEqual(litCells(after), lit.map((on, i) => (flipped.includes(i) ? !on : on)));

        // The click, as the browser's audio received it: a 512 Hz burst of
        // 214 samples at 8192 per second, then silence.
        const sound = await game.evaluate(() => ZendrelPage.lastSound && {
          samples: Array.from(ZendrelPage.lastSound, (v) => Math.round(v * 32768)),
          rate: ZendrelPage.audio.freq,
          state: ZendrelPage.audioContext.state,
        });
        assert.ok(sound, 'the press played a sound');
        assert.equal(sound.rate, 8192);
        if (noSoundDevice[name]) t.diagnostic(`the audio's state is not checked: ${noSoundDevice[name]}`);
        else assert.equal(sound.state, 'running', 'the first click started the audio');
        assert.deepEqual(sound.samples.slice(0, 11), [0, 24, 90, 177, 256, 295, 271, 171, 0, -220, -452]);
        assert.deepEqual(sound.samples.slice(204, 214), [-2, -2, -1, 0, 0, 0, 1, 1, 1, 0]);
        assert.ok(sound.samples.slice(214).every((v) => v === 0), 'silence after the click');
        assert.deepEqual(game.errors(), []);
      });
    });

    test('a canvas the browser gives back blank shows the whole screen again', async () => {
      await withGame({}, async (game) => {
        await game.click(flipFlopLogo.x, flipFlopLogo.y);
        await game.click(newGameButton.x, newGameButton.y);
        const shown = await game.screen();
        await game.evaluate(() => Module.canvas.getContext('2d').clearRect(0, 0, 800, 600));
        assert.ok(!sameArea(shown, await game.screen()), 'the canvas was blank');
        await game.evaluate(() => Module.canvas.dispatchEvent(new Event('contextrestored')));
        assert.ok(sameArea(shown, await game.screen()), 'the screen is back, panel and all');
        assert.deepEqual(game.errors(), []);
      });
    });

    test('solving FlipFlop shows the victory picture for five seconds while the page stays responsive', async () => {
      await withGame({}, async (game) => {
        await game.click(flipFlopLogo.x, flipFlopLogo.y);
        const presses = solve(litCells(await game.screen()));
        assert.ok(presses.length > 0);
        for (const cell of presses.slice(0, -1)) await game.click(cellCentre(cell).x, cellCentre(cell).y);
        const last = cellCentre(presses[presses.length - 1]);
        const beforeWin = await game.screen();
        const at = await game.pagePoint(last.x, last.y);
        const shownBefore = await game.presents();
        await game.tab.click(at.x, at.y);
        await game.tab.waitFor((n) => ZendrelPage.presentsSince(n).some((p) => p.w === 400 && p.h === 200),
                               5000, shownBefore);
        const duringPause = await game.screen();
        assert.ok(changedArea(beforeWin, duringPause, pictureArea).count > 20000);
        // The page answers while the program pauses: a pause that blocked
        // the page would answer only once the screen had been drawn again.
        const during = await game.evaluate((n) => ({idle: ZendrelPage.idle, presents: ZendrelPage.presentsSince(n)}),
                                           shownBefore);
        assert.deepEqual({idle: during.idle, redrawn: during.presents.some(drawsTheBoard)}, {idle: false, redrawn: false},
                         'the page answers during the pause');

        await game.settled(15000);
        const presents = await game.evaluate((n) => ZendrelPage.presentsSince(n), shownBefore);
        const picture = presents.findIndex((p) => p.w === 400 && p.h === 200);
        const redraw = presents.slice(picture + 1).find(drawsTheBoard);
        assert.ok(redraw, 'the board is drawn again after the picture');
        const pause = redraw.at - presents[picture].at;
        assert.ok(pause >= 4990, `the victory picture stays ${pause} ms`);
        const afterPause = await game.screen();
        assert.deepEqual(litCells(afterPause), new Array(16).fill(false), 'every cell is dark');
        assert.ok(!sameArea(duringPause, afterPause, pictureArea), 'the picture is gone');
        assert.deepEqual(game.errors(), []);
      });
    });

    test('in BombSquad a right-click flags a cell and takes the flag off; so does a Shift-click', async () => {
      await withGame({}, async (game) => {
        await game.evaluate(() => {
          window.menusShown = 0;
          window.addEventListener('contextmenu', (event) => { if (!event.defaultPrevented) window.menusShown++; });
        });
        await game.click(bombSquadLogo.x, bombSquadLogo.y);
        const board = await game.screen();
        const square = cellSquare(1, 2);
        const at = centre(square);

        await game.click(at.x, at.y, {button: 'right'});
        const flagged = await game.screen();
        const changed = changedArea(board, flagged);
        assert.ok(changed, 'the right-click changed the screen');
        assert.ok(changed.x >= square.x && changed.y >= square.y && changed.x + changed.w <= square.x + pitch &&
                  changed.y + changed.h <= square.y + pitch, 'only the clicked cell changed');
        assert.equal(await game.evaluate(() => window.menusShown), 0, 'the page menu stayed away');

        await game.click(at.x, at.y, {button: 'right'});
        assert.ok(sameArea(board, await game.screen(), boardArea), 'the second right-click takes the flag off');

        await game.click(at.x, at.y, {shift: true});
        assert.ok(sameArea(flagged, await game.screen(), boardArea), 'a Shift-click flags the same way');
        assert.deepEqual(game.errors(), []);
      });
    });

    test('the help opens over the board as the desktop draws it and closes from the panel', async () => {
      await withGame({}, async (game) => {
        await game.click(flipFlopLogo.x, flipFlopLogo.y);
        const board = await game.screen();
        await game.click(helpButton.x, helpButton.y);
        const help = await game.screen();
        // The desktop's help page, opened the same way: its text and
        // pictures, pixel for pixel where nothing is blended.
        const desktop = await desktopScreenshot([[flipFlopLogo.x, flipFlopLogo.y], [helpButton.x, helpButton.y]]);
        const blended = compareWithDesktop(help, desktop, boardArea, 'the help page');
        assert.ok(blended < 600 * 600 * 3 / 10, `the help page matches the desktop's (${blended} blended channels)`);
        assert.ok(changedArea(board, help, boardArea).count > 50000, 'a help page covers the board');
        assert.ok(!sameArea(board, help, {x: 600, y: 534, w: 200, h: 66}), 'the help button is lit');
        await game.click(helpButton.x, helpButton.y);
        assert.ok(sameArea(board, await game.screen()), 'the game is back as it was');
        assert.deepEqual(game.errors(), []);
      });
    });

    test('Quit ends the program and the page says how to play again', async () => {
      await withGame({}, async (game) => {
        const quit = await game.pagePoint(quitButton.x, quitButton.y);
        await game.tab.click(quit.x, quit.y);
        await game.tab.waitFor(() => document.body.classList.contains('ended'), 5000);
        const note = await game.evaluate(() => ({text: document.getElementById('note').textContent,
                                                 hidden: document.getElementById('note').hidden}));
        assert.equal(note.hidden, false);
        assert.match(note.text, /Reload the page to play again/);
        const shown = await game.presents();
        const logo = await game.pagePoint(flipFlopLogo.x, flipFlopLogo.y);
        await game.tab.click(logo.x, logo.y);
        await sleep(300);
        assert.equal(await game.presents(), shown, 'nothing runs after Quit');
        assert.deepEqual(game.errors(), []);
      });
    });

    // In a 1000 x 900 window the screen is shown 1.25 times as large, 75
    // pixels down. The points are chosen so that a mapping that got the scale
    // or the offset wrong lands on another target (checked below for three
    // such mappings): the BombSquad logo's point on the panel or below the
    // logos, the bottom-right cell's point off the board.
    test('the screen fills a larger window with sharp pixels and clicks land where the player aims', async () => {
      await withGame({viewport: {width: 1000, height: 900}}, async (game) => {
        const box = await game.evaluate(() => {
          const canvas = document.getElementById('screen');
          const rect = canvas.getBoundingClientRect();
          return {x: rect.left, y: rect.top, w: rect.width, h: rect.height,
                  look: getComputedStyle(canvas).imageRendering};
        });
        assert.deepEqual({...box, look: box.look === 'crisp-edges' ? 'pixelated' : box.look},
                         {x: 0, y: 75, w: 1000, h: 750, look: 'pixelated'});
        const wrongly = (x, y) => [
          {x: x * 1.25, y: y * 1.25 + 75},               // the page point, taken as a screen point
          {x: x * 1.25, y: y * 1.25},                    // scaled, the offset left out
          {x: x, y: y + 75 / 1.25},                      // the offset, the scale left out
        ];
        // The logo: (480, 150) is BombSquad's; wrong mappings land below
        // the top row of logos (Maze, nothing) or on its right edge.
        const logo = {x: 480, y: 150};
        const logoAt = (p) => (p.y < 200 ? (p.x < 300 ? 'FlipFlop' : p.x < 600 ? 'BombSquad' : 'panel')
                                         : 'another');
        assert.equal(logoAt(logo), 'BombSquad');
        for (const p of wrongly(logo.x, logo.y)) assert.notEqual(logoAt(p), 'BombSquad');
        const menu = await game.screen();
        await game.click(logo.x, logo.y);
        const opened = await game.screen();
        assert.ok(!sameArea(menu, opened, boardArea));
        assert.ok(isBombSquad(opened), 'BombSquad opened');

        // A right-click on the bottom-right cell (3, 3) flags that cell alone.
        const target = {x: cellSquare(3, 3).x + 30, y: cellSquare(3, 3).y + 30};
        const cellAt = (p) => {
          const x = Math.floor((p.x - 228) / pitch), y = Math.floor((p.y - 228) / pitch);
          return x >= 0 && x < 4 && y >= 0 && y < 4 ? x + 4 * y : 'off the board';
        };
        for (const p of wrongly(target.x, target.y)) assert.notEqual(cellAt(p), 15);
        await game.click(target.x, target.y, {button: 'right'});
        const flagged = await game.screen();
        const changed = changedArea(opened, flagged);
        assert.ok(changed, 'the right-click flagged a cell');
        assert.ok(sameArea(opened, flagged, {x: 0, y: 0, w: 600, h: cellSquare(3, 3).y}) &&
                  sameArea(opened, flagged, {x: 0, y: 0, w: cellSquare(3, 3).x, h: 600}), 'only cell 15 changed');
        assert.deepEqual(game.errors(), []);
      });
    });

    // ---- Touch ------------------------------------------------------------

    const touchOptions = name === 'chromium' ? {phone: 'Pixel 5'} : {};

    test('a tap uncovers a BombSquad cell and a long press flags one', {skip: noTouch[name]}, async () => {
      await withGame(touchOptions, async (game) => {
        // Near the left edge of the BombSquad logo. Where the first touch
        // shows the touch controls (Firefox), the picture shrinks under the
        // finger, and the point it had there is the one that counts.
        await game.tap(310, 100);
        const board = await game.screen();
        assert.ok(isBombSquad(board), 'BombSquad opened');
        const covered = squareOf(board, 6);

        // A long press flags: the cell alone changes, and a right-click
        // takes the flag off again (a loss would have shown the whole board).
        const shownBefore = await game.presents();
        await game.longPress(cellCentre(6).x, cellCentre(6).y);
        const flagged = await game.screen();
        const changed = changedArea(board, flagged);
        assert.ok(changed, 'the long press changed the screen');
        assert.deepEqual(changedArea(board, flagged, cellSquare(2, 1)), changed, 'only the pressed cell changed');
        assert.equal(await picturesSince(game, shownBefore), 0, 'no defeat picture');
        const flag = squareOf(flagged, 6);
        await game.click(cellCentre(6).x, cellCentre(6).y, {button: 'right'});
        assert.ok(squareOf(await game.screen(), 6).equals(covered), 'a right-click takes the long press\'s flag off');

        // A tap uncovers: the cell shows neither the covered look nor a flag.
        await game.tap(cellCentre(9).x, cellCentre(9).y);
        const tapped = squareOf(await game.screen(), 9);
        assert.ok(!tapped.equals(covered), 'the tapped cell is uncovered');
        assert.ok(!tapped.equals(flag), 'the tap did not flag');
        assert.deepEqual(game.errors(), []);
      });
    });

    test('a finger that moves before lifting does nothing; one that stays still long presses', {skip: noTouch[name]},
         async () => {
      await withGame(touchOptions, async (game) => {
        await game.tap(bombSquadLogo.x, bombSquadLogo.y);
        const board = await game.screen();
        const shown = await game.presents();
        const from = await game.pagePoint(cellCentre(5).x, cellCentre(5).y);
        await game.tab.touchDown(from.x, from.y);
        await game.tab.touchMove(from.x + 15, from.y);
        await sleep(700);  // past the long press, had it not moved
        await game.tab.touchUp();
        await sleep(300);
        assert.equal(await game.presents(), shown, 'nothing was drawn');
        assert.ok(sameArea(board, await game.screen()));
        // A few pixels of wander are no move: the long press still counts.
        await game.tab.touchDown(from.x, from.y);
        await game.tab.touchMove(from.x + 4, from.y + 3);
        await sleep(700);
        await game.tab.touchUp();
        await game.settled();
        assert.ok(!sameArea(board, await game.screen(), cellSquare(1, 1)), 'the still finger flagged');
        assert.deepEqual(game.errors(), []);
      });
    });

    test('a long press held on Tile shows the winning arrangement until the finger lifts', {skip: noTouch[name]},
         async () => {
      await withGame(touchOptions, async (game) => {
        await game.tap(tileLogo.x, tileLogo.y);
        const board = await game.screen();
        const at = await game.pagePoint(cellCentre(0).x, cellCentre(0).y);
        await game.tab.touchDown(at.x, at.y);
        await sleep(200);
        assert.ok(sameArea(board, await game.screen()), 'nothing before the long press counts');
        await game.tab.waitFor(() => !document.getElementById('ring').hidden, 2000);
        await game.settled();
        const held = await game.screen();
        // The desktop's winning arrangement, with the right button held.
        const desktop = await desktopScreenshot([[tileLogo.x, tileLogo.y], [cellCentre(0).x, cellCentre(0).y, -3]]);
        compareWithDesktop(held, desktop, boardArea, 'the winning arrangement');
        await sleep(500);
        assert.ok(sameArea(held, await game.screen()), 'it stays while the finger is down');
        await game.tab.touchUp();
        await game.settled();
        assert.ok(sameArea(board, await game.screen()), 'the lift puts the board back');
        assert.equal(await game.evaluate(() => document.getElementById('ring').hidden), true, 'the ring is gone');
        assert.deepEqual(game.errors(), []);
      });
    });

    // The same board on every load: the program seeds its random numbers
    // from the clock when it starts, so the clock stands still until then.
    function sameSeed() {
      const start = 1700000000000, since = performance.now();
      let standing = true;
      Date.now = () => (standing ? start : start + (performance.now() - since));
      const walk = () => {
        if (typeof ZendrelPage !== 'undefined' && ZendrelPage.presentCount > 0) standing = false;
        else setTimeout(walk, 5);
      };
      walk();
    }

    // The picture drawn since `count`, if any, and how long it stayed: the
    // victory's five seconds or the defeat's three.
    async function pictureSince(game, count) {
      await game.settled(15000);
      const presents = await game.evaluate((n) => ZendrelPage.presentsSince(n), count);
      const picture = presents.findIndex((p) => p.w === 400 && p.h === 200);
      if (picture < 0) return null;
      const redraw = presents.slice(picture + 1).find(drawsTheBoard);
      return {won: redraw.at - presents[picture].at >= 4990};
    }

    // Each try plays the same board: the bombs found so far are flagged with
    // long presses and every other covered cell is tapped. A bomb tapped
    // ends the try; once only covered cells are left, they are the bombs,
    // and their long presses win.
    test('a BombSquad game is won with taps and long presses alone', {skip: noTouch[name] || noPreload[name]},
         async () => {
      const bombs = [];
      let won = false;
      for (let tries = 0; tries < 4 && !won; tries++) {
        await withGame({...touchOptions, preload: sameSeed}, async (game) => {
          await game.tap(bombSquadLogo.x, bombSquadLogo.y);
          const covered = squareOf(await game.screen(), 0);
          const shown = await game.presents();
          for (const bomb of bombs) await game.longPress(cellCentre(bomb).x, cellCentre(bomb).y);
          assert.equal(await pictureSince(game, shown), null, 'flags alone end nothing');
          const press = async (cell, hold) => {
            const before = await game.presents();
            await game.touch(cellCentre(cell).x, cellCentre(cell).y, hold);
            return pictureSince(game, before);
          };
          for (let cell = 0; cell < 16 && !won; cell++) {
            if (bombs.includes(cell) || !squareOf(await game.screen(), cell).equals(covered)) continue;
            const picture = await press(cell, 0);
            if (picture && !picture.won) {
              bombs.push(cell);
              return;
            }
            // The last safe cell opened with every bomb flagged wins.
            won = Boolean(picture);
          }
          const board = await game.screen();
          const left = [...Array(16).keys()].filter((c) => squareOf(board, c).equals(covered));
          for (const [i, cell] of left.entries()) {
            const picture = await press(cell, 700);
            assert.equal(Boolean(picture), i === left.length - 1, 'the last flag, and only it, ends the game');
            won = Boolean(picture && picture.won);
          }
          assert.equal(bombs.length + left.length, 2, 'two bombs at level 0');
          assert.deepEqual(game.errors(), []);
        });
      }
      assert.ok(won, `won within four tries (bombs found by losing: ${bombs})`);
    });

    // Life, opened the honest way with taps only: a level-2 Peg game won
    // with its recorded line, the help route to the sixth game's page, and a
    // free spot of the menu.
    test('by touch alone Life opens, and a long press passes exactly one generation', {skip: noTouch[name]},
         async () => {
      await withGame(touchOptions, async (game) => {
        await game.tap(pegLogo.x, pegLogo.y);
        // An upright phone opens a game with its board as wide as the screen:
        // the strip's zoom control shows the whole picture, panel and all.
        if (await game.evaluate(() => document.getElementById('zoom').textContent === 'Whole picture'))
          await game.evaluate(() => document.getElementById('zoom').click());
        await game.tap(levelTwoButton.x, levelTwoButton.y);
        const line = fs.readFileSync(path.join(__dirname, '../../tests/data/peg/b2-2w.sol'), 'utf8')
            .trim().split('\n').map((text) => text.split(' '));
        assert.equal(line[0][0], 'remove');
        const shown = await game.presents();
        await game.tap(cellCentre(Number(line[0][1])).x, cellCentre(Number(line[0][1])).y);
        for (const [, from, over] of line.slice(1)) {
          await game.tap(cellCentre(Number(from)).x, cellCentre(Number(from)).y);
          await game.tap(cellCentre(Number(over)).x, cellCentre(Number(over)).y);
        }
        await game.settled(15000);
        assert.equal(await picturesSince(game, shown), 1, 'the Peg game was won');
        await game.tap(helpButton.x, helpButton.y);
        await game.tap(20 + 216 + 5, 20 + 482 + 5);  // the contents' button to "about"
        await game.tap(20 + 205 + 25, 20 + 200 + 25);  // about's picture leading to "sixth"
        await game.tap(menuButton.x, menuButton.y);  // closes the help
        await game.tap(menuButton.x, menuButton.y);  // back to the menu
        const menu = await game.screen();
        await game.tap(100, 300);
        const life = await game.screen();
        assert.ok(!sameArea(menu, life, boardArea), 'Life opened');
        assert.deepEqual(litCells(life), new Array(16).fill(false), 'Life starts empty');

        await game.tap(cellCentre(5).x, cellCentre(5).y);
        assert.deepEqual(litCells(await game.screen()).flatMap((on, cell) => (on ? [cell] : [])), [5]);
        // One generation in two dimensions with wrap-around: a lone cell
        // dies and its four neighbours, each next to one live cell, are born.
        // Held well past the long press, it is still one generation.
        await game.longPress(cellCentre(15).x, cellCentre(15).y, 1500);
        assert.deepEqual(litCells(await game.screen()).flatMap((on, cell) => (on ? [cell] : [])), [1, 4, 6, 9]);
        assert.deepEqual(game.errors(), []);
      });
    });

    test('the swap control makes a tap flag and a long press uncover, and the page remembers it',
         {skip: noTouch[name]}, async () => {
      await withGame(touchOptions, async (game) => {
        // A device that does not say it has touch shows the control at the
        // first touch: here one on a free spot of the menu, which does nothing.
        if (!(await game.evaluate(() => document.documentElement.classList.contains('touch'))))
          await game.tap(100, 300);
        const swap = await game.evaluate(() => {
          const box = document.getElementById('swap').getBoundingClientRect();
          const screen = document.getElementById('screen').getBoundingClientRect();
          return {x: box.left + box.width / 2, y: box.top + box.height / 2, shown: box.width > 0,
                  outside: box.right <= screen.left || box.left >= screen.right ||
                           box.bottom <= screen.top || box.top >= screen.bottom};
        });
        assert.ok(swap.shown, 'a touch device shows the control');
        assert.ok(swap.outside, 'the control is outside the picture');
        await game.tab.touchDown(swap.x, swap.y);
        await game.tab.touchUp();
        await game.tab.waitFor(() => document.getElementById('swap').getAttribute('aria-pressed') === 'true', 2000);
        assert.match(await game.evaluate(() => document.getElementById('hint').textContent), /Tap: right/);

        await game.tap(bombSquadLogo.x, bombSquadLogo.y);
        const board = await game.screen();
        await game.tap(cellCentre(6).x, cellCentre(6).y);
        const flagged = await game.screen();
        assert.deepEqual(changedArea(board, flagged, boardArea), changedArea(board, flagged, cellSquare(2, 1)));
        await game.click(cellCentre(6).x, cellCentre(6).y, {button: 'right'});
        assert.ok(sameArea(board, await game.screen(), boardArea), 'the swapped tap flagged');
        await game.longPress(cellCentre(9).x, cellCentre(9).y);
        const pressed = squareOf(await game.screen(), 9);
        assert.ok(!pressed.equals(squareOf(board, 9)) && !pressed.equals(squareOf(flagged, 6)),
                  'the swapped long press uncovered');

        await game.tab.reload();
        await game.settled();
        assert.equal(await game.evaluate(() => document.getElementById('swap').getAttribute('aria-pressed')), 'true',
                     'a new visit keeps the swap');
        await game.evaluate(() => localStorage.clear());
        assert.deepEqual(game.errors(), []);
      });
    });

    // ---- The page on a phone ---------------------------------------------

    test('a double tap and a pinch, on the picture or the bars, leave the page unzoomed and unscrolled',
         {skip: noZoom[name]}, async () => {
      await withGame({phone: 'iPhone 13'}, async (game) => {
        const view = () => game.evaluate(() => ({scale: visualViewport.scale, x: scrollX, y: scrollY,
                                                  left: visualViewport.offsetLeft, top: visualViewport.offsetTop}));
        const still = {scale: 1, x: 0, y: 0, left: 0, top: 0};
        const bar = {x: 195, y: 60};  // above the picture, in portrait
        const picture = await game.pagePoint(300, 300);
        for (const at of [bar, picture]) {
          for (let tap = 0; tap < 2; tap++) {
            await game.tab.cdp('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{...at, id: 1}]});
            await game.tab.cdp('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
            await sleep(60);
          }
          await sleep(400);
          assert.deepEqual(await view(), still, `a double tap at ${at.x}, ${at.y}`);
          // Two fingers spread apart.
          const fingers = (d) => [{x: at.x - d, y: at.y, id: 1}, {x: at.x + d, y: at.y + 1, id: 2}];
          await game.tab.cdp('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers(10)});
          for (let d = 20; d <= 150; d += 10)
            await game.tab.cdp('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: fingers(d)});
          await game.tab.cdp('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
          await sleep(400);
          assert.deepEqual(await view(), still, `a pinch at ${at.x}, ${at.y}`);
          // One finger dragged: no scrolling.
          await game.tab.cdp('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{...at, id: 1}]});
          for (let d = 10; d <= 200; d += 20)
            await game.tab.cdp('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x: at.x, y: at.y - d, id: 1}]});
          await game.tab.cdp('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
          await sleep(300);
          assert.deepEqual(await view(), still, `a drag from ${at.x}, ${at.y}`);
        }
        assert.deepEqual(game.errors(), []);
      });
    });

    test('on a phone the game fills the screen in both orientations with the controls beside it',
         {skip: noPhone[name]}, async () => {
      for (const landscape of [false, true]) {
        // Firefox: a window of the phone's size, shown to be touched first.
        const options = name === 'chromium' ? {phone: 'Pixel 5', landscape}
                                            : {viewport: landscape ? {width: 851, height: 393} : {width: 393, height: 851}};
        await withGame(options, async (game) => {
          if (!(await game.evaluate(() => document.documentElement.classList.contains('touch'))))
            await game.tap(100, 300);
          const boxes = await game.evaluate(() => {
            const box = (id) => {
              const r = document.getElementById(id).getBoundingClientRect();
              return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, w: r.width, h: r.height};
            };
            return {screen: box('screen'), swap: box('swap'), full: box('fullscreen'), hint: box('hint'),
                    hintText: document.getElementById('hint').textContent,
                    view: {w: innerWidth, h: innerHeight}, scrolls: document.scrollingElement.scrollHeight};
          });
          const {screen, view} = boxes;
          const what = landscape ? 'landscape' : 'portrait';
          assert.ok(Math.abs(screen.w / screen.h - 4 / 3) < 0.01, `${what}: the picture keeps its shape`);
          // The picture takes the whole of the screen's short side, less the
          // controls' strip where the sides are nearly 4:3.
          if (landscape) assert.equal(screen.h, view.h, `${what}: the picture is as tall as the screen`);
          else assert.equal(screen.w, view.w, `${what}: the picture is as wide as the screen`);
          assert.ok(boxes.scrolls <= view.h, `${what}: nothing to scroll`);
          for (const control of ['swap', 'full', 'hint']) {
            const c = boxes[control];
            assert.ok(c.w > 0 && c.h > 0, `${what}: ${control} is shown`);
            assert.ok(c.right <= screen.left || c.left >= screen.right || c.bottom <= screen.top ||
                      c.top >= screen.bottom, `${what}: ${control} is outside the picture`);
            assert.ok(c.left >= 0 && c.top >= 0 && c.right <= view.w && c.bottom <= view.h,
                      `${what}: ${control} is on the screen`);
          }
          assert.match(boxes.hintText, /Long press: right click/);
        });
      }
    });

    test('the full-screen button takes the page full screen', {skip: noPhone[name]}, async () => {
      await withGame(name === 'chromium' ? {phone: 'Pixel 5'} : {viewport: {width: 393, height: 851}}, async (game) => {
        if (!(await game.evaluate(() => document.documentElement.classList.contains('touch'))))
          await game.tap(100, 300);
        const at = await game.evaluate(() => {
          const box = document.getElementById('fullscreen').getBoundingClientRect();
          return {x: box.left + box.width / 2, y: box.top + box.height / 2};
        });
        await game.tab.touchDown(at.x, at.y);
        await game.tab.touchUp();
        await game.tab.waitFor(() => document.fullscreenElement === document.documentElement, 3000);
        assert.deepEqual(game.errors(), []);
      });
    });

    // ---- Installable, offline ----------------------------------------------

    test('the manifest names the app, its icons and a full-screen display', async () => {
      await withGame({}, async (game) => {
        const manifest = await game.evaluate(async () => {
          const link = document.querySelector('link[rel="manifest"]');
          const response = await fetch(link.href);
          const body = await response.json();
          const icons = [];
          for (const icon of body.icons) {
            const image = new Image();
            image.src = new URL(icon.src, link.href).href;
            await image.decode();
            icons.push({sizes: icon.sizes, type: icon.type, drawn: `${image.naturalWidth}x${image.naturalHeight}`});
          }
          return {name: body.name, display: body.display, start: body.start_url, icons};
        });
        assert.equal(manifest.name, 'Zendrel');
        assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
        assert.equal(manifest.start, './');
        for (const size of ['192x192', '512x512'])
          assert.ok(manifest.icons.some((icon) => icon.sizes === size && icon.drawn === size && icon.type === 'image/png'),
                    `an icon of ${size}`);
        for (const icon of manifest.icons) assert.equal(icon.drawn, icon.sizes, 'each icon is the size it says');
      });
    });

    test('with the network gone, a second visit draws the menu from the service worker', async (t) => {
      await onceMoreAfterDriverFault(engine, () => offlineVisit(t));
    });

    async function offlineVisit(t) {
      // A server of its own, stopped halfway: the network is gone for it.
      const own = await startSite();
      try {
        const tab = await engine.newTab({});
        const game = new Game(tab);
        try {
          await tab.goto(own.url);
          await game.settled();
          if (!(await game.evaluate(() => 'serviceWorker' in navigator))) {
            t.skip(`${name} gives this page no service workers (navigator.serviceWorker is missing)`);
            return;
          }
          await tab.waitFor(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            return Boolean(registration && registration.active && navigator.serviceWorker.controller);
          }, 20000);
          const online = await game.screen();
          await own.stop();
          if (name === 'chromium')
            await tab.cdp('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1,
                                                               uploadThroughput: -1});
          await tab.reload();
          await game.settled();
          assert.ok(sameArea(online, await game.screen()), 'the menu is drawn as online');
          await game.click(flipFlopLogo.x, flipFlopLogo.y);
          assert.ok(!sameArea(online, await game.screen(), boardArea), 'and plays');
        } finally {
          await game.close();
        }
      } finally {
        await own.stop();
      }
    }
  });
}

// ---- The server ------------------------------------------------------------

function get(port, requestPath) {
  return new Promise((resolve, reject) => {
    http.get({host: '127.0.0.1', port, path: requestPath}, (response) => {
      response.resume();
      response.on('end', () => resolve(response.statusCode));
    }).on('error', reject);
  });
}

test('the server answers every bad request and keeps serving', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zendrel-site-'));
  const server = createServer(folder);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const {port} = server.address();
  try {
    fs.writeFileSync(path.join(folder, 'index.html'), 'page');
    const cases = [
      ['/%E0%A4%A', 400], ['/%ZZ', 400], ['/%00', 400], ['/a%00b.js', 400], ['/%', 400],
      ['/missing.js', 404], ['/index.html/', 404], ['/..%2f..%2fetc%2fpasswd', 403], ['/', 200],
    ];
    for (const [requestPath, status] of cases) assert.equal(await get(port, requestPath), status, requestPath);

    // A file replaced and removed while it is asked for, as a rebuild does.
    const file = path.join(folder, 'zendrel.wasm');
    const statuses = new Set();
    let rewriting = true;
    const rewriter = (async () => {
      for (let round = 0; rewriting && round < 2000; round++) {
        fs.writeFileSync(file + '.new', Buffer.alloc(1000 + (round % 7) * 5000, round));
        fs.renameSync(file + '.new', file);
        if (round % 3 === 0) fs.rmSync(file);
        await new Promise((resolve) => setImmediate(resolve));
      }
    })();
    for (let request = 0; request < 300; request++) statuses.add(await get(port, '/zendrel.wasm'));
    rewriting = false;
    await rewriter;
    assert.deepEqual([...statuses].filter((s) => s !== 200 && s !== 404), [], 'only 200 and 404');
    assert.ok(server.listening);
    assert.equal(await get(port, '/'), 200, 'a good request after them is served');
  } finally {
    await new Promise((resolve) => server.close(resolve));
    fs.rmSync(folder, {recursive: true, force: true});
  }
});
