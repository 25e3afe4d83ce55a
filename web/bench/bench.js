// What a player waits for in the web build on a phone's CPU: Debian's
// headless Chromium driven by the pinned puppeteer-core, the CPU slowed 4x
// through the DevTools protocol, a 1280 x 800 window. Prints figures, medians
// of several runs, each with its goal as a ratio; it asserts nothing.
//
//   node web/bench/bench.js [--runs N] [--site DIR] [--throttle R] [--games list] [--profile FILE]
//
// --profile writes a DevTools CPU profile of one throttled "menu -> FlipFlop"
// (the visit's first switch) and three new games at 4-D in FlipFlop and in
// Maze (open it in Chromium's DevTools, Performance); with --runs 0 it is all
// the bench does. A build linked with --profiling-funcs names the program's
// functions.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const os = require('node:os');

const root = path.resolve(__dirname, '../..');
const testDir = path.join(root, 'web/test');
// The browser tests' own helpers and their pinned puppeteer-core.
const {launch} = require(path.join(testDir, 'browser.js'));
const {createServer} = require(path.join(root, 'web/serve.js'));

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const runs = Number(option('runs', 5));
const site = path.resolve(option('site', path.join(root, 'build/web/site')));
const throttle = Number(option('throttle', 4));
const profileFile = option('profile', null);
const viewport = {width: 1280, height: 800};
const frame = 1000 / 60;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const n = sorted.length;
  return n % 2 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
};

// Screen places: the menu's logos, the panel's buttons, the help's links.
const logo = {FlipFlop: [150, 100], BombSquad: [450, 100], Maze: [300, 300], Peg: [150, 500], Tile: [450, 500]};
const button = {dims4: [766, 34], level2: [766, 84], newGame: [700, 212], menu: [700, 282], help: [700, 566]};

// A page that fetches the program's .wasm, .data and images.pack and
// compiles the .wasm: the least any page running the program must do.
const emptyPage = `<!doctype html><title>empty</title><script>
  window.done = Promise.all([WebAssembly.compileStreaming(fetch('zendrel.wasm')),
                             fetch('zendrel.data').then((r) => r.arrayBuffer()),
                             fetch('images.pack').then((r) => r.arrayBuffer())]).then(() => performance.now());
</script>`;

// A page of a fresh context: its caches start empty.
async function throttledPage(context) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
  // Chromium's Event Timing: for each event, the time from its timestamp to
  // the browser's next paint after its handlers ran (in steps of 8 ms; none
  // is reported under 16 ms).
  await page.evaluateOnNewDocument(() => {
    window.benchEvents = [];
    if (!PerformanceObserver.supportedEntryTypes.includes('event')) return;
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.benchEvents.push({name: e.name, start: e.startTime, duration: e.duration});
    }).observe({type: 'event', durationThreshold: 16, buffered: true});
  });
  return {page, cdp};
}

async function settled(page, timeout = 120000) {
  await page.waitForFunction(
      () => typeof ZendrelPage !== 'undefined' && ZendrelPage.idle && ZendrelPage.presents.length > 0,
      {timeout, polling: 5});
}

async function pagePoint(page, x, y) {
  return page.evaluate((x, y) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return {x: box.left + (x + 0.5) * box.width / 800, y: box.top + (y + 0.5) * box.height / 600};
  }, x, y);
}

// One click at a screen point; the time from the event that acts (the
// press, or the release) to the last update it caused on the page's canvas.
// Null when it updated nothing.
async function timedClick(page, [x, y], {actsOn = 'mousedown', button: which = 'left'} = {}) {
  await page.evaluate((type) => {
    window.actAt = null;
    window.addEventListener(type, (e) => { window.actAt = e.timeStamp; }, {capture: true, once: true});
    // Counted, not the list's length: the list keeps only the last 200.
    window.presentsBefore = ZendrelPage.presentCount;
  }, actsOn);
  const at = await pagePoint(page, x, y);
  await page.mouse.click(at.x, at.y, {button: which});
  await settled(page);
  return page.evaluate(() => {
    const p = ZendrelPage.presents;
    return ZendrelPage.presentCount > window.presentsBefore ? p[p.length - 1].at - window.actAt : null;
  });
}

async function click(page, point, options) { await timedClick(page, point, options); }

// The last timed click's press (or release) to the browser's next paint
// after the program handled it, as Event Timing gives it; 8 when the
// browser reported nothing, which it does under 16 ms. Read a few frames
// after the click, once the paint has been reported.
async function pressToPaint(page, actsOn = 'mousedown') {
  await new Promise((resolve) => setTimeout(resolve, 150));
  return page.evaluate((type) => {
    const event = window.benchEvents.find((e) => e.name === type && Math.abs(e.start - window.actAt) < 0.01);
    return event ? event.duration : 8;
  }, actsOn);
}

// ---- First menu -------------------------------------------------------------

// Each run in fresh browser contexts (empty caches, no service worker): the
// empty page in one, the game in another. The game's context is kept until
// its service worker holds the site, so that the bytes the server sent are
// the whole of a first visit; then the page is loaded again, and the bytes of
// that second visit counted too.
async function firstMenu(browser, url, server) {
  const loads = [], empties = [], firstBytes = [], secondBytes = [], requests = [], twice = [], newMemory = [];
  for (let run = 0; run < runs; run++) {
    {
      const context = await browser.createBrowserContext();
      const {page} = await throttledPage(context);
      await page.goto(url + 'bench-empty.html');
      empties.push(await page.evaluate(() => window.done));
      newMemory.push(await page.evaluate(writeNewMemory));
      await context.close();
    }
    const context = await browser.createBrowserContext();
    const {page} = await throttledPage(context);
    server.reset();
    await page.goto(url);
    await settled(page);
    loads.push(await page.evaluate(() => ZendrelPage.presents[0].at));
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return Boolean(registration && registration.active && navigator.serviceWorker.controller);
    }, {timeout: 60000, polling: 100});
    await new Promise((resolve) => setTimeout(resolve, 500));
    firstBytes.push(server.bytes());
    requests.push(server.log.length);
    const paths = server.log.filter((r) => r.status === 200).map((r) => r.path);
    twice.push(paths.filter((p, i) => paths.indexOf(p) !== i).length);
    server.reset();
    await page.reload();
    await settled(page);
    await new Promise((resolve) => setTimeout(resolve, 500));
    secondBytes.push(server.bytes());
    await context.close();
  }
  return {loads, empties, firstBytes, secondBytes, requests, twice, newMemory};
}

// What the machine charges a page for memory it writes for the first time
// (the system's page faults), against writing it again: 8 MB, about what the
// program writes before its first update (the screen and its shown copy,
// the menu's images, the buffer they are inflated into). Run in the page.
function writeNewMemory() {
  const bytes = new Uint8Array(8 << 20);
  const start = performance.now();
  bytes.fill(1);
  const first = performance.now() - start;
  bytes.fill(2);
  return {first, again: performance.now() - start - first};
}

// Main-thread work over idleSeconds with nothing happening (Chromium's
// TaskDuration), the game's menu against a blank page, side by side; and how
// often the program's wait was woken meanwhile.
const idleSeconds = 20;
async function idleWork(browser, url) {
  const game = [], blank = [], wakes = [];
  for (let run = 0; run < runs; run++) {
    // The game's tab opened first in one run and last in the next, so that
    // the order weighs on neither page.
    const contexts = [await browser.createBrowserContext(), await browser.createBrowserContext()];
    const pages = [null, null];  // the game's, the blank page's
    const openGame = async () => {
      pages[0] = await throttledPage(contexts[0]);
      await pages[0].page.goto(url);
      await settled(pages[0].page);
    };
    const openBlank = async () => {
      pages[1] = await throttledPage(contexts[1]);
      await pages[1].page.goto(url + 'bench-blank.html');
    };
    for (const open of run % 2 === 0 ? [openGame, openBlank] : [openBlank, openGame]) await open();
    const work = async ({cdp}) => {
      const {metrics} = await cdp.send('Performance.getMetrics');
      return metrics.find((m) => m.name === 'TaskDuration').value * 1000;
    };
    for (const p of pages) await p.cdp.send('Performance.enable');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const before = [await work(pages[0]), await work(pages[1])];
    const wakesBefore = await pages[0].page.evaluate(() => ZendrelPage.wakes || 0);
    await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
    game.push((await work(pages[0])) - before[0]);
    blank.push((await work(pages[1])) - before[1]);
    wakes.push((await pages[0].page.evaluate(() => ZendrelPage.wakes || 0)) - wakesBefore);
    for (const c of contexts) await c.close();
  }
  return {game, blank, wakes};
}

// ---- Paths inside the program -------------------------------------------------

// Life opens the way a player finds it: Peg won at level 2 with the recorded
// line, the help walked to the sixth page, the free spot of the menu pressed.
async function unlockAndOpenLife(page) {
  await click(page, logo.Peg);
  await click(page, button.level2, {actsOn: 'mouseup'});
  const words = fs.readFileSync(path.join(root, 'tests/data/peg/b2-2w.sol'), 'utf8').trim().split(/\s+/);
  const cell = (c) => [228 + 36 * (c % 4) + 18, 228 + 36 * Math.floor(c / 4) + 18];
  for (let i = 0; i < words.length;) {
    if (words[i] === 'remove') {
      await click(page, cell(Number(words[i + 1])));
      i += 2;
    } else {
      await click(page, cell(Number(words[i + 1])));
      await click(page, cell(Number(words[i + 2])));
      i += 3;
    }
  }
  const link = (pageName, target) => {
    const script = fs.readFileSync(path.join(root, 'data', pageName + '.hlp'), 'utf8');
    for (const line of script.split('\n')) {
      const w = line.split(/\s+/);
      if (w[0] === 'button' && w[1] === target)
        return [20 + Number(w[2]) + Math.floor(Number(w[4]) / 2), 20 + Number(w[3]) + Math.floor(Number(w[5]) / 2)];
    }
    throw new Error(`no button to ${target} on help page ${pageName}`);
  };
  await click(page, button.help, {actsOn: 'mouseup'});
  await click(page, link('top', 'about'), {actsOn: 'mouseup'});
  await click(page, link('about', 'sixth'), {actsOn: 'mouseup'});
  await click(page, button.menu, {actsOn: 'mouseup'});
  await click(page, button.menu, {actsOn: 'mouseup'});
  return timedClick(page, [100, 300]);
}

// A Maze move at 4-D: the first cell in line with the player (at cell 0) that
// the player walks to, then back and forth between the two.
async function mazeMoves(page, count) {
  const cellAt = (c0, c1, c2, c3) => [6 + 36 * c0 + 148 * c2 + 18, 6 + 36 * c1 + 148 * c3 + 18];
  const targets = [];
  for (let axis = 0; axis < 4; axis++) {
    for (let step = 3; step >= 1; step--) {
      const c = [0, 0, 0, 0];
      c[axis] = step;
      targets.push(cellAt(...c));
    }
  }
  const home = cellAt(0, 0, 0, 0);
  const times = [];
  for (const target of targets) {
    const there = await timedClick(page, target);
    if (there === null) continue;
    times.push(there);
    for (let i = 1; i < count; i++) times.push(await timedClick(page, i % 2 ? home : target));
    break;
  }
  return times;
}

// The floor of a whole-screen redraw in the page, as the desktop's
// Floor/FillCopyAndShow: the screen's memory filled, an 800 x 600 copy
// written over it row by row and the whole screen shown the way the
// program's updates show it.
async function fillCopyAndShow(page) {
  return page.evaluate(() => {
    const memory = ZendrelPage.screenMemory();
    const rows = memory.width, at = (y) => memory.start + y * memory.pitch;
    const copy = new Uint32Array(memory.width * memory.height);
    for (let y = 0; y < memory.height; y++) copy.set(memory.words.subarray(at(y), at(y) + rows), y * rows);
    const times = [], shows = [];
    for (let i = 0; i < 9; i++) {
      const start = performance.now();
      memory.words.fill(0xff000000, at(0), at(memory.height));
      for (let y = 0; y < memory.height; y++) memory.words.set(copy.subarray(y * rows, (y + 1) * rows), at(y));
      const drawn = performance.now();
      ZendrelPage.present(SDL.screen, 0, 0, 0, 0);
      times.push(performance.now() - start);
      shows.push(performance.now() - drawn);
    }
    return {all: times.sort((a, b) => a - b)[4], show: shows.sort((a, b) => a - b)[4]};
  });
}

async function inProgram(browser, url, games) {
  const figures = {};
  const add = (name, value) => { if (value !== null) (figures[name] = figures[name] || []).push(value); };
  for (let run = 0; run < runs; run++) {
    const context = await browser.createBrowserContext();
    const {page} = await throttledPage(context);
    await page.goto(url);
    await settled(page);
    // The page's first press starts its sound (browsers allow that only from
    // a gesture): made on a spot of the menu's panel that does nothing else,
    // so that the switches timed below are the program's own.
    {
      const at = await pagePoint(page, 700, 300);
      await page.mouse.click(at.x, at.y);
      await settled(page);
    }
    const floors = await fillCopyAndShow(page);
    add('floor: fill, copy and show', floors.all);
    add('floor: showing the screen', floors.show);
    for (const game of games) {
      if (game === 'Life') continue;
      add(`menu -> ${game}`, await timedClick(page, logo[game]));
      await click(page, button.dims4, {actsOn: 'mouseup'});
      for (let i = 0; i < 3; i++) {
        add(`New game at 4-D: ${game}`, await timedClick(page, button.newGame, {actsOn: 'mouseup'}));
        add(`  release to paint: ${game}`, await pressToPaint(page, 'mouseup'));
      }
      if (game === 'Maze') for (const t of await mazeMoves(page, 6)) add('a Maze move at 4-D', t);
      add(`${game} -> menu`, await timedClick(page, button.menu, {actsOn: 'mouseup'}));
    }
    if (games.includes('Life') && run === 0) {
      add('menu -> Life', await unlockAndOpenLife(page));
      await click(page, button.dims4, {actsOn: 'mouseup'});
      for (let i = 0; i < 3 * runs; i++) {
        add('New game at 4-D: Life', await timedClick(page, button.newGame, {actsOn: 'mouseup'}));
        add('  release to paint: Life', await pressToPaint(page, 'mouseup'));
      }
    }
    await context.close();
  }
  return figures;
}

// One throttled DevTools profile of the paths that miss their goals by most.
async function profile(browser, url) {
  const context = await browser.createBrowserContext();
  const {page, cdp} = await throttledPage(context);
  await page.goto(url);
  await settled(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', {interval: 100});
  await cdp.send('Profiler.start');
  // The first switch of the visit, then new games at 4-D.
  await timedClick(page, logo.FlipFlop);
  await click(page, button.dims4, {actsOn: 'mouseup'});
  for (let i = 0; i < 3; i++) await timedClick(page, button.newGame, {actsOn: 'mouseup'});
  await click(page, button.menu, {actsOn: 'mouseup'});
  await timedClick(page, logo.Maze);
  await click(page, button.dims4, {actsOn: 'mouseup'});
  for (let i = 0; i < 3; i++) await timedClick(page, button.newGame, {actsOn: 'mouseup'});
  const {profile: result} = await cdp.send('Profiler.stop');
  fs.writeFileSync(profileFile, JSON.stringify(result));
  // The functions that took the most time themselves, for a first look.
  const self = new Map();
  const byId = new Map(result.nodes.map((n) => [n.id, n]));
  const dt = result.timeDeltas;
  result.samples.forEach((id, i) => {
    const n = byId.get(id);
    const key = `${n.callFrame.functionName || '(anonymous)'} ${path.basename(n.callFrame.url || '')}`;
    self.set(key, (self.get(key) || 0) + (dt[i] || 0) / 1000);
  });
  const total = [...self.values()].reduce((a, b) => a + b, 0);
  console.log(`\nprofile written to ${profileFile}; self time of the busiest functions (${total.toFixed(0)} ms sampled):`);
  for (const [name, ms] of [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 15))
    console.log(`  ${ms.toFixed(1).padStart(8)} ms  ${name}`);
  await context.close();
}

// The server's bytes, headers included, and its answers, since reset().
function countingServer(server) {
  let sent = 0;
  const sockets = new Set();
  server.log = [];
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.counted = 0;
    socket.on('close', () => { sent += socket.bytesWritten - socket.counted; sockets.delete(socket); });
  });
  server.on('request', (request, response) => {
    response.on('finish', () => server.log.push({path: request.url, status: response.statusCode}));
  });
  server.bytes = () => sent + [...sockets].reduce((n, s) => n + s.bytesWritten - s.counted, 0);
  server.reset = () => {
    sent = 0;
    server.log = [];
    for (const s of sockets) s.counted = s.bytesWritten;
  };
  return server;
}

async function main() {
  if (!fs.existsSync(path.join(site, 'zendrel.wasm'))) throw new Error(`no web build in ${site} (run web/build)`);
  const games = option('games', 'FlipFlop,BombSquad,Maze,Peg,Tile,Life').split(',').filter((g) => g && g !== 'none');
  const emptyFile = path.join(site, 'bench-empty.html'), blankFile = path.join(site, 'bench-blank.html');
  fs.writeFileSync(emptyFile, emptyPage);
  fs.writeFileSync(blankFile, '<!doctype html><title>blank</title>');
  const server = countingServer(createServer(site));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const chromium = await launch();
  try {
    if (runs === 0) {
      if (profileFile) await profile(chromium.browser, url);
      return;
    }
    console.log(`${site}: CPU slowed ${throttle}x, ${viewport.width} x ${viewport.height}, medians of ${runs} runs`);
    const first = await firstMenu(chromium.browser, url, server);
    const load = median(first.loads), empty = median(first.empties);
    console.log(`${'figure'.padEnd(30)} ${'median'.padStart(10)}  ${'goal'.padStart(10)}  ratio to the goal   (spread: least .. most)`);
    const line = (name, value, goal, note = '', unit = 'ms', digits = 1) =>
      console.log(`${name.padEnd(30)} ${value.toFixed(digits).padStart(7)} ${unit}  ${goal.toFixed(digits).padStart(7)} ${unit}  ` +
                  `${(value / goal).toFixed(2)} x${value <= goal ? '' : ', missed'}${note}`);
    const spread = (values, digits = 1) => `${Math.min(...values).toFixed(digits)} .. ${Math.max(...values).toFixed(digits)}`;
    const kb = (values) => values.map((v) => v / 1024);
    line('first visit, at the server', median(kb(first.firstBytes)), 450,
         `   (${spread(kb(first.firstBytes))} KB; ${median(first.requests)} requests, ${median(first.twice)} files sent twice)`, 'KB');
    line('second visit, at the server', median(kb(first.secondBytes)), 5,
         `   (${spread(kb(first.secondBytes))} KB; revalidations only: a few hundred bytes each)`, 'KB');
    line('first menu', load, 1.5 * empty, `   (${spread(first.loads, 0)} ms; ${(load / empty).toFixed(2)} x the empty page's ` +
         `${empty.toFixed(0)} ms, ${spread(first.empties, 0)}; goal 1.5 x)`);
    const fresh = first.newMemory.map((m) => m.first), again = first.newMemory.map((m) => m.again);
    console.log(`${'floor: 8 MB of new memory'.padEnd(30)} ${median(fresh).toFixed(1).padStart(7)} ms` +
                `   (${spread(fresh)} ms; written again ${median(again).toFixed(1)} ms, ${spread(again)})`);
    const idle = await idleWork(chromium.browser, url);
    const blank = median(idle.blank);
    line(`idle ${idleSeconds} s: main thread`, median(idle.game), 2 * blank,
         `   (${spread(idle.game)} ms; a blank page ${blank.toFixed(1)} ms, ${spread(idle.blank)}; ` +
         `the wait woken ${median(idle.wakes)} times; goal 2 x the blank page)`);
    const figures = games.length ? await inProgram(chromium.browser, url, games) : {};
    const goals = (name) => name.startsWith('menu ->') || name.endsWith('-> menu') ? 50 : frame;
    const floor = games.length ? median(figures['floor: fill, copy and show']) : 0;
    for (const [name, values] of Object.entries(figures)) {
      const value = median(values);
      const vsFloor = name.startsWith('floor') ? '' : `; ${(value / floor).toFixed(2)} x the floor`;
      line(name, value, goals(name), `   (${values.length} samples, ${spread(values)}${vsFloor})`);
    }
    if (profileFile) await profile(chromium.browser, url);
  } finally {
    await chromium.close();
    server.close();
    fs.rmSync(emptyFile, {force: true});
    fs.rmSync(blankFile, {force: true});
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
