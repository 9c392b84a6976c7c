// The flock on the page as a visitor sees it, in Debian's headless Chromium: its colours, its
// motion, a tab left and come back to, resizes down to a sliver, the pixel ratio, and the
// picture for the README.
// Usage: node page_test.mjs SITE_FOLDER SCREENSHOT
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import { litCount, pause, readCanvas, testNoErrors, usePages } from './page_fixture.mjs';

const screenshot = process.argv[3];
const pages = usePages();
const large = { width: 1024, height: 768 };

async function defaultFlock(query = '', size = undefined) {
    const page = await pages.open(query, size);
    return { page, reading: await readCanvas(page) };
}

const canvasWidthIs = (page, width) =>
    page.waitForFunction((w) => document.getElementById('flock').width === w, {}, width);

test('the default flock is drawn in black, grey 0x7F7F7F and white only, and moves', async () => {
    const { page, reading } = await defaultFlock();
    assert.equal(reading.other, 0, 'no other colour');
    assert.ok(reading.grey > 0 && reading.white > 0, `lit pixels: ${JSON.stringify(reading)}`);
    assert.equal(reading.greyByBlack, 0, 'whole discs');
    await pause(300);
    const later = await readCanvas(page);
    assert.notEqual(later.lit, reading.lit, 'the creatures moved between two reads');
    assert.equal(later.other, 0);
    await page.close();
});

test('the address sets the flock: none at all, or far more than the default', async () => {
    const empty = await defaultFlock('?total-number=0');
    assert.equal(empty.reading.black, empty.reading.width * empty.reading.height, 'plain black');
    await empty.page.close();
    const ordinary = await defaultFlock();
    const crowd = await defaultFlock('?total-number=400');
    assert.ok(litCount(crowd.reading) > 4 * litCount(ordinary.reading),
        `400 lit ${litCount(crowd.reading)}, 50 lit ${litCount(ordinary.reading)}`);
    assert.equal(await crowd.page.$eval('#total-number', (edit) => edit.value), '400');
    await Promise.all([ordinary.page.close(), crowd.page.close()]);
});

test('a flock left in a hidden tab waits for whoever comes back to it', async () => {
    const { page } = await defaultFlock('', large);
    await page.evaluate(() => {
        document.addEventListener('visibilitychange', () => {
            document.body.dataset.seen = `${document.body.dataset.seen ?? ''} ${document.visibilityState}`;
        });
    });
    await pause(1000);
    const before = await readCanvas(page);
    const other = await pages.browser.newPage();
    await other.bringToFront();
    await pause(10000);
    await page.bringToFront();
    await other.close();
    await pause(500);
    const after = await readCanvas(page);
    assert.equal(await page.evaluate(() => document.body.dataset.seen), ' hidden visible');
    const [lit, wasLit] = [litCount(after), litCount(before)];
    assert.ok(Math.abs(lit - wasLit) <= 0.2 * wasLit, `lit ${lit} after 10 s hidden, ${wasLit} before`);
    await page.close();
});

test('after a resize the flock spreads over the new shape', async () => {
    const { page, reading } = await defaultFlock();
    await page.setViewport({ width: 300, height: 600, deviceScaleFactor: 1 });
    await canvasWidthIs(page, 300);
    await pause(300);
    const after = await readCanvas(page);
    assert.equal(after.height, 600);
    assert.equal(after.other, 0);
    assert.ok(litCount(after) > litCount(reading) / 3, `lit ${litCount(after)}, before ${litCount(reading)}`);
    // Had the world kept its shape, its 0.75 of the old width would end at 450 rows of 600.
    assert.ok(after.lowestLit >= 480, `the lowest lit row is ${after.lowestLit}`);
    await page.close();
});

test('after every resize the picture has the canvas\'s size: its discs come out whole', async () => {
    const page = await pages.open('?total-number=400', large);
    const sizes = [[500, 700], [1024, 1], [1, 768], [800, 300], [1024, 768], [321, 768]];
    for (const [width, height] of sizes) {
        await page.setViewport({ width, height, deviceScaleFactor: 1 });
        await canvasWidthIs(page, width);
        await pause(100);
        const reading = await readCanvas(page);
        const size = `${width} x ${height}`;
        assert.deepEqual([reading.width, reading.height], [width, height], size);
        assert.equal(reading.other, 0, `${size}: three colours only`);
        assert.equal(reading.greyByBlack, 0, `${size}: whole discs`);
        assert.ok(width < 10 || height < 10 || reading.grey > 0, `${size}: discs drawn`);
    }
    await page.close();
});

test('a side squeezed to a pixel for a second and grown back keeps the flock', async () => {
    for (const [width, height] of [[1, 768], [1024, 1]]) {
        const { page } = await defaultFlock('', large);
        await pause(1000);
        const wasLit = litCount(await readCanvas(page));
        await page.setViewport({ width, height, deviceScaleFactor: 1 });
        await canvasWidthIs(page, width);
        await pause(1000);
        await page.setViewport({ ...large, deviceScaleFactor: 1 });
        await canvasWidthIs(page, large.width);
        const seen = [];
        for (let started = Date.now(); Date.now() - started < 2000; await pause(100)) {
            seen.push(litCount(await readCanvas(page)));
            if (seen.at(-1) >= 0.9 * wasLit) {
                break;
            }
        }
        assert.ok(seen.at(-1) >= 0.9 * wasLit,
            `${width} x ${height} for a second: lit ${seen.join(', ')} within 2 s, ${wasLit} before`);
        await page.close();
    }
});

test('the canvas has a pixel for every device pixel', async () => {
    const page = await pages.open('', { width: 400, height: 300, deviceScaleFactor: 2 });
    const size = () => page.evaluate(() => [document.getElementById('flock').width, document.getElementById('flock').height]);
    assert.deepEqual(await size(), [800, 600]);
    await page.setViewport({ width: 300, height: 200, deviceScaleFactor: 2 });
    await canvasWidthIs(page, 600);
    assert.deepEqual(await size(), [600, 400]);
    assert.equal((await readCanvas(page)).other, 0, 'only three colours, even before a frame');
    await pause(200);
    const reading = await readCanvas(page);
    assert.equal(reading.other, 0, 'still only three colours');
    assert.ok(litCount(reading) > 0, 'the flock is drawn again');
    await page.close();
});

test('the page as the README shows it', async () => {
    const page = await pages.open('', large);
    await page.mouse.move(500, 400);
    await pause(500);
    await page.screenshot({ path: screenshot });
    assert.ok(fs.statSync(screenshot).size > 0);
    await page.close();
});

testNoErrors(pages);
