// Figures for the web build, measured in Debian's headless Chromium: bytes
// downloaded, time to the first drawn menu against a page that only loads and
// compiles the same .wasm, and press-to-pixels time in FlipFlop.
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
      const game = new Game(page);
      await game.settled();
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

    // Press to pixels: from the press event's time stamp to the cell's square
    // put on the page's canvas, and to the next frame the browser paints.
    const game = await Game.open(chromium.browser, site.url);
    await game.click(150, 100);
    const presents = [], frames = [];
    for (let press = 0; press < 40; press++) {
      const cell = [5, 6, 9, 10][press % 4];
      const square = cellSquare(cell % 4, Math.floor(cell / 4));
      await game.page.evaluate(() => {
        window.pressAt = null;
        window.addEventListener('mousedown', (e) => { window.pressAt = e.timeStamp; }, {capture: true, once: true});
      });
      const before = await game.presents();
      const at = await game.pagePoint(square.x + pitch / 2, square.y + pitch / 2);
      await game.page.mouse.click(at.x, at.y);
      await game.settled();
      const times = await game.page.evaluate(async (n) => {
        const shown = ZendrelPage.presents[n].at;
        const frame = await new Promise((resolve) => requestAnimationFrame(resolve));
        return {present: shown - window.pressAt, frame: frame - window.pressAt};
      }, before);
      presents.push(times.present);
      frames.push(times.frame);
    }
    console.log(`press to the first cell on the canvas: median ${median(presents).toFixed(2)} ms of 40`);
    console.log(`press to the next animation frame: median ${median(frames).toFixed(2)} ms of 40`);
    await game.page.close();
  } finally {
    await chromium.close();
    site.server.close();
    fs.rmSync(emptyFile, {force: true});
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
