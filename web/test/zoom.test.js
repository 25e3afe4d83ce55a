// The picture zoomed and panned on a phone: two fingers pinch and pan, one
// finger taps and holds where it is at any zoom, a pen plays like a finger,
// the strip's zoom control and long-press setting, pictures over the board
// shown whole, the page's mapping (Module.pictureToPage / pageToPicture), the
// sound started by a touch, an update after the program's memory grew.
// Chromium emulates the phones with touch; Firefox sends W3C touch actions;
// WebKitGTK's WebDriver sends no touch, so there (and in the others too) the
// touch glue is driven by pointer events dispatched in the page.
'use strict';
const {describe, test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {Game, startSite, launch, cellSquare, sleep, width, pitch} = require('./browser.js');
const {
  sizes, cellSquare4, cellCentre4, changedCells, flippedExactly, pageOf, touches, pinch, drag2, tapAt, tapPicture,
  onePinch, spreadTaps,
} = require('./finger.js');
const {pressesToClear} = require('./flipflop.js');

const engines = (process.env.ZENDREL_BROWSERS ?? 'chromium,firefox,webkit').split(',').filter(Boolean);

const flipFlopLogo = {x: 150, y: 100};
const bombSquadLogo = {x: 450, y: 100};
const fourDimensions = {x: 766, y: 34};
const helpButton = {x: 700, y: 566};
const menuButton = {x: 700, y: 282};
const newGameButton = {x: 700, y: 212};
const levelButton = {x: 602, y: 68, w: 64, h: 32};  // level 0's
const seed = 20261216;

function centre2(cell) {
  const square = cellSquare(cell % 4, Math.floor(cell / 4));
  return {x: square.x + pitch / 2, y: square.y + pitch / 2};
}

// The 2-D board's cells changed between two screens.
function changed2(before, after) {
  return changedCells(before, after, 16, (cell) => cellSquare(cell % 4, Math.floor(cell / 4)));
}

// One 2-D cell's pixels.
function look(screen, cell) {
  const s = cellSquare(cell % 4, Math.floor(cell / 4));
  const rows = [];
  for (let y = s.y; y < s.y + s.h; y++) rows.push(screen.subarray((y * width + s.x) * 3, (y * width + s.x + s.w) * 3));
  return Buffer.concat(rows);
}

function cross2(cell, wrap) {
  const x = cell % 4, y = Math.floor(cell / 4), cells = [cell];
  for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
    const nx = wrap ? (x + dx + 4) % 4 : x + dx, ny = wrap ? (y + dy + 4) % 4 : y + dy;
    if (nx >= 0 && nx < 4 && ny >= 0 && ny < 4) cells.push(nx + 4 * ny);
  }
  return cells.sort((a, b) => a - b);
}

// The lit cells of the 2-D FlipFlop board (two looks told by brightness),
// and presses that turn them all dark.
function lit2(screen) {
  const sums = [];
  for (let cell = 0; cell < 16; cell++) {
    const s = cellSquare(cell % 4, Math.floor(cell / 4));
    let sum = 0;
    for (let y = s.y; y < s.y + s.h; y++) for (let x = s.x; x < s.x + s.w; x++) sum += screen[(y * width + x) * 3];
    sums.push(sum);
  }
  const kinds = [...new Set(sums)].sort((a, b) => a - b);
  return sums.map((sum) => kinds.length === 2 && sum === kinds[1]);
}

function solve2(lit, wrap) {
  return pressesToClear(lit, (press) => cross2(press, wrap));
}

// The picture area's box and the page's zoom (1: the whole picture).
function areaOf(game) {
  return game.evaluate(() => {
    const r = document.getElementById('view').getBoundingClientRect();
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2};
  });
}

// Picture pixels per CSS pixel... the other way: CSS pixels a picture pixel
// takes, read through the page's mapping between two points in view.
async function scaleOf(game) {
  const area = await areaOf(game);
  return game.evaluate((a) => {
    const p = Module.pageToPicture(a.x, a.y), q = Module.pageToPicture(a.x + 10, a.y);
    return 10 / (q.x - p.x);
  }, area);
}

// The picture point at the area's centre.
async function centreOf(game) {
  const area = await areaOf(game);
  return game.evaluate((a) => Module.pageToPicture(a.x, a.y), area);
}

// A tap on a control of the strip.
async function tapControl(game, id) {
  const at = await game.evaluate((id) => {
    const box = document.getElementById(id).getBoundingClientRect();
    return box.width > 0 ? {x: box.left + box.width / 2, y: box.top + box.height / 2} : null;
  }, id);
  assert.ok(at, `the strip shows ${id}`);
  await touches(game, 'touchStart', [{...at, id: 1}]);
  await touches(game, 'touchEnd', []);
  await sleep(50);
}

// Steps the strip's zoom control until the picture point is in view.
async function bringIntoView(game, x, y) {
  for (let tries = 0; tries < 3 && !(await pageOf(game, x, y)); tries++) await tapControl(game, 'zoom');
  assert.ok(await pageOf(game, x, y), `picture point ${x}, ${y} brought into view`);
}

// Drags with two fingers from the area's centre until the picture point is
// near the middle of the area (or as near as the picture's edges let it
// come), each drag at most 40% of the area.
async function panTo(game, x, y) {
  for (let drags = 0; drags < 16; drags++) {
    const area = await areaOf(game);
    const scale = await scaleOf(game);
    const here = await centreOf(game);
    const limit = 0.4 * Math.min(area.right - area.left, area.bottom - area.top);
    const dx = Math.max(-limit, Math.min(limit, (here.x - x) * scale));
    const dy = Math.max(-limit, Math.min(limit, (here.y - y) * scale));
    if (Math.abs(dx) < limit / 2 && Math.abs(dy) < limit / 2) break;
    await drag2(game, area, dx, dy);
    const moved = await centreOf(game);
    if (Math.hypot(moved.x - here.x, moved.y - here.y) < 0.5) break;  // an edge of the picture
  }
  assert.ok(await pageOf(game, x, y), `picture point ${x}, ${y} panned into view`);
}

let site;
before(async () => { site = await startSite(); });
after(async () => { if (site) await site.stop(); });

if (engines.includes('chromium')) {
  describe('chromium', () => {
    let engine;
    before(async () => { engine = await launch('chromium'); });
    after(async () => { if (engine) await engine.close(); });

    async function withGame(options, body) {
      const game = await Game.open(engine, site.url, options);
      try {
        await body(game);
        assert.deepEqual(game.errors(), []);
      } finally {
        await game.close();
      }
    }

    // FlipFlop at four dimensions, the whole picture shown.
    async function flipFlop4(game) {
      await tapPicture(game, flipFlopLogo.x, flipFlopLogo.y);
      await bringIntoView(game, fourDimensions.x, fourDimensions.y);
      await tapPicture(game, fourDimensions.x, fourDimensions.y);
      await sleep(100);
      await game.settled();
      if (await game.evaluate(() => document.getElementById('zoom').textContent !== 'Zoom in'))
        await tapControl(game, 'zoom');
    }

    for (const size of sizes) {
      test(`${size.name}: one pinch makes a 4-D board's cells 44 px or more, where a finger's spread hits; ` +
           'two-finger drags reach every corner, where a tap acts on that cell; a second pinch, the level buttons',
           async () => {
        await withGame({phone: size.phone, landscape: size.landscape}, async (game) => {
          await flipFlop4(game);
          await onePinch(game);
          // A cell's size read through the page's own mapping: one near
          // the board's middle (block 2, 2).
          const middle = cellSquare4(160);
          const p = await pageOf(game, middle.x, middle.y);
          const q = await pageOf(game, middle.x + 36, middle.y + 36);
          assert.ok(p && q, 'the board\'s middle is in view');
          assert.ok(q.x - p.x >= 44 && q.y - p.y >= 44, `a cell is ${(q.x - p.x).toFixed(1)} CSS px after one pinch`);

          // Taps spread as a fingertip's around cells in view hit the cell
          // aimed at, in the game's own pixels.
          const spread = await spreadTaps(game, 40, seed);
          assert.ok(spread.hits >= 39, `${spread.hits} of 40 spread taps flipped the cell aimed at ` +
                    `(misses: ${JSON.stringify(spread.misses)})`);

          // Every corner of the board, dragged into view with two fingers:
          // a tap on the corner cell flips exactly its cross.
          const area = await areaOf(game);
          for (const cell of [0, 51, 204, 255]) {
            const aim = cellCentre4(cell);
            await panTo(game, aim.x, aim.y);
            const before = await game.screen();
            await tapPicture(game, aim.x, aim.y);
            const changed = changedCells(before, await game.screen());
            assert.ok(flippedExactly(changed, cell), `a tap on corner cell ${cell} flipped ${changed}`);
          }

          // A second, harder pinch, and the level buttons brought into view.
          await pinch(game, area, 40, 200);
          await panTo(game, levelButton.x + levelButton.w / 2, levelButton.y + levelButton.h / 2);
          const top = await pageOf(game, levelButton.x + 10, levelButton.y);
          const bottom = await pageOf(game, levelButton.x + 10, levelButton.y + levelButton.h);
          assert.ok(top && bottom, 'a level button is in view');
          assert.ok(bottom.y - top.y >= 44, `the level buttons are ${(bottom.y - top.y).toFixed(1)} CSS px tall`);
        });
      });
    }

    test('the picture\'s edges stop the pan: the whole picture cannot be dragged off, a zoomed one shows no black',
         async () => {
      await withGame({phone: 'iPhone 13'}, async (game) => {
        const area = await areaOf(game);
        // The whole picture: a drag moves nothing.
        const whole = await pageOf(game, 0, 0);
        await drag2(game, area, 100, 150);
        assert.deepEqual(await pageOf(game, 0, 0), whole);
        // Zoomed in and dragged far each way: the picture covers the area.
        await pinch(game, area, 60, 240);
        for (const [dx, dy] of [[150, 200], [-150, -200], [150, -200], [-150, 200]]) {
          for (let i = 0; i < 10; i++) await drag2(game, area, dx, dy);
          const box = await game.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
          assert.ok(box.left <= area.left + 0.5 && box.right >= area.right - 0.5 && box.top <= area.top + 0.5 &&
                    box.bottom >= area.bottom - 0.5, `dragged by ${dx}, ${dy}: the picture covers the area`);
          const corner = {x: dx > 0 ? area.left : area.right, y: dy > 0 ? area.top : area.bottom};
          const at = await game.evaluate((c) => Module.pageToPicture(c.x + (c.x ? -0.5 : 0.5), c.y + (c.y ? -0.5 : 0.5)),
                                         corner);
          assert.ok(at && (dx > 0 ? at.x < 1 : at.x > 799) && (dy > 0 ? at.y < 1 : at.y > 599),
                    `dragged by ${dx}, ${dy}: the picture's corner is at the screen's (${JSON.stringify(at)})`);
        }
        // The mapping both ways agrees, and is null off the picture.
        const back = await game.evaluate(() => {
          const p = Module.pageToPicture(200, 300);
          const q = Module.pictureToPage(p.x, p.y);
          return {p, q, off: Module.pictureToPage(-1, 5), outside: Module.pageToPicture(-5, -5)};
        });
        assert.ok(Math.abs(back.q.x - 200) < 1e-6 && Math.abs(back.q.y - 300) < 1e-6);
        assert.equal(back.off, null);
        assert.equal(back.outside, null);
      });
    });

    test('a turn of the phone keeps the picture point at the screen\'s centre and the zoom', async () => {
      await withGame({phone: 'iPhone 13'}, async (game) => {
        await tapPicture(game, flipFlopLogo.x, flipFlopLogo.y);
        const area = await areaOf(game);
        await pinch(game, {x: area.x - 20, y: area.y + 30}, 60, 150);
        const before = await centreOf(game);
        const cell = (await pageOf(game, 300 + 36, 300)).x - (await pageOf(game, 300, 300)).x;
        await game.tab.page.setViewport({width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                                         isLandscape: true});
        await sleep(300);
        const turned = await centreOf(game);
        assert.ok(Math.hypot(turned.x - before.x, turned.y - before.y) < 1,
                  `the centre was ${JSON.stringify(before)}, is ${JSON.stringify(turned)}`);
        const after = (await pageOf(game, 300 + 36, 300)).x - (await pageOf(game, 300, 300)).x;
        assert.ok(after >= 44 && after > cell * 0.8, `a cell was ${cell} px, is ${after} px`);
        // A tap still lands on the cell under the finger.
        const target = 5, before2 = await game.screen();
        await tapPicture(game, centre2(target).x, centre2(target).y);
        const changed = changed2(before2, await game.screen());
        assert.ok([cross2(target, true), cross2(target, false)].some((c) => c.join() === changed.join()), `${changed}`);
      });
    });

    test('an upright phone opens a game with its board as wide as the screen and the strip control steps to the ' +
         'whole picture and back; a tablet and a turned phone keep the whole picture', async () => {
      for (const size of sizes) {
        await withGame({phone: size.phone, landscape: size.landscape}, async (game) => {
          const area = await areaOf(game);
          const whole = async () => Boolean((await pageOf(game, 0, 0)) && (await pageOf(game, 800, 600)));
          assert.ok(await whole(), `${size.name}: the menu shows the whole picture`);
          await tapPicture(game, flipFlopLogo.x, flipFlopLogo.y);
          const upright = size.name === '360x640' || size.name === '390x844';
          if (upright) {
            const left = await pageOf(game, 0, 300), right = await pageOf(game, 600, 300);
            assert.ok(left && right && Math.abs(left.x - area.left) < 1 && Math.abs(right.x - area.right) < 1,
                      `${size.name}: the board is as wide as the screen`);
            await tapControl(game, 'zoom');
            assert.ok(await whole(), `${size.name}: the control shows the whole picture`);
            await tapControl(game, 'zoom');
            assert.ok(!(await whole()) && Math.abs((await pageOf(game, 600, 300)).x - area.right) < 1,
                      `${size.name}: and the board again`);
          } else {
            assert.ok(await whole(), `${size.name}: the game opens with the whole picture`);
            await tapControl(game, 'zoom');
            assert.ok(!(await whole()) && (await pageOf(game, 300, 300)), `${size.name}: the control zooms on the board`);
            await tapControl(game, 'zoom');
            assert.ok(await whole(), `${size.name}: and back to the whole picture`);
          }
        });
      }
    });

    test('a help page or the victory picture shown while zoomed in shows the whole picture, and the zoom returns',
         async () => {
      await withGame({phone: 'iPhone 13'}, async (game) => {
        const whole = async () => Boolean((await pageOf(game, 0, 0)) && (await pageOf(game, 800, 600)));
        await tapPicture(game, flipFlopLogo.x, flipFlopLogo.y);
        await bringIntoView(game, helpButton.x, helpButton.y);
        await pinch(game, await pageOf(game, helpButton.x, helpButton.y), 60, 120);
        assert.ok(!(await whole()), 'zoomed in');
        const zoomedAt = await centreOf(game);
        await tapPicture(game, helpButton.x, helpButton.y);
        assert.ok(await whole(), 'the help page is shown whole');
        await tapPicture(game, menuButton.x, menuButton.y);  // closes the help
        assert.ok(!(await whole()), 'the zoom returns');
        const back = await centreOf(game);
        assert.ok(Math.hypot(back.x - zoomedAt.x, back.y - zoomedAt.y) < 1, 'to the same place');

        // The board zoomed in and solved: the victory picture is shown whole
        // for its five seconds, then the zoom returns.
        await tapControl(game, 'zoom');
        await pinch(game, await pageOf(game, 300, 300), 60, 100);
        // A press on cell 0 tells whether the board wraps (five cells flip
        // or three); unless it won already, the rest are solved from there.
        const board = await game.screen();
        const pictures = () => game.evaluate(() => ZendrelPage.presents.filter((p) => p.w === 400 && p.h === 200).length);
        const tapNow = async (cell) => {
          const at = await pageOf(game, centre2(cell).x, centre2(cell).y);
          await touches(game, 'touchStart', [{...at, id: 1}]);
          await touches(game, 'touchEnd', []);
        };
        const zoomedBoard = await centreOf(game);
        await tapNow(0);
        await sleep(500);
        if (!(await pictures())) {
          await game.settled();
          const wrap = changed2(board, await game.screen()).length === 5;
          const presses = solve2(lit2(await game.screen()), wrap);
          for (const cell of presses.slice(0, -1)) await tapPicture(game, centre2(cell).x, centre2(cell).y);
          await tapNow(presses[presses.length - 1]);
        }
        await game.tab.waitFor(() => ZendrelPage.presents.some((p) => p.w === 400 && p.h === 200), 5000);
        assert.ok(await whole(), 'the victory picture is shown whole');
        await game.settled(15000);
        assert.ok(!(await whole()), 'the zoom returns after the victory');
        const after = await centreOf(game);
        assert.ok(Math.hypot(after.x - zoomedBoard.x, after.y - zoomedBoard.y) < 1, 'to the same place');

        // Zoomed in on the panel, a new game (which shows the board again)
        // leaves the view where it is.
        await bringIntoView(game, newGameButton.x, newGameButton.y);
        await pinch(game, await pageOf(game, newGameButton.x, newGameButton.y), 60, 120);
        assert.ok(!(await whole()), 'zoomed in on the panel');
        const beforeNew = await centreOf(game);
        const shownBefore = await game.presents();
        await tapPicture(game, newGameButton.x, newGameButton.y);
        assert.ok(await game.evaluate((n) => ZendrelPage.presentsSince(n).some((p) => p.w === 600 && p.h === 600),
                                      shownBefore), 'a new game');
        assert.ok(!(await whole()), 'a new game keeps the zoom');
        const afterNew = await centreOf(game);
        assert.ok(Math.hypot(afterNew.x - beforeNew.x, afterNew.y - beforeNew.y) < 1, 'and the place');
      });
    });

    // Two fingers, each {x, y} a picture point or a page point ({page: ...}),
    // landing and lifting in the order given: 'a', 'b', 'c' land; '-a' lifts.
    async function fingers(game, places, order, pause = 0) {
      const down = new Map();
      for (const step of order) {
        if (typeof step === 'number') {
          await sleep(step);
          continue;
        }
        const name = step.replace('-', '');
        if (step.startsWith('-')) down.delete(name);
        else {
          const place = places[name];
          down.set(name, place.page || await pageOf(game, place.x, place.y));
        }
        const points = [...down.entries()].map(([n, p]) => ({x: p.x, y: p.y, id: n.charCodeAt(0)}));
        await touches(game, step.startsWith('-') ? 'touchEnd' : 'touchStart', points);
        if (pause) await sleep(pause);
      }
    }

    test('a gesture that ever had two fingers presses nothing, whatever the order they land and lift in', async () => {
      await withGame({phone: 'iPhone 13'}, async (game) => {
        await tapPicture(game, flipFlopLogo.x, flipFlopLogo.y);
        await tapControl(game, 'zoom');  // the whole picture: the panel in reach too
        const area = await areaOf(game);
        const places = {a: centre2(5), b: centre2(10), c: menuButton, n: {x: 700, y: 210}, m: {page: {x: area.x, y: area.bottom - 5}}};
        const cases = [
          ['a', 'b', '-a', '-b'],
          ['a', 'b', '-b', '-a'],
          ['b', 'a', '-a', 600, '-b'],                  // the finger left is held past a long press
          ['a', 100, 'b', 600, '-b', '-a'],             // the second lands before the first's long press
          ['c', 'a', '-c', '-a'],                       // on the menu button, then a cell
          ['n', 'a', '-a', 200, '-n'],                  // on new game
          ['a', 'm', '-m', 600, '-a'],                  // one off the picture
          ['a', 'b', 'c', '-b', '-a', '-c'],            // three
        ];
        for (const order of cases) {
          const shown = await game.presents();
          const before = await game.screen();
          await fingers(game, places, order, 30);
          await sleep(600);
          assert.equal(await game.presents(), shown, `${order.join(' ')}: nothing was drawn`);
          assert.ok(before.equals(await game.screen()), `${order.join(' ')}: the screen is as it was`);
        }
        // A long press that counted before a second finger landed is let go
        // as it lands (the ring goes), and the lifts press nothing more.
        await fingers(game, places, ['a']);
        await game.tab.waitFor(() => !document.getElementById('ring').hidden, 3000);
        await fingers(game, places, ['a', 'b']);
        assert.equal(await game.evaluate(() => document.getElementById('ring').hidden), true, 'the ring is gone');
        await game.settled();
        const shown = await game.presents();
        const held = await game.screen();
        await touches(game, 'touchEnd', [{...(await pageOf(game, places.a.x, places.a.y)), id: 'a'.charCodeAt(0)}]);
        await touches(game, 'touchEnd', []);
        await sleep(600);
        assert.equal(await game.presents(), shown, 'the lifts drew nothing');
        assert.ok(held.equals(await game.screen()));
      });
    });

    // A pen through Chromium's DevTools protocol: pressed, held, lifted.
    async function pen(game, x, y, {hold = 0, button = 'left'} = {}) {
      const at = await pageOf(game, x, y);
      const common = {x: at.x, y: at.y, button, pointerType: 'pen', clickCount: 1};
      await game.tab.cdp('Input.dispatchMouseEvent', {type: 'mousePressed', buttons: button === 'left' ? 1 : 2, ...common});
      if (hold) await sleep(hold);
      await game.tab.cdp('Input.dispatchMouseEvent', {type: 'mouseReleased', buttons: 0, ...common});
      await game.settled();
    }

    test('a pen taps, holds and with its barrel button presses the second button; a mouse on a touch screen clicks',
         async () => {
      await withGame({phone: 'Pixel 5'}, async (game) => {
        await pen(game, bombSquadLogo.x, bombSquadLogo.y);
        const board = await game.screen();
        const square = (screen, cell) => changed2(board, screen).includes(cell);
        await pen(game, centre2(6).x, centre2(6).y, {hold: 700});
        const held = await game.screen();
        assert.deepEqual(changed2(board, held), [6], 'a held pen flags its cell alone');
        await pen(game, centre2(5).x, centre2(5).y, {button: 'right'});
        const barrel = await game.screen();
        assert.deepEqual(changed2(held, barrel), [5], 'the barrel button flags its cell alone');
        assert.ok(look(barrel, 5).equals(look(held, 6)), 'both are flags');
        // A mouse, as on a desktop: a right click takes the flag off.
        const at = await pageOf(game, centre2(5).x, centre2(5).y);
        await game.tab.page.mouse.click(at.x, at.y, {button: 'right'});
        await game.settled();
        assert.deepEqual(changed2(held, await game.screen()), [], 'the right click took the flag off');
        // A pen's tap uncovers (a bomb or a number: no longer covered, no flag).
        await pen(game, centre2(9).x, centre2(9).y);
        const tapped = await game.screen();
        assert.ok(square(tapped, 9) && !look(tapped, 9).equals(look(held, 6)), 'a pen\'s tap uncovered');
      });
    });

    test('the long-press time is a strip setting from 250 to 800 ms, remembered for the next visit', async () => {
      await withGame({phone: 'Pixel 5'}, async (game) => {
        const setHold = (ms) => game.evaluate((ms) => {
          const input = document.getElementById('holdTime');
          input.value = String(ms);
          input.dispatchEvent(new Event('input', {bubbles: true}));
          return document.getElementById('holdText').textContent;
        }, ms);
        const range = await game.evaluate(() => {
          const input = document.getElementById('holdTime');
          const box = input.getBoundingClientRect();
          const area = document.getElementById('view').getBoundingClientRect();
          return {min: input.min, max: input.max, value: input.value, shown: box.width > 0 && box.height > 0,
                  outside: box.top >= area.bottom || box.left >= area.right};
        });
        assert.deepEqual(range, {min: '250', max: '800', value: '450', shown: true, outside: true});
        await tapPicture(game, bombSquadLogo.x, bombSquadLogo.y);
        const board = await game.screen();
        const hold = async (cell, ms) => {
          const at = await pageOf(game, centre2(cell).x, centre2(cell).y);
          await touches(game, 'touchStart', [{...at, id: 1}]);
          await sleep(ms);
          await touches(game, 'touchEnd', []);
          await game.settled();
        };
        // 380 ms: a tap at 450 (uncovers), a long press at 250 (flags).
        assert.equal(await setHold(250), 'Hold: 250 ms');
        await hold(6, 380);
        const flagged = await game.screen();
        assert.deepEqual(changed2(board, flagged), [6], 'a 380 ms hold flagged one cell at 250 ms');
        const at6 = await pageOf(game, centre2(6).x, centre2(6).y);
        await game.tab.page.mouse.click(at6.x, at6.y, {button: 'right'});
        await game.settled();
        assert.deepEqual(changed2(board, await game.screen()), [], 'the flag taken off');
        assert.equal(await setHold(800), 'Hold: 800 ms');
        await hold(6, 600);
        const after = await game.screen();
        assert.ok(changed2(board, after).includes(6) && !look(after, 6).equals(look(flagged, 6)),
                  'a 600 ms hold at 800 ms is a tap: the cell uncovered, no flag');
        await game.tab.reload();
        await game.settled();
        assert.deepEqual(await game.evaluate(() => [document.getElementById('holdTime').value, Module.longPressMs]),
                         ['800', 800], 'a new visit keeps the time');
        await game.evaluate(() => localStorage.clear());
      });
    });

    test('a touch alone starts the sound', async () => {
      await withGame({phone: 'Pixel 5'}, async (game) => {
        await tapPicture(game, flipFlopLogo.x, flipFlopLogo.y);
        await tapPicture(game, centre2(5).x, centre2(5).y);
        await game.tab.waitFor(() => ZendrelPage.lastSound !== null, 5000);
        const sound = await game.evaluate(() => ({state: ZendrelPage.audioContext.state,
                                                   loud: ZendrelPage.lastSound.some((s) => Math.abs(s) > 0.01)}));
        assert.deepEqual(sound, {state: 'running', loud: true});
      });
    });
  });
}

// An update made just after the program's memory grew (the ramp's tables
// allocated anew, which here grows it) still reaches the canvas.
for (const name of engines) {
  test(`${name}: an update whose tables grow the program's memory still shows`, async () => {
    const engine = await launch(name);
    try {
      const game = await Game.open(engine, site.url, {});
      const result = await game.evaluate(() => {
        const before = HEAPU8.length, count = ZendrelPage.presentCount;
        const allocate = window._malloc;
        window._malloc = (bytes) => {
          const at = allocate(bytes);
          if (bytes === 768 * 4) _free(allocate(HEAPU8.length));  // the heap cannot hold this: it grows
          return at;
        };
        ZendrelPage.rampWords = null;
        ZendrelPage.rampOf = undefined;
        const canvas = document.getElementById('screen').getContext('2d');
        canvas.fillStyle = '#ff00ff';
        canvas.fillRect(0, 0, 800, 600);
        let error = null;
        try {
          ZendrelPage.present(SDL.screen, 0, 0, 0, 0);
        } catch (e) {
          error = String(e);
        }
        window._malloc = allocate;
        const corner = Array.from(canvas.getImageData(0, 0, 1, 1).data);
        return {grew: HEAPU8.length > before, error, shown: ZendrelPage.presentCount - count, corner};
      });
      assert.equal(result.grew, true, 'the memory grew');
      assert.equal(result.error, null);
      assert.equal(result.shown, 1);
      assert.notDeepEqual(result.corner, [255, 0, 255, 255], 'the canvas shows the screen again');
      await game.close();
    } finally {
      await engine.close();
    }
  });
}

// Pointer events of type touch and pen dispatched in the page, in every
// engine: WebKitGTK's WebDriver sends no touch (its build leaves touch
// actions out), so there this is how the touch glue is run. What it cannot
// show: that the engine turns a real finger into these pointer events, that
// the browser itself neither zooms nor scrolls the page under a real pinch,
// and that a touch starts the sound (dispatched events are not the user's
// gestures, which browsers ask for).
async function dispatch(game, steps) {
  await game.evaluate((steps) => {
    for (const [type, id, x, y, kind] of steps) {
      const target = document.elementFromPoint(x, y) || document.getElementById('view');
      target.dispatchEvent(new PointerEvent(type, {
        pointerId: id, pointerType: kind || 'touch', clientX: x, clientY: y, isPrimary: id % 10 === 1,
        bubbles: true, cancelable: true, button: type === 'pointermove' ? -1 : 0, buttons: type === 'pointerup' ? 0 : 1,
      }));
    }
  }, steps);
}

for (const name of engines) {
  test(`${name}: dispatched touch pointer events tap, pinch, press nothing with two fingers, and a pen taps`, async () => {
    const engine = await launch(name);
    try {
      const game = await Game.open(engine, site.url, {viewport: {width: 800, height: 600}});
      const tap = async (x, y, id = 1, kind = 'touch') => {
        const at = await pageOf(game, x, y);
        assert.ok(at, `picture point ${x}, ${y} in view`);
        await dispatch(game, [['pointerdown', id, at.x, at.y, kind], ['pointerup', id, at.x, at.y, kind]]);
        await sleep(50);
        await game.settled();
      };
      await tap(flipFlopLogo.x, flipFlopLogo.y);
      const board = await game.screen();
      assert.equal(lit2(board).length, 16);
      const cell = async () => (await pageOf(game, 300 + 36, 300)).x - (await pageOf(game, 300, 300)).x;
      const whole = await cell();
      const centre = await pageOf(game, 300, 300);
      const pair = (d) => [[21, centre.x - d, centre.y], [22, centre.x + d, centre.y]];
      await dispatch(game, pair(30).map(([id, x, y]) => ['pointerdown', id, x, y]));
      for (let d = 36; d <= 90; d += 6) await dispatch(game, pair(d).map(([id, x, y]) => ['pointermove', id, x, y]));
      await dispatch(game, pair(90).map(([id, x, y]) => ['pointerup', id, x, y]));
      const zoomed = await cell();
      assert.ok(Math.abs(zoomed / whole - 3) < 0.05, `a pinch from 60 to 180 px zooms three times (${zoomed / whole})`);
      assert.ok(zoomed >= 44, `a cell is ${zoomed} px`);
      // A tap at the zoom flips exactly the cell under it and its cross.
      const before = await game.screen();
      await tap(centre2(5).x, centre2(5).y);
      const flipped = changed2(before, await game.screen());
      assert.ok([cross2(5, true), cross2(5, false)].some((c) => c.join() === flipped.join()), `${flipped}`);
      // Two fingers, lifted in either order: nothing.
      const shown = await game.presents();
      const a = await pageOf(game, centre2(6).x, centre2(6).y), b = await pageOf(game, centre2(9).x, centre2(9).y);
      await dispatch(game, [['pointerdown', 31, a.x, a.y], ['pointerdown', 32, b.x, b.y], ['pointerup', 31, a.x, a.y],
                            ['pointerup', 32, b.x, b.y]]);
      await dispatch(game, [['pointerdown', 41, a.x, a.y], ['pointerdown', 42, b.x, b.y], ['pointerup', 42, b.x, b.y],
                            ['pointerup', 41, a.x, a.y]]);
      await sleep(700);
      assert.equal(await game.presents(), shown, 'two fingers pressed nothing');
      // A pen's tap is a press too.
      const penBefore = await game.screen();
      await tap(centre2(10).x, centre2(10).y, 51, 'pen');
      const penFlipped = changed2(penBefore, await game.screen());
      assert.ok([cross2(10, true), cross2(10, false)].some((c) => c.join() === penFlipped.join()), `${penFlipped}`);
      await game.close();
    } finally {
      await engine.close();
    }
  });
}

// Firefox: W3C touch actions over WebDriver BiDi, two fingers as two
// pointer sources. Driven so, Firefox gives the page the second finger as a
// touch event only, without pointer events (seen: a touchstart with two
// touches, pointer events for one), so a pinch cannot zoom here and the zoom
// is left to the tests above; what it shows is that two fingers, still or
// spreading, press nothing.
if (engines.includes('firefox')) {
  test('firefox: two fingers of touch actions press nothing, still or spreading; one finger still taps', async () => {
    const engine = await launch('firefox');
    try {
      const game = await Game.open(engine, site.url, {viewport: {width: 390, height: 844}});
      await game.tap(flipFlopLogo.x, flipFlopLogo.y);
      const finger = (id, at, spread) => {
        const actions = [{type: 'pointerMove', x: Math.round(at.x), y: Math.round(at.y)}, {type: 'pointerDown', button: 0}];
        for (let d = 6; d <= spread; d += 6)
          actions.push({type: 'pointerMove', x: Math.round(at.x + d), y: Math.round(at.y), duration: 16});
        actions.push({type: 'pointerUp', button: 0});
        return {type: 'pointer', id, parameters: {pointerType: 'touch'}, actions};
      };
      const shown = await game.presents();
      const a = await pageOf(game, centre2(5).x, centre2(5).y), b = await pageOf(game, centre2(10).x, centre2(10).y);
      for (const spread of [0, 60]) {
        await game.tab.page.mainFrame().browsingContext.performActions([finger('one', a, 0), finger('two', b, spread)]);
        await sleep(600);
        assert.equal(await game.presents(), shown, `two fingers, one moving ${spread} px, pressed nothing`);
      }
      const screen = await game.screen();
      await game.tap(centre2(5).x, centre2(5).y);
      const flipped = changed2(screen, await game.screen());
      assert.ok([cross2(5, true), cross2(5, false)].some((c) => c.join() === flipped.join()), `${flipped}`);
      await game.close();
    } finally {
      await engine.close();
    }
  });
}
