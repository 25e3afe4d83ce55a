// The server of ./play --web (web/serve.js): it serves its folder and nothing
// beside it, also not a sibling folder whose name begins with the folder's.
'use strict';
const {test} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {createServer} = require('../serve.js');

function get(port, requestPath) {
  return new Promise((resolve, reject) => {
    http.get({host: '127.0.0.1', port, path: requestPath}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode, body: Buffer.concat(chunks).toString()}));
    }).on('error', reject);
  });
}

test('the server keeps to its folder, also beside a folder named like it', async () => {
  // parent/site is served; parent/site-old, parent/sitemap.txt and
  // parent/secret.txt lie beside it.
  const parent = fs.mkdtempSync(path.join(os.tmpdir(), 'zendrel-serve-'));
  const site = path.join(parent, 'site');
  fs.mkdirSync(site);
  fs.mkdirSync(path.join(parent, 'site-old'));
  fs.writeFileSync(path.join(site, 'index.html'), 'the page');
  fs.writeFileSync(path.join(site, 'zendrel.js'), 'the program');
  fs.writeFileSync(path.join(parent, 'site-old', 'index.html'), 'the old page');
  fs.writeFileSync(path.join(parent, 'sitemap.txt'), 'beside');
  fs.writeFileSync(path.join(parent, 'secret.txt'), 'outside');
  try {
    await servesOnlyTheSite(site);
  } finally {
    fs.rmSync(parent, {recursive: true, force: true});
  }
});

async function servesOnlyTheSite(site) {
  for (const root of [site, site + path.sep, path.relative(process.cwd(), site)]) {
    const server = createServer(root);
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const {port} = server.address();
    try {
      const cases = [
        ['/', 200, 'the page'],
        ['/zendrel.js', 200, 'the program'],
        ['/..%2fsite-old%2findex.html', 403],
        ['/..%2fsite-old/', 403],
        ['/%2e%2e/site-old/index.html', 404],  // the address's own dot segments stay inside
        ['/..%2fsitemap.txt', 403],
        ['/..%2fsecret.txt', 403],
        ['/..%2fsite%2fzendrel.js', 200, 'the program'],
      ];
      for (const [requestPath, status, body] of cases) {
        const answer = await get(port, requestPath);
        assert.equal(answer.status, status, `${requestPath} with the root given as ${root}`);
        if (body !== undefined) assert.equal(answer.body, body, requestPath);
        else assert.doesNotMatch(answer.body, /page|beside|outside/, requestPath);
      }
    } finally {
      await new Promise((resolve) => server.close(resolve));
    }
  }
}
