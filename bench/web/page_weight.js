// The page's weight and start on a slow line: headless Chromium loads the built page at an
// emulated connection (20 Mbit/s down, 40 ms latency by default) and reports the bytes
// transferred before the loading screen first shows, before the game starts with theme 1
// playable, before the main menu and once every theme has arrived, with the times of each.
// With --soak SECONDS it then plays ?autoplay=casual that long and reports the page's memory
// and console errors every minute.
//
// node bench/web/page_weight.js [--page build/web/glintrail.html] [--mbit 20] [--latency 40]
//                               [--modules build/web-deps/node] [--soak 300]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const page = path.resolve(option('--page', 'build/web/glintrail.html'));
const mbit = Number(option('--mbit', '20'));
const latency = Number(option('--latency', '40'));
const soakSeconds = Number(option('--soak', '0'));
const modules = option('--modules', path.join(path.dirname(page), '..', 'web-deps', 'node'));
const { servePage } = require(path.join(__dirname, '..', '..', 'tests', 'web', 'page_server'));
const { chromium } = require(require.resolve('playwright-core', { paths: [modules] }));

const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

async function waitFor(tab, test, ms) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    if (await tab.evaluate(test).catch(() => false)) {
      return true;
    }
    await tab.waitForTimeout(50);
  }
  throw new Error(`not within ${ms / 1000} s: ${test}`);
}

async function main() {
  const server = await servePage(path.dirname(page));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glintrail-bench-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, viewport: { width: 1280, height: 720 },
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--enable-unsafe-swiftshader'],
  });
  const tab = context.pages()[0] || (await context.newPage());
  const errors = [];
  tab.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  tab.on('pageerror', (error) => errors.push(error.message));
  const cdp = await context.newCDPSession(tab);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency, downloadThroughput: (mbit * 1e6) / 8, uploadThroughput: (mbit * 1e6) / 8,
  });
  let transferred = 0;
  cdp.on('Network.loadingFinished', (event) => { transferred += event.encodedDataLength; });
  // The bytes in by the time each state is first seen, polled from the page.
  const marks = [];
  const started = Date.now();
  const mark = (what) => {
    marks.push({ what, seconds: (Date.now() - started) / 1000, bytes: transferred });
  };
  const address = `http://127.0.0.1:${server.address().port}/${path.basename(page)}${soakSeconds ? '?autoplay=casual&frames=100000000' : ''}`;
  const loading = tab.goto(address, { waitUntil: 'commit' });
  await loading;
  await waitFor(tab, () => {
    const logo = document.querySelector('#loading img');
    return logo && logo.complete && logo.naturalWidth > 0;
  }, 60000);
  mark('loading screen shown (the logo and the bar)');
  await waitFor(tab, () => window.Module && Module.calledRun, 300000);
  mark('the game started, theme 1 playable');
  if (!soakSeconds) {
    await waitFor(tab, () => Module.glintrailLines(0).lines.some((line) => /LayerWelcome scene/.test(line)), 120000);
    mark('main menu');
  }
  await waitFor(tab, () => Module.glintrailLines(0).lines.some((line) => /theme 11 is here/.test(line)), 300000);
  mark('every theme here');
  for (const entry of marks) {
    console.log(`${entry.what.padEnd(46)} ${entry.seconds.toFixed(2).padStart(7)} s ${megabytes(entry.bytes).padStart(10)}`);
  }
  console.log(`(emulated ${mbit} Mbit/s, ${latency} ms latency; bytes as transferred)`);

  if (soakSeconds) {
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const soakStart = Date.now();
    let results = 0;
    while (Date.now() - soakStart < soakSeconds * 1000) {
      await tab.waitForTimeout(Math.min(60000, soakSeconds * 1000 - (Date.now() - soakStart)));
      const state = await tab.evaluate(() => ({
        heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
        wasm: wasmMemory.buffer.byteLength,
        results: Module.glintrailLines(0).lines.filter((line) => /^(won|lost|playing) score=/.test(line)),
      }));
      results = Math.max(results, state.results.length);
      console.log(`soak ${((Date.now() - soakStart) / 1000).toFixed(0).padStart(4)} s: JS heap ${megabytes(state.heap)}, ` +
                  `wasm memory ${megabytes(state.wasm)}, levels decided ${state.results.length}, console errors ${errors.length}`);
    }
    console.log(`soak: ${errors.length} console errors${errors.length ? `: ${errors.slice(0, 5).join(' | ')}` : ''}`);
  }
  await context.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

main().catch((error) => {
  console.error(`page_weight: ${error.message}`);
  process.exit(1);
});
