// The browser build as a phone meets it: serves build-web/ with scripts/serve-web (compressed, on
// 127.0.0.1), opens it in Debian's Chromium (headless, software WebGL, a portrait touch screen)
// and plays it by touch.
//   node web/test.js BUILD_DIR [SCREENSHOT.png]
// Checks, on a fresh profile: the compressed download is small and the first frame comes soon;
// frames advance (and how fast) and say what they cost; the canvas fills the portrait screen at
// the device's pixel ratio; sound is held until the first touch and starts with it; a drag on
// the lower screen drives the player's car; the picture is not blank; the testers' panel is not
// in the build; a hidden page holds its sound and its game time; the save record reaches
// IndexedDB, and a change made just before the page closes is there at the next visit; a lost
// graphics context comes back with a picture; the page is an installable app that plays offline.
// On other profiles: with no IndexedDB the game plays and says progress will not be kept; with
// the storage full it says progress could not be saved, and claims no save it did not make.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const buildDir = path.resolve(process.argv[2] || 'build-web');
const screenshotPath = process.argv[3] || path.join(buildDir, 'web-test.png');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const saveFile = '/persistent/carchase/data/USER_DATA.json';
const carName = 'Player Car';
const noKeeping = 'Progress will not be kept in this browser';

const failures = [];
function check(ok, what, detail) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what + (detail ? ': ' + detail : ''));
  if (!ok) failures.push(what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// scripts/serve-web on a free port; resolves to {url, stop}.
function serve(root) {
  const script = path.join(__dirname, '..', 'scripts', 'serve-web');
  const child = childProcess.spawn('python3', [script, '0', root], {env: {...process.env, SERVE_WEB_QUIET: '1'},
                                                                   stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    let text = '';
    child.on('exit', (code) => reject(new Error('serve-web ended (' + code + ')')));
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve({url: m[0], stop: () => { child.removeAllListeners('exit'); child.kill(); }});
    });
  });
}

async function frames(page) {
  return page.evaluate(() => (window.Module && Module.calledRun ? Module.ccall('carchase_frame_count', 'number', [], []) : -1));
}
function probe(page, name) {
  return page.evaluate((name) => Module.ccall(name, 'number', [], []), name);
}

async function carPosition(page) {
  const text = await page.evaluate((name) => Module.ccall('carchase_object_position', 'string', ['string'], [name]), carName);
  return text ? text.split(' ').map(Number) : null;
}

async function waitFor(what, fn, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await fn();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(100);
  }
}

// What IndexedDB holds for the file (one database for the data folder, one entry a path).
function storedInIndexedDb(page, file) {
  return page.evaluate((file) => new Promise((resolve) => {
    const open = indexedDB.open('/persistent');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(file);
      get.onsuccess = () => {
        db.close();
        const entry = get.result;
        resolve(entry && entry.contents ? new TextDecoder().decode(entry.contents) : null);
      };
      get.onerror = () => { db.close(); resolve(null); };
    };
  }), file);
}

function readSave(page) {
  return page.evaluate((file) => {
    try { return FS.readFile(file, {encoding: 'utf8'}); } catch (e) { return null; }
  }, saveFile);
}

// The player's progress as a record the game writes (a distinctive sum of money), stored the way
// the game stores: through the page's write-back.
function writeProgress(page, record) {
  return page.evaluate((file, text) => {
    FS.writeFile(file, text);
    Module.carchaseStorageChanged();
  }, saveFile, JSON.stringify(record));
}

// What the page's notice and trouble box show ('' when hidden).
function pageMessages(page) {
  return page.evaluate(() => {
    const shown = (box, id) => (document.getElementById(box).hidden ? '' : document.getElementById(id).textContent);
    return {notice: shown('notice', 'notice'), trouble: shown('trouble', 'trouble-text')};
  });
}

// Distinct colours (5 bits a channel) and the share of the commonest one, decoded by the page.
function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const key = ((px[i] >> 3) << 10) | ((px[i + 1] >> 3) << 5) | (px[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    let top = 0;
    for (const n of counts.values()) top = Math.max(top, n);
    return {width: img.width, height: img.height, colours: counts.size, topShare: top / (px.length / 4)};
  }, Buffer.from(png).toString('base64'));
}
function describePicture(pic) {
  return `${pic.width} x ${pic.height}, ${pic.colours} colours, the commonest ${(100 * pic.topShare).toFixed(0)} %`;
}
function notBlank(pic) {
  return pic.width === phone.width * phone.deviceScaleFactor && pic.height > pic.width && pic.colours > 200 &&
         pic.topShare < 0.6;
}

// Opens the game in a new page of `context`; `before` runs in the page ahead of its own scripts.
async function visit(context, url, log, options = {}) {
  const page = await context.newPage();
  await page.emulate({viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 ' +
                                                  '(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36'});
  page.on('console', (m) => log.push({type: m.type(), text: m.text()}));
  page.on('pageerror', (e) => log.push({type: 'error', text: 'Error: page: ' + e.message}));
  // A sound context the page makes by itself, before any touch (as the game's audio does); the
  // test's own calls count as gestures, so it must not be made from one of them.
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('DOMContentLoaded', () => { window.testAudio = new AudioContext(); });
  });
  if (options.before) await page.evaluateOnNewDocument(options.before);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  if (options.network) await cdp.send('Network.emulateNetworkConditions', {offline: false, ...options.network});
  const transfers = {};
  cdp.on('Network.responseReceived', (e) => {
    const name = new URL(e.response.url).pathname.replace(/^\/+/, '') || 'index.html';
    transfers[e.requestId] = {name, encoding: (e.response.headers['Content-Encoding'] || e.response.headers['content-encoding'] || ''), bytes: 0};
  });
  cdp.on('Network.loadingFinished', (e) => { if (transfers[e.requestId]) transfers[e.requestId].bytes = e.encodedDataLength; });
  const started = Date.now();
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  // The first frame, timed from the navigation in the page's own clock.
  const firstFrameMs = await waitFor('the first frame', () => page.evaluate(() =>
    (window.Module && Module.calledRun && Module.ccall('carchase_frame_count', 'number', [], []) > 0 ? performance.now() : 0)),
    options.timeoutMs || 60000).catch((e) => { throw new Error(e.message + ' (' + (Date.now() - started) + ' ms)'); });
  await waitFor('the first frames', async () => (await frames(page)) > 10, 60000);
  return {page, cdp, firstFrameMs, transfers: () => Object.values(transfers)};
}

async function main() {
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data', 'sw.js', 'manifest.webmanifest', 'index.wasm.br'])
    if (!fs.existsSync(path.join(buildDir, f))) throw new Error('no ' + f + ' in ' + buildDir + ': run scripts/build-web');
  const server = await serve(buildDir);
  const url = server.url;
  const origin = url.replace(/\/$/, '');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'carchase-web-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=document-user-activation-required', '--no-first-run', '--no-default-browser-check',
           ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
  const log = [];
  let serverUp = true;
  try {
    const context = browser.defaultBrowserContext();
    // The browser itself up and drawing first, as on a phone, so the first frame measures the
    // page's own load (the download, the program's start, the game's first scene).
    const warm = await context.newPage();
    await warm.goto('about:blank');
    await warm.evaluate(() => document.createElement('canvas').getContext('webgl2') !== null);
    await warm.close();
    // First visit, a fresh profile: everything comes from the server.
    let {page, cdp, firstFrameMs, transfers} = await visit(context, url, log);
    await sleep(200);
    const got = transfers().filter((t) => ['index.html', 'index.js', 'index.wasm', 'index.data'].includes(t.name));
    const bytes = got.reduce((a, t) => a + t.bytes, 0);
    check(got.length === 4 && got.every((t) => t.encoding === 'br') && bytes < 900 * 1024,
          'the page, script, program and data come brotli-compressed, under 900 KB',
          got.map((t) => `${t.name} ${(t.bytes / 1024).toFixed(0)} KB ${t.encoding || 'plain'}`).join(', ') +
          `, ${(bytes / 1024).toFixed(0)} KB in all`);
    // On a machine busy with other work one start can be slow: a second fresh start, in a profile
    // of its own and with this page's frames held meanwhile, is the one that counts then (both
    // are shown).
    let secondFrameMs = null;
    if (firstFrameMs >= 1000) {
      await page.evaluate(() => Module.pauseMainLoop());
      const fresh = await browser.createBrowserContext();
      secondFrameMs = (await visit(fresh, url, [])).firstFrameMs;
      await fresh.close();
      await page.evaluate(() => Module.resumeMainLoop());
    }
    check(Math.min(firstFrameMs, secondFrameMs === null ? Infinity : secondFrameMs) < 1000,
          'the first frame comes within 1 s', firstFrameMs.toFixed(0) + ' ms after the navigation' +
          (secondFrameMs === null ? '' : `, ${secondFrameMs.toFixed(0)} ms on a second fresh start`));

    const f0 = await frames(page);
    const t0 = Date.now();
    await sleep(3000);
    const fps = ((await frames(page)) - f0) / ((Date.now() - t0) / 1000);
    const cost = await probe(page, 'carchase_frame_cost_ms');
    check(fps > 5 && cost > 0, 'frames advance and say what they cost (the F3 figure)',
          `${fps.toFixed(1)} frames a second, the last cost ${cost.toFixed(2)} ms`);

    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, ratio: devicePixelRatio};
    });
    check(size.cssW === phone.width && size.cssH === phone.height && size.w === phone.width * size.ratio &&
          size.h === phone.height * size.ratio, 'the canvas fills the portrait screen at the pixel ratio',
          `${size.w} x ${size.h} pixels on ${size.cssW} x ${size.cssH}, ratio ${size.ratio}`);
    const loadingGone = await page.evaluate(() => document.getElementById('status').hidden);
    check(loadingGone, 'the loading line is gone once the game runs');

    // Sound waits for the player: a context made before any touch stays suspended until one.
    const audioBefore = await page.evaluate(() => window.testAudio.state);

    const still = await carPosition(page);
    check(Array.isArray(still), 'the page reports the car', JSON.stringify(still));
    await sleep(1000);
    const before = await carPosition(page);
    const drift = Math.hypot(before[0] - still[0], before[2] - still[2]);

    // Drag up from the lower part of the screen and hold: the floating joystick says "ahead".
    const x = phone.width / 2, y = phone.height * 0.8;
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 10; ++i) {
      await page.touchscreen.touchMove(x, y - 12 * i);
      await sleep(30);
    }
    await sleep(3000);
    const during = await carPosition(page);
    await page.touchscreen.touchEnd();
    const moved = Math.hypot(during[0] - before[0], during[2] - before[2]);
    check(drift < 0.5 && moved > 5, 'a touch drag on the lower screen drives the car',
          `${drift.toFixed(2)} m without a touch, ${moved.toFixed(1)} m in 3 s of holding the drag`);
    await sleep(200);
    const audioAfter = await page.evaluate(() => window.testAudio.state);
    check(audioBefore === 'suspended' && audioAfter === 'running', 'sound starts at the first touch',
          `${audioBefore} before, ${audioAfter} after`);
    const tapped = await page.evaluate(() => ({full: document.fullscreenElement === document.documentElement,
                                               awake: Module.carchaseScreenKeptAwake()}));
    check(tapped.full && tapped.awake, 'the first tap takes the full screen and keeps the screen awake',
          `full screen ${tapped.full}, wake lock ${tapped.awake}`);

    const png = await page.screenshot({type: 'png'});
    fs.writeFileSync(screenshotPath, Buffer.from(png));
    const pic = await pictureStats(page, png);
    check(notBlank(pic), 'the picture is a portrait frame, not blank', describePicture(pic) + ', ' + screenshotPath);

    // The testers' panel is left out of the web build: neither its key nor its objects exist.
    await page.keyboard.press('F1');
    await sleep(300);
    const panel = await page.evaluate(() => ['Cheats', 'Cheat Panel'].map((n) =>
      Module.ccall('carchase_object_position', 'string', ['string'], [n])).join(''));
    check(panel === '', 'the testers\' panel is not in the web build', panel ? 'found at ' + panel : 'no such objects');

    // A replay for a bug report: the page writes the play so far and offers it as a file.
    const replay = await page.evaluate(() => {
      const path = Module.ccall('carchase_write_replay', 'string', [], []);
      const bytes = path ? Module.FS.readFile(path) : new Uint8Array(0);
      return { path, size: bytes.length, head: new TextDecoder().decode(bytes.slice(0, 16)),
               offered: window.carchaseSaveReplay() };
    });
    check(replay.head.startsWith('carchase-replay ') && replay.size > 100 && replay.offered,
      'the page saves a replay of the play so far', replay.path + ', ' + replay.size + ' bytes');

    // Another tab in front: the page is hidden, its sound held and its game time still.
    const other = await context.newPage();
    await other.bringToFront();
    await sleep(300);
    const hidden = async () => page.evaluate(() => ({
      visibility: document.visibilityState,
      contexts: (Module.carchaseAudioContexts || []).map((c) => c.state),
      held: Module.ccall('carchase_sound_held', 'number', [], []),
      time: Module.ccall('carchase_game_time', 'number', [], []),
    }));
    const h0 = await hidden();
    await sleep(1500);
    const h1 = await hidden();
    await page.bringToFront();
    await other.close();
    await sleep(1500);
    const h2 = await hidden();
    check(h0.visibility === 'hidden' && h0.contexts.length >= 2 && h0.contexts.every((s) => s === 'suspended') &&
          h0.held === 1 && h1.time === h0.time,
          'a hidden page suspends its sound and stops the game\'s time',
          `${h0.visibility}, audio contexts ${h0.contexts.join(' ')}, sound held ${h0.held}, ` +
          `game time ${h0.time.toFixed(2)} s then ${h1.time.toFixed(2)} s 1.5 s later`);
    check(h2.visibility === 'visible' && h2.contexts.every((s) => s === 'running') && h2.held === 0 &&
          h2.time > h1.time + 0.5 && h2.time < h1.time + 1.8,
          'shown again, the sound and the game go on where they were',
          `audio contexts ${h2.contexts.join(' ')}, game time ${h2.time.toFixed(2)} s 1.5 s after`);

    // The game's own writes reach IndexedDB (a moment after a burst of them).
    const written = await waitFor('the save file', () => readSave(page), 10000);
    const stored = await waitFor('the save in IndexedDB', async () => {
      const s = await storedInIndexedDb(page, saveFile);
      return s === written ? s : null;
    }, 10000).catch(() => null);
    check(stored === written, 'the save record reaches IndexedDB', written);

    // Progress made 50 ms before the page closes is there at the next visit.
    const progressed = JSON.parse(written);
    progressed.money = 4321;
    await writeProgress(page, progressed);
    await sleep(50);
    await page.close();

    // Second visit: the page reads the folder back before the game starts.
    ({page, cdp} = await visit(context, url, log));
    await sleep(1500);  // the restore writes the record again; let it reach IndexedDB
    const again = await readSave(page);
    const back = again ? JSON.parse(again) : {};
    const storedAgain = await storedInIndexedDb(page, saveFile);
    check(back.money === 4321 && back.level === progressed.level && storedAgain === again,
          'a change made 50 ms before the page closed is there after a reload', again);
    // Restoring writes the record once per field; those writes go back to IndexedDB together.
    const writeBacks = await page.evaluate(() => Module.carchaseStorage.writes);
    check(writeBacks >= 1 && writeBacks <= 3, 'a burst of saves is written back at once',
          writeBacks + ' write-backs for the restore');

    // The site's data cleared under the running game (its database closed and deleted): the
    // next save opens it again and stores the whole folder, not only the file that changed.
    await page.evaluate(() => new Promise((resolve) => {
      const gone = indexedDB.deleteDatabase('/persistent');
      gone.onsuccess = gone.onerror = gone.onblocked = () => resolve();
    }));
    back.money = 5555;
    await writeProgress(page, back);
    const refilled = await waitFor('the save in a new database', async () => {
      const s = await storedInIndexedDb(page, saveFile);
      return s && JSON.parse(s).money === 5555 ? s : null;
    }, 10000).catch(() => null);
    const log2 = await storedInIndexedDb(page, '/persistent/carchase/carchase.log');
    check(refilled && log2 !== null, 'a database closed under the game is opened again and filled',
          refilled ? 'the record and the log are back in IndexedDB' : 'nothing stored');

    // The graphics context lost, then given back: the game draws again where it was.
    const lostAt = log.length;
    await page.evaluate(() => {
      window.testLoseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      window.testLoseContext.loseContext();
    });
    await sleep(1200);
    const whileLost = await pageMessages(page);
    const fLost = await frames(page);
    await page.evaluate(() => window.testLoseContext.restoreContext());
    await sleep(1500);
    const fBack = await frames(page);
    const afterRestore = await pageMessages(page);
    const png2 = await page.screenshot({type: 'png'});
    const pic2 = await pictureStats(page, png2);
    const glErrors = log.slice(lostAt).filter((l) => /INVALID_|GL_INVALID|WebGL: /i.test(l.text));
    check(whileLost.trouble !== '' && afterRestore.trouble === '' && fBack > fLost + 10 && notBlank(pic2) &&
          glErrors.length === 0, 'a lost graphics context comes back with the picture',
          `lost: "${whileLost.trouble}"; restored: "${afterRestore.trouble}", ${fBack - fLost} frames in 1.5 s, ` +
          `${describePicture(pic2)}, ` +
          `${glErrors.length} GL errors ${glErrors.slice(0, 2).map((l) => l.text).join(' | ')}`);

    // An app to install: the manifest is valid and Chromium finds nothing against installing it.
    const manifest = await cdp.send('Page.getAppManifest');
    const installable = await cdp.send('Page.getInstallabilityErrors');
    const problems = (manifest.errors || []).map((e) => e.message)
                         .concat((installable.installabilityErrors || []).map((e) => e.errorId));
    check(manifest.url && problems.length === 0, 'the manifest is valid and the game installable',
          problems.length ? problems.join(', ') : manifest.url);

    // Offline: once the service worker holds the build, a reload plays with the server gone.
    const ready = await waitFor('the offline copy', () => page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      if (!r || !r.active || !navigator.serviceWorker.controller) return false;
      const names = await caches.keys();
      for (const n of names) if ((await (await caches.open(n)).keys()).length >= 8) return n;
      return false;
    }), 30000).catch(() => '');
    server.stop();
    serverUp = false;
    await page.reload({waitUntil: 'domcontentloaded'});
    const offline = await waitFor('frames offline', async () => (await frames(page)) > 30, 30000).then(() => true, () => false);
    check(ready && offline, 'offline after the first load, a reload plays (the service worker)',
          (ready || 'no offline copy') + (offline ? ', frames advance' : ', no frames'));
    await page.close();

    const normalRun = log.slice();
    const errors = normalRun.filter((l) => l.type === 'error' || /^Error:|Uncaught|RuntimeError|abort/i.test(l.text));
    check(errors.length === 0, 'no error lines on the console', errors.slice(0, 5).map((l) => l.text).join(' | '));
    // Warnings are warnings; the game's info lines go out as plain console lines.
    const misfiled = normalRun.filter((l) => l.type === 'warn' && !/^(Warning: |carchase : )/.test(l.text) &&
                                             !/GPU stall|WebGL/.test(l.text));
    check(misfiled.length === 0, 'the game\'s log lines reach the console at their level',
          misfiled.slice(0, 3).map((l) => l.text).join(' | '));
  } finally {
    if (serverUp) server.stop();
  }

  // Browsers without IndexedDB, or with no room in it, a failed download and a new build: a
  // fresh profile each, served afresh from a copy of the build (the last check changes it).
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'carchase-web-build-'));
  for (const f of fs.readdirSync(buildDir))
    if (fs.statSync(path.join(buildDir, f)).isFile()) fs.copyFileSync(path.join(buildDir, f), path.join(copy, f));
  const server2 = await serve(copy);
  try {
    // Also on a slow line (4 Mbit/s): the loading line counts up over all three files, in what
    // travels, to the compressed total.
    const bare = await browser.createBrowserContext();
    const quiet = [];
    const {page} = await visit(bare, server2.url, quiet, {
      network: {latency: 40, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8},
      before: () => {
        Object.defineProperty(window, 'indexedDB', {get: () => undefined, configurable: true});
        window.testProgress = [];
        document.addEventListener('DOMContentLoaded', () => {
          const line = document.getElementById('status-text');
          new MutationObserver(() => window.testProgress.push(line.textContent)).observe(line, {childList: true});
        });
      }});
    const readings = (await page.evaluate(() => window.testProgress))
                         .map((t) => /^Loading… ([\d.]+) of ([\d.]+) MB$/.exec(t)).filter(Boolean)
                         .map((m) => [Number(m[1]), Number(m[2])]);
    const brotli = ['index.js', 'index.wasm', 'index.data'].reduce((a, f) =>
      a + fs.statSync(path.join(buildDir, f + '.br')).size, 0) / 1048576;
    const distinct = new Set(readings.map((r) => r[0])).size;
    check(distinct >= 4 && readings.every((r, i) => r[1] === readings[0][1] && (i === 0 || r[0] >= readings[i - 1][0])) &&
          Math.abs(readings[0][1] - brotli) < 0.06 && readings[readings.length - 1][0] === readings[0][1],
          'the loading line counts up over the three files to their compressed size',
          `${distinct} readings, ${readings.slice(0, 3).concat(readings.slice(-2)).map((r) => r[0] + ' of ' + r[1]).join(', ')} MB` +
          ` (the brotli files: ${brotli.toFixed(2)} MB)`);
    const f0 = await frames(page);
    await sleep(1000);
    const f1 = await frames(page);
    const said = await pageMessages(page);
    check(f1 > f0 + 5 && said.notice === noKeeping && said.trouble === '',
          'without IndexedDB the game plays and says progress will not be kept',
          `${f1 - f0} frames in 1 s, the notice "${said.notice}"`);
    await bare.close();

    // The storage full: Chromium's own quota override (Storage.overrideQuotaForOrigin) does not
    // take hold here (the quota stays at gigabytes), so IndexedDB refuses the writes the way a
    // full one does, with a QuotaExceededError.
    const full = await browser.createBrowserContext();
    const first = await visit(full, server2.url, quiet);
    await sleep(1000);
    const writesBefore = await first.page.evaluate(() => Module.carchaseStorage.writes);
    await first.page.evaluate(() => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    const record = JSON.parse(await readSave(first.page));
    record.money = 777;
    await writeProgress(first.page, record);
    const told = await waitFor('the storage notice', async () => (await pageMessages(first.page)).notice, 15000)
                     .catch(() => '');
    const state = await first.page.evaluate(() => Module.carchaseStorage);
    const kept = await storedInIndexedDb(first.page, saveFile);
    check(/Progress could not be saved/.test(told) && state.writes === writesBefore && state.failures >= 3 &&
          kept && JSON.parse(kept).money !== 777,
          'with a one-byte quota the page says progress could not be saved, and claims no save',
          `"${told}", ${state.writes - writesBefore} writes claimed, ${state.failures} failed (${state.lastError})`);
    await full.close();

    // A new build on the server: the offline copy takes it, and the next start plays it.
    const later = await browser.createBrowserContext();
    const player = (await visit(later, server2.url, quiet)).page;
    const versionOf = (p) => p.evaluate(() => (/"version": "(\w+)"/.exec(document.documentElement.innerHTML) || [])[1]);
    const cacheNames = (p) => p.evaluate(async () => (await caches.keys()).join(' '));
    const oldVersion = await versionOf(player);
    const hadCopy = await waitFor('the offline copy', async () => (await cacheNames(player)) === 'carchase-' + oldVersion, 30000)
                        .then(() => true, () => false);
    const newVersion = 'f00dfeedf00dfeed';
    for (const f of ['sw.js', 'index.html']) {
      fs.writeFileSync(path.join(copy, f), fs.readFileSync(path.join(copy, f), 'utf8').split(oldVersion).join(newVersion));
      for (const z of ['.br', '.gz']) fs.rmSync(path.join(copy, f + z), {force: true});
    }
    await player.reload({waitUntil: 'domcontentloaded'});
    const swapped = await waitFor('the new offline copy', async () => (await cacheNames(player)) === 'carchase-' + newVersion, 30000)
                        .catch(() => false);
    await player.reload({waitUntil: 'domcontentloaded'});
    await waitFor('frames of the new build', async () => (await frames(player)) > 10, 30000).catch(() => {});
    const playing = await versionOf(player);
    check(hadCopy && swapped && playing === newVersion, 'a new build replaces the offline copy and plays at the next start',
          `${oldVersion} -> ${playing}, caches: ${await cacheNames(player)}` + (hadCopy ? '' : ' (no first copy)'));
    await later.close();

    // A download that fails: the page says what happened and offers a reload.
    const cut = await browser.createBrowserContext();
    const broken = await cut.newPage();
    await broken.setRequestInterception(true);
    broken.on('request', (r) => (r.url().endsWith('/index.wasm') ? r.abort() : r.continue()).catch(() => {}));
    await broken.goto(server2.url, {waitUntil: 'domcontentloaded'});
    const failedLoad = await waitFor('the failed load message', async () => (await pageMessages(broken)).trouble, 10000)
                           .catch(() => '');
    const reload = await broken.evaluate(() => !document.getElementById('reload').hidden &&
                                               document.getElementById('trouble').offsetHeight > 0);
    check(/could not start/.test(failedLoad) && reload, 'a failed download shows what happened and a Reload button',
          `"${failedLoad}"`);
    await broken.close().catch(() => {});
    await cut.close().catch(() => {});
  } finally {
    server2.stop();
    fs.rmSync(copy, {recursive: true, force: true});
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  if (failures.length) {
    console.log('console of the runs:\n  ' + log.slice(-40).map((l) => l.type + ' ' + l.text).join('\n  '));
    process.exit(1);
  }
}

main().catch((e) => {
  console.error('FAIL web test: ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
