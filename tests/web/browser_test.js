// The browser build in headless Chromium, one scenario a run (--scenario, default "menu"):
// - menu: the page loads, reaches the main menu (compared with the desktop program's headless
//   picture of it), the first click starts the sound, Play leads through theme and level select
//   into level 1, and a reload finds the launch count raised from the store kept in IndexedDB.
//   That second load names the web API peer, and the page checks it for a new version and
//   downloads and unpacks the package through the browser's fetch.
// - play: the bot fires and clears a run and prints the desktop's result line; Escape pauses and
//   resumes; the window shrinks mid-level; the tab is hidden and shown again; back in the menu,
//   the shop opens, takes a try at a purchase and closes.
// - storage: a failed download says so and Retry goes on; a setting changed in the settings
//   panel is found after a reload; Fullscreen applies
//   at its tap; Trophy and Invite act; with IndexedDB missing, and then denied, the menu says
//   progress will not be kept and the game plays.
// - offline: a second visit with the network cut starts from the offline copy, and the console
//   holds no line of the game's but warnings; on a touch screen held upright the page asks for
//   the phone to be turned.
//
// node browser_test.js --page build/web/glintrail.html --desktop GLINTRAIL --out DIR
//                      --web-api-peer tests/peers/web_api.py [--modules DIR_WITH_node_modules]
//                      [--scenario menu|play|storage|offline]
// Exits 77 (skipped) with one line when the page, the browser or playwright-core is missing.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const { servePage } = require('./page_server');

const SKIPPED = 77;
const WIDTH = 1280;
const HEIGHT = 720;
// A player's clicks, in page pixels: the Play button, the first theme, level 1.
const PLAY = [655, 422];
const FIRST_THEME = [640, 360];
const LEVEL_ONE = [200, 360];
// The menu draws sparkles at random: most of the picture must match closely, not all of it.
const MAX_MEAN_DIFFERENCE = 8;          // per channel, 0-255 (the pictures measure about 5 apart)
const MAX_DIFFERENT_SHARE = 0.04;       // pixels off by more than 48 in some channel
const CHROMIUM = '/usr/bin/chromium';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

function skip(reason) {
  console.log(`browser test skipped: ${reason}`);
  process.exit(SKIPPED);
}

function fail(reason) {
  console.error(`browser test FAILED: ${reason}`);
  process.exitCode = 1;
}

const page = path.resolve(option('--page', 'build/web/glintrail.html'));
const desktop = option('--desktop', '');
const out = path.resolve(option('--out', fs.mkdtempSync(path.join(os.tmpdir(), 'glintrail-web-out-'))));
const modules = option('--modules', path.join(path.dirname(page), '..', 'web-deps', 'node'));
const webApiPeer = option('--web-api-peer', path.join(__dirname, '..', 'peers', 'web_api.py'));
const scenario = option('--scenario', 'menu');

if (!fs.existsSync(page)) {
  skip(`no web build at ${page} (scripts/web.sh builds it)`);
}
if (!fs.existsSync(CHROMIUM)) {
  skip(`no ${CHROMIUM} (scripts/web-deps.sh installs it)`);
}
let chromium;
try {
  ({ chromium } = require(require.resolve('playwright-core', { paths: [modules] })));
} catch (error) {
  skip(`no playwright-core under ${modules} (scripts/web-deps.sh installs it)`);
}
fs.mkdirSync(out, { recursive: true });

// Resolves with the first console line from index `from` on that matches, or rejects after `ms`.
function waitForLine(lines, pattern, ms, from = 0) {
  return new Promise((resolve, reject) => {
    const found = lines.all.slice(from).find((line) => pattern.test(line));
    if (found) {
      resolve(found);
      return;
    }
    const timer = setTimeout(() => {
      lines.waiters.delete(check);
      reject(new Error(`no console line like ${pattern} within ${ms / 1000} s`));
    }, ms);
    const check = (line) => {
      if (pattern.test(line)) {
        clearTimeout(timer);
        lines.waiters.delete(check);
        resolve(line);
      }
    };
    lines.waiters.add(check);
  });
}

// Clicks like a player who taps again when nothing happens, until a new console line matches.
async function clickUntil(tab, lines, point, pattern, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  const from = lines.all.length;
  while (Date.now() < deadline) {
    await tab.mouse.click(...point);
    // Long enough for a loaded machine to draw the next screen, so a second tap does not land on it.
    const waitUntil = Math.min(deadline, Date.now() + 8000);
    while (Date.now() < waitUntil) {
      if (lines.all.slice(from).some((line) => pattern.test(line))) {
        return;
      }
      await tab.waitForTimeout(100);
    }
  }
  throw new Error(`clicking at ${point} led to no console line like ${pattern} within ${seconds} s`);
}

function desktopMenuPicture(file) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'glintrail-web-desktop-'));
  const run = childProcess.spawnSync(desktop, ['--headless', '--verbose', '--data-dir', data, '--frames', '200', '--seed', '1',
                                               '--size', `${WIDTH}x${HEIGHT}`, '--screenshot', file],
                                     { encoding: 'utf8', env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' } });
  fs.rmSync(data, { recursive: true, force: true });
  if (run.status !== 0 || !/LayerWelcome/.test(run.stdout + run.stderr)) {
    throw new Error(`the desktop program did not picture the menu (status ${run.status})`);
  }
}

// Mean channel difference and the share of clearly different pixels, worked out in the page.
async function compare(browserPage, first, second) {
  return browserPage.evaluate(async ([a, b]) => {
    const pixels = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height) {
      return { sizes: `${x.width}x${x.height} against ${y.width}x${y.height}` };
    }
    let sum = 0;
    let different = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 48) {
        ++different;
      }
    }
    const count = x.data.length / 4;
    return { mean: sum / (count * 3), share: different / count };
  }, [fs.readFileSync(first).toString('base64'), fs.readFileSync(second).toString('base64')]);
}

// The web API peer, answering pages of any origin; resolves with its address and a way to route.
function startWebApi() {
  const peer = childProcess.spawn('python3', [webApiPeer, '--cors'], { stdio: ['pipe', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    peer.on('error', reject);
    peer.stdout.once('data', (chunk) => {
      const base = `http://127.0.0.1:${String(chunk).trim().split('\n')[0]}`;
      const call = (method, where, body) => new Promise((done, failed) => {
        const request = http.request(`${base}${where}`, { method }, (response) => {
          let text = '';
          response.on('data', (part) => { text += part; });
          response.on('end', () => done(text));
        });
        request.on('error', failed);
        request.end(body);
      });
      resolve({ base, call, stop: () => peer.stdin.end() });
    });
  });
}

async function menuScenario() {
  const server = await servePage(path.dirname(page));
  const webApi = await startWebApi();
  await webApi.call('POST', '/_control/route',
                    JSON.stringify({ path: '/files/pack.zip', zip: [{ name: 'web-update.txt', text: 'from the peer' }] }));
  await webApi.call('POST', '/_control/route', JSON.stringify({
    path: '/mobile-api.php',
    document: { VersionCode: '7', DownloadFileUrl: `${webApi.base}/files/pack.zip` },
  }));
  const address = `http://127.0.0.1:${server.address().port}/${path.basename(page)}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glintrail-web-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    viewport: { width: WIDTH, height: HEIGHT },
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'],
  });
  const lines = { all: [], waiters: new Set() };
  const errors = [];
  try {
    const tab = context.pages()[0] || (await context.newPage());
    tab.on('console', (message) => {
      const text = message.text();
      lines.all.push(text);
      fs.appendFileSync(path.join(out, 'console.txt'), `${text}\n`);
      for (const waiter of [...lines.waiters]) {
        waiter(text);
      }
    });
    tab.on('pageerror', (error) => errors.push(error.message));

    const started = Date.now();
    await tab.goto(`${address}?verbose`);
    await waitForLine(lines, /LayerWelcome scene/, 90000);
    console.log(`time to the main menu: ${((Date.now() - started) / 1000).toFixed(2)} s`);
    const firstCount = Number((await waitForLine(lines, /^launch count: \d+/, 10000)).match(/\d+/)[0]);
    // Let the menu's entrance settle, as the desktop picture's 200 frames do.
    await tab.waitForTimeout(2500);
    const menu = path.join(out, 'web-menu.png');
    await tab.screenshot({ path: menu });

    const desktopMenu = path.join(out, 'desktop-menu.png');
    desktopMenuPicture(desktopMenu);
    const difference = await compare(tab, menu, desktopMenu);
    console.log(`menu against the desktop's: ${JSON.stringify(difference)}`);
    if (difference.sizes) {
      fail(`the pictures differ in size: ${difference.sizes}`);
    } else if (difference.mean > MAX_MEAN_DIFFERENCE || difference.share > MAX_DIFFERENT_SHARE) {
      fail(`the browser's menu does not look like the desktop's (see ${out})`);
    }

    // Browsers hold sound back until a gesture; the first click must start it.
    const audioState = () => tab.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
                                                 ? Module.SDL2.audioContext.state : 'none'));
    const audioBefore = await audioState();
    await clickUntil(tab, lines, PLAY, /getThemeUnlocked/);
    let audioAfter = await audioState();
    for (let tries = 0; audioAfter !== 'running' && tries < 30; ++tries) {
      await tab.waitForTimeout(100);  // resuming is asynchronous
      audioAfter = await audioState();
    }
    console.log(`sound: ${audioBefore} before the first click, ${audioAfter} after it`);
    if (audioAfter !== 'running') {
      fail(`the sound did not start on the first click (${audioAfter})`);
    }
    // Each screen fades in before it takes touches.
    await tab.waitForTimeout(2000);
    await tab.screenshot({ path: path.join(out, 'web-themes.png') });
    await clickUntil(tab, lines, FIRST_THEME, /LevelManager INIT/);
    await tab.waitForTimeout(2000);
    await tab.screenshot({ path: path.join(out, 'web-levels.png') });
    await clickUntil(tab, lines, LEVEL_ONE, /^GameLayer: /);
    await tab.waitForTimeout(3000);
    await tab.screenshot({ path: path.join(out, 'web-level1.png') });

    // The launch count was committed and copied to IndexedDB at launch.
    await waitForLine(lines, /^glintrail: progress saved/, 30000);
    // A file removed while the player's directory is copied out fails that copy (as the update's
    // package does once unpacked): the copy is made again, so what was written before still reaches
    // IndexedDB.
    lines.all = [];
    await tab.evaluate(() => {
      FS.writeFile('/data/kept.txt', 'kept');
      FS.writeFile('/data/gone.txt', 'gone');
      Module.glintrailSaveData();
      FS.unlink('/data/gone.txt');
    });
    await waitForLine(lines, /^glintrail: saving progress failed/, 10000);
    const failedAt = lines.all.findIndex((line) => /^glintrail: saving progress failed/.test(line));
    await waitForLine(lines, /^glintrail: progress saved/, 10000, failedAt + 1);
    lines.all = [];
    await tab.goto(`${address}?verbose&web-api=${encodeURIComponent(webApi.base)}`);
    await waitForLine(lines, /LayerWelcome scene/, 90000);
    const secondCount = Number((await waitForLine(lines, /^launch count: \d+/, 10000)).match(/\d+/)[0]);
    console.log(`launch count: ${firstCount}, after a reload: ${secondCount}`);
    if (secondCount !== firstCount + 1) {
      fail(`the launch count went from ${firstCount} to ${secondCount} across a reload`);
    }
    if (!(await tab.evaluate(() => FS.analyzePath('/data/kept.txt').exists))) {
      fail('a file written before a failed copy to IndexedDB was not there after a reload');
    }
    await waitForLine(lines, /ORVHTTP: handleUpdateSucceed/, 60000);
    // Each version is unpacked into a folder of its own below the update's directory.
    const unpacked = await tab.evaluate(() => {
      const find = (folder) => {
        for (const entry of FS.readdir(folder).filter((name) => name !== '.' && name !== '..')) {
          const where = `${folder}/${entry}`;
          if (entry === 'web-update.txt') {
            return FS.readFile(where, { encoding: 'utf8' });
          }
          if (FS.isDir(FS.stat(where).mode)) {
            const found = find(where);
            if (found !== null) {
              return found;
            }
          }
        }
        return null;
      };
      return find('/data/orvTmpDir');
    });
    console.log(`web API requests: ${await webApi.call('GET', '/_control/requests')}`);
    if (unpacked !== 'from the peer') {
      fail(`the downloaded package was not unpacked (${unpacked})`);
    }
    if (errors.length) {
      fail(`the page reported errors: ${errors.join('; ')}`);
    }
  } catch (error) {
    fail(error.message);
  } finally {
    await context.close();
    server.close();
    webApi.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`pictures and the page's console in ${out}`);
}

// --- The scenarios that read the page's memory of its recent lines, whatever its console shows.

const CHROMIUM_ARGUMENTS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                            '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];

// A browser with a profile of its own, the page's folder served, and what each tab's console said.
async function openBrowser(viewport = { width: WIDTH, height: HEIGHT }) {
  const server = await servePage(path.dirname(page));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glintrail-web-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, viewport, args: CHROMIUM_ARGUMENTS,
  });
  const browser = {
    context, server, console: [], errors: [],
    address: `http://127.0.0.1:${server.address().port}/${path.basename(page)}`,
    async close() {
      await context.close();
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
    watch(tab) {
      tab.on('console', (message) => {
        browser.console.push({ type: message.type(), text: message.text() });
        fs.appendFileSync(path.join(out, 'console.txt'), `${message.type()}: ${message.text()}\n`);
      });
      tab.on('pageerror', (error) => browser.errors.push(error.message));
      return tab;
    },
  };
  return browser;
}

// The index past the page's last line so far, to wait for lines after it.
async function lineMark(tab) {
  return tab.evaluate(() => (window.Module && Module.glintrailLines ? Module.glintrailLines(0).next : 0));
}

// Resolves with the first of the page's lines from `from` on that matches, polling until `ms`.
async function pageLine(tab, pattern, ms, from = 0) {
  const deadline = Date.now() + ms;
  let at = from;
  while (Date.now() < deadline) {
    const seen = await tab.evaluate((since) => (window.Module && Module.glintrailLines
      ? Module.glintrailLines(since) : { next: since, lines: [] }), at).catch(() => ({ next: at, lines: [] }));
    const found = seen.lines.find((line) => pattern.test(line));
    if (found) {
      return found;
    }
    at = seen.next;
    await tab.waitForTimeout(200);
  }
  throw new Error(`no line of the page's like ${pattern} within ${ms / 1000} s`);
}

// Taps like a player who taps again when nothing happens, until a new line of the page matches.
async function tapUntil(tab, point, pattern, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  const from = await lineMark(tab);
  while (Date.now() < deadline) {
    await tab.mouse.click(...point);
    try {
      return await pageLine(tab, pattern, Math.min(8000, deadline - Date.now()), from);
    } catch (error) {
      // Not yet: the screen may still be fading in.
    }
  }
  throw new Error(`tapping at ${point} led to no line like ${pattern} within ${seconds} s`);
}

// Design units (y up, 1280 x 720) to page pixels at the test's window size.
function design(x, y) {
  return [x, HEIGHT - y];
}

const RESULT_LINE = /^(won|lost|playing) score=\d+ frames=\d+ wall=\d+\.\d+s/;

async function playScenario(browser) {
  const tab = browser.watch(browser.context.pages()[0] || (await browser.context.newPage()));
  await tab.goto(`${browser.address}?autoplay&level=1&seed=3`);
  await pageLine(tab, /^NEED TO CLEAR/, 180000);
  console.log('the bot fired and cleared a run');

  // Escape is the back key, which pauses the level and resumes it.
  let from = await lineMark(tab);
  await tab.keyboard.press('Escape');
  await pageLine(tab, /^pauseGame called/, 20000, from);
  await tab.waitForTimeout(1500);
  await tab.screenshot({ path: path.join(out, 'web-paused.png') });
  from = await lineMark(tab);
  await tab.keyboard.press('Escape');
  await pageLine(tab, /^resumeGame called/, 20000, from);
  console.log('paused and resumed');

  // A narrower window mid-level: the canvas follows and the level goes on.
  await tab.setViewportSize({ width: 900, height: 600 });
  const deadline = Date.now() + 20000;
  let canvas = null;
  while (Date.now() < deadline) {
    canvas = await tab.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (canvas[0] === 900 && canvas[1] === 600) {
      break;
    }
    await tab.waitForTimeout(200);
  }
  if (!canvas || canvas[0] !== 900 || canvas[1] !== 600) {
    fail(`the canvas did not follow the window to 900x600 (${canvas})`);
  }
  from = await lineMark(tab);
  await pageLine(tab, /^(b1 index=|ballRollingNum=|NEED TO CLEAR|combos = )/, 30000, from);
  await tab.screenshot({ path: path.join(out, 'web-resized.png') });
  console.log('resized to 900x600 mid-level');

  // Hidden, the page commits the store and copies it out; shown again, the level goes on.
  from = await lineMark(tab);
  await tab.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await pageLine(tab, /^glintrail: progress saved/, 30000, from);
  from = await lineMark(tab);
  await tab.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await pageLine(tab, /^(b1 index=|ballRollingNum=|NEED TO CLEAR|combos = )|^(won|lost) score=/, 30000, from);
  console.log('hidden and shown again');

  const result = await pageLine(tab, RESULT_LINE, 300000);
  console.log(`the page's result line: ${result}`);

  // Back in the menu (the result screen's back key), the Shop opens over it and the player tries
  // the price its focus starts on; a level's gold (a few coins) buys nothing yet, and back closes it.
  await tab.setViewportSize({ width: WIDTH, height: HEIGHT });
  await pageLine(tab, /^glintrail: autoplay ended/, 60000);
  await pageLine(tab, /^ORVIAP->currentLevel: /, 60000);
  from = await lineMark(tab);
  const menuDeadline = Date.now() + 60000;
  let inMenu = false;
  while (!inMenu && Date.now() < menuDeadline) {
    await tab.keyboard.press('Escape');
    inMenu = await pageLine(tab, /LayerWelcome scene/, 3000, from).then(() => true, () => false);
  }
  if (!inMenu) {
    throw new Error('the back key on the result screen did not lead to the menu');
  }
  // The shop's cream panel covers the menu's blue swirl above Play.
  const shopDeadline = Date.now() + 60000;
  let shopShown = false;
  while (!shopShown && Date.now() < shopDeadline) {
    await tab.mouse.click(...design(640 + 205, 360 - 150));
    for (let look = 0; look < 10 && !shopShown; ++look) {
      const [red, green, blue] = await meanColour(tab, path.join(out, 'web-shop.png'), [620, 290, 40, 20]);
      shopShown = red > 220 && green > 210 && blue > 180;
    }
  }
  if (!shopShown) {
    throw new Error('the Shop button did not open the shop');
  }
  await tab.keyboard.press('Enter');
  from = await lineMark(tab);
  await tab.keyboard.press('Escape');
  await pageLine(tab, /^~ShopLayer is invoked!/, 30000, from);
  console.log('the shop opened over the menu and closed');
}

// The mean colour of a rectangle of the page's picture, saved in `file`.
async function meanColour(tab, file, [x, y, width, height]) {
  await tab.screenshot({ path: file });
  return tab.evaluate(async ([base64, rect]) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(...rect).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < pixels.length; i += 4) {
      for (let c = 0; c < 3; ++c) {
        sum[c] += pixels[i + c];
      }
    }
    return sum.map((total) => total / (pixels.length / 4));
  }, [fs.readFileSync(file).toString('base64'), [x, y, width, height]]);
}

// Whether the menu shows the notice that progress will not be kept: a dark band along the foot
// of the screen, left of its text, where the menu has bright grass.
async function noticeShown(tab, file) {
  const colour = await meanColour(tab, file, [WIDTH / 2 - 520, HEIGHT - 30, 20, 10]);
  return (colour[0] + colour[1] + colour[2]) / 3 < 80;
}

async function storageScenario(browser) {
  const tab = browser.watch(browser.context.pages()[0] || (await browser.context.newPage()));
  // A download that fails says so on the loading screen, and Retry goes on from there.
  await browser.context.route('**/glintrail-core.pack', (route) => route.abort());
  await tab.goto(browser.address);
  await tab.waitForSelector('#loading.failed', { timeout: 90000 });
  const said = await tab.textContent('#loading .what');
  await tab.screenshot({ path: path.join(out, 'web-download-failed.png') });
  if (!/Could not download/.test(said)) {
    fail(`a failed download says: ${said}`);
  }
  await browser.context.unroute('**/glintrail-core.pack');
  await tab.click('#loading button.retry');
  await pageLine(tab, /LayerWelcome scene/, 90000);
  console.log(`a failed download said "${said}", and Retry started the game`);
  // The refused download's own console error is the test's doing.
  browser.console.length = 0;
  await tab.waitForTimeout(2500);
  if (await noticeShown(tab, path.join(out, 'web-menu-kept.png'))) {
    fail('the menu says progress will not be kept, with IndexedDB there');
  }
  // Settings, then the colour symbols' switch, whose change is stored and copied out.
  const deadline = Date.now() + 90000;
  for (let saved = false; !saved;) {
    if (Date.now() > deadline) {
      throw new Error('the colour symbols switch in the settings panel stored nothing');
    }
    await tab.mouse.click(...design(640 + 470, 190));
    await tab.waitForTimeout(2000);
    const from = await lineMark(tab);
    await tab.mouse.click(...design(640 + 130, 360 + 10));
    saved = await pageLine(tab, /^glintrail: progress saved/, 20000, from).then(() => true, () => false);
  }
  await tab.screenshot({ path: path.join(out, 'web-settings-changed.png') });
  // Fullscreen applies at the tap on its switch (the row below), not at the next click.
  await tab.mouse.click(...design(640 + 130, 360 - 60));
  const fullDeadline = Date.now() + 20000;
  while (!(await tab.evaluate(() => !!document.fullscreenElement)) && Date.now() < fullDeadline) {
    await tab.waitForTimeout(100);
  }
  if (!(await tab.evaluate(() => !!document.fullscreenElement))) {
    fail('the Fullscreen switch did not take the page full screen');
  }
  await tab.evaluate(() => (document.fullscreenElement ? document.exitFullscreen() : undefined));
  await tab.reload();
  const choices = await pageLine(tab, /^settings: music volume/, 90000);
  if (!/colour symbols on/.test(choices)) {
    fail(`the colour symbols switched on were not kept across a reload: ${choices}`);
  }
  console.log(`after a reload: ${choices}`);
  // Trophy opens the high scores and Invite copies its text, each saying so.
  await pageLine(tab, /LayerWelcome scene/, 90000);
  await tapUntil(tab, design(640 + 470, 275), /^desktop: high scores: /, 40);
  await tab.keyboard.press('Escape');
  await tapUntil(tab, design(640 - 440, 275), /^desktop: invitation copied to the clipboard/, 40);
  console.log('Trophy and Invite act');

  // IndexedDB missing, then denied: the game says so and plays.
  for (const [what, script] of [
    ['missing', () => { Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true }); }],
    ['denied', () => {
      IDBFactory.prototype.open = () => { throw new DOMException('The user denied storage', 'SecurityError'); };
    }],
  ]) {
    const other = browser.watch(await browser.context.newPage());
    await other.addInitScript(script);
    await other.goto(browser.address);
    await pageLine(other, /^glintrail: progress will not be kept/, 90000);
    await pageLine(other, /LayerWelcome scene/, 90000);
    await other.waitForTimeout(2500);
    if (!(await noticeShown(other, path.join(out, `web-menu-storage-${what}.png`)))) {
      fail(`with IndexedDB ${what} the menu does not say that progress will not be kept`);
    }
    await tapUntil(other, PLAY, /getThemeUnlocked/);
    console.log(`IndexedDB ${what}: the notice shows and Play leads on`);
    await other.close();
  }
}

async function offlineScenario(browser) {
  const tab = browser.watch(browser.context.pages()[0] || (await browser.context.newPage()));
  await tab.goto(browser.address);
  await pageLine(tab, /LayerWelcome scene/, 90000);
  // The worker is active once it has cached the page's small files; the page has put the rest in.
  await tab.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  await pageLine(tab, /^glintrail: theme 11 is here/, 120000);
  await browser.context.setOffline(true);
  const before = browser.console.length;
  await tab.reload();
  await pageLine(tab, /LayerWelcome scene/, 90000);
  if (!(await tab.evaluate(() => !!navigator.serviceWorker.controller))) {
    fail('the second visit was not served by the offline copy');
  }
  // A theme beyond the first comes from the cache too.
  await pageLine(tab, /^glintrail: theme 5 is here/, 60000);
  await tab.screenshot({ path: path.join(out, 'web-offline-menu.png') });
  console.log('the second visit started with the network cut');
  await browser.context.setOffline(false);

  // Only the game's warnings and errors reach the console, and none of those is an error.
  const ours = browser.console.slice(before).filter((entry) => !/^\[\.WebGL-|ScriptProcessorNode/.test(entry.text));
  const chatty = ours.filter((entry) => entry.type !== 'warning');
  console.log(`console after the reload: ${ours.length} lines of the page's, ${chatty.length} not warnings`);
  if (chatty.length) {
    fail(`the console got lines that are not warnings: ${chatty.slice(0, 5).map((e) => e.text).join(' | ')}`);
  }

  // A touch screen held upright is asked to turn; turned, the board shows.
  const cdp = await browser.context.newCDPSession(tab);
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await cdp.send('Emulation.setEmitTouchEventsForMouse', { enabled: true, configuration: 'mobile' });
  const turnShown = async (expected) => {
    const deadline = Date.now() + 10000;
    let shown;
    do {
      shown = await tab.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    } while (shown !== expected && Date.now() < deadline && (await tab.waitForTimeout(100), true));
    return shown;
  };
  await tab.setViewportSize({ width: 390, height: 844 });
  const upright = await turnShown(true);
  await tab.screenshot({ path: path.join(out, 'web-portrait.png') });
  await tab.setViewportSize({ width: 844, height: 390 });
  const turned = await turnShown(false);
  await tab.screenshot({ path: path.join(out, 'web-landscape.png') });
  console.log(`turn your phone: ${upright} upright, ${turned} turned`);
  if (!upright || turned) {
    fail(`the turn-your-phone overlay shows ${upright} upright and ${turned} turned`);
  }
}

async function main() {
  if (scenario === 'menu') {
    await menuScenario();
    return;
  }
  const run = { play: playScenario, storage: storageScenario, offline: offlineScenario }[scenario];
  if (!run) {
    fail(`no scenario ${scenario}`);
    return;
  }
  fs.mkdirSync(out, { recursive: true });
  const browser = await openBrowser();
  try {
    await run(browser);
    if (browser.errors.length) {
      fail(`the page reported errors: ${browser.errors.join('; ')}`);
    }
    const errors = browser.console.filter((entry) => entry.type === 'error');
    if (errors.length) {
      fail(`the console got errors: ${errors.slice(0, 5).map((e) => e.text).join(' | ')}`);
    }
  } catch (error) {
    fail(error.message);
  } finally {
    await browser.close();
  }
  console.log(`pictures and the page's console in ${out}`);
}

main();
