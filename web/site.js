// Writes the site's service worker, sw.js, from worker.js: the build's name
// (a hash of every other file of the site) and the list of those files.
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
for (const file of files) hash.update(file).update('\0').update(fs.readFileSync(path.join(site, file)));
const build = hash.digest('hex').slice(0, 16);
// The page itself is asked for by its folder's address as well as by name.
// Replaced through functions, so that a "$&" or "$'" in a file's name is
// written as it stands rather than read as a replacement pattern.
const worker = fs.readFileSync(template, 'utf8')
    .replace('@BUILD@', () => build)
    .replace('@FILES@', () => JSON.stringify(['./', ...files]));
fs.writeFileSync(path.join(site, 'sw.js'), worker);
