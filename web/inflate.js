// Inflates a raw deflate stream (RFC 1951), for the browsers that have no
// DecompressionStream('deflate-raw') (Safari before 16.4, Firefox before
// 113): web/shell.js inflates the image pack with it there. Linked into
// zendrel.js before shell.js; web/test/pack.test.js holds it to zlib.
//
// Codes are read a bit at a time, least significant bit first, as canonical
// Huffman codes are laid out: each length's codes follow the shorter ones'.
// Anything that is not a whole, valid stream throws.
function zendrelInflateRaw(input) {
  var out = new Uint8Array(Math.max(1 << 16, input.length * 4));
  var written = 0, at = 0, buffer = 0, held = 0;

  function fail(why) { throw new Error('inflate: ' + why); }
  function bits(count) {
    while (held < count) {
      if (at >= input.length) fail('the data ends early');
      buffer |= input[at++] << held;
      held += 8;
    }
    var value = buffer & ((1 << count) - 1);
    buffer >>>= count;
    held -= count;
    return value;
  }
  function room(count) {
    if (written + count <= out.length) return;
    var larger = new Uint8Array(Math.max(out.length * 2, written + count));
    larger.set(out.subarray(0, written));
    out = larger;
  }

  // A code from its lengths: how many codes of each length, and the symbols
  // in code order.
  function code(lengths) {
    var counts = new Uint16Array(16), offsets = new Uint16Array(16);
    for (var s = 0; s < lengths.length; s++) counts[lengths[s]]++;
    counts[0] = 0;
    for (var len = 1; len < 16; len++) offsets[len] = offsets[len - 1] + counts[len - 1];
    var symbols = new Uint16Array(lengths.length);
    for (s = 0; s < lengths.length; s++) if (lengths[s]) symbols[offsets[lengths[s]]++] = s;
    return {counts: counts, symbols: symbols};
  }
  function symbol(table) {
    var value = 0, first = 0, index = 0;
    for (var len = 1; len < 16; len++) {
      value |= bits(1);
      var count = table.counts[len];
      if (value - first < count) return table.symbols[index + value - first];
      index += count;
      first = (first + count) << 1;
      value <<= 1;
    }
    fail('a code that is not in the table');
  }

  var lengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115,
                    131, 163, 195, 227, 258];
  var lengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  var distanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
                      2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  var distanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12,
                       13, 13];
  var lengthOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

  var fixed = null;
  function fixedCodes() {
    if (!fixed) {
      var lengths = new Uint8Array(288);
      lengths.fill(8, 0, 144);
      lengths.fill(9, 144, 256);
      lengths.fill(7, 256, 280);
      lengths.fill(8, 280, 288);
      fixed = {literals: code(lengths), distances: code(new Uint8Array(30).fill(5))};
    }
    return fixed;
  }
  function dynamicCodes() {
    var literalCount = bits(5) + 257, distanceCount = bits(5) + 1, lengthCount = bits(4) + 4;
    if (literalCount > 286 || distanceCount > 30) fail('too many codes');
    var lengthLengths = new Uint8Array(19);
    for (var i = 0; i < lengthCount; i++) lengthLengths[lengthOrder[i]] = bits(3);
    var lengthCode = code(lengthLengths);
    var lengths = new Uint8Array(literalCount + distanceCount);
    for (i = 0; i < lengths.length;) {
      var s = symbol(lengthCode);
      if (s < 16) {
        lengths[i++] = s;
        continue;
      }
      var repeated = 0, times;
      if (s === 16) {
        if (i === 0) fail('a length repeated before any');
        repeated = lengths[i - 1];
        times = 3 + bits(2);
      } else {
        times = s === 17 ? 3 + bits(3) : 11 + bits(7);
      }
      if (i + times > lengths.length) fail('lengths past the last code');
      lengths.fill(repeated, i, i + times);
      i += times;
    }
    if (!lengths[256]) fail('no end-of-block code');
    return {literals: code(lengths.subarray(0, literalCount)), distances: code(lengths.subarray(literalCount))};
  }

  for (var last = 0; !last;) {
    last = bits(1);
    var type = bits(2);
    if (type === 0) {
      // Stored: from the next whole byte, a length, its complement, the bytes.
      buffer = 0;
      held = 0;
      if (at + 4 > input.length) fail('the data ends early');
      var length = input[at] | input[at + 1] << 8;
      if ((length ^ (input[at + 2] | input[at + 3] << 8)) !== 0xffff) fail('a stored length and its complement differ');
      at += 4;
      if (at + length > input.length) fail('the data ends early');
      room(length);
      out.set(input.subarray(at, at + length), written);
      written += length;
      at += length;
      continue;
    }
    if (type === 3) fail('a block of the reserved type');
    var codes = type === 1 ? fixedCodes() : dynamicCodes();
    for (;;) {
      var s = symbol(codes.literals);
      if (s < 256) {
        room(1);
        out[written++] = s;
      } else if (s === 256) {
        break;
      } else {
        s -= 257;
        if (s >= 29) fail('a length code past the last');
        var count = lengthBase[s] + bits(lengthExtra[s]);
        var d = symbol(codes.distances);
        if (d >= 30) fail('a distance code past the last');
        var distance = distanceBase[d] + bits(distanceExtra[d]);
        if (distance > written) fail('a distance back past the start');
        room(count);
        for (var from = written - distance, end = written + count; written < end;) out[written++] = out[from++];
      }
    }
  }
  return out.slice(0, written);
}

if (typeof module !== 'undefined' && module.exports) module.exports = {zendrelInflateRaw};
