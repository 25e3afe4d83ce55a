// Figures for the zoom on a phone, in Debian's headless Chromium with touch
// emulated, at 360x640, 390x844, 844x390 and 768x1024: the picture shown at
// first, a cell's size in CSS pixels (whole picture, as a game opens, after
// one pinch), taps spread as a fingertip's that flipped the cell aimed at (of
// 40, FlipFlop at 4-D, after one pinch) and the level buttons' height (whole
// picture, after a second, harder pinch). Works on a page without zoom too.
// Run after web/build:  node zoom-measure.js [seed] [folder]; with a folder,
// the phone's screen after one pinch is saved there as zoom-portrait.png and
// zoom-landscape.png (390x844 and 844x390).
'use strict';
const {Game, startSite, launch, sleep} = require('./browser.js');
const {sizes, pageOf, shownSize, onePinch, pinch, spreadTaps, tapPicture} = require('./finger.js');

const seed = Number(process.argv[2] || 1);
const shots = process.argv[3] || null;

// Steps the strip's zoom control until the picture point is in view (a page
// without one has it in view already).
async function bringIntoView(game, x, y) {
  for (let tries = 0; tries < 4 && !(await pageOf(game, x, y)); tries++)
    await game.evaluate(() => document.getElementById('zoom').click());
}

async function main() {
  const site = await startSite();
  const chromium = await launch();
  const rows = [];
  try {
    for (const size of sizes) {
      const game = await Game.open(chromium, site.url, {phone: size.phone, landscape: size.landscape});
      try {
        const shown = await game.evaluate(() => {
          const box = document.getElementById('screen').getBoundingClientRect();
          const w = Math.min(box.right, innerWidth) - Math.max(box.left, 0);
          const h = Math.min(box.bottom, innerHeight) - Math.max(box.top, 0);
          return {w, h, share: h / innerHeight};
        });
        const fitCell = (await shownSize(game)).w;
        const fitLevel = (await shownSize(game, 64, 32)).h;
        await tapPicture(game, 150, 100);  // FlipFlop
        const openCell = (await shownSize(game)).w;
        await bringIntoView(game, 766, 34);
        await tapPicture(game, 766, 34);  // four dimensions
        await sleep(100);
        await game.settled();
        await onePinch(game);
        const pinchedCell = (await shownSize(game)).w;
        if (shots && size.phone === 'iPhone 13') {
          await sleep(300);
          await game.tab.page.screenshot({path: `${shots}/zoom-${size.landscape ? 'landscape' : 'portrait'}.png`});
        }
        const taps = await spreadTaps(game, 40, seed);
        const centre = await pageOf(game, 300, 300) || {x: 100, y: 100};
        await pinch(game, centre, 40, 200);
        const level = (await shownSize(game, 64, 32)).h;
        rows.push({size: size.name, shown: `${Math.round(shown.w)} x ${Math.round(shown.h)}, ${Math.round(shown.share * 100)}%`,
                   fitCell: fitCell.toFixed(1), openCell: openCell.toFixed(1), pinchedCell: pinchedCell.toFixed(1),
                   hits: `${taps.hits} of ${taps.taps}`, fitLevel: fitLevel.toFixed(1), level: level.toFixed(1),
                   sigma: `${taps.sigma.x.toFixed(1)}, ${taps.sigma.y.toFixed(1)}`});
      } finally {
        await game.close();
      }
    }
  } finally {
    await chromium.close();
    await site.stop();
  }
  console.table(rows);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
