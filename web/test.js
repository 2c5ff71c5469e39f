// The browser build as a phone meets it: serves build-web/ on 127.0.0.1, opens it in Debian's
// Chromium (headless, software WebGL, a portrait touch screen) and plays it by touch.
//   node web/test.js BUILD_DIR [SCREENSHOT.png]
// Checks: the download is small; frames advance (and how fast); the canvas fills the portrait screen at the device's
// pixel ratio; sound is held until the first touch and starts with it; a drag on the lower
// screen drives the player's car; the picture is not blank; the save record reaches IndexedDB
// and, after a reload, the game starts from what the first visit stored.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const buildDir = path.resolve(process.argv[2] || 'build-web');
const screenshotPath = process.argv[3] || path.join(buildDir, 'web-test.png');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const saveFile = '/persistent/carchase/data/USER_DATA.json';
const carName = 'Player Car';

const failures = [];
function check(ok, what, detail) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what + (detail ? ': ' + detail : ''));
  if (!ok) failures.push(what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function serve(root) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream', '.png': 'image/png'};
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, rel);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-store'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function frames(page) {
  return page.evaluate(() => (window.Module && Module.calledRun ? Module.ccall('carchase_frame_count', 'number', [], []) : -1));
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

// What IndexedDB holds for the file (IDBFS keeps one database per mount point).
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

async function visit(browser, url, log) {
  const page = await browser.newPage();
  await page.emulate({viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 ' +
                                                  '(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36'});
  page.on('console', (m) => log.push(m.text()));
  // A sound context the page makes by itself, before any touch (as the game's audio does); the
  // test's own calls count as gestures, so it must not be made from one of them.
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('DOMContentLoaded', () => { window.testAudio = new AudioContext(); });
  });
  page.on('pageerror', (e) => log.push('Error: page: ' + e.message));
  await page.goto(url, {waitUntil: 'load'});
  await waitFor('the first frames', async () => (await frames(page)) > 10, 60000);
  return page;
}

async function main() {
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data'])
    if (!fs.existsSync(path.join(buildDir, f))) throw new Error('no ' + f + ' in ' + buildDir + ': run scripts/build-web');
  // What a phone downloads: the page's script, the program and the data, compressed.
  const zlib = require('zlib');
  const gz = ['index.js', 'index.wasm', 'index.data'].map((f) =>
    zlib.gzipSync(fs.readFileSync(path.join(buildDir, f)), {level: 9}).length);
  const total = gz.reduce((a, b) => a + b, 0);
  check(total < 1.5 * 1024 * 1024, 'the download stays under 1.5 MB gzipped',
        `js ${(gz[0] / 1024).toFixed(0)} KB, wasm ${(gz[1] / 1024).toFixed(0)} KB, data ${(gz[2] / 1024).toFixed(0)} KB, ` +
        `${(total / 1024).toFixed(0)} KB in all`);
  const server = await serve(buildDir);
  const url = 'http://127.0.0.1:' + server.address().port + '/index.html';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'carchase-web-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=document-user-activation-required', '--no-first-run', '--no-default-browser-check',
           ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
  const log = [];
  try {
    // First visit, a fresh profile.
    let page = await visit(browser, url, log);

    const f0 = await frames(page);
    const t0 = Date.now();
    await sleep(3000);
    const fps = ((await frames(page)) - f0) / ((Date.now() - t0) / 1000);
    check(fps > 5, 'frames advance', fps.toFixed(1) + ' frames a second');

    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, ratio: devicePixelRatio};
    });
    check(size.cssW === phone.width && size.cssH === phone.height && size.w === phone.width * size.ratio &&
          size.h === phone.height * size.ratio, 'the canvas fills the portrait screen at the pixel ratio',
          `${size.w} x ${size.h} pixels on ${size.cssW} x ${size.cssH}, ratio ${size.ratio}`);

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

    const png = await page.screenshot({type: 'png'});
    fs.writeFileSync(screenshotPath, Buffer.from(png));
    const pic = await pictureStats(page, png);
    check(pic.width === phone.width * phone.deviceScaleFactor && pic.height > pic.width && pic.colours > 200 &&
          pic.topShare < 0.6, 'the picture is a portrait frame, not blank',
          `${pic.width} x ${pic.height}, ${pic.colours} colours, the commonest ${(100 * pic.topShare).toFixed(0)} %, ` +
          screenshotPath);

    // The game's own writes reach IndexedDB (a moment after a burst of them).
    const written = await waitFor('the save file', () => readSave(page), 10000);
    const stored = await waitFor('the save in IndexedDB', async () => {
      const s = await storedInIndexedDb(page, saveFile);
      return s === written ? s : null;
    }, 10000).catch(() => null);
    check(stored === written, 'the save record reaches IndexedDB', written);

    // The player's progress as a record the game writes: a distinctive sum of money, stored the
    // way the game stores (through the page's write-back).
    const progressed = JSON.parse(written);
    progressed.money = 4321;
    await page.evaluate((file, text) => {
      FS.writeFile(file, text);
      Module.carchaseStorageChanged();
    }, saveFile, JSON.stringify(progressed));
    await waitFor('the progress in IndexedDB', async () => {
      const s = await storedInIndexedDb(page, saveFile);
      return s && JSON.parse(s).money === 4321;
    }, 10000);

    // Second visit: the page reads the folder back before the game starts.
    await page.close();
    page = await visit(browser, url, log);
    await sleep(1500);  // the restore writes the record again; let it reach IndexedDB
    const again = await readSave(page);
    const back = again ? JSON.parse(again) : {};
    const storedAgain = await storedInIndexedDb(page, saveFile);
    check(back.money === 4321 && back.level === progressed.level && storedAgain === again,
          'after a reload the game starts from the stored record', again);
    // Restoring writes the record once per field; those writes go back to IndexedDB together.
    const writeBacks = await page.evaluate(() => Module.carchaseStoredWrites || 0);
    check(writeBacks >= 1 && writeBacks <= 3, 'a burst of saves is written back at once',
          writeBacks + ' write-backs for the restore');
    await page.close();

    const errors = log.filter((l) => /^Error:|Uncaught|RuntimeError|abort/i.test(l));
    check(errors.length === 0, 'no error lines on the console', errors.slice(0, 5).join(' | '));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  if (failures.length) {
    console.log('console of the runs:\n  ' + log.slice(-40).join('\n  '));
    process.exit(1);
  }
}

main().catch((e) => {
  console.error('FAIL web test: ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
