// How long a frame of the web page takes in Debian's headless Chromium with its software canvas:
// the page's own measure of each frame, from stepping the flock in WebAssembly to the picture
// copied into the canvas, averaged over 60 frames. Prints the median of several such averages
// for each flock size, in a 1024 x 768 page.
// Usage: node frame_time_bench.mjs SITE_FOLDER [--quick]
import path from 'node:path';
import { launchChromium, openPage, serveSite } from './browser.mjs';

const [siteFolder, mode] = process.argv.slice(2);
const quick = mode === '--quick';
const sizes = quick ? [50, 2000] : [50, 2000, 10000];
const averages = quick ? 2 : 7;
const formingSeconds = quick ? 1 : 8;

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function frameTimes(browser, site, size, errors) {
    const page = await openPage(browser, site, `?total-number=${size}`, errors, { width: 1024, height: 768 });
    await pause(formingSeconds * 1000);
    const seen = [];
    let last = '';
    while (seen.length < averages) {
        const now = await page.$eval('#frame-time', (line) => line.dataset.milliseconds);
        if (now !== last) {
            seen.push(Number(now));
            last = now;
        }
        await pause(200);
    }
    const drawn = await page.evaluate(() => document.getElementById('total-number').value);
    await page.close();
    if (drawn !== String(size)) {
        throw new Error(`the page ran ${drawn} creatures, not ${size}`);
    }
    return median(seen);
}

const site = await serveSite(path.resolve(siteFolder));
const chromium = await launchChromium();
const errors = [];
try {
    const version = await chromium.browser.version();
    console.log(`web page, ${version}, headless, software canvas, 1024 x 768, ms per frame:`);
    for (const size of sizes) {
        const milliseconds = await frameTimes(chromium.browser, site, size, errors);
        if (!(milliseconds > 0)) {
            throw new Error(`no frame time for N = ${size}`);
        }
        console.log(`  N = ${String(size).padStart(5)}: ${milliseconds.toFixed(3)} ms`);
    }
    if (errors.length > 0) {
        throw new Error(errors.join('\n'));
    }
} finally {
    await chromium.close();
    site.close();
}
