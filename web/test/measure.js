// Figures for the web build, measured in Debian's headless Chromium: bytes
// downloaded, time to the first drawn menu against a page that only loads and
// compiles the same .wasm, and input-to-pixels time in FlipFlop for a mouse
// click and for a tap on an emulated phone, with the CPU throttled and not.
// Run after web/build:  node measure.js [runs]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {Game, startSite, launch, cellSquare, pitch} = require('./browser.js');

const runs = Number(process.argv[2] || 7);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A page with nothing but the fetch and compilation of the program's .wasm.
const emptyPage = `<!doctype html><title>empty</title><script>
  window.done = WebAssembly.compileStreaming(fetch('zendrel.wasm')).then(() => performance.now());
</script>`;

async function main() {
  const site = await startSite();
  const emptyFile = path.join(path.dirname(require.resolve('./browser.js')), '../../build/web/site/empty.html');
  fs.writeFileSync(emptyFile, emptyPage);
  const chromium = await launch();
  try {
    const loads = [], empties = [];
    let bytes = null;
    for (let run = 0; run < runs; run++) {
      const context = await chromium.browser.createBrowserContext();
      const page = await context.newPage();
      await page.setCacheEnabled(false);
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      const sizes = new Map();
      cdp.on('Network.responseReceived', (e) => {
        if (!e.response.url.startsWith('blob:')) sizes.set(e.requestId, {url: e.response.url, bytes: 0});
      });
      cdp.on('Network.loadingFinished', (e) => { if (sizes.has(e.requestId)) sizes.get(e.requestId).bytes = e.encodedDataLength; });
      await page.setViewport({width: 800, height: 600});
      await page.goto(site.url);
      await page.waitForFunction(() => typeof ZendrelPage !== 'undefined' && ZendrelPage.idle && ZendrelPage.presentCount > 0,
                                 {timeout: 20000, polling: 10});
      loads.push(await page.evaluate(() => ZendrelPage.presents[0].at));
      bytes = [...sizes.values()];
      await page.goto(site.url + 'empty.html');
      empties.push(await page.evaluate(() => window.done));
      await context.close();
    }
    console.log('downloaded (compressed, headers included):');
    for (const {url, bytes: n} of bytes) console.log(`  ${n.toString().padStart(8)}  ${url.replace(site.url, '/')}`);
    console.log(`  ${bytes.reduce((n, b) => n + b.bytes, 0).toString().padStart(8)}  in all`);
    console.log(`navigation to the first drawn menu: median ${median(loads).toFixed(0)} ms of ${runs}`);
    console.log(`navigation to the same .wasm compiled on an empty page: median ${median(empties).toFixed(0)} ms`);

    // Input to pixels in FlipFlop, whose cells flip on the press: from the
    // input that makes the game act (a mouse press; a tap's lift, since only
    // then is it known to be a tap) to the cell's square put on the page's
    // canvas, and to the next frame the browser paints; with Chromium's CPU
    // unthrottled and throttled 4 times (a mid-range phone).
    const presses = 40;
    for (const rate of [1, 4]) {
      for (const kind of ['click', 'tap']) {
        const game = await Game.open(chromium, site.url, kind === 'tap' ? {phone: 'Pixel 5'} : {});
        await game.click(150, 100);
        await game.tab.cdp('Emulation.setCPUThrottlingRate', {rate});
        await game.evaluate(() => {
          // The event's time stamp is when the browser received the input;
          // the page's listeners run when the browser hands it over.
          const seen = (e) => { window.inputAt = e.timeStamp; window.handedAt = performance.now(); };
          window.addEventListener('mousedown', (e) => { if (e.isTrusted) seen(e); }, true);
          window.addEventListener('pointerup', (e) => { if (e.pointerType === 'touch') seen(e); }, true);
        });
        const presents = [], frames = [], handed = [], ours = [];
        for (let press = 0; press < presses; press++) {
          const cell = [5, 6, 9, 10][press % 4];
          const square = cellSquare(cell % 4, Math.floor(cell / 4));
          const before = await game.presents();
          const at = await game.pagePoint(square.x + pitch / 2, square.y + pitch / 2);
          if (kind === 'tap') {
            await game.tab.touchDown(at.x, at.y);
            await game.tab.touchUp();
          } else {
            await game.tab.click(at.x, at.y);
          }
          await game.settled();
          const times = await game.evaluate(async (n) => {
            const shown = ZendrelPage.presentsSince(n)[0].at;
            const frame = await new Promise((resolve) => requestAnimationFrame(resolve));
            return {present: shown - window.inputAt, frame: frame - window.inputAt, handed: window.handedAt - window.inputAt};
          }, before);
          presents.push(times.present);
          frames.push(times.frame);
          handed.push(times.handed);
          ours.push(times.present - times.handed);
        }
        const line = (values) => `median ${median(values).toFixed(1)} ms, worst ${Math.max(...values).toFixed(1)} ms`;
        const what = kind === 'tap' ? 'tap (lift)' : 'click (press)';
        console.log(`CPU x${rate}, ${what} to the cell on the canvas: ${line(presents)} of ${presses}`);
        console.log(`CPU x${rate}, ${what} to the next animation frame: ${line(frames)} of ${presses}`);
        console.log(`CPU x${rate}, ${what} to the page's first listener (the browser's part): ${line(handed)}`);
        console.log(`CPU x${rate}, ${what}, the page's listener to the cell on the canvas (the page's and the program's part): ${line(ours)}`);
        await game.close();
      }
    }
  } finally {
    await chromium.close();
    await site.stop();
    fs.rmSync(emptyFile, {force: true});
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
