// The web page's runs for the start-and-end benchmark, in Debian's headless Chromium as the
// page's tests run it, in a 1024 x 768 page: how long the page takes to show its first frame
// with creatures, and how long a Total of 50 typed over a large flock takes to be drawn in its
// place (the page's ending: a new setting replaces the flock). The page's own pictures are
// watched as they reach the canvas, timed from the navigation's start. Prints Markdown rows as
// run_ending_bench.sh does.
// Usage: node web_runs.mjs SITE_FOLDER RUNS FIRST_FRAME_LIMIT_SECONDS
import path from 'node:path';
import { launchChromium, serveSite } from '../tests/web/browser.mjs';
import { typeInto } from '../tests/web/page_fixture.mjs';

const [siteFolder, runsText, limitText] = process.argv.slice(2);
const runs = Number(runsText);
const limitMilliseconds = Number(limitText) * 1000;

// Notes, in the page, the time of each picture copied to the canvas that shows a creature (a
// byte of 0x7f, which only a disc's grey holds), and of the last change of a setting.
function watchPictures() {
    window.benchTimes = { pictures: [], changed: -1 };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function watchedPut(image, ...rest) {
        const at = performance.now();
        put.call(this, image, ...rest);
        const times = window.benchTimes;
        const last = times.pictures[times.pictures.length - 1] ?? -1;
        if (last <= times.changed && image.data.includes(0x7f)) {
            times.pictures.push(at);
        }
    };
    document.addEventListener('change', () => {
        window.benchTimes.changed = performance.now();
    }, true);
}

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
const neverShown = 'never';

// The time of the first picture with a creature after the page's time `since`, waiting at most
// the limit; neverShown when none came.
async function pictureAfter(page, since) {
    const deadline = Date.now() + limitMilliseconds;
    for (; Date.now() < deadline; await pause(20)) {
        const shown = await page.evaluate((after) => window.benchTimes.pictures.find((at) => at > after), since);
        if (shown !== undefined) {
            return shown;
        }
    }
    return neverShown;
}

// One run of `total` creatures: its first frame from the start, then 50 typed a second after
// it (or at the limit) and the time until the 50 are drawn.
async function runOnce(browser, site, total, results) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
    await page.evaluateOnNewDocument(watchPictures);
    page.on('pageerror', (error) => results.errors.push(error.message));
    await page.goto(`${site.url}?total-number=${total}`, { waitUntil: 'load' });
    const first = await pictureAfter(page, -1);
    results.firstFrame.push(first === neverShown ? first : Math.round(first));
    results.stages.push(first === neverShown ? 'starting' : 'flying');
    if (first !== neverShown) {
        await pause(1000);
    }
    const message = await page.$eval('#message', (line) => line.textContent);
    results.cut = message.match(/is cut to (\d+)/)?.[1] ?? results.cut;
    await typeInto(page, 'total-number', '50');
    const changed = await page.evaluate(() => window.benchTimes.changed);
    const drawn = await pictureAfter(page, changed);
    results.replaced.push(drawn === neverShown ? drawn : Math.round(drawn - changed));
    await page.close();
}

const readable = (time) => (time === neverShown ? `more than ${limitMilliseconds / 1000} s`
    : time < 10000 ? `${time} ms` : `${(Math.floor(time / 100) / 10).toFixed(1)} s`);

function printRow(flock, measured, when, times) {
    const sorted = [...times].sort((a, b) => (a === neverShown) - (b === neverShown) || a - b);
    const median = sorted[Math.floor(sorted.length / 2)];
    const [lowest, highest] = [sorted[0], sorted[sorted.length - 1]];
    const range = lowest === highest ? readable(lowest) : `${readable(lowest)} to ${readable(highest)}`;
    console.log(`| web page | ${flock} | ${measured} | ${when} | ${readable(median)} | ${range} | ${sorted.length} |`);
}

function stageCounts(stages) {
    const counts = {};
    for (const stage of stages) {
        counts[stage] = (counts[stage] ?? 0) + 1;
    }
    return Object.keys(counts).sort().map((stage) => `${stage} (${counts[stage]})`).join(', ');
}

const site = await serveSite(path.resolve(siteFolder));
const chromium = await launchChromium();
try {
    for (const total of [1000000, 100000000]) {
        const results = { firstFrame: [], replaced: [], stages: [], errors: [], cut: undefined };
        for (let run = 0; run < runs; ++run) {
            await runOnce(chromium.browser, site, total, results);
        }
        const flock = results.cut ? `${total} asked, cut to ${results.cut}` : `${total}`;
        printRow(flock, 'start to first frame', '', results.firstFrame);
        printRow(flock, '50 typed to 50 drawn', stageCounts(results.stages), results.replaced);
        if (results.errors.length > 0) {
            console.error(`page errors: ${results.errors.join('; ')}`);
        }
    }
} finally {
    await chromium.close();
    site.close();
}
