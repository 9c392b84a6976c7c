// What the page's test files share: one server for the built page and one Chromium for a file's
// tests, every console error and page error of their pages noted, the canvas read pixel by
// pixel, and files handed to the page as a visitor hands them.
// A test file is run as: node FILE.mjs SITE_FOLDER [MORE...]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, openPage, serveSite } from './browser.mjs';

export const siteFolder = path.resolve(process.argv[2]);
export const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// Starts the server and the browser before the file's tests and closes both after; the last
// test of the file checks that none of its pages wrote an error.
export function usePages() {
    const pages = { errors: [] };
    before(async () => {
        pages.site = await serveSite(siteFolder);
        pages.chromium = await launchChromium();
        pages.browser = pages.chromium.browser;
    });
    after(async () => {
        await pages.chromium?.close();
        pages.site?.close();
    });
    pages.open = (query = '', viewport = undefined, prepare = undefined) =>
        openPage(pages.browser, pages.site, query, pages.errors, viewport, prepare);
    return pages;
}

export function testNoErrors(pages) {
    test('no error reached the console', () => {
        assert.deepEqual(pages.errors, []);
    });
}

// Every pixel of the canvas: how many are black, grey 0x7F7F7F, white, or anything else, where
// the lit ones lie, and how many grey ones touch a black one. A disc's grey lies inside its
// white outline, so none does in a whole picture; a picture read with another width than it was
// drawn at shears its discs and shows them.
export function readCanvas(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('flock');
        const { width, height } = canvas;
        const { data } = canvas.getContext('2d').getImageData(0, 0, width, height);
        const counts = { black: 0, grey: 0, white: 0, other: 0, lowestLit: -1, greyByBlack: 0 };
        const kinds = new Uint8Array(width * height);
        const lit = [];
        for (let at = 0; at < kinds.length; ++at) {
            const [r, g, b, a] = [data[at * 4], data[at * 4 + 1], data[at * 4 + 2], data[at * 4 + 3]];
            const grey = r === g && g === b && a === 255;
            const kind = !grey ? 'other' : r === 0 ? 'black' : r === 0x7f ? 'grey' : r === 0xff ? 'white' : 'other';
            counts[kind] += 1;
            kinds[at] = kind === 'black' ? 0 : kind === 'grey' ? 1 : 2;
            if (kind !== 'black') {
                lit.push(at);
                counts.lowestLit = Math.floor(at / width);
            }
        }
        const isBlack = (x, y) => x >= 0 && y >= 0 && x < width && y < height && kinds[y * width + x] === 0;
        for (let at = 0; at < kinds.length; ++at) {
            const [x, y] = [at % width, Math.floor(at / width)];
            if (kinds[at] === 1 && (isBlack(x - 1, y) || isBlack(x + 1, y) || isBlack(x, y - 1) || isBlack(x, y + 1))) {
                counts.greyByBlack += 1;
            }
        }
        return { ...counts, lit: lit.join(','), width, height };
    });
}

export const litCount = (reading) => reading.grey + reading.white;

export function writeTemporary(name, bytes) {
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'flock-cfg-')), name);
    fs.writeFileSync(file, bytes);
    return file;
}

// Drops a file on the page as a file manager would.
export function dropFile(page, name, bytes) {
    return page.evaluate((fileName, content) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(content)], fileName));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
    }, name, [...bytes]);
}

// Drags `data` (files by path, or typed items) over the page and drops it, through the browser's
// own input, as a drag from another program arrives.
export async function dragIn(page, data) {
    const session = await page.createCDPSession();
    const dragged = { items: [], dragOperationsMask: 1, ...data };
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
        await session.send('Input.dispatchDragEvent', { type, x: 320, y: 300, data: dragged });
    }
    await session.detach();
}

export const messageOf = (page) => page.$eval('#message', (message) => message.textContent);
export const fieldOf = (page, name) => page.$eval(`#${name}`, (edit) => edit.value);
export const searchOf = (page) => page.evaluate(() => location.search);

// Types `text` into the field as a visitor does, and leaves it with Tab.
export async function typeInto(page, name, text) {
    await page.click(`#${name}`, { clickCount: 3 });
    await page.keyboard.type(text);
    await page.keyboard.press('Tab');
}
