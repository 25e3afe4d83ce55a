// What the browser tests share: the served site, Debian's headless Chromium,
// a page with the game, and the desktop program's own screenshot to compare.
'use strict';
const assert = require('node:assert/strict');
const {spawn, execFileSync} = require('node:child_process');
const fs = require('node:fs');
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

async function startSite() {
  const server = createServer(site);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zendrel-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`],
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

// One page with the game, every console message and page error kept.
class Game {
  constructor(page) {
    this.page = page;
    this.messages = [];
    page.on('console', (message) => this.messages.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => this.messages.push(`pageerror: ${error.message}`));
    page.on('requestfailed', (request) => this.messages.push(`requestfailed: ${request.url()}`));
  }

  static async open(browser, url, viewport = {width, height}) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const game = new Game(page);
    await page.goto(url);
    await game.settled();
    return game;
  }

  // Waits until the program waits for input with nothing queued.
  async settled(timeout = 20000) {
    await this.page.waitForFunction(
        () => typeof ZendrelPage !== 'undefined' && ZendrelPage.idle && ZendrelPage.presents.length > 0,
        {timeout, polling: 10});
  }

  async presents() { return this.page.evaluate(() => ZendrelPage.presents.length); }

  // Screen pixels to page pixels: the canvas is scaled to fit the window.
  async pagePoint(x, y) {
    return this.page.evaluate((x, y) => {
      const box = document.getElementById('screen').getBoundingClientRect();
      return {x: box.left + (x + 0.5) * box.width / 800, y: box.top + (y + 0.5) * box.height / 600};
    }, x, y);
  }

  async click(x, y, {button = 'left', shift = false} = {}) {
    const at = await this.pagePoint(x, y);
    if (shift) await this.page.keyboard.down('Shift');
    await this.page.mouse.click(at.x, at.y, {button});
    if (shift) await this.page.keyboard.up('Shift');
    await this.settled();
  }

  // The page's canvas as the player sees it: RGB, row by row.
  async screen() {
    const base64 = await this.page.evaluate(() => {
      const pixels = document.getElementById('screen').getContext('2d').getImageData(0, 0, 800, 600).data;
      let text = '';
      for (let i = 0; i < pixels.length; i += 0x8000)
        text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
      return btoa(text);
    });
    return rgbFromRgba(Buffer.from(base64, 'base64'));
  }

  errors() { return this.messages.filter((m) => !m.startsWith('log:') && !m.startsWith('debug:')); }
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

// The desktop program in a real window on a private Xvfb display, and its
// screenshot once it has drawn: RGB, 800 x 600.
async function desktopScreenshot() {
  assert.ok(fs.existsSync(desktop), `the desktop program is built first (${desktop})`);
  const display = await new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
                       {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({xvfb, name: ':' + text.trim()});
    });
    xvfb.on('error', reject);
    xvfb.on('exit', () => reject(new Error('Xvfb ended before it took a display')));
  });
  const env = {...process.env, DISPLAY: display.name, SDL_VIDEODRIVER: 'x11', SDL_AUDIODRIVER: 'dummy'};
  const program = spawn(desktop, ['--window'], {cwd: path.dirname(desktop), env, stdio: 'ignore'});
  try {
    const run = (command, args) => execFileSync(command, args, {env, encoding: 'latin1'});
    let window = '';
    for (let tries = 0; tries < 200 && !window; tries++) {
      try {
        window = run('xdotool', ['search', '--onlyvisible', '--name', 'Zendrel']).trim().split('\n')[0];
      } catch (error) {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
    assert.ok(window, 'the desktop window appears');
    // Photographs until two shots agree: the menu has been drawn.
    let last = null;
    for (let tries = 0; tries < 100; tries++) {
      const shot = execFileSync('import', ['-silent', '-window', window, '-depth', '8', 'ppm:-'],
                                 {env, maxBuffer: 16 << 20});
      const pixels = ppmPixels(shot);
      if (last && pixels.equals(last)) return pixels;
      last = pixels;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    throw new Error('the desktop screen never settled');
  } finally {
    program.kill();
    display.xvfb.kill();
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

module.exports = {
  Game, startSite, launch, desktopScreenshot, changedArea, sameArea, cellSquare, ramp, levelsShowing,
  width, height, pitch,
};
