// The page's settings as a visitor meets them, in Debian's headless Chromium: the panel's edits,
// the address that a link carries and a reload reads back, and a Windows flock.cfg opened,
// dropped or chosen from, with whatever else may be dropped on the page.
// Usage: node settings_test.mjs SITE_FOLDER
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { configFile, parameterRecord } from './config_bytes.mjs';
import {
    dragIn, dropFile, fieldOf, litCount, messageOf, pause, readCanvas, searchOf, testNoErrors,
    typeInto, usePages, writeTemporary,
} from './page_fixture.mjs';

const pages = usePages();
const setNames = (page) => page.$$eval('#sets option', (options) => options.map((option) => option.text));
const fieldTexts = (page) => page.$$eval('[data-parameter]', (edits) => edits.map((edit) => edit.value));
const noteOf = (page) => page.$eval('#address-note', (note) => note.textContent);

async function reload(page) {
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => document.getElementById('frame-time').dataset.milliseconds);
}

async function openSets(page, bytes) {
    await dropFile(page, 'flock.cfg', bytes);
    await page.waitForFunction(() => !document.getElementById('sets').hidden);
}

test('the panel reads as the dialog, and the address follows it', async () => {
    const page = await pages.open('?total-number=abc&visibility-range=0.05');
    assert.match(await messageOf(page), /total-number takes a whole number from -2147483648 to 2147483647, not "abc"/);
    assert.equal(await fieldOf(page, 'visibility-range'), '0.050000');
    assert.equal(await searchOf(page), '?visibility-range=0.05');
    await typeInto(page, 'total-number', '120 creatures');
    assert.equal(await fieldOf(page, 'total-number'), '120');
    assert.equal(await searchOf(page), '?visibility-range=0.05&total-number=120');
    await typeInto(page, 'rotation-speed', 'fast');
    assert.equal(await fieldOf(page, 'rotation-speed'), '0.002000', 'kept');
    await page.close();
});

test('every value the page writes into the address reads back the same on reload', async () => {
    // What is typed, and the shortest text that reads back as the same float, worked out by hand.
    const cases = [
        ['visibility-range', '1e40', '1e39'],  // infinite: beyond the floats, within the doubles
        ['rotation-speed', '1e-45', '1e-45'],  // the least float above 0, a subnormal
        ['panic-speed', '-1e40', '-1e39'],
        ['crowd-speed', '3.4028235e38', '3.4028235e+38'],  // the greatest float
        ['acceleration', '-0', '-0'],
        ['deceleration', '123456789', '1.2345679e+8'],  // the float nearest is 123456792
        ['normal-speed', '0.1', '0.1'],
    ];
    const page = await pages.open();
    for (const [name, typed] of cases) {
        await typeInto(page, name, typed);
    }
    const search = await searchOf(page);
    const written = Object.fromEntries(new URLSearchParams(search));
    for (const [name, typed, text] of cases) {
        assert.equal(written[name], text, `${typed} in ${name}`);
    }
    const shown = await fieldTexts(page);
    await reload(page);
    assert.equal(await messageOf(page), '', 'nothing refused');
    assert.equal(await searchOf(page), search, 'the same floats, written again alike');
    assert.deepEqual(await fieldTexts(page), shown);
    await page.close();
});

test('a set holding NaN and infinities links what an address can hold, and says what not', async () => {
    const page = await pages.open();
    const odd = parameterRecord('Odd', { visibilityRange: NaN, rotationSpeed: Infinity, crowdSpeed: -Infinity });
    await openSets(page, configFile('Odd', [odd]));
    await page.select('#sets', '0');
    assert.equal(await searchOf(page), '?rotation-speed=1e39&crowd-speed=-1e39');
    assert.equal(await noteOf(page), 'Not in the link, since no address can hold NaN: Visibility range.');
    const shown = await fieldTexts(page);
    await reload(page);
    assert.equal(await messageOf(page), '');
    assert.equal(await noteOf(page), '');
    assert.deepEqual(await fieldTexts(page), ['0.070000', ...shown.slice(1)], 'all but the NaN');
    await page.close();
});

// A Windows file of two sets, one with a name in the Windows code page, its current set the second.
const crafted = configFile('Schw\xe4rme', [
    parameterRecord('Few', { totalNumber: 5 }),
    parameterRecord('Schw\xe4rme', { totalNumber: 300, visibilityRange: 0.05 }),
]);

test('a Windows flock.cfg lists its sets, and choosing one runs it', async () => {
    const page = await pages.open();
    const reading = await readCanvas(page);
    const input = await page.$('#config-file');
    await input.uploadFile(writeTemporary('flock.cfg', crafted));
    await page.waitForFunction(() => !document.getElementById('sets').hidden);
    assert.deepEqual(await setNames(page), ['Few', 'Schwärme']);
    await page.select('#sets', '1');
    await pause(300);
    assert.equal(await fieldOf(page, 'total-number'), '300');
    assert.equal(await fieldOf(page, 'visibility-range'), '0.050000');
    const after = await readCanvas(page);
    assert.ok(litCount(after) > 3 * litCount(reading), `lit ${litCount(after)} after, ${litCount(reading)} before`);
    assert.equal(await searchOf(page), '?visibility-range=0.05&total-number=300');
    await page.close();
});

test('the set chosen is the set run, by its place, and choosing it again runs it again', async () => {
    const page = await pages.open();
    await openSets(page, configFile('Dup', [
        parameterRecord('Dup', { totalNumber: 5 }), parameterRecord('Dup', { totalNumber: 500 }),
    ]));
    assert.deepEqual(await setNames(page), ['Dup', 'Dup']);
    await page.select('#sets', '1');
    assert.equal(await fieldOf(page, 'total-number'), '500', 'the second');
    await page.select('#sets', '0');
    assert.equal(await fieldOf(page, 'total-number'), '5', 'the first');
    await typeInto(page, 'total-number', '7');
    await page.click('#sets option:nth-child(1)');
    assert.equal(await fieldOf(page, 'total-number'), '5', 'the entry already chosen, run again');
    await typeInto(page, 'total-number', '8');
    await page.focus('#sets');
    await page.keyboard.press('Enter');
    assert.equal(await fieldOf(page, 'total-number'), '5', 'and by Enter');
    await page.close();
});

test('a cut or foreign file shows why, and the flock runs on as it was', async () => {
    const page = await pages.open();
    await openSets(page, crafted);
    const bad = [
        ['cut.cfg', crafted.subarray(0, crafted.length - 10), /"cut.cfg" cannot be used: it is cut short/],
        ['header.cfg', crafted.subarray(0, 12), /ends within the 20 bytes that name its current set/],
        ['picture.png', Buffer.from('\x89PNG\r\n\x1a\n' + 'garbage'.repeat(40), 'latin1'), /cannot be used/],
    ];
    for (const [name, bytes, why] of bad) {
        await dropFile(page, name, bytes);
        await page.waitForFunction((n) => document.getElementById('message').textContent.includes(n), {}, name);
        assert.match(await messageOf(page), why);
        assert.deepEqual(await setNames(page), ['Few', 'Schwärme'], `${name}: the list stays`);
        assert.equal(await fieldOf(page, 'total-number'), '50', `${name}: the flock stays`);
    }
    const first = await readCanvas(page);
    await pause(300);
    const second = await readCanvas(page);
    assert.notEqual(first.lit, second.lit, 'still moving');
    await page.select('#sets', '0');
    assert.equal(await fieldOf(page, 'total-number'), '5', 'the good file is still there');
    await page.close();
});

test('a dropped folder, text or link is answered, and nothing is thrown', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'flock-folder-'));
    const drops = [
        ['a folder', { files: [folder] }, `"${path.basename(folder)}" is a folder: drop a flock.cfg.`],
        ['text', { items: [{ mimeType: 'text/plain', data: 'total-number=200' }] },
            'Text or a link cannot be opened here: drop a flock.cfg.'],
        ['a link', { items: [{ mimeType: 'text/uri-list', data: 'http://127.0.0.1/flock.cfg' }] },
            'Text or a link cannot be opened here: drop a flock.cfg.'],
    ];
    const page = await pages.open();
    for (const [what, data, answer] of drops) {
        const errorsBefore = pages.errors.length;
        await page.evaluate(() => {
            document.getElementById('message').textContent = '';
        });
        await dragIn(page, data);
        await page.waitForFunction(() => document.getElementById('message').textContent !== '');
        await pause(200);
        assert.equal(await messageOf(page), answer, what);
        assert.deepEqual(pages.errors.slice(errorsBefore), [], `${what}: no error`);
        assert.equal(await fieldOf(page, 'total-number'), '50', `${what}: the flock stays`);
    }
    fs.rmSync(folder, { recursive: true });
    await page.close();
});

testNoErrors(pages);
