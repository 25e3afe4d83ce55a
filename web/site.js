// Writes the site's service worker, sw.js, from worker.js: the build's name
// (a hash of every other file of the site), each file's SHA-256 digest (as a
// request's integrity takes it) and the files every load needs.
// Usage: node site.js <site folder> <worker.js>
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const [site, template] = process.argv.slice(2);
const files = [];
(function walk(folder) {
  for (const entry of fs.readdirSync(path.join(site, folder), {withFileTypes: true}).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const name = folder ? `${folder}/${entry.name}` : entry.name;
    if (entry.isDirectory()) walk(name);
    else if (name !== 'sw.js') files.push(name);
  }
})('');
const hash = crypto.createHash('sha256');
const digests = {};
for (const file of files) {
  const bytes = fs.readFileSync(path.join(site, file));
  hash.update(file).update('\0').update(bytes);
  // The page itself is asked for by its folder's address.
  digests[file === 'index.html' ? './' : file] = 'sha256-' + crypto.createHash('sha256').update(bytes).digest('base64');
}
const build = hash.digest('hex').slice(0, 16);
// Every load needs all but the icons, which only adding the page to a home
// screen asks for (over 100 KB): those are fetched when asked for.
const kept = Object.keys(digests).filter((file) => !file.startsWith('icons/'));
// Replaced through functions, so that a "$&" or "$'" in a file's name is
// written as it stands rather than read as a replacement pattern.
const worker = fs.readFileSync(template, 'utf8')
    .replace('@BUILD@', () => build)
    .replace('@DIGESTS@', () => JSON.stringify(digests))
    .replace('@KEPT@', () => JSON.stringify(kept));
fs.writeFileSync(path.join(site, 'sw.js'), worker);
