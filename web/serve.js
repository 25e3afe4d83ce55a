// Serves a folder on 127.0.0.1 with the types a browser needs for a
// WebAssembly page; prints the address once it listens. Port 0 (the default)
// takes any free port.  Usage: node serve.js <folder> [port]
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// The file a request's path names inside root, or the status that answers it
// instead: 400 for a path that is no path (bad escapes, a NUL byte), 403 for
// one that leads outside root.
function fileFor(root, requestUrl) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(requestUrl, 'http://localhost').pathname);
  } catch (error) {
    return {status: 400};
  }
  if (pathname.includes('\0')) return {status: 400};
  let file = path.join(root, pathname);
  if (!file.startsWith(root + path.sep) && file !== root) return {status: 403};
  if (file === root || pathname.endsWith('/')) file = path.join(file, 'index.html');
  return {file};
}

// Answers GET and HEAD for files inside root, gzip-compressed when the browser
// takes it and with a 304 to a browser that has the same bytes (ETag), as a
// web server in front of the folder would. Every request gets
// an answer and none ends the server: a file removed while it is read (a
// rebuild) is a 404, one replaced is served as it was read.
function createServer(root) {
  root = path.resolve(root);
  // file -> {digest, body}: each file's contents are compressed once; the
  // digest tells a file replaced since (a rebuild) from the one compressed.
  const compressed = new Map();
  const gzip = (file, body) => {
    const digest = crypto.createHash('sha1').update(body).digest('hex');
    const known = compressed.get(file);
    if (known && known.digest === digest) return known.body;
    const packed = zlib.gzipSync(body, {level: 9});
    compressed.set(file, {digest, body: packed});
    return packed;
  };
  const answer = (response, status, text) => {
    response.writeHead(status, {'Content-Type': 'text/plain', 'Content-Length': Buffer.byteLength(text)});
    response.end(text);
  };
  return http.createServer(async (request, response) => {
    try {
      if (request.method !== 'GET' && request.method !== 'HEAD') {
        response.setHeader('Allow', 'GET, HEAD');
        answer(response, 405, 'only GET and HEAD');
        return;
      }
      const {file, status} = fileFor(root, request.url);
      if (status) {
        answer(response, status, status === 400 ? 'bad request' : 'forbidden');
        return;
      }
      let body;
      try {
        body = await fs.promises.readFile(file);
      } catch (error) {
        answer(response, 404, 'not found');
        return;
      }
      const zipped = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      // The browser keeps what it fetched and asks again each time whether
      // it is still the same: a file unchanged since is a 304 with no body.
      const tag = `"${crypto.createHash('sha1').update(body).digest('hex')}${zipped ? '-gz' : ''}"`;
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'ETag': tag,
      };
      if ((request.headers['if-none-match'] || '').split(/\s*,\s*/).includes(tag)) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      if (zipped) {
        body = gzip(file, body);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      if (!response.headersSent) answer(response, 500, 'server error');
      else response.destroy();
    }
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
