// Draws the web app's icons from the game's own pictures, with Debian's Chromium (puppeteer-core
// as for scripts/test-web): icon-192.png and icon-512.png from app/carchase.svg, and
// icon-maskable-512.png from web/icon-maskable.svg (for launchers that cut icons to a shape).
// Run again after changing either picture:
//   NODE_PATH=~/.cache/carchase-web/node/node_modules node web/draw-icons.js
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const here = __dirname;
const icons = [
  [path.join(here, '..', 'app', 'carchase.svg'), 'icon-192.png', 192],
  [path.join(here, '..', 'app', 'carchase.svg'), 'icon-512.png', 512],
  [path.join(here, 'icon-maskable.svg'), 'icon-maskable-512.png', 512],
];

(async () => {
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                                          args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []});
  const page = await browser.newPage();
  for (const [source, name, size] of icons) {
    await page.setViewport({width: size, height: size, deviceScaleFactor: 1});
    const svg = fs.readFileSync(source, 'utf8').replace(/width="256" height="256"/, `width="${size}" height="${size}"`);
    await page.setContent(`<html><body style="margin:0;background:transparent">${svg}</body></html>`);
    await page.screenshot({path: path.join(here, name), omitBackground: true, clip: {x: 0, y: 0, width: size, height: size}});
    console.log('draw-icons: ' + name);
  }
  await browser.close();
})();
