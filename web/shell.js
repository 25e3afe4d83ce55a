// Runs before the program: where it runs and with which arguments.
Module['arguments'] = Module['arguments'] || ['--window'];  // a window, not full screen: the page is the window
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  // The program reads its data through "../../data/", as from build/<kind>/.
  FS.mkdirTree('/zendrel/run/here');
  FS.chdir('/zendrel/run/here');
});

// The images, decoded at build time and each deflated on its own
// (web/pack-images.js): fetched from the start and written into the data
// folder as they are before the program starts, which inflates an image
// when it first needs it (media/web/Inflate.h). The page's thread inflates
// nothing: doing the whole pack here held the first menu up by some 400 ms
// on a phone's CPU, most of it for images no screen had asked for yet. A
// missing pack leaves the program without images, as a desktop's missing
// files do.
var imagePack = fetch('images.pack').then(function(response) {
  if (!response.ok) throw new Error('HTTP ' + response.status);
  return response.arrayBuffer();
});
Module['preRun'].push(function() {
  addRunDependency('images.pack');
  imagePack.then(function(buffer) {
    var bytes = new Uint8Array(buffer), view = new DataView(buffer), names = new TextDecoder();
    FS.mkdirTree('/zendrel/data');
    for (var at = 0; at + 6 <= bytes.length;) {
      var nameLength = view.getUint16(at, true);
      if (at + 6 + nameLength > bytes.length) break;
      var name = names.decode(bytes.subarray(at + 2, at + 2 + nameLength));
      var length = view.getUint32(at + 2 + nameLength, true);
      at += 6 + nameLength;
      // The file keeps its part of the pack instead of a copy.
      FS.writeFile('/zendrel/data/' + name, bytes.subarray(at, Math.min(at + length, bytes.length)), {canOwn: true});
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
