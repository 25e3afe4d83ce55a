// Turns an image of the pack back into the raw form the program copies
// (media/web/RawImage.h), on the page before the program starts: the pack holds
// each image's pixels as the differences from a guess made from the pixels
// before them (web/pack-images.js), which deflate packs tighter than the
// pixels themselves. Linked into zendrel.js before shell.js;
// web/test/pack.test.js holds it to every image of data/.
//
// A filtered image: "ZFLT", its width, its height and 1 if it has an alpha
// channel (0 if not), 4 bytes each, little-endian; then the guess (1 the
// pixel to the left, 2 the one above, 3 their mean, 4 Paeth's, 5 the median
// edge detector's) and two flags (1 if the red and blue differences are
// taken from the green one's, 1 if each channel's differences come as a
// plane of their own rather than pixel by pixel) and a byte of 0; then the
// differences, of 3 channels (red, green, blue) or 4 (and alpha). A guess
// reads the finished pixels: none left of the first column, or above the
// first row, is 0.
function zendrelUnfilter(bytes) {
  var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  var width = view.getUint32(4, true), height = view.getUint32(8, true), alpha = view.getUint32(12, true);
  var guess = bytes[16], fromGreen = bytes[17], planar = bytes[18];
  var channels = alpha ? 4 : 3, count = width * height;
  if (bytes.length !== 20 + count * channels || guess < 1 || guess > 5 || alpha > 1)
    throw new Error('not a whole filtered image');
  var out = new Uint8Array(16 + count * 4);
  out.set(bytes.subarray(0, 16));
  out.set([90, 82, 65, 87]);  // "ZRAW"
  var pixels = out.subarray(16), d = bytes.subarray(20), row = width * 4;
  if (!alpha) for (var i = 3; i < pixels.length; i += 4) pixels[i] = 255;
  // Each channel's guesses read that channel only: one at a time.
  for (var c = 0; c < channels; c++) {
    var step = planar ? 1 : channels, from = planar ? c * count : c;
    // Red's and blue's differences may be taken from green's.
    var green = fromGreen && (c === 0 || c === 2) ? (planar ? count : 1) - from : 0;
    for (var y = 0, p = 0; y < height; y++) {
      var at = y * row + c, next = from + p * step;
      for (var x = 0; x < width; x++, at += 4, next += step) {
        var difference = green ? d[next] + d[next + green] : d[next];
        var a = x > 0 ? pixels[at - 4] : 0, predicted;
        if (y === 0) {
          predicted = guess === 2 ? 0 : guess === 3 ? a >> 1 : a;
        } else {
          var b = pixels[at - row];
          if (guess === 1) predicted = a;
          else if (guess === 2) predicted = b;
          else if (guess === 3) predicted = (a + b) >> 1;
          else {
            var ab = x > 0 ? pixels[at - row - 4] : 0;
            if (guess === 4) {
              var q = a + b - ab, pa = q > a ? q - a : a - q, pb = q > b ? q - b : b - q, pc = q > ab ? q - ab : ab - q;
              predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : ab;
            } else {
              var high = a > b ? a : b, low = a > b ? b : a;
              predicted = ab >= high ? low : ab <= low ? high : a + b - ab;
            }
          }
        }
        pixels[at] = difference + predicted;
      }
      p += width;
    }
  }
  return out;
}

if (typeof module !== 'undefined' && module.exports) module.exports = {zendrelUnfilter};
