// The web page as a visitor meets it, in Debian's headless Chromium: its colours, its motion, the
// address, the panel, a Windows flock.cfg good and bad, a resize, full screen, and no error.
// Usage: node page_test.mjs SITE_FOLDER SCREENSHOT
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, openPage, serveSite } from './browser.mjs';
import { configFile, parameterRecord } from './config_bytes.mjs';

const [siteFolder, screenshot] = process.argv.slice(2);
let site;
let chromium;
const errors = [];

before(async () => {
    site = await serveSite(path.resolve(siteFolder));
    chromium = await launchChromium();
});

after(async () => {
    await chromium?.close();
    site?.close();
});

// Every pixel of the canvas: how many are black, grey 0x7F7F7F, white, or anything else, and
// where the lit ones lie.
function readCanvas(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('flock');
        const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        const counts = { black: 0, grey: 0, white: 0, other: 0, lowestLit: -1 };
        const lit = [];
        for (let at = 0; at < data.length; at += 4) {
            const [r, g, b, a] = [data[at], data[at + 1], data[at + 2], data[at + 3]];
            const grey = r === g && g === b && a === 255;
            const kind = !grey ? 'other' : r === 0 ? 'black' : r === 0x7f ? 'grey' : r === 0xff ? 'white' : 'other';
            counts[kind] += 1;
            if (kind !== 'black') {
                lit.push(at / 4);
                counts.lowestLit = Math.floor(at / 4 / canvas.width);
            }
        }
        return { ...counts, lit: lit.join(','), width: canvas.width, height: canvas.height };
    });
}

const litCount = (reading) => reading.grey + reading.white;
const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

async function defaultFlock(query = '') {
    const page = await openPage(chromium.browser, site, query, errors);
    return { page, reading: await readCanvas(page) };
}

test('the default flock is drawn in black, grey 0x7F7F7F and white only, and moves', async () => {
    const { page, reading } = await defaultFlock();
    assert.equal(reading.other, 0, 'no other colour');
    assert.ok(reading.grey > 0 && reading.white > 0, `lit pixels: ${JSON.stringify(reading)}`);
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

test('the panel reads as the dialog, and the address follows it', async () => {
    const { page } = await defaultFlock('?total-number=abc&visibility-range=0.05');
    const said = await page.$eval('#message', (message) => message.textContent);
    assert.match(said, /total-number takes a whole number from -2147483648 to 2147483647, not "abc"/);
    assert.equal(await page.$eval('#visibility-range', (edit) => edit.value), '0.050000');
    assert.equal(await page.evaluate(() => location.search), '?visibility-range=0.05');
    await page.click('#total-number', { clickCount: 3 });
    await page.keyboard.type('120 creatures');
    await page.keyboard.press('Tab');
    assert.equal(await page.$eval('#total-number', (edit) => edit.value), '120');
    assert.equal(await page.evaluate(() => location.search), '?visibility-range=0.05&total-number=120');
    await page.click('#rotation-speed', { clickCount: 3 });
    await page.keyboard.type('fast');
    await page.keyboard.press('Tab');
    assert.equal(await page.$eval('#rotation-speed', (edit) => edit.value), '0.002000', 'kept');
    await page.close();
});

// A Windows file of two sets, one with a name in the Windows code page, its current set the second.
const crafted = configFile('Schw\xe4rme', [
    parameterRecord('Few', { totalNumber: 5 }),
    parameterRecord('Schw\xe4rme', { totalNumber: 300, visibilityRange: 0.05 }),
]);

function writeTemporary(name, bytes) {
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'flock-cfg-')), name);
    fs.writeFileSync(file, bytes);
    return file;
}

// Drops a file on the page as a file manager would.
function dropFile(page, name, bytes) {
    return page.evaluate((fileName, content) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(content)], fileName));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
    }, name, [...bytes]);
}

test('a Windows flock.cfg lists its sets, and choosing one runs it', async () => {
    const { page, reading } = await defaultFlock();
    const input = await page.$('#config-file');
    await input.uploadFile(writeTemporary('flock.cfg', crafted));
    await page.waitForFunction(() => !document.getElementById('sets').hidden);
    const names = await page.$$eval('#sets option', (options) => options.map((option) => option.text));
    assert.deepEqual(names, ['Few', 'Schwärme']);
    await page.select('#sets', '1');
    await pause(300);
    assert.equal(await page.$eval('#total-number', (edit) => edit.value), '300');
    assert.equal(await page.$eval('#visibility-range', (edit) => edit.value), '0.050000');
    const after = await readCanvas(page);
    assert.ok(litCount(after) > 3 * litCount(reading), `lit ${litCount(after)} after, ${litCount(reading)} before`);
    assert.equal(await page.evaluate(() => location.search), '?visibility-range=0.05&total-number=300');
    await page.close();
});

test('a cut or foreign file shows why, and the flock runs on as it was', async () => {
    const { page } = await defaultFlock();
    await dropFile(page, 'flock.cfg', crafted);
    await page.waitForFunction(() => !document.getElementById('sets').hidden);
    const bad = [
        ['cut.cfg', crafted.subarray(0, crafted.length - 10), /"cut.cfg" cannot be used: it is cut short/],
        ['header.cfg', crafted.subarray(0, 12), /ends within the 20 bytes that name its current set/],
        ['picture.png', Buffer.from('\x89PNG\r\n\x1a\n' + 'garbage'.repeat(40), 'latin1'), /cannot be used/],
    ];
    for (const [name, bytes, why] of bad) {
        await dropFile(page, name, bytes);
        await page.waitForFunction((n) => document.getElementById('message').textContent.includes(n), {}, name);
        assert.match(await page.$eval('#message', (message) => message.textContent), why);
        const names = await page.$$eval('#sets option', (options) => options.map((option) => option.text));
        assert.deepEqual(names, ['Few', 'Schwärme'], `${name}: the list stays`);
        assert.equal(await page.$eval('#total-number', (edit) => edit.value), '50', `${name}: the flock stays`);
    }
    const first = await readCanvas(page);
    await pause(300);
    const second = await readCanvas(page);
    assert.notEqual(first.lit, second.lit, 'still moving');
    await page.select('#sets', '0');
    assert.equal(await page.$eval('#total-number', (edit) => edit.value), '5', 'the good file is still there');
    await page.close();
});

test('after a resize the flock spreads over the new shape', async () => {
    const { page, reading } = await defaultFlock();
    await page.setViewport({ width: 300, height: 600, deviceScaleFactor: 1 });
    await page.waitForFunction(() => document.getElementById('flock').width === 300);
    await pause(300);
    const after = await readCanvas(page);
    assert.equal(after.height, 600);
    assert.equal(after.other, 0);
    assert.ok(litCount(after) > litCount(reading) / 3, `lit ${litCount(after)}, before ${litCount(reading)}`);
    // Had the world kept its shape, its 0.75 of the old width would end at 450 rows of 600.
    assert.ok(after.lowestLit >= 480, `the lowest lit row is ${after.lowestLit}`);
    await page.close();
});

test('the canvas has a pixel for every device pixel', async () => {
    const page = await chromium.browser.newPage();
    await page.setViewport({ width: 400, height: 300, deviceScaleFactor: 2 });
    await page.goto(site.url);
    await page.waitForFunction(() => document.getElementById('frame-time').dataset.milliseconds);
    const size = () => page.evaluate(() => [document.getElementById('flock').width, document.getElementById('flock').height]);
    assert.deepEqual(await size(), [800, 600]);
    await page.setViewport({ width: 300, height: 200, deviceScaleFactor: 2 });
    await page.waitForFunction(() => document.getElementById('flock').width === 600);
    assert.deepEqual(await size(), [600, 400]);
    assert.equal((await readCanvas(page)).other, 0, 'only three colours, even before a frame');
    await pause(200);
    const reading = await readCanvas(page);
    assert.equal(reading.other, 0, 'still only three colours');
    assert.ok(litCount(reading) > 0, 'the flock is drawn again');
    await page.close();
});

const isFullScreen = (page) => page.evaluate(() => document.fullscreenElement !== null);

test('full screen: the button and F enter it; a key, a click or a real mouse move leave it', async () => {
    const { page } = await defaultFlock();
    await page.mouse.move(200, 200);
    await page.keyboard.press('f');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.mouse.move(201, 201);
    await page.mouse.move(203, 202);
    await pause(100);
    assert.ok(await isFullScreen(page), 'a move of a pixel or two is no real move');
    await page.mouse.move(240, 230);
    await page.waitForFunction(() => document.fullscreenElement === null);

    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.keyboard.press('a');
    await page.waitForFunction(() => document.fullscreenElement === null);

    await page.keyboard.press('F');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.mouse.down();
    await page.mouse.up();
    await page.waitForFunction(() => document.fullscreenElement === null);
    await page.close();
});

test('the page as the README shows it', async () => {
    const page = await openPage(chromium.browser, site, '', errors, { width: 1024, height: 768 });
    await page.mouse.move(500, 400);
    await pause(500);
    await page.screenshot({ path: screenshot });
    assert.ok(fs.statSync(screenshot).size > 0);
    await page.close();
});

test('no error reached the console', () => {
    assert.deepEqual(errors, []);
});
