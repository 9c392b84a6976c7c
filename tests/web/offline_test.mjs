// The page where it cannot run, and where it runs without its server, in Debian's headless
// Chromium: opened from the disk, without WebAssembly, or with a module or a frame that fails,
// it says so in plain words; opened once, it runs again with its server gone; and Chromium
// finds it installable.
// Usage: node offline_test.mjs SITE_FOLDER
import assert from 'node:assert/strict';
import http from 'node:http';
import path from 'node:path';
import { test } from 'node:test';
import { openPage, serveSite } from './browser.mjs';
import { litCount, pause, readCanvas, siteFolder, testNoErrors, usePages } from './page_fixture.mjs';

const pages = usePages();

function noteErrors(page) {
    page.on('console', (message) => {
        if (message.type() === 'error') {
            pages.errors.push(`console: ${message.text()}`);
        }
    });
    page.on('pageerror', (error) => pages.errors.push(`page: ${error.message}`));
}

// What the visitor sees of a page that cannot start: the notice over the black, and no panel.
function troubleShown(page) {
    return page.evaluate(() => {
        const trouble = document.getElementById('trouble');
        const panel = document.getElementById('panel');
        return {
            text: trouble.hidden ? '' : trouble.textContent,
            panel: panel.getClientRects().length > 0,
        };
    });
}

test('opened from the disk, the page says how to serve it', async () => {
    const page = await pages.browser.newPage();
    noteErrors(page);
    await page.goto(`file://${path.join(siteFolder, 'index.html')}`, { waitUntil: 'load' });
    const shown = await troubleShown(page);
    assert.match(shown.text, /cannot run from a file on the disk/);
    assert.match(shown.text, /scripts\/run\.sh --web, or with any static web server/);
    assert.equal(shown.panel, false, 'no empty fields');
    await page.close();
});

test('without WebAssembly, the page says so', async () => {
    const page = await pages.browser.newPage();
    noteErrors(page);
    await page.evaluateOnNewDocument(() => {
        delete globalThis.WebAssembly;
    });
    await page.goto(pages.site.url, { waitUntil: 'load' });
    await pause(300);
    const shown = await troubleShown(page);
    assert.match(shown.text, /cannot run in this browser: it has no WebAssembly/);
    assert.equal(shown.panel, false, 'no empty fields');
    await page.close();
});

test('a module that cannot be loaded shows its error over the black', async () => {
    const site = await serveSite(siteFolder);
    try {
        const page = await pages.browser.newPage();
        noteErrors(page);
        await page.setRequestInterception(true);
        page.on('request', (request) => (request.url().endsWith('/flock.wasm')
            ? request.respond({ status: 200, contentType: 'application/wasm', body: 'no module' })
            : request.continue()));
        await page.goto(site.url, { waitUntil: 'load' });
        await page.waitForFunction(() => !document.getElementById('trouble').hidden, { timeout: 5000 });
        const shown = await troubleShown(page);
        assert.match(shown.text, /^The flock's WebAssembly module could not be loaded: .*[^.]\.$/);
        assert.equal(shown.panel, false, 'no empty fields');
        await page.close();
    } finally {
        site.close();
    }
});

test('a frame that fails stops the flock and shows its error', async () => {
    const page = await pages.open();
    await page.evaluate(() => {
        CanvasRenderingContext2D.prototype.putImageData = () => {
            throw new Error('the picture could not be copied');
        };
    });
    await page.waitForFunction(() => !document.getElementById('trouble').hidden, { timeout: 5000 });
    const shown = await troubleShown(page);
    assert.equal(shown.text, 'The flock stopped: the picture could not be copied.');
    assert.equal(shown.panel, false, 'no fields of a flock that no longer runs');
    await page.close();
});

function serverAnswers(url) {
    return new Promise((resolve) => {
        http.get(url, (response) => {
            response.resume();
            resolve(true);
        }).on('error', () => resolve(false));
    });
}

test('opened once, the page runs again with its server gone, at any address', async () => {
    const site = await serveSite(siteFolder);
    try {
        const page = await openPage(pages.browser, site, '', pages.errors);
        // The worker takes the page only once it has kept every file.
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 5000 });
        site.close();
        assert.equal(await serverAnswers(site.url), false, 'the server is gone');
        for (const query of ['', '?total-number=200']) {
            await page.goto(`${site.url}${query}`, { waitUntil: 'load' });
            await page.waitForFunction(() => document.getElementById('frame-time').dataset.milliseconds,
                { timeout: 5000 });
            const first = await readCanvas(page);
            await pause(300);
            const second = await readCanvas(page);
            assert.ok(litCount(first) > 0 && first.other === 0, `${query}: the flock is drawn`);
            assert.notEqual(first.lit, second.lit, `${query}: and flies`);
        }
        assert.equal(await page.$eval('#total-number', (edit) => edit.value), '200');
        await page.close();
    } finally {
        site.close();
    }
});

test('Chromium finds the page installable', async () => {
    const page = await pages.open();
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await session.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    await session.detach();
    await page.close();
});

testNoErrors(pages);
