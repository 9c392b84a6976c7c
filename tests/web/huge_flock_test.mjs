// Flocks larger than the page's memory holds, and flocks lost to values beyond the floats, in
// Debian's headless Chromium: the page says where it cut the flock, and whatever the visitor
// chooses next runs in its place, with no page error.
// Usage: node huge_flock_test.mjs SITE_FOLDER
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { configFile, parameterRecord } from './config_bytes.mjs';
import {
    dropFile, fieldOf, litCount, messageOf, pause, readCanvas, testNoErrors, typeInto, usePages,
} from './page_fixture.mjs';

const pages = usePages();
// Growing the page's memory to its most and fitting the flock into it takes a while on a busy
// machine; the page keeps answering meanwhile.
const cutWithin = 240000;
const cutMessage = (asked) => new RegExp(
    `^The page's memory holds (\\d+) creatures, not the ${asked} asked for: the flock is cut to \\1\\.$`);

async function waitForCut(page, asked) {
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('is cut to'),
        { timeout: cutWithin, polling: 500 });
    const message = await messageOf(page);
    const [, size] = message.match(cutMessage(asked)) ?? [];
    assert.ok(size, `the message: ${message}`);
    assert.ok(Number(size) > 1000000 && Number(size) < asked, `cut to ${size}`);
}

// Lit pixels of the default flock of 50, read on a page of its own.
async function litByFifty() {
    const page = await pages.open();
    const lit = litCount(await readCanvas(page));
    await page.close();
    return lit;
}

// Waits for a flock of about 50 that moves in three colours, drawn again after whatever came
// before it.
async function assertMovingFifty(page, fiftyLit, what) {
    let reading;
    for (let started = Date.now(); Date.now() - started < 60000; await pause(200)) {
        reading = await readCanvas(page);
        if (litCount(reading) > 0.5 * fiftyLit) {
            break;
        }
    }
    const lit = litCount(reading);
    assert.ok(lit > 0.5 * fiftyLit && lit < 1.5 * fiftyLit, `${what}: lit ${lit}, a flock of 50 lights ${fiftyLit}`);
    assert.equal(reading.other, 0, `${what}: three colours only`);
    assert.equal(reading.greyByBlack, 0, `${what}: whole discs`);
    await pause(300);
    const later = await readCanvas(page);
    assert.notEqual(later.lit, reading.lit, `${what}: the creatures moved between two reads`);
}

// Waits for the canvas to go dark and stay so: a flock lost to values beyond the floats draws
// nothing from the first frame stepped with them, which a busy machine may take a while to show.
async function assertDark(page, what) {
    let lit;
    for (let started = Date.now(); Date.now() - started < 20000; await pause(200)) {
        lit = litCount(await readCanvas(page));
        if (lit === 0) {
            break;
        }
    }
    assert.equal(lit, 0, `${what}: every creature lost`);
    await pause(300);
    assert.equal(litCount(await readCanvas(page)), 0, `${what}: nothing drawn since`);
}

test('an address asking for 10^8 creatures is told where the flock was cut; 50 typed then run', async () => {
    const fiftyLit = await litByFifty();
    const page = await pages.open();
    await page.goto(`${page.url()}?total-number=100000000`, { waitUntil: 'load' });
    await waitForCut(page, 100000000);
    assert.equal(await fieldOf(page, 'total-number'), '100000000');
    await typeInto(page, 'total-number', '50');
    assert.equal(await messageOf(page), '', 'the cut is no longer so');
    await assertMovingFifty(page, fiftyLit, 'after 50 was typed');
    await page.close();
});

test('a set of 2147483647 creatures chosen from a file gives way to a sound set chosen next', async () => {
    const fiftyLit = await litByFifty();
    const page = await pages.open();
    await dropFile(page, 'flock.cfg', configFile('Huge', [
        parameterRecord('Huge', { totalNumber: 2147483647 }), parameterRecord('Sound'),
    ]));
    await page.waitForFunction(() => !document.getElementById('sets').hidden);
    await page.select('#sets', '0');
    await waitForCut(page, 2147483647);
    await page.select('#sets', '1');
    assert.equal(await messageOf(page), 'Running "Sound".');
    assert.equal(await fieldOf(page, 'total-number'), '50');
    await assertMovingFifty(page, fiftyLit, 'the sound set');
    await page.close();
});

test('a flock lost to a value beyond the floats comes back once the value is sound', async () => {
    const fiftyLit = await litByFifty();
    for (const [name, sound] of [['rotation-speed', '0.002'], ['acceleration', '0.0001']]) {
        const page = await pages.open();
        await typeInto(page, name, '1e40');
        await assertDark(page, `${name} 1e40`);
        await typeInto(page, name, sound);
        await assertMovingFifty(page, fiftyLit, `${name} back to ${sound}`);
        await page.close();
    }
});

testNoErrors(pages);
