// Writes the site's images.pack: every PNG of data/ decoded here, at build
// time, each filtered as web/unfilter.js says (the guess and layout that
// pack tightest) and deflated on its own, so that the page inflates nothing:
// web/shell.js writes each file of the pack into the data folder as it is,
// and the program inflates an image when it first needs it
// (media/web/Inflate.h) and turns it back into pixels (media/web/RawImage.h).
// On a phone's CPU stb_image took most of the first menu's wait, and then
// inflating the whole pack on the page's thread before the program started;
// filtered, the pack is some 17% smaller than the pixels deflated.
//
// Usage: node pack-images.js <data folder> <images.pack>
//
// The pack: for each file, its name's length (2 bytes), its name (UTF-8), its
// length (4 bytes) and its bytes; numbers little-endian. An image's bytes are
// "ZDFL", the length of the filtered image (4 bytes) and the filtered image
// as a raw deflate stream (RFC 1951). A filtered image (web/unfilter.js) is
// turned into a raw one: "ZRAW", width, height and 1 if the PNG had an alpha
// channel (0 if not), 4 bytes each, then width x height pixels of red, green,
// blue and alpha bytes, row by row (alpha 255 without a channel).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const os = require('node:os');
const childProcess = require('node:child_process');

// The pixels of an 8-bit, non-interlaced RGB or RGBA PNG, as RGBA, and
// whether it had alpha; any other PNG is refused, since the art is ours.
function decodePng(bytes, name) {
  const fail = (why) => { throw new Error(`${name}: ${why}`); };
  if (bytes.length < 8 || bytes.readUInt32BE(0) !== 0x89504e47 || bytes.readUInt32BE(4) !== 0x0d0a1a0a)
    fail('not a PNG');
  let header = null;
  const data = [];
  for (let at = 8; at + 12 <= bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    if (at + 12 + length > bytes.length) fail(`chunk ${type} runs past the end`);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') header = body;
    else if (type === 'IDAT') data.push(body);
    else if (type === 'IEND') break;
    at += 12 + length;
  }
  if (!header || header.length < 13) fail('no image header');
  const width = header.readUInt32BE(0), height = header.readUInt32BE(4);
  const [depth, colour, , , interlace] = header.subarray(8, 13);
  if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0)
    fail(`only 8-bit, non-interlaced RGB or RGBA (bit depth ${depth}, colour type ${colour}, interlace ${interlace})`);
  if (width < 1 || height < 1 || width > 16384 || height > 16384) fail(`size ${width} x ${height}`);
  const channels = colour === 6 ? 4 : 3;
  const stride = width * channels;
  const filtered = zlib.inflateSync(Buffer.concat(data));
  if (filtered.length !== height * (stride + 1)) fail('image data of the wrong length');

  const rows = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = filtered[y * (stride + 1)];
    const line = filtered.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride, up = out - stride;
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? rows[out + i - channels] : 0;
      const b = y > 0 ? rows[up + i] : 0;
      const c = y > 0 && i >= channels ? rows[up + i - channels] : 0;
      let predicted;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) >> 1; break;
        case 4: {
          const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default: fail(`row ${y} has filter ${filter}`);
      }
      rows[out + i] = (line[i] + predicted) & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let p = 0; p < width * height; p++)
    rows.copy(rgba, p * 4, p * channels, p * channels + channels);
  return {width, height, alpha: channels === 4, rgba};
}

// The program reads no image file larger than this.
const largestFile = 4 << 20;

function rawImage({width, height, alpha, rgba}) {
  if (16 + rgba.length > largestFile) throw new Error(`a ${width} x ${height} image is too large for the program to read raw`);
  const head = Buffer.alloc(16);
  head.write('ZRAW', 0, 'latin1');
  head.writeUInt32LE(width, 4);
  head.writeUInt32LE(height, 8);
  head.writeUInt32LE(alpha ? 1 : 0, 12);
  return Buffer.concat([head, rgba]);
}

// The image as the pack holds it (web/unfilter.js says how): its pixels as
// differences from one of five guesses, made from the pixels before them.
function filterImage({width, height, alpha, rgba}, guess, fromGreen, planar) {
  const channels = alpha ? 4 : 3, count = width * height, row = width * 4;
  const out = Buffer.alloc(20 + count * channels);
  out.write('ZFLT', 0, 'latin1');
  out.writeUInt32LE(width, 4);
  out.writeUInt32LE(height, 8);
  out.writeUInt32LE(alpha ? 1 : 0, 12);
  out[16] = guess;
  out[17] = fromGreen ? 1 : 0;
  out[18] = planar ? 1 : 0;
  const d = out.subarray(20);
  for (let y = 0, p = 0; y < height; y++) {
    for (let x = 0; x < width; x++, p++) {
      let green = 0;
      for (const c of fromGreen ? [1, 0, 2, 3] : [0, 1, 2, 3]) {
        if (c >= channels) continue;
        const i = p * 4 + c;
        const a = x > 0 ? rgba[i - 4] : 0, b = y > 0 ? rgba[i - row] : 0, ab = x > 0 && y > 0 ? rgba[i - row - 4] : 0;
        let predicted;
        if (guess === 1) predicted = a;
        else if (guess === 2) predicted = b;
        else if (guess === 3) predicted = (a + b) >> 1;
        else if (guess === 4) {
          const q = a + b - ab, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - ab);
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : ab;
        } else {
          predicted = ab >= Math.max(a, b) ? Math.min(a, b) : ab <= Math.min(a, b) ? Math.max(a, b) : a + b - ab;
        }
        let difference = (rgba[i] - predicted) & 255;
        if (c === 1) green = difference;
        else if (fromGreen && c !== 3) difference = (difference - green) & 255;
        d[planar ? c * count + p : p * channels + c] = difference;
      }
    }
  }
  return out;
}

// Of every guess and layout, the one that deflates smallest.
function bestFilter(image) {
  let best = null;
  for (let guess = 1; guess <= 5; guess++) {
    for (const fromGreen of [false, true]) {
      for (const planar of [false, true]) {
        const bytes = filterImage(image, guess, fromGreen, planar);
        const size = zlib.deflateRawSync(bytes, {level: 6}).length;
        if (!best || size < best.size) best = {bytes, size};
      }
    }
  }
  return best.bytes;
}

// Where a game screen differs from the menu, for the page's view
// (web/touch.js, which reads it from the data folder as gamemarks.bin): every
// other pixel of the panel where a game's overlay (overlay.png, drawn over
// the panel at (600, 0)) is opaque and the menu shows a colour more than 24
// away in some channel (its own overlay where that is opaque, the panel
// where it is clear). Worked out here, once, rather than by decoding three
// images on the page at its first update. "ZMRK", the count (4 bytes), then
// each mark's x and y on the screen (2 bytes each) and its red, green and
// blue; little-endian.
function gameMarks(overlay, menu, panel) {
  const marks = [];
  for (let y = 0; y < overlay.height; y += 2) {
    for (let x = 0; x < overlay.width; x += 2) {
      const i = (y * overlay.width + x) * 4;
      if (overlay.rgba[i + 3] !== 255 || x >= menu.width || y >= menu.height || x >= panel.width || y >= panel.height)
        continue;
      const m = (y * menu.width + x) * 4, p = (y * panel.width + x) * 4;
      const under = menu.rgba[m + 3] === 255 ? menu.rgba.subarray(m, m + 3)
                  : menu.rgba[m + 3] === 0 ? panel.rgba.subarray(p, p + 3) : null;
      if (!under) continue;
      const rgb = overlay.rgba.subarray(i, i + 3);
      if (Math.max(Math.abs(rgb[0] - under[0]), Math.abs(rgb[1] - under[1]), Math.abs(rgb[2] - under[2])) > 24)
        marks.push([600 + x, y, rgb[0], rgb[1], rgb[2]]);
    }
  }
  const out = Buffer.alloc(8 + 7 * marks.length);
  out.write('ZMRK', 0, 'latin1');
  out.writeUInt32LE(marks.length, 4);
  marks.forEach(([x, y, r, g, b], k) => {
    out.writeUInt16LE(x, 8 + 7 * k);
    out.writeUInt16LE(y, 10 + 7 * k);
    out[12 + 7 * k] = r;
    out[13 + 7 * k] = g;
    out[14 + 7 * k] = b;
  });
  return out;
}

// The pack's files one after another, each as it is given.
function pack(files) {
  const parts = [];
  for (const {name, bytes} of files) {
    const head = Buffer.alloc(2 + Buffer.byteLength(name) + 4);
    head.writeUInt16LE(Buffer.byteLength(name), 0);
    head.write(name, 2);
    head.writeUInt32LE(bytes.length, head.length - 4);
    parts.push(head, bytes);
  }
  return Buffer.concat(parts);
}

// An image's bytes as the pack holds them: "ZDFL", their length and their
// raw deflate stream. Zopfli (Debian's zopfli, five iterations: some 25 s
// here for every image) writes a stream some 9% smaller than zlib's best,
// which any inflater reads; `thorough` false (the tests) or a machine
// without it takes zlib's. Deflated one by one, the images take no more
// than deflated together: zopfli splits each into blocks that suit it.
function deflatedFile(bytes, {thorough = false} = {}) {
  let stream = thorough ? zopfli(bytes) : null;
  if (thorough && !stream && !deflatedFile.warned) {
    process.stderr.write('pack-images: zopfli is not installed (apt install zopfli); deflating with zlib, ' +
                         'some 40 KB larger\n');
    deflatedFile.warned = true;
  }
  if (!stream) stream = zlib.deflateRawSync(bytes, {level: 9});
  const head = Buffer.alloc(8);
  head.write('ZDFL', 0, 'latin1');
  head.writeUInt32LE(bytes.length, 4);
  return Buffer.concat([head, stream]);
}

// `bytes` deflated by the zopfli command, or null when there is none.
function zopfli(bytes) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zendrel-pack-'));
  try {
    const file = path.join(folder, 'pack');
    fs.writeFileSync(file, bytes);
    const deflated = childProcess.execFileSync('zopfli', ['--i5', '--deflate', '-c', file],
                                               {maxBuffer: 4 * bytes.length + (1 << 20), stdio: ['ignore', 'pipe', 'inherit']});
    if (!zlib.inflateRawSync(deflated).equals(bytes)) throw new Error('zopfli wrote a stream that inflates to other bytes');
    return deflated;
  } catch (error) {
    if (error.code === 'ENOENT') return null;
    throw error;
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

if (require.main === module) {
  const [dataFolder, output] = process.argv.slice(2);
  const names = fs.readdirSync(dataFolder).filter((n) => n.endsWith('.png')).sort();
  const {zendrelUnfilter} = require('./unfilter.js');
  const decoded = new Map();
  const files = names.map((name) => {
    const image = decodePng(fs.readFileSync(path.join(dataFolder, name)), name);
    decoded.set(name, image);
    const filtered = bestFilter(image);
    // The page must get back exactly the pixels decoded here.
    if (!Buffer.from(zendrelUnfilter(filtered)).equals(rawImage(image))) throw new Error(`${name}: filtered wrongly`);
    return {name, bytes: deflatedFile(filtered, {thorough: true})};
  });
  const [overlay, menu, panel] = ['overlay.png', 'moverlay.png', 'panel.png'].map((name) => decoded.get(name));
  if (!overlay || !menu || !panel) throw new Error('the panel\'s images are missing from the data folder');
  // The page's view reads the marks as they are (web/touch.js).
  files.push({name: 'gamemarks.bin', bytes: gameMarks(overlay, menu, panel)});
  fs.writeFileSync(output, pack(files));
}

module.exports = {decodePng, rawImage, filterImage, bestFilter, gameMarks, pack, deflatedFile, zopfli};
