// The build step that writes the service worker (web/site.js): every file of
// the site is listed as it is named, whatever characters the name holds, with
// its digest, and the build's name changes with any file's bytes.
'use strict';
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const siteScript = path.resolve(__dirname, '../site.js');
const template = "const BUILD = '@BUILD@';\nconst DIGESTS = @DIGESTS@;\nconst KEPT = @KEPT@;\n";

// Writes a site of the given files, runs the step on it and reads back the
// build's name, the digests and the list of files kept that sw.js was given.
function writeWorker(files) {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'zendrel-site-'));
  try {
    for (const [name, bytes] of Object.entries(files)) {
      fs.mkdirSync(path.dirname(path.join(site, name)), {recursive: true});
      fs.writeFileSync(path.join(site, name), bytes);
    }
    const templateFile = path.join(site, '..', `${path.basename(site)}-worker.js`);
    fs.writeFileSync(templateFile, template);
    try {
      execFileSync(process.execPath, [siteScript, site, templateFile]);
    } finally {
      fs.rmSync(templateFile);
    }
    const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
    const build = /const BUILD = '([^']*)';/.exec(worker);
    const digests = /const DIGESTS = (.*);\n/.exec(worker);
    const kept = /const KEPT = (.*);\n/.exec(worker);
    assert.ok(build && digests && kept, `sw.js as written:\n${worker}`);
    return {build: build[1], digests: JSON.parse(digests[1]), kept: JSON.parse(kept[1])};
  } finally {
    fs.rmSync(site, {recursive: true, force: true});
  }
}

test('file names with replacement patterns are listed as they stand', () => {
  const names = ['index.html', "a$&b.js", "c$'d.png", 'e$`f.css', 'g$$h', 'icons/$1.png'];
  const files = Object.fromEntries(names.map((name) => [name, name]));
  const written = writeWorker(files);
  // The page is asked for by its folder's address; the icons are not kept.
  const listed = [...names].sort().map((name) => (name === 'index.html' ? './' : name));
  assert.deepEqual(Object.keys(written.digests).sort(), [...listed].sort());
  assert.deepEqual(written.kept.sort(), listed.filter((name) => !name.startsWith('icons/')).sort());
  const digestOf = (text) => 'sha256-' + require('node:crypto').createHash('sha256').update(text).digest('base64');
  assert.equal(written.digests["a$&b.js"], digestOf("a$&b.js"));
  assert.equal(written.digests['./'], digestOf('index.html'));
  assert.match(written.build, /^[0-9a-f]{16}$/);
});

test("the build's name follows every file's bytes", () => {
  const one = writeWorker({'index.html': 'a', 'zendrel.js': 'b'});
  const same = writeWorker({'index.html': 'a', 'zendrel.js': 'b'});
  const changed = writeWorker({'index.html': 'a', 'zendrel.js': 'c'});
  assert.equal(one.build, same.build);
  assert.notEqual(one.build, changed.build);
});
