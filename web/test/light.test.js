// The page on a phone's budget: every byte of a first visit fetched once, one
// whole build per page load whatever the network does, the images without
// DecompressionStream, and a program that sleeps while nothing happens.
// ZENDREL_BROWSERS picks the engines, as for web.test.js.
'use strict';
const {describe, test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {
  Game, launch, onceMoreAfterDriverFault, desktopScreenshot, compareWithDesktop, sameArea, sleep,
} = require('./browser.js');
const {createServer} = require('../serve.js');
const {pack} = require('../pack-images.js');

const root = path.resolve(__dirname, '../..');
const site = process.env.ZENDREL_SITE || path.join(root, 'build/web/site');
const engines = (process.env.ZENDREL_BROWSERS ?? 'chromium,firefox,webkit').split(',').filter(Boolean);
const boardArea = {x: 0, y: 0, w: 600, h: 600};
const flipFlopLogo = {x: 150, y: 100};

// The files of a page load, as the page asks for them ('' is the page).
const pageFiles = ['', 'zendrel.js', 'zendrel.wasm', 'zendrel.data', 'images.pack'];

const noPreload = {webkit: 'WebDriver classic runs no script before the page\'s own'};
const noFetchOnce = {
  webkit: 'WebKitGTK fetches a preloaded file again for the script\'s fetch(), and its service worker does not ' +
          'see the files the page fetched in the HTTP cache: seen fetching the .wasm and the pack three times',
};
const noProtocol = {
  firefox: 'what the page received is read over Chromium\'s DevTools protocol',
  webkit: 'what the page received is read over Chromium\'s DevTools protocol',
};

// A server of the site's folder (web/serve.js) that can be switched to
// another folder, made to drop some requests' connections, or to accept
// connections and answer nothing. It logs every request it answers and
// counts the bytes it sends, headers included.
async function startServer(folder) {
  const handlers = new Map();
  const handlerOf = (f) => {
    if (!handlers.has(f)) handlers.set(f, createServer(f).listeners('request')[0]);
    return handlers.get(f);
  };
  const state = {folder, drop: () => false, silent: false, log: [], sent: 0};
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    if (state.silent) return;  // the connection stays open; nothing comes
    if (state.drop(request)) {
      state.log.push({path: request.url, status: 'dropped'});
      request.socket.destroy();
      return;
    }
    response.on('finish', () => state.log.push({path: request.url, status: response.statusCode}));
    handlerOf(state.folder)(request, response);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      state.sent += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  state.url = `http://127.0.0.1:${server.address().port}/`;
  // Bytes sent so far, on open connections too.
  state.bytesSent = () => state.sent + [...sockets].reduce((n, s) => n + s.bytesWritten, 0);
  state.stop = () => new Promise((resolve) => {
    server.close(() => resolve());
    for (const socket of sockets) socket.destroy();
  });
  return state;
}

// Waits until the page is controlled by the service worker of `build` (its
// name as sw.js holds it), whose cache holds the program; false where the engine gives
// the page no service worker.
async function workerReady(game, build, timeout = 30000) {
  if (!(await game.evaluate(() => 'serviceWorker' in navigator && window.isSecureContext))) return false;
  await game.tab.waitFor(async (name) => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.active || !navigator.serviceWorker.controller) return false;
    const cache = (await caches.keys()).includes(`zendrel-${name}`) && (await caches.open(`zendrel-${name}`));
    return Boolean(cache && (await cache.match('images.pack')) && (await cache.match('zendrel.wasm')));
  }, timeout, build);
  return true;
}

const buildOf = (folder) => fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').match(/const build = '(\w+)'/)[1];

// Another build of the site: every file of a page load differs from this
// one's and the game is the same: a comment in the page and the script, a
// custom section in the .wasm, bytes past the data package's files and a
// file more in the image pack.
function anotherBuild() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zendrel-build-b-'));
  fs.cpSync(site, folder, {recursive: true});
  const file = (name) => path.join(folder, name);
  fs.appendFileSync(file('index.html'), '<!-- another build -->\n');
  fs.appendFileSync(file('zendrel.js'), '\n// another build\n');
  const name = Buffer.from('another-build');
  fs.appendFileSync(file('zendrel.wasm'), Buffer.concat([Buffer.from([0, name.length + 1, name.length]), name]));
  fs.appendFileSync(file('zendrel.data'), Buffer.alloc(16, 7));
  fs.appendFileSync(file('images.pack'), pack([{name: 'another-build.txt', bytes: Buffer.from('another build\n')}]));
  execFileSync(process.execPath, [path.join(root, 'web/site.js'), folder, path.join(root, 'web/worker.js')]);
  return folder;
}

// What a page load received of each of its files: records every response of
// the tab's next loads over the DevTools protocol; which() reads them back.
async function recordResponses(tab, url) {
  await tab.cdp('Network.enable', {maxResourceBufferSize: 32 << 20, maxTotalBufferSize: 128 << 20});
  let responses = [];
  tab.session.on('Network.responseReceived', (event) => {
    if (event.response.url.startsWith(url)) responses.push({id: event.requestId, url: event.response.url});
  });
  return {
    restart() { responses = []; },
    // For each page file received: the folder whose bytes it was.
    async which(folders) {
      const seen = {};
      for (const {id, url: at} of responses) {
        const name = new URL(at).pathname.slice(1);
        if (!pageFiles.includes(name === 'index.html' ? '' : name)) continue;
        const {body, base64Encoded} = await tab.cdp('Network.getResponseBody', {requestId: id});
        const bytes = Buffer.from(body, base64Encoded ? 'base64' : 'utf8');
        const owner = Object.keys(folders).filter((k) => bytes.equals(fs.readFileSync(path.join(folders[k], name || 'index.html'))));
        (seen[name || 'index.html'] = seen[name || 'index.html'] || new Set()).add(owner.join('|') || 'neither');
      }
      return Object.fromEntries(Object.entries(seen).map(([k, v]) => [k, [...v].join(',')]));
    },
  };
}

for (const name of engines) {
  describe(name, () => {
    // Loads the page from `server` until its service worker holds it; false,
    // with the test skipped, where the engine gives the page no worker.
    async function loadedWithWorker(t, game, server) {
      await game.tab.goto(server.url);
      await game.settled();
      if (await workerReady(game, buildOf(site))) return true;
      t.skip(`${name} gives this page no service worker`);
      return false;
    }

    let engine;
    before(async () => { engine = await launch(name); });
    after(async () => { if (engine) await engine.close(); });

    // A test whose run meets a fault of WebKit's driver runs again on WebKit
    // started anew (onceMoreAfterDriverFault).
    const engineTest = (title, ...rest) => {
      const body = rest.pop();
      test(title, ...rest, (t) => onceMoreAfterDriverFault(engine, () => body(t)));
    };

    engineTest('an idle page\'s program sleeps: no wake while nothing is pressed, the mouse moving', async () => {
      const server = await startServer(site);
      const game = await Game.open(engine, server.url);
      try {
        const wakes = () => game.evaluate(() => ZendrelPage.wakes);
        const before = await wakes();
        // The mouse wandering over the picture queues motion the program
        // does not act on; a few seconds of it wake nothing.
        const move = (count) => game.evaluate((n) => {
          const canvas = document.getElementById('screen'), box = canvas.getBoundingClientRect();
          for (let i = 0; i < n; i++) {
            canvas.dispatchEvent(new MouseEvent('mousemove', {bubbles: true, clientX: box.left + 10 + (i % 300),
                                                              clientY: box.top + 10 + (i % 200)}));
          }
          return SDL.events.length;
        }, count);
        for (let second = 0; second < 3; second++) {
          await move(20);
          await sleep(1000);
        }
        assert.equal(await wakes(), before, 'the program slept through three seconds of motion');
        // A queue grown long with motion is emptied, with one wake.
        assert.ok((await move(400)) < 256, 'the queue was emptied');
        assert.equal(await wakes(), before + 1);
        // A press still wakes it at once.
        const menu = await game.screen();
        await game.click(flipFlopLogo.x, flipFlopLogo.y);
        assert.ok(await wakes() > before + 1);
        assert.ok(!sameArea(menu, await game.screen(), boardArea), 'the press opened FlipFlop');
        assert.deepEqual(game.errors(), []);
      } finally {
        await game.close();
        await server.stop();
      }
    });

    engineTest('the sound device is made after the press it starts, and that press\'s click is heard', async () => {
      const server = await startServer(site);
      const game = await Game.open(engine, server.url);
      try {
        // FlipFlop opened by a press the page makes itself, which starts no
        // sound: the player's first press is then on a cell, and clicks.
        const menu = await game.screen();
        await game.evaluate(({x, y}) => {
          const canvas = document.getElementById('screen'), box = canvas.getBoundingClientRect();
          const at = {bubbles: true, button: 0, clientX: box.left + (x + 0.5) * box.width / 800,
                      clientY: box.top + (y + 0.5) * box.height / 600};
          canvas.dispatchEvent(new MouseEvent('mousedown', at));
          canvas.dispatchEvent(new MouseEvent('mouseup', at));
        }, flipFlopLogo);
        await game.settled();
        assert.ok(!sameArea(menu, await game.screen(), boardArea), 'FlipFlop opened');
        assert.equal(await game.evaluate(() => ZendrelPage.audioContext), null, 'no sound device yet');
        // The press is drawn before the device is made: at the press, none.
        await game.evaluate(() => {
          window.deviceAtPress = 'none seen';
          window.addEventListener('mousedown', () => { window.deviceAtPress = ZendrelPage.audioContext; });
        });
        await game.click(228 + 18, 228 + 18);
        assert.equal(await game.evaluate(() => window.deviceAtPress), null, 'no device made before the press was handled');
        const sound = await game.evaluate(() => ZendrelPage.lastSound && Array.from(ZendrelPage.lastSound.slice(0, 11), (v) => Math.round(v * 32768)));
        assert.deepEqual(sound, [0, 24, 90, 177, 256, 295, 271, 171, 0, -220, -452], 'the first press\'s click played');
        assert.deepEqual(game.errors(), []);
      } finally {
        await game.close();
        await server.stop();
      }
    });

    engineTest('without DecompressionStream the menu draws with its images, as the desktop does',
         {skip: noPreload[name]}, async () => {
      const server = await startServer(site);
      const game = await Game.open(engine, server.url, {preload: () => { delete window.DecompressionStream; }});
      try {
        assert.equal(await game.evaluate(() => typeof DecompressionStream), 'undefined');
        const shown = await game.screen();
        assert.equal(compareWithDesktop(shown, await desktopScreenshot(), boardArea, 'the menu'), 0);
        assert.deepEqual(game.errors(), []);
      } finally {
        await game.close();
        await server.stop();
      }
    });

    engineTest('a first visit fetches each file once; the next visit sends only revalidations',
         {skip: noFetchOnce[name]}, async (t) => {
      const server = await startServer(site);
      const game = new Game(await engine.newTab({}));
      try {
        if (!(await loadedWithWorker(t, game, server))) return;
        const fetched = server.log.filter((r) => r.status === 200).map((r) => r.path);
        const twice = fetched.filter((p, i) => fetched.indexOf(p) !== i);
        assert.deepEqual(twice, [], 'no file fetched twice');
        for (const file of pageFiles) assert.ok(fetched.includes('/' + file), `/${file} fetched`);
        // Nothing of the site beyond its files: every byte sent counted.
        const files = fetched.map((p) => (p === '/' ? 'index.html' : p.slice(1)));
        const gzipped = files.reduce((n, f) => n + zlib.gzipSync(fs.readFileSync(path.join(site, f)), {level: 9}).length, 0);
        assert.ok(server.bytesSent() < gzipped + 600 * fetched.length,
                  `${server.bytesSent()} bytes sent for ${gzipped} bytes of files`);
        // A phone's whole first visit, headers and all, within 450 KB.
        assert.ok(server.bytesSent() <= 450 * 1024, `${server.bytesSent()} bytes sent on a first visit`);

        server.log.length = 0;
        await game.tab.reload();
        await game.settled();
        await sleep(500);  // the browser's look at sw.js, if it makes one
        assert.deepEqual(server.log.filter((r) => r.status !== 304), [], 'only revalidations on the second visit');
        assert.deepEqual(game.errors(), []);
      } finally {
        await game.close();
        await server.stop();
      }
    });

    engineTest('a server that accepts the connection and sends nothing: the page plays from its cache', async (t) => {
      const server = await startServer(site);
      const game = new Game(await engine.newTab({}));
      try {
        if (!(await loadedWithWorker(t, game, server))) return;
        const online = await game.screen();
        server.silent = true;
        await game.tab.reload();
        await game.settled();
        assert.ok(sameArea(online, await game.screen()), 'the menu is drawn as online');
        await game.click(flipFlopLogo.x, flipFlopLogo.y);
        assert.ok(!sameArea(online, await game.screen(), boardArea), 'and plays');
        // A file no load needs (an icon) is given up on when the network
        // answers nothing.
        assert.equal(await game.evaluate(() => fetch('icons/zendrel-512.png').then((r) => r.status, () => 'failed')),
                     'failed');
      } finally {
        await game.close();
        await server.stop();
      }
    });

    engineTest('every file of a page load comes from one build, a new build from the next load on',
         {skip: noProtocol[name]}, async () => {
      const other = anotherBuild();
      const folders = {A: site, B: other};
      const server = await startServer(site);
      const game = new Game(await engine.newTab({}));
      try {
        const responses = await recordResponses(game.tab, server.url);
        await game.tab.goto(server.url);
        await game.settled();
        assert.ok(await workerReady(game, buildOf(site)));
        // Build B in place of A; every other request fails.
        server.folder = other;
        let requests = 0;
        server.drop = () => requests++ % 2 === 1;
        responses.restart();
        await game.tab.reload();
        await game.settled();
        const first = await responses.which(folders);
        assert.equal(Object.keys(first).length, pageFiles.length, `every page file seen: ${JSON.stringify(first)}`);
        assert.deepEqual(new Set(Object.values(first)).size, 1, `one build: ${JSON.stringify(first)}`);
        assert.ok(['A', 'B'].includes(Object.values(first)[0]), JSON.stringify(first));

        // The network back: B's worker fills its cache while the game goes
        // on, and the page keeps playing the build it loaded.
        server.drop = () => false;
        const menu = await game.screen();
        await game.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
        await workerReady(game, buildOf(other));
        await game.click(flipFlopLogo.x, flipFlopLogo.y);
        assert.ok(!sameArea(menu, await game.screen(), boardArea), 'the game goes on');

        // The next load is B's, whole, with the network failing again.
        server.drop = () => requests++ % 2 === 1;
        responses.restart();
        await game.tab.reload();
        await game.settled();
        const second = await responses.which(folders);
        assert.deepEqual(second, Object.fromEntries(pageFiles.map((f) => [f || 'index.html', 'B'])));
        assert.deepEqual(game.errors(), []);
      } finally {
        await game.close();
        await server.stop();
        fs.rmSync(other, {recursive: true, force: true});
      }
    });
  });
}
