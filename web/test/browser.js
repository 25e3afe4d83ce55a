// What the browser tests share: the served site, the three browser engines
// behind one small interface, a page with the game, and the desktop program's
// own screenshots to compare with.
//
// Chromium and Firefox (Debian's firefox-esr, over WebDriver BiDi) are driven
// by puppeteer-core; WebKit (WebKitGTK's MiniBrowser) by webdriverio through
// WebKitWebDriver, on a private Xvfb display since MiniBrowser has no headless
// mode. Every browser, driver and display started here is ended by close().
'use strict';
const assert = require('node:assert/strict');
const {spawn, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const {createServer} = require('../serve.js');

const root = path.resolve(__dirname, '../..');
const site = process.env.ZENDREL_SITE || path.join(root, 'build/web/site');
const desktop = process.env.ZENDREL_DESKTOP || path.join(root, 'build/release/zendrel');

// The screen: 800 x 600; the 2D board's top-left cell and the cell pitch.
const width = 800, height = 600;
const origin2D = {x: 228, y: 228};
const pitch = 36;

function cellSquare(x, y) { return {x: origin2D.x + pitch * x, y: origin2D.y + pitch * y, w: pitch, h: pitch}; }

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function startSite(folder = site) {
  const server = createServer(folder);
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  // Stops listening and drops every open connection: the network is gone.
  const stop = () => new Promise((resolve) => {
    server.close(() => resolve());
    for (const socket of sockets) socket.destroy();
  });
  return {server, stop, url: `http://127.0.0.1:${server.address().port}/`};
}

// Ends a child process and resolves once it has exited: an X server still
// closing its display must not be there when the next one takes a number.
function stopped(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    child.once('exit', () => resolve());
    child.kill();
  });
}

// A private X display; ended with kill(), or stop() to wait for its end.
async function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                       {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n'))
        resolve({process: xvfb, name: ':' + text.trim(), kill: () => xvfb.kill(), stop: () => stopped(xvfb)});
    });
    xvfb.on('error', reject);
    xvfb.on('exit', () => reject(new Error('Xvfb ended before it took a display')));
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// ---------------------------------------------------------------------------
// The engines. Each gives newTab(), which opens the page's one tab with the
// same few operations whatever drives it; close() ends everything it started.

// Chromium's flags keep it off the network (this machine has none) and
// quiet; an empty profile each time. Headless, it would otherwise build its
// address bar's popup as a web page of its own for every tab (some 300
// chrome://resources files, a renderer busy beside ours); puppeteer adds
// these features to the ones it turns off itself.
const chromiumArgs = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                      '--disable-background-networking', '--disable-component-update', '--disable-sync',
                      '--autoplay-policy=user-gesture-required',
                      '--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup'];

// Firefox likewise: no update, telemetry, captive-portal or other calls home.
const firefoxPrefs = {
  'app.update.enabled': false, 'app.normandy.enabled': false, 'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false, 'datareporting.policy.dataSubmissionEnabled': false,
  'network.captive-portal-service.enabled': false, 'network.connectivity-service.enabled': false,
  'browser.search.update': false, 'extensions.update.enabled': false, 'toolkit.telemetry.enabled': false,
  'media.autoplay.default': 1,
};

async function launch(engine = 'chromium') {
  assert.ok(['chromium', 'firefox', 'webkit'].includes(engine), `no browser engine called ${engine}`);
  if (engine === 'webkit') return launchWebKit();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `zendrel-${engine}-`));
  const options = engine === 'firefox' ? {
    browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr', headless: true,
    userDataDir: profile, extraPrefsFirefox: firefoxPrefs,
  } : {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: [...chromiumArgs, `--user-data-dir=${profile}`],
  };
  let browser;
  try {
    browser = await puppeteer.launch(options);
  } catch (error) {
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
    throw error;
  }
  const close = async () => {
    try {
      await browser.close();
    } finally {
      fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
    }
  };
  return {engine, browser, close, newTab: async (options) => PuppeteerTab.open(engine, browser, options)};
}

// A phone's screen, for Chromium's emulation: size, density and touch.
const phones = {
  'Pixel 5': {width: 393, height: 851, deviceScaleFactor: 2.75},
  'iPhone 13': {width: 390, height: 844, deviceScaleFactor: 3},
  // A small Android phone and a tablet, for the sizes the zoom is tried at.
  'small Android': {width: 360, height: 640, deviceScaleFactor: 3},
  'iPad': {width: 768, height: 1024, deviceScaleFactor: 2},
};

class PuppeteerTab {
  static async open(engine, browser, {viewport = {width, height}, phone = null, landscape = false, preload = null} = {}) {
    const page = await browser.newPage();
    const tab = new PuppeteerTab(engine, page);
    if (preload) await page.evaluateOnNewDocument(preload);
    if (phone) {
      assert.equal(engine, 'chromium', 'phone emulation is Chromium\'s');
      const {width: w, height: h, deviceScaleFactor} = phones[phone];
      await page.emulate({
        viewport: {width: landscape ? h : w, height: landscape ? w : h, deviceScaleFactor,
                   isMobile: true, hasTouch: true, isLandscape: landscape},
        userAgent: phone.startsWith('iP')
          ? 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148'
          : 'Mozilla/5.0 (Linux; Android 14; Pixel 5) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
      });
    } else {
      await page.setViewport(viewport);
    }
    return tab;
  }

  constructor(engine, page) {
    this.engine = engine;
    this.page = page;
    this.finger = null;
  }

  on(what, listener) {
    const kinds = {console: 'console', error: 'pageerror', requestfailed: 'requestfailed'};
    this.page.on(kinds[what], (item) => listener(
        what === 'console' ? `${item.type()}: ${item.text()}`
          : what === 'error' ? `pageerror: ${item.message}` : `requestfailed: ${item.url()}`));
  }

  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  waitFor(fn, timeout, ...args) { return this.page.waitForFunction(fn, {timeout, polling: 10}, ...args); }
  close() { return this.page.close(); }

  async click(x, y, {button = 'left', shift = false} = {}) {
    if (shift) await this.page.keyboard.down('Shift');
    await this.page.mouse.click(x, y, {button});
    if (shift) await this.page.keyboard.up('Shift');
  }

  // One finger: down, moved, up, at page points.
  async touchDown(x, y) {
    if (this.engine === 'chromium') {
      await this.cdp('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y, id: 1}]});
    } else {
      await this.actions([{type: 'pointerMove', x: Math.round(x), y: Math.round(y)}, {type: 'pointerDown', button: 0}]);
    }
    this.finger = {x, y};
  }

  async touchMove(x, y) {
    if (this.engine === 'chromium')
      await this.cdp('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x, y, id: 1}]});
    else
      await this.actions([{type: 'pointerMove', x: Math.round(x), y: Math.round(y)}]);
    this.finger = {x, y};
  }

  async touchUp() {
    if (this.engine === 'chromium')
      await this.cdp('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    else
      await this.actions([{type: 'pointerUp', button: 0}]);
    this.finger = null;
  }

  // Firefox: W3C pointer actions of type touch over BiDi, one finger kept
  // down between calls.
  actions(steps) {
    return this.page.mainFrame().browsingContext.performActions(
        [{type: 'pointer', id: 'finger', parameters: {pointerType: 'touch'}, actions: steps}]);
  }

  // Chromium's DevTools protocol, for what only it can do.
  async cdp(method, params = {}) {
    assert.equal(this.engine, 'chromium', `${method} is Chromium's`);
    if (!this.session) this.session = await this.page.createCDPSession();
    return this.session.send(method, params);
  }
}

// WebKit: MiniBrowser on its own Xvfb display, driven by WebKitWebDriver.
async function launchWebKit() {
  const {remote} = require('webdriverio');
  const display = await startXvfb();
  let driver = null, browser = null;
  const close = async () => {
    try {
      if (browser) await browser.deleteSession().catch(() => {});
    } finally {
      if (driver) driver.kill();
      display.kill();
    }
  };
  try {
    const port = await freePort();
    driver = spawn(process.env.WEBKIT_DRIVER || 'WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
                   {stdio: 'ignore', env: {...process.env, DISPLAY: display.name}});
    const binary = process.env.MINIBROWSER || webkitMiniBrowser();
    for (let tries = 0; !browser; tries++) {
      try {
        browser = await remote({
          hostname: '127.0.0.1', port, path: '/', logLevel: 'silent', connectionRetryCount: 0,
          capabilities: {
            'browserName': 'MiniBrowser', 'wdio:enforceWebDriverClassic': true,
            'webkitgtk:browserOptions': {binary, args: ['--automation']},
          },
        });
      } catch (error) {
        if (tries >= 20) throw error;
        await sleep(250);  // the driver is still starting
      }
    }
  } catch (error) {
    await close();
    throw error;
  }
  return {engine: 'webkit', browser, close, newTab: async (options) => WebDriverTab.open(browser, options)};
}

function webkitMiniBrowser() {
  for (const folder of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib'])
    for (const api of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0'])
      if (fs.existsSync(`${folder}/${api}/MiniBrowser`)) return `${folder}/${api}/MiniBrowser`;
  throw new Error('no MiniBrowser: install webkit2gtk-driver');
}

// The one window of a WebDriver session, used as one tab at a time.
class WebDriverTab {
  static async open(browser, {viewport = {width, height}, phone = null, preload = null} = {}) {
    assert.equal(phone, null, 'phone emulation is Chromium\'s');
    assert.equal(preload, null, 'WebDriver classic runs no script before the page\'s own');
    // The window's inner size is the viewport: the window takes what its
    // toolbar needs on top of it.
    await browser.setWindowSize(viewport.width, viewport.height);
    const inner = await browser.execute(() => [innerWidth, innerHeight]);
    if (inner[0] !== viewport.width || inner[1] !== viewport.height)
      await browser.setWindowSize(2 * viewport.width - inner[0], 2 * viewport.height - inner[1]);
    return new WebDriverTab(browser);
  }

  constructor(browser) {
    this.engine = 'webkit';
    this.browser = browser;
  }

  // WebDriver classic reports no console messages or page errors: the
  // checks on them see none in WebKit.
  on() {}

  async goto(url) {
    await this.browser.url(url);
  }

  reload() { return this.browser.refresh(); }
  evaluate(fn, ...args) { return this.browser.execute(fn, ...args); }

  // A wait whose last look at the page failed in the driver (the page
  // could not be read) ends with that fault, not with a timeout: it is the
  // driver's, not the page's (onceMoreAfterDriverFault).
  async waitFor(fn, timeout, ...args) {
    let fault = null;
    try {
      await this.browser.waitUntil(async () => {
        try {
          const met = Boolean(await this.browser.execute(fn, ...args));
          fault = null;
          return met;
        } catch (error) {
          fault = error;
          return false;
        }
      }, {timeout, interval: 10, timeoutMsg: `waited ${timeout} ms for ${fn}`});
    } catch (error) {
      if (driverFault(fault)) throw fault;
      throw error;
    }
  }

  async close() {
    await this.browser.url('about:blank');
  }

  async click(x, y, {button = 'left', shift = false} = {}) {
    const number = {left: 0, middle: 1, right: 2}[button];
    const pointer = [{type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0},
                     {type: 'pointerDown', button: number}, {type: 'pointerUp', button: number}];
    const sources = [{type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions: pointer}];
    if (shift) {
      pointer.unshift({type: 'pause', duration: 0});
      pointer.push({type: 'pause', duration: 0});
      sources.push({type: 'key', id: 'keys', actions: [
        {type: 'keyDown', value: '\uE008'}, {type: 'pause', duration: 0}, {type: 'pause', duration: 0},
        {type: 'pause', duration: 0}, {type: 'keyUp', value: '\uE008'}]});
    }
    // WebKitWebDriver now and then answers an action with "unknown error"
    // (seen on the first click after a page load or reload, on a busy
    // machine), and scripts run just after it with "Could not parse script
    // result". The page counts the buttons released on it: a click that
    // never reached the page is sent again, one that did is taken as done; a
    // page loaded anew meanwhile fails the click. A page that cannot be read
    // for two seconds leaves the fault to the test, which starts WebKit again
    // (onceMoreAfterDriverFault); any other error stands.
    for (let attempt = 1; ; attempt++) {
      const before = await this.releasedButtons();
      try {
        await this.browser.performActions(sources);
        await this.browser.releaseActions();
        return;
      } catch (error) {
        if (attempt === 3 || !/unknown error/.test(String(error && error.message))) throw error;
        await this.browser.releaseActions().catch(() => {});
        let now = null;
        for (let read = 0; read < 8 && now === null; read++) {
          await sleep(250);
          now = await this.releasedButtons().catch(() => null);
        }
        if (now === null) {
          process.stderr.write(`webkit: after "${error.message}" the page did not answer for two seconds\n`);
          throw error;
        }
        if (now.page !== before.page) throw new Error(`the page was loaded anew during a click (${error.message})`);
        if (now.count !== before.count) return;
        process.stderr.write(`webkit: the click at (${Math.round(x)}, ${Math.round(y)}) did not reach ` +
                             `the page (${error.message}); sent again\n`);
      }
    }
  }

  // The buttons released on this page so far, and the page's own mark.
  releasedButtons() {
    return this.browser.execute(() => {
      if (window.zendrelTestReleases === undefined) {
        window.zendrelTestReleases = 0;
        window.zendrelTestPage = String(Math.random());
        window.addEventListener('mouseup', () => window.zendrelTestReleases++, true);
      }
      return {count: window.zendrelTestReleases, page: window.zendrelTestPage};
    });
  }
}

// ---------------------------------------------------------------------------

// An error of the WebDriver protocol itself (its name is the protocol's, such
// as "unknown error"), as against a failed check or the page's own error.
function driverFault(error) {
  return Boolean(error) && (/^WebDriverError\b/.test(String(error.message)) || error.name === 'unknown error');
}

// Now and then, on a click soon after a page load or a reload, WebKitWebDriver
// answers "unknown error" and the page cannot be read for many seconds after
// (once or twice in a CI run of the three files that click in WebKit). Runs
// body; such a fault of the driver in WebKit, never a failed check, starts
// that engine again in place (the object the tests hold) and runs body once
// more, saying so, up to three runs in all. A third fault, or any other
// error, stands.
async function onceMoreAfterDriverFault(engine, body) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await body();
    } catch (error) {
      if (engine.engine !== 'webkit' || attempt === 3 || !driverFault(error)) throw error;
      process.stderr.write(`webkit: the driver failed (${error.message}); WebKit is started again and ` +
                           'the test run once more\n');
      await engine.close().catch(() => {});
      Object.assign(engine, await launchWebKit());
    }
  }
}

// A test's game: opened by open(), given to body and its tab closed after;
// on a fault of WebKit's driver all of it runs once more on the engine
// started again (the faulted tab is left to its engine's end).
async function withGameOnceMore(engine, open, body) {
  return onceMoreAfterDriverFault(engine, async () => {
    const game = await open();
    let fault = false;
    try {
      return await body(game);
    } catch (error) {
      fault = driverFault(error);
      throw error;
    } finally {
      if (!fault) await game.close();
    }
  });
}

// One tab with the game, every console message and page error kept.
class Game {
  constructor(tab) {
    this.tab = tab;
    this.messages = [];
    tab.on('console', (message) => this.messages.push(message));
    tab.on('error', (message) => this.messages.push(message));
    tab.on('requestfailed', (message) => this.messages.push(message));
  }

  get engine() { return this.tab.engine; }

  static async open(engine, url, options = {}) {
    const tab = await engine.newTab(options);
    const game = new Game(tab);
    await tab.goto(url);
    await game.settled();
    // The page keeps a game under way (web/keep.js): every test starts from
    // the menu of a new run, whatever the one before it left, so a kept game
    // is taken away (with nothing of the page's own left to write it back)
    // and the page loaded again.
    const kept = await tab.evaluate(() => {
      try {
        if (localStorage.getItem('zendrel.kept') === null) return false;
        ZendrelKeep.save();
        localStorage.removeItem('zendrel.kept');
        return true;
      } catch (error) {
        return false;
      }
    });
    if (kept) {
      await tab.reload();
      await game.settled();
    }
    return game;
  }

  // Waits until the program waits for input with nothing queued.
  async settled(timeout = 20000) {
    await this.tab.waitFor(
        () => typeof ZendrelPage !== 'undefined' && ZendrelPage.idle && ZendrelPage.presentCount > 0, timeout);
  }

  evaluate(fn, ...args) { return this.tab.evaluate(fn, ...args); }
  async presents() { return this.tab.evaluate(() => ZendrelPage.presentCount); }

  // Screen pixels to page pixels: the canvas is scaled to fit the window.
  async pagePoint(x, y) {
    return this.tab.evaluate((x, y) => {
      const box = document.getElementById('screen').getBoundingClientRect();
      return {x: box.left + (x + 0.5) * box.width / 800, y: box.top + (y + 0.5) * box.height / 600};
    }, x, y);
  }

  async click(x, y, options = {}) {
    const at = await this.pagePoint(x, y);
    await this.tab.click(at.x, at.y, options);
    await this.settled();
  }

  // A finger on the screen point (x, y), lifted after `hold` ms.
  async touch(x, y, hold) {
    const at = await this.pagePoint(x, y);
    await this.tab.touchDown(at.x, at.y);
    if (hold) await sleep(hold);
    await this.tab.touchUp();
    await this.settled();
  }

  tap(x, y) { return this.touch(x, y, 0); }
  longPress(x, y, hold = 800) { return this.touch(x, y, hold); }

  // The page's canvas as the player sees it: RGB, row by row.
  async screen() {
    const base64 = await this.tab.evaluate(() => {
      const pixels = document.getElementById('screen').getContext('2d').getImageData(0, 0, 800, 600).data;
      let text = '';
      for (let i = 0; i < pixels.length; i += 0x8000)
        text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
      return btoa(text);
    });
    return rgbFromRgba(Buffer.from(base64, 'base64'));
  }

  errors() { return this.messages.filter((m) => !m.startsWith('log:') && !m.startsWith('debug:')); }
  close() { return this.tab.close(); }
}

function rgbFromRgba(rgba) {
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return rgb;
}

// Every pixel where two screens differ, as the smallest rectangle around them
// and a count; null when they are the same.
function changedArea(before, after, area = {x: 0, y: 0, w: width, h: height}) {
  let left = Infinity, top = Infinity, right = -1, bottom = -1, count = 0;
  for (let y = area.y; y < area.y + area.h; y++) {
    for (let x = area.x; x < area.x + area.w; x++) {
      const i = (y * width + x) * 3;
      if (before[i] !== after[i] || before[i + 1] !== after[i + 1] || before[i + 2] !== after[i + 2]) {
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
        count++;
      }
    }
  }
  return count ? {x: left, y: top, w: right - left + 1, h: bottom - top + 1, count} : null;
}

function sameArea(a, b, area) { return changedArea(a, b, area) === null; }

// The desktop program in a real window on a private Xvfb display, clicked at
// the given screen points one after another ([x, y] the left button, [x, y,
// -b] button b pressed and held), and its screenshot once it has drawn: RGB,
// 800 x 600. Each sequence is photographed once a run.
const desktopShots = new Map();
function desktopScreenshot(clicks = []) {
  const key = JSON.stringify(clicks);
  if (!desktopShots.has(key)) {
    // A program that ends before its window shows (SDL could not open the
    // display, its output says why) is started once more on a new display.
    const shot = photographDesktop(clicks).catch((error) => {
      if (!error.beforeWindow) throw error;
      process.stderr.write(`${error.message.trim()}; started again on a new display\n`);
      return photographDesktop(clicks);
    });
    desktopShots.set(key, shot);
    shot.catch(() => desktopShots.delete(key));  // a failure is not kept for the next test
  }
  return desktopShots.get(key);
}

async function photographDesktop(clicks) {
  assert.ok(fs.existsSync(desktop), `the desktop program is built first (${desktop})`);
  const display = await startXvfb();
  const env = {...process.env, DISPLAY: display.name, SDL_VIDEODRIVER: 'x11', SDL_AUDIODRIVER: 'dummy'};
  const program = spawn(desktop, ['--window'], {cwd: path.dirname(desktop), env, stdio: ['ignore', 'pipe', 'pipe']});
  let ended = null, output = '';
  program.stdout.on('data', (chunk) => { output += chunk; });
  program.stderr.on('data', (chunk) => { output += chunk; });
  program.on('exit', (code, signal) => { ended = `the desktop program ended (${signal || code}): ${output}`; });
  try {
    const run = (command, args) => execFileSync(command, args, {env, encoding: 'latin1'});
    let window = '';
    // A minute at most: a machine busy building may be slow to map it.
    for (let tries = 0; tries < 600 && !window; tries++) {
      if (ended !== null) throw Object.assign(new Error(ended), {beforeWindow: true});
      try {
        window = run('xdotool', ['search', '--onlyvisible', '--name', 'Zendrel']).trim().split('\n')[0];
      } catch (error) {
        await sleep(100);
      }
    }
    assert.ok(window, 'the desktop window appears');
    const settledShot = async () => {
      // Photographs until two shots agree: the screen has been drawn.
      let last = null;
      for (let tries = 0; tries < 100; tries++) {
        const shot = execFileSync('import', ['-silent', '-window', window, '-depth', '8', 'ppm:-'],
                                  {env, maxBuffer: 16 << 20});
        const pixels = ppmPixels(shot);
        if (last && pixels.equals(last)) return pixels;
        last = pixels;
        await sleep(200);
      }
      throw new Error('the desktop screen never settled');
    };
    let shot = await settledShot();
    for (const [x, y, button = 1] of clicks) {
      run('xdotool', ['mousemove', '--window', window, String(x), String(y),
                      ...(button > 0 ? ['click', String(button)] : ['mousedown', String(-button)])]);
      shot = await settledShot();
    }
    return shot;
  } finally {
    await stopped(program);
    await display.stop();
  }
}

function ppmPixels(ppm) {
  const header = ppm.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  assert.ok(header, 'a binary PPM');
  assert.equal(`${header[1]}x${header[2]}`, `${width}x${height}`);
  return ppm.subarray(header[0].length, header[0].length + width * height * 3);
}

// SDL's gamma ramp for 1.6: 16-bit levels, of which the screen shows the high
// byte; used to tell a blending difference from a colour one.
const ramp = Array.from({length: 256}, (_, v) => Math.min(Math.floor(Math.pow(v / 256, 1 / 1.6) * 65535 + 0.5), 65535) >> 8);

// The source levels a shown level may have come from.
function levelsShowing(shown) {
  const levels = [];
  ramp.forEach((value, level) => { if (value === shown) levels.push(level); });
  return levels;
}

// Compares the page's screen with the desktop's inside `area`: a pixel must be
// the desktop's exactly, or, where a translucent image was blended (the canvas
// rounds its blend its own way), at most two levels off before the gamma
// ramp. Returns the number of blended channels; fails at the first pixel that
// is neither.
function compareWithDesktop(shown, desktopShot, area, what) {
  let blended = 0;
  for (let y = area.y; y < area.y + area.h; y++) {
    for (let x = area.x; x < area.x + area.w; x++) {
      for (let c = 0; c < 3; c++) {
        const i = (y * width + x) * 3 + c;
        if (shown[i] === desktopShot[i]) continue;
        const levels = levelsShowing(shown[i]);
        assert.ok(levels.length, `${what}: pixel (${x}, ${y}) is ${shown[i]}, a level the ramp never gives`);
        const gap = Math.min(...levels.flatMap((a) => levelsShowing(desktopShot[i]).map((b) => Math.abs(a - b))));
        assert.ok(gap <= 2, `${what}: pixel (${x}, ${y}) is ${shown[i]}, the desktop shows ${desktopShot[i]}`);
        blended++;
      }
    }
  }
  return blended;
}

module.exports = {
  Game, startSite, launch, onceMoreAfterDriverFault, withGameOnceMore, desktopScreenshot, changedArea, sameArea,
  cellSquare, ramp, levelsShowing, compareWithDesktop, sleep, width, height, pitch,
};
