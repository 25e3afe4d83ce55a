// Runs before the program: where it runs and with which arguments.
Module['arguments'] = Module['arguments'] || ['--window'];  // a window, not full screen: the page is the window
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  // The program reads its data through "../../data/", as from build/<kind>/.
  FS.mkdirTree('/zendrel/run/here');
  FS.chdir('/zendrel/run/here');
});

// The images, decoded at build time (web/pack-images.js): fetched from the
// start and inflated by a worker of the page's own while the program
// compiles, so that the page's thread, which runs the program, does not: with
// the browser's DecompressionStream, or where the page has none or no raw
// deflate (Safari before 16.4, Firefox before 113) with ours, inflate.js.
// The page writes the files into the data folder before the program starts,
// and the program turns an image back into pixels when it first needs it.
// Where no worker can be made, or it fails, the page inflates the pack
// itself. A missing pack leaves the program without images, as a desktop's
// missing files do.

// The pack inflated: a promise of its bytes. `streams` says whether
// DecompressionStream may be used.
function zendrelInflatePack(packed, streams) {
  try {
    if (!streams) throw new Error('the page has no DecompressionStream');
    return new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'))).arrayBuffer();
  } catch (missing) {
    return Promise.resolve(zendrelInflateRaw(new Uint8Array(packed)).buffer);
  }
}

// The worker's script: the two functions above and a handler, which hands
// the inflated bytes over rather than copying them.
function zendrelPackWorkerSource() {
  return [zendrelInflateRaw, zendrelInflatePack].map(String).join('\n') +
         '\nonmessage = function(event) {\n' +
         '  zendrelInflatePack(event.data.packed, event.data.streams).then(function(inflated) {\n' +
         '    postMessage({inflated: inflated}, [inflated]);\n' +
         '  }, function(error) { postMessage({error: String(error)}); });\n' +
         '};\n';
}

// The pack inflated by a worker, or here when no worker can.
function zendrelInflatePackAside(packed) {
  var streams = typeof DecompressionStream === 'function';
  return new Promise(function(resolve) {
    var worker, address;
    try {
      address = URL.createObjectURL(new Blob([zendrelPackWorkerSource()], {type: 'text/javascript'}));
      worker = new Worker(address);
    } catch (none) {
      if (address) URL.revokeObjectURL(address);
      return resolve(null);
    }
    var done = function(inflated) {
      worker.terminate();
      URL.revokeObjectURL(address);
      resolve(inflated);
    };
    worker.onmessage = function(event) { done(event.data.inflated || null); };
    worker.onerror = function(event) {
      event.preventDefault();
      done(null);
    };
    // A copy: the page still has the pack should the worker fail.
    worker.postMessage({packed: packed, streams: streams});
  }).then(function(inflated) {
    // Who inflated it, for the tests.
    Module['packInflatedBy'] = inflated ? 'worker' : 'page';
    return inflated || zendrelInflatePack(packed, streams);
  });
}

var imagePack = fetch('images.pack').then(function(response) {
  if (!response.ok) throw new Error('HTTP ' + response.status);
  return response.arrayBuffer();
}).then(zendrelInflatePackAside);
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
