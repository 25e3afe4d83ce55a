// A real finger on the page, for the zoom tests and zoom-measure.js: two
// fingers that pinch and pan (Chromium's touch emulation), taps spread
// around their aim as a fingertip's are, and the FlipFlop 4-D board read back
// from the game's own pixels.
'use strict';
const assert = require('node:assert/strict');
const {sleep, width} = require('./browser.js');

// The sizes a player's screen comes in: two phones held upright, one turned,
// and a tablet (Chromium's emulation, touch on).
const sizes = [
  {name: '360x640', phone: 'small Android', landscape: false},
  {name: '390x844', phone: 'iPhone 13', landscape: false},
  {name: '844x390', phone: 'iPhone 13', landscape: true},
  {name: '768x1024', phone: 'iPad', landscape: false},
];

// The 4-D board: cell c's square on the screen (cell pitch 36, block pitch
// 148, origin (6, 6)), its neighbours and the cells a press flips.
function cellSquare4(cell) {
  const c = [0, 1, 2, 3].map((i) => (cell >> (2 * i)) & 3);
  return {x: 6 + 36 * c[0] + 148 * c[2], y: 6 + 36 * c[1] + 148 * c[3], w: 36, h: 36};
}

function cellCentre4(cell) {
  const square = cellSquare4(cell);
  return {x: square.x + 18, y: square.y + 18};
}

function cross4(cell, wrap) {
  const cells = [cell];
  for (let axis = 0; axis < 4; axis++) {
    const c = (cell >> (2 * axis)) & 3;
    for (const step of [1, 3]) {
      const to = wrap ? (c + step) % 4 : c + (step === 1 ? 1 : -1);
      if (to >= 0 && to <= 3) cells.push(cell + ((to - c) << (2 * axis)));
    }
  }
  return cells.sort((a, b) => a - b);
}

// The cells whose square differs between two screens (RGB, 800 x 600), of
// `count` cells placed by squareOf (a 4-D board's by default).
function changedCells(before, after, count = 256, squareOf = cellSquare4) {
  const changed = [];
  for (let cell = 0; cell < count; cell++) {
    const square = squareOf(cell);
    let differs = false;
    for (let y = square.y; y < square.y + square.h && !differs; y++) {
      const from = (y * width + square.x) * 3;
      differs = !before.subarray(from, from + square.w * 3).equals(after.subarray(from, from + square.w * 3));
    }
    if (differs) changed.push(cell);
  }
  return changed;
}

// Whether a press's changes are exactly the cross of `cell` (with wrap-around
// or without: a press on any other cell flips another set either way).
function flippedExactly(changed, cell) {
  const key = changed.join(',');
  return key === cross4(cell, true).join(',') || key === cross4(cell, false).join(',');
}

// Seeded numbers: mulberry32, and normal ones by Box and Muller.
function random(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const normal = () => Math.sqrt(-2 * Math.log(1 - next())) * Math.cos(2 * Math.PI * next());
  return {next, normal};
}

// A fingertip's spread around its aim (Bi and Zhai's model): for a target W
// millimetres wide, sigma x squared = 0.0075 W^2 + 1.68 mm^2 and sigma y
// squared = 0.0108 W^2 + 1.33 mm^2; a CSS pixel is about 0.16 mm.
const mmPerPixel = 0.16;
function spread(targetPixels) {
  const w = targetPixels * mmPerPixel;
  return {x: Math.sqrt(0.0075 * w * w + 1.68) / mmPerPixel, y: Math.sqrt(0.0108 * w * w + 1.33) / mmPerPixel};
}

// Where the picture point (x, y) is on the page now, as the page says, or
// where the canvas shows it on a page that does not say (the page before
// zooming); null off the screen.
function pageOf(game, x, y) {
  return game.evaluate((x, y) => {
    if (Module.pictureToPage) return Module.pictureToPage(x, y);
    const box = document.getElementById('screen').getBoundingClientRect();
    const at = {x: box.left + x * box.width / 800, y: box.top + y * box.height / 600};
    return at.x >= 0 && at.y >= 0 && at.x < innerWidth && at.y < innerHeight ? at : null;
  }, x, y);
}

// The size on the page, in CSS pixels, of w x h picture pixels.
async function shownSize(game, w = 36, h = 36) {
  const a = await game.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return {sx: box.width / 800, sy: box.height / 600};
  });
  return {w: w * a.sx, h: h * a.sy};
}

// Touches through Chromium's DevTools protocol: fingers are {x, y, id}.
function touches(game, type, fingers) {
  return game.tab.cdp('Input.dispatchTouchEvent', {type, touchPoints: fingers});
}

// Two fingers `from` CSS pixels apart around `at`, spread to `to` apart in
// a dozen moves and lifted: one pinch (closer together, it zooms out).
async function pinch(game, at, from, to, steps = 12) {
  const fingers = (d) => [{x: at.x - d / 2, y: at.y, id: 1}, {x: at.x + d / 2, y: at.y, id: 2}];
  await touches(game, 'touchStart', fingers(from));
  for (let i = 1; i <= steps; i++) {
    await touches(game, 'touchMove', fingers(from + (to - from) * i / steps));
    await sleep(8);
  }
  await touches(game, 'touchEnd', []);
  await sleep(50);
}

// Two fingers 60 px apart at `at` dragged by (dx, dy) and lifted.
async function drag2(game, at, dx, dy, steps = 10) {
  const fingers = (t) => [{x: at.x - 30 + dx * t, y: at.y + dy * t, id: 1}, {x: at.x + 30 + dx * t, y: at.y + dy * t, id: 2}];
  await touches(game, 'touchStart', fingers(0));
  for (let i = 1; i <= steps; i++) {
    await touches(game, 'touchMove', fingers(i / steps));
    await sleep(8);
  }
  await touches(game, 'touchEnd', []);
  await sleep(50);
}

// One quick tap at a page point.
async function tapAt(game, at) {
  await touches(game, 'touchStart', [{x: at.x, y: at.y, id: 1}]);
  await touches(game, 'touchEnd', []);
  await game.settled();
}

// A tap on the picture point (x, y), which must be in view.
async function tapPicture(game, x, y) {
  const at = await pageOf(game, x, y);
  assert.ok(at, `picture point ${x}, ${y} is on the screen`);
  await tapAt(game, at);
}

// One pinch as the tests and the figures take it: fingers 60 CSS pixels
// apart spread to 180 (three times as far) around the board's centre.
async function onePinch(game) {
  const centre = await pageOf(game, 300, 300);
  assert.ok(centre, 'the board\'s centre is on the screen');
  await pinch(game, centre, 60, 180);
}

// Taps spread as a fingertip's around cells in view, each checked in the
// game's own pixels: how many flipped exactly the cross of the cell aimed at.
async function spreadTaps(game, taps = 40, seed = 1) {
  const rng = random(seed);
  const inView = [];
  for (let cell = 0; cell < 256; cell++) {
    const s = cellSquare4(cell);
    if ((await pageOf(game, s.x, s.y)) && (await pageOf(game, s.x + s.w - 1, s.y + s.h - 1))) inView.push(cell);
  }
  assert.ok(inView.length > 0, 'some cells are in view');
  const size = await shownSize(game);
  const sigma = spread(size.w);
  let hits = 0;
  let before = await game.screen();
  const misses = [];
  for (let i = 0; i < taps; i++) {
    const cell = inView[Math.floor(rng.next() * inView.length)];
    const aim = cellCentre4(cell);
    const at = await pageOf(game, aim.x, aim.y);
    const point = {x: at.x + rng.normal() * sigma.x, y: at.y + rng.normal() * sigma.y};
    await tapAt(game, point);
    const after = await game.screen();
    const changed = changedCells(before, after);
    if (flippedExactly(changed, cell)) hits++;
    else misses.push({cell, changed});
    before = after;
  }
  return {hits, taps, misses, cellsInView: inView.length, cell: size.w, sigma};
}

module.exports = {
  sizes, cellSquare4, cellCentre4, cross4, changedCells, flippedExactly, random, spread, pageOf, shownSize,
  touches, pinch, drag2, tapAt, tapPicture, onePinch, spreadTaps,
};
