// Runs before the program: where it runs and with which arguments.
Module['arguments'] = Module['arguments'] || ['--window'];  // a window, not full screen: the page is the window
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  // The program reads its data through "../../data/", as from build/<kind>/.
  FS.mkdirTree('/zendrel/run/here');
  FS.chdir('/zendrel/run/here');
});

// The images, decoded at build time (web/pack-images.js): fetched from the
// start, inflated by the browser's DecompressionStream while the program
// compiles, and written into the data folder before the program starts. A
// browser without it, or without its raw deflate (Safari before 16.4,
// Firefox before 113), inflates the pack with our own code (inflate.js). A
// missing pack leaves the program without images, as a desktop's missing
// files do.
var imagePack = fetch('images.pack').then(function(response) {
  if (!response.ok) throw new Error('HTTP ' + response.status);
  var inflating = null;
  try {
    inflating = response.body.pipeThrough(new DecompressionStream('deflate-raw'));
  } catch (missing) {
    return response.arrayBuffer().then(function(bytes) { return zendrelInflateRaw(new Uint8Array(bytes)).buffer; });
  }
  return new Response(inflating).arrayBuffer();
});
Module['preRun'].push(function() {
  addRunDependency('images.pack');
  imagePack.then(function(buffer) {
    var bytes = new Uint8Array(buffer), view = new DataView(buffer), names = new TextDecoder();
    FS.mkdirTree('/zendrel/data');
    for (var at = 0; at + 2 <= bytes.length;) {
      var nameLength = view.getUint16(at, true);
      var name = names.decode(bytes.subarray(at + 2, at + 2 + nameLength));
      var length = view.getUint32(at + 2 + nameLength, true);
      at += 6 + nameLength;
      // The file keeps its part of the inflated pack instead of a copy.
      FS.writeFile('/zendrel/data/' + name, bytes.subarray(at, at + length), {canOwn: true});
      at += length;
    }
  }).catch(function(error) {
    err('images.pack: ' + error);
  }).then(function() {
    removeRunDependency('images.pack');
  });
});

// The page's canvas gets only whole rectangles of pixels, and the tests read
// it back: kept where both are plain copies.
(function() {
  var getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function(type, attributes) {
    if (type === '2d' && attributes === undefined) attributes = {willReadFrequently: true};
    return getContext.call(this, type, attributes);
  };
})();
