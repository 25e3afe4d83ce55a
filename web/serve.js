// Serves a folder on 127.0.0.1 with the types a browser needs for a
// WebAssembly page; prints the address once it listens. Port 0 (the default)
// takes any free port.  Usage: node serve.js <folder> [port]
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Answers GET and HEAD for files inside root, gzip-compressed when the browser
// takes it, as a web server in front of the folder would.
function createServer(root) {
  root = path.resolve(root);
  const compressed = new Map();  // file -> {mtime, body}: each file is compressed once
  const gzip = (file, body) => {
    const mtime = fs.statSync(file).mtimeMs;
    const known = compressed.get(file);
    if (known && known.mtime === mtime) return known.body;
    const packed = zlib.gzipSync(body, {level: 9});
    compressed.set(file, {mtime, body: packed});
    return packed;
  };
  return http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root + path.sep) && file !== root) {
      response.writeHead(403).end();
      return;
    }
    if (file === root || url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        return;
      }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        body = gzip(file, body);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    });
  });
}

module.exports = {createServer};

if (require.main === module) {
  const root = process.argv[2];
  const port = Number(process.argv[3] || 0);
  if (!root) {
    console.error('usage: node serve.js <folder> [port]');
    process.exit(2);
  }
  const server = createServer(root);
  server.listen(port, '127.0.0.1', () => {
    console.log(`Zendrel is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops it)`);
  });
}
