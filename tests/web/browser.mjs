// What the page's tests and its benchmark share: a static server for the built page on the
// loopback address, and Debian's Chromium, headless, driven through puppeteer-core. Nothing here
// downloads a browser; the network stays closed to it.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.json': 'application/json',
    '.png': 'image/png',
};

// Serves the files of `site` on 127.0.0.1 at a port of the system's choosing. Closing it also
// ends the connections a browser keeps open, so that the server is then gone for the page.
export async function serveSite(site) {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        const file = path.join(site, name === '/' ? 'index.html' : name);
        const type = contentTypes[path.extname(file)];
        if (!file.startsWith(site) || !type || !fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': type });
        fs.createReadStream(file).pipe(response);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => {
            server.close();
            server.closeAllConnections();
        },
    };
}

export async function launchChromium() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'flock-chromium-'));
    const args = [
        '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        `--user-data-dir=${profile}`,
    ];
    // Chromium refuses to start as root inside its sandbox.
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        headless: true,
        args,
    });
    return {
        browser,
        close: async () => {
            await browser.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// Opens the page at `query` in a fresh tab of the given viewport, noting every console error and
// page error in `errors`, and waits until it has drawn a few frames. `prepare` gets the tab
// before the page is loaded into it.
export async function openPage(browser, site, query, errors, viewport = { width: 640, height: 480 },
    prepare = async () => {}) {
    const page = await browser.newPage();
    await page.setViewport({ deviceScaleFactor: 1, ...viewport });
    await prepare(page);
    page.on('console', (message) => {
        if (message.type() === 'error') {
            errors.push(`console: ${message.text()}`);
        }
    });
    page.on('pageerror', (error) => errors.push(`page: ${error.message}`));
    await page.goto(`${site.url}${query}`, { waitUntil: 'load' });
    await page.waitForFunction(() => document.getElementById('frame-time').dataset.milliseconds);
    return page;
}
