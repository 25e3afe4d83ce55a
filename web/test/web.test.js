// Zendrel's web build in Debian's headless Chromium: what a player sees and
// hears, compared with the desktop program where the two must agree.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {
  Game, startSite, launch, desktopScreenshot, changedArea, sameArea, cellSquare, levelsShowing, width, height, pitch,
} = require('./browser.js');

const flipFlopLogo = {x: 150, y: 100};
const bombSquadLogo = {x: 450, y: 100};
const quitButton = {x: 700, y: 560};
const helpButton = {x: 700, y: 566};
const boardArea = {x: 0, y: 0, w: 600, h: 600};

let site, chromium;
before(async () => {
  site = await startSite();
  chromium = await launch();
});
after(async () => {
  if (chromium) await chromium.close();
  if (site) site.server.close();
});

function centre(square) { return {x: square.x + pitch / 2, y: square.y + pitch / 2}; }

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

// The cells a press flips on the 2D board with wrap-around on.
function cross(cell) {
  const x = cell % 4, y = Math.floor(cell / 4);
  return [cell, ((x + 1) % 4) + 4 * y, ((x + 3) % 4) + 4 * y, x + 4 * ((y + 1) % 4), x + 4 * ((y + 3) % 4)];
}

// Presses that turn every lit cell dark: Gaussian elimination over GF(2).
function solve(lit) {
  const rows = lit.map((on, cell) => {
    const row = new Array(17).fill(0);
    for (let press = 0; press < 16; press++) if (cross(press).includes(cell)) row[press] = 1;
    row[16] = on ? 1 : 0;
    return row;
  });
  const pivots = [];
  let r = 0;
  for (let c = 0; c < 16 && r < 16; c++) {
    const p = rows.findIndex((row, i) => i >= r && row[c]);
    if (p < 0) continue;
    [rows[r], rows[p]] = [rows[p], rows[r]];
    rows.forEach((row, i) => { if (i !== r && row[c]) for (let k = c; k < 17; k++) row[k] ^= rows[r][k]; });
    pivots.push(c);
    r++;
  }
  assert.ok(rows.slice(r).every((row) => row[16] === 0), 'the board can be solved');
  const presses = [];
  pivots.forEach((c, i) => { if (rows[i][16]) presses.push(c); });
  return presses;
}

test('the page loads without a console message and shows the desktop menu through the same gamma', async () => {
  const game = await Game.open(chromium.browser, site.url);
  const desktop = await desktopScreenshot();
  try {
    assert.deepEqual(game.messages, [], 'nothing on the console');
    assert.equal(await game.page.title(), 'OS4 version of Zendrel v1.0.2001.11.16');
    const shown = await game.screen();
    // Opaque images match the desktop pixel for pixel. Where a translucent
    // image is blended (the panel's overlay), the canvas rounds its blend its
    // own way: at most two levels off before the gamma ramp.
    let blended = 0;
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        for (let c = 0; c < 3; c++) {
          const i = (y * width + x) * 3 + c;
          if (shown[i] === desktop[i]) continue;
          assert.ok(x >= 600, `pixel (${x}, ${y}) is ${shown[i]}, the desktop shows ${desktop[i]}`);
          assert.ok(levelsShowing(shown[i]).length, `pixel (${x}, ${y}) is ${shown[i]}, a level the ramp never gives`);
          const gap = Math.min(...levelsShowing(shown[i]).flatMap(
              (a) => levelsShowing(desktop[i]).map((b) => Math.abs(a - b))));
          assert.ok(gap <= 2, `panel pixel (${x}, ${y}) is ${gap} levels off the desktop's`);
          blended++;
        }
      }
    }
    assert.ok(blended < 200 * 600 * 3, 'most of the panel matches exactly too');
  } finally {
    await game.page.close();
  }
});

test('the FlipFlop logo opens FlipFlop; a press flips exactly its cell and neighbours, with the click', async () => {
  const game = await Game.open(chromium.browser, site.url);
  try {
    const menu = await game.screen();
    assert.equal(await game.page.evaluate(() => ZendrelPage.audioContext), null, 'no sound before a click');
    await game.click(flipFlopLogo.x, flipFlopLogo.y);
    const board = await game.screen();
    assert.ok(!sameArea(menu, board, boardArea), 'the screen changed');
    // FlipFlop's 2D board sits on black.
    assert.deepEqual([...board.subarray(0, 3)], [0, 0, 0]);
    const lit = litCells(board);
    assert.ok(lit.some((on) => on), 'a new game has lit cells');

    // A press that does not win, so no victory picture covers the board.
    const cell = [5, 6, 9, 10, 0].find((c) => !lit.every((on, i) => on === cross(c).includes(i)));
    const pressed = cellSquare(cell % 4, Math.floor(cell / 4));
    await game.click(centre(pressed).x, centre(pressed).y);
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

    // The click, as the browser's audio received it: a 512 Hz burst of 214
    // samples at 8192 per second, then silence.
    const sound = await game.page.evaluate(() => ZendrelPage.lastSound && {
      samples: Array.from(ZendrelPage.lastSound, (v) => Math.round(v * 32768)),
      rate: ZendrelPage.audio.freq,
      state: ZendrelPage.audioContext.state,
    });
    assert.ok(sound, 'the press played a sound');
    assert.equal(sound.rate, 8192);
    assert.equal(sound.state, 'running', 'the first click started the audio');
    assert.deepEqual(sound.samples.slice(0, 11), [0, 24, 90, 177, 256, 295, 271, 171, 0, -220, -452]);
    assert.deepEqual(sound.samples.slice(204, 214), [-2, -2, -1, 0, 0, 0, 1, 1, 1, 0]);
    assert.ok(sound.samples.slice(214).every((v) => v === 0), 'silence after the click');
    assert.deepEqual(game.errors(), []);
  } finally {
    await game.page.close();
  }
});

test('solving FlipFlop shows the victory picture for five seconds while the page stays responsive', async () => {
  const game = await Game.open(chromium.browser, site.url);
  try {
    await game.click(flipFlopLogo.x, flipFlopLogo.y);
    const presses = solve(litCells(await game.screen()));
    assert.ok(presses.length > 0);
    for (const cell of presses.slice(0, -1)) {
      const at = centre(cellSquare(cell % 4, Math.floor(cell / 4)));
      await game.click(at.x, at.y);
    }
    const last = presses[presses.length - 1];
    const beforeWin = await game.screen();
    const at = await game.pagePoint(centre(cellSquare(last % 4, Math.floor(last / 4))).x,
                                    centre(cellSquare(last % 4, Math.floor(last / 4))).y);
    const shownBefore = await game.presents();
    await game.page.mouse.click(at.x, at.y);
    // The picture covers the middle of the board (400 x 200 at (100, 200)).
    await game.page.waitForFunction((n) => ZendrelPage.presents.slice(n).some((p) => p.w === 400 && p.h === 200),
                                    {polling: 10, timeout: 5000}, shownBefore);
    const duringPause = await game.screen();
    assert.ok(changedArea(beforeWin, duringPause, {x: 100, y: 200, w: 400, h: 200}).count > 20000);
    // The page answers while the program pauses: a pause that blocked the
    // page would answer only once the screen had been drawn again.
    const during = await game.page.evaluate((n) => ({
      idle: ZendrelPage.idle,
      redrawn: ZendrelPage.presents.slice(n).some((p) => p.w === 800 && p.h === 600),
    }), shownBefore);
    assert.deepEqual(during, {idle: false, redrawn: false}, 'the page answers during the pause');

    await game.settled(15000);
    const presents = await game.page.evaluate((n) => ZendrelPage.presents.slice(n), shownBefore);
    const picture = presents.findIndex((p) => p.w === 400 && p.h === 200);
    const redraw = presents.slice(picture + 1).find((p) => p.w === width && p.h === height);
    assert.ok(redraw, 'the whole screen is drawn again after the picture');
    const pause = redraw.at - presents[picture].at;
    assert.ok(pause >= 4990, `the victory picture stays ${pause} ms`);
    const afterPause = await game.screen();
    assert.deepEqual(litCells(afterPause), new Array(16).fill(false), 'every cell is dark');
    assert.ok(!sameArea(duringPause, afterPause, {x: 100, y: 200, w: 400, h: 200}), 'the picture is gone');
    assert.deepEqual(game.errors(), []);
  } finally {
    await game.page.close();
  }
});

test('in BombSquad a right-click flags a cell and takes the flag off; so does a Shift-click', async () => {
  const game = await Game.open(chromium.browser, site.url);
  try {
    await game.page.evaluate(() => {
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
    assert.equal(await game.page.evaluate(() => window.menusShown), 0, 'the page menu stayed away');

    await game.click(at.x, at.y, {button: 'right'});
    assert.ok(sameArea(board, await game.screen(), boardArea), 'the second right-click takes the flag off');

    await game.click(at.x, at.y, {shift: true});
    assert.ok(sameArea(flagged, await game.screen(), boardArea), 'a Shift-click flags the same way');
    assert.deepEqual(game.errors(), []);
  } finally {
    await game.page.close();
  }
});

test('the help opens over the board and closes from the panel', async () => {
  const game = await Game.open(chromium.browser, site.url);
  try {
    await game.click(flipFlopLogo.x, flipFlopLogo.y);
    const board = await game.screen();
    await game.click(helpButton.x, helpButton.y);
    const help = await game.screen();
    assert.ok(changedArea(board, help, boardArea).count > 50000, 'a help page covers the board');
    assert.ok(!sameArea(board, help, {x: 600, y: 534, w: 200, h: 66}), 'the help button is lit');
    await game.click(helpButton.x, helpButton.y);
    assert.ok(sameArea(board, await game.screen()), 'the game is back as it was');
    assert.deepEqual(game.errors(), []);
  } finally {
    await game.page.close();
  }
});

test('Quit ends the program and the page says how to play again', async () => {
  const game = await Game.open(chromium.browser, site.url);
  try {
    await game.page.mouse.click(...Object.values(await game.pagePoint(quitButton.x, quitButton.y)));
    await game.page.waitForFunction(() => document.body.classList.contains('ended'), {timeout: 5000});
    const note = await game.page.$eval('#note', (element) => ({text: element.textContent, hidden: element.hidden}));
    assert.equal(note.hidden, false);
    assert.match(note.text, /Reload the page to play again/);
    const shown = await game.presents();
    await game.page.mouse.click(...Object.values(await game.pagePoint(flipFlopLogo.x, flipFlopLogo.y)));
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(await game.presents(), shown, 'nothing runs after Quit');
    assert.deepEqual(game.errors(), []);
  } finally {
    await game.page.close();
  }
});

test('the screen fills a larger window with sharp pixels and clicks land where the player aims', async () => {
  const game = await Game.open(chromium.browser, site.url, {width: 1000, height: 900});
  try {
    const box = await game.page.$eval('#screen', (canvas) => {
      const rect = canvas.getBoundingClientRect();
      return {x: rect.left, y: rect.top, w: rect.width, h: rect.height, look: getComputedStyle(canvas).imageRendering};
    });
    assert.deepEqual(box, {x: 0, y: 75, w: 1000, h: 750, look: 'pixelated'});
    const menu = await game.screen();
    await game.click(bombSquadLogo.x, bombSquadLogo.y);
    const opened = await game.screen();
    assert.ok(!sameArea(menu, opened, boardArea));
    // BombSquad, not FlipFlop: its covered cells are not black where FlipFlop's board has black.
    const c = (cellSquare(0, 0).y * width + cellSquare(0, 0).x - 1) * 3;
    assert.deepEqual([...opened.subarray(c, c + 3)], [0, 0, 0]);
    assert.deepEqual(game.errors(), []);
  } finally {
    await game.page.close();
  }
});
