// The web build's images are decoded at build time (web/pack-images.js): each
// must come out as ImageMagick decodes the same PNG, byte for byte, and a PNG
// of a kind the decoder does not handle must stop the build, not pass wrong.
'use strict';
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {decodePng, rawImage, pack} = require('../pack-images.js');

const data = path.resolve(__dirname, '../../data');
const pngs = fs.readdirSync(data).filter((n) => n.endsWith('.png')).sort();

test('every data image decodes to the pixels ImageMagick reads from it', () => {
  assert.ok(pngs.length > 40, `the data folder's images (${pngs.length})`);
  for (const name of pngs) {
    const file = path.join(data, name);
    const image = decodePng(fs.readFileSync(file), name);
    const reference = execFileSync('convert', [file, '-depth', '8', 'rgba:-'], {maxBuffer: 64 << 20});
    const size = execFileSync('identify', ['-format', '%w %h %[channels]', file], {encoding: 'utf8'}).split(' ');
    assert.deepEqual([image.width, image.height], [Number(size[0]), Number(size[1])], `${name}: size`);
    assert.equal(image.alpha, size[2].startsWith('srgba'), `${name}: alpha channel (${size[2]})`);
    const wrong = image.rgba.findIndex((v, i) => v !== reference[i]);
    assert.equal(wrong, -1, `${name}: byte ${wrong} is ${image.rgba[wrong]}, not ${reference[wrong]}`);
    assert.equal(image.rgba.length, reference.length, `${name}: length`);
  }
});

test('the pack holds each file under its name, in order, and an image inflates to its bytes', () => {
  const {deflatedFile} = require('../pack-images.js');
  const images = pngs.slice(0, 3).map((name) => ({name, bytes: rawImage(decodePng(fs.readFileSync(path.join(data, name)), name))}));
  const files = [...images.map(({name, bytes}) => ({name, bytes: deflatedFile(bytes)})),
                 {name: 'gamemarks.bin', bytes: Buffer.from('ZMRK\0\0\0\0')}];
  const packed = pack(files);
  let at = 0;
  for (const {name, bytes} of files) {
    const nameLength = packed.readUInt16LE(at);
    assert.equal(packed.toString('utf8', at + 2, at + 2 + nameLength), name);
    const length = packed.readUInt32LE(at + 2 + nameLength);
    at += 6 + nameLength;
    assert.ok(packed.subarray(at, at + length).equals(bytes), `${name}: bytes`);
    at += length;
  }
  assert.equal(at, packed.length, 'nothing after the last file');
  for (const [k, {bytes}] of images.entries()) {
    const file = files[k].bytes;
    assert.equal(file.toString('latin1', 0, 4), 'ZDFL');
    assert.equal(file.readUInt32LE(4), bytes.length, `${images[k].name}: the length it inflates to`);
    assert.ok(zlib.inflateRawSync(file.subarray(8)).equals(bytes), `${images[k].name}: inflated`);
  }
});

test('a PNG the decoder does not handle stops the build', () => {
  const good = fs.readFileSync(path.join(data, pngs[0]));
  // Header fields sit at fixed places: bit depth at 24, colour type at 25,
  // interlace at 28 (the decoder reads no checksum).
  const changed = (at, value) => { const b = Buffer.from(good); b[at] = value; return b; };
  const cases = [
    ['a palette image', changed(25, 3)],
    ['16 bits a channel', changed(24, 16)],
    ['interlaced', changed(28, 1)],
    ['not a PNG', Buffer.from('GIF89a')],
    ['cut short', good.subarray(0, good.length >> 1)],
  ];
  for (const [what, bytes] of cases)
    assert.throws(() => decodePng(bytes, what), new RegExp(`^Error: ${what}: `), what);
});

// The pack holds each image as differences from a guess (filterImage); the
// page's program turns them back (media/web/RawImage.cpp, held to the desktop's
// screens by the browser tests), and web/unfilter.js, which the build checks
// every image with, must give back exactly the pixels for every guess and
// layout.
test('every guess and layout of a filtered image gives back exactly its pixels', () => {
  const {zendrelUnfilter} = require('../unfilter.js');
  const {filterImage} = require('../pack-images.js');
  const names = ['moverlay.png', 'flogo.png', 'font.png', 'me.png', 'empty.png', 'setOn.png'];
  for (const name of names) {
    const image = decodePng(fs.readFileSync(path.join(data, name)), name);
    const raw = rawImage(image);
    for (let guess = 1; guess <= 5; guess++) {
      for (const fromGreen of [false, true]) {
        for (const planar of [false, true]) {
          const what = `${name}, guess ${guess}${fromGreen ? ', from green' : ''}${planar ? ', in planes' : ''}`;
          const filtered = filterImage(image, guess, fromGreen, planar);
          assert.equal(filtered.length, 20 + image.width * image.height * (image.alpha ? 4 : 3), what);
          assert.ok(Buffer.from(zendrelUnfilter(filtered)).equals(raw), what);
        }
      }
    }
  }
});

// The marks that tell a game screen from the menu (gamemarks.bin, read by
// touch.js): a 4 x 2 panel, each even column a case, every pixel in the odd
// column and row a decoy that must never be looked at.
test('the game marks are the opaque overlay pixels far from what the menu shows there', () => {
  const {gameMarks} = require('../pack-images.js');
  const image = (width, height, pixels) => ({width, height, alpha: true, rgba: Buffer.from(pixels.flat())});
  const decoy = [9, 9, 9, 255];
  // Column 0: the menu's overlay opaque and far; column 2: the menu's overlay
  // clear, so the panel shows, and the panel is within 24 in every channel.
  const overlay = image(4, 2, [[200, 10, 10, 255], decoy, [100, 100, 100, 255], decoy, decoy, decoy, decoy, decoy]);
  const menu = image(4, 2, [[10, 10, 10, 255], decoy, [0, 0, 0, 0], decoy, decoy, decoy, decoy, decoy]);
  const panel = image(4, 2, [[0, 0, 0, 255], decoy, [124, 76, 100, 255], decoy, decoy, decoy, decoy, decoy]);
  const parse = (bytes) => {
    assert.equal(bytes.toString('latin1', 0, 4), 'ZMRK');
    const count = bytes.readUInt32LE(4);
    assert.equal(bytes.length, 8 + 7 * count);
    return [...Array(count).keys()].map((k) => [bytes.readUInt16LE(8 + 7 * k), bytes.readUInt16LE(10 + 7 * k),
                                                ...bytes.subarray(12 + 7 * k, 15 + 7 * k)]);
  };
  assert.deepEqual(parse(gameMarks(overlay, menu, panel)), [[600, 0, 200, 10, 10]]);

  // Each change that makes column 2 a mark or leaves column 0 out.
  const cases = [
    ['the panel 25 away in red', () => { panel.rgba[8] = 125; }, [[600, 0, 200, 10, 10], [602, 0, 100, 100, 100]]],
    ['the menu half clear over column 0', () => { panel.rgba[8] = 124; menu.rgba[3] = 128; }, []],
    ['the overlay not opaque', () => { menu.rgba[3] = 255; overlay.rgba[3] = 254; }, []],
  ];
  for (const [what, change, expected] of cases) {
    change();
    assert.deepEqual(parse(gameMarks(overlay, menu, panel)), expected, what);
  }
  // The real panel's marks: enough to tell a screen by, all on the panel.
  const real = parse(gameMarks(...['overlay.png', 'moverlay.png', 'panel.png'].map(
      (name) => decodePng(fs.readFileSync(path.join(data, name)), name))));
  assert.ok(real.length > 100, `${real.length} marks`);
  assert.ok(real.every(([x, y]) => x >= 600 && x < 800 && y >= 0 && y < 600));
});
