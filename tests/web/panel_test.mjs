// The panel and full screen for every hand, in Debian's headless Chromium: the keyboard, a
// screen reader and a touch screen reach the panel after it has faded, F alone enters full
// screen, which keeps the screen awake, and the panel fits and scrolls on small screens.
// Usage: node panel_test.mjs SITE_FOLDER
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { configFile, parameterRecord } from './config_bytes.mjs';
import { dropFile, pause, testNoErrors, usePages } from './page_fixture.mjs';

const pages = usePages();
const panelShown = (page) => page.$eval('#panel', (panel) => !panel.classList.contains('hidden'));
const focusedId = (page) => page.evaluate(() => document.activeElement.id);

// The panel fades four seconds after the last hand reached for the page.
async function afterPanelFades(page) {
    await page.waitForFunction(() => document.getElementById('panel').classList.contains('hidden'),
        { timeout: 8000 });
}

function findNode(node, role, name) {
    if (node.role === role && node.name === name) {
        return node;
    }
    return (node.children ?? []).map((child) => findNode(child, role, name)).find(Boolean);
}

test('the first Tab reaches the first field of a faded panel and brings it back', async () => {
    const page = await pages.open();
    await afterPanelFades(page);
    const tree = await page.accessibility.snapshot();
    assert.ok(findNode(tree, 'textbox', 'Visibility range:'), 'a screen reader still finds the field');
    assert.ok(findNode(tree, 'button', 'Full screen (F)'), 'and the button');
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), 'visibility-range');
    assert.ok(await panelShown(page), 'shown with the focus in it');
    await page.close();
});

test('any key and a tap on a touch screen bring the panel back', async () => {
    const page = await pages.open();
    await afterPanelFades(page);
    await page.keyboard.press('Shift');
    assert.ok(await panelShown(page), 'a key');
    await page.close();

    const phone = await pages.open('', { width: 390, height: 844, isMobile: true, hasTouch: true });
    await afterPanelFades(phone);
    await phone.touchscreen.tap(200, 600);
    assert.ok(await panelShown(phone), 'a tap');
    await phone.close();
});

const isFullScreen = (page) => page.evaluate(() => document.fullscreenElement !== null);

// Notes every screen lock the page is given, so that a test can see it held and let go.
function noteWakeLocks(page) {
    return page.evaluateOnNewDocument(() => {
        window.wakeLocks = [];
        const request = navigator.wakeLock.request.bind(navigator.wakeLock);
        navigator.wakeLock.request = async (type) => {
            const lock = await request(type);
            window.wakeLocks.push(lock);
            return lock;
        };
    });
}

const wakeLocks = (page) => page.evaluate(() => window.wakeLocks.map((lock) => (lock.released ? 'released' : 'held')));

test('full screen: the button and F enter it, awake; a key, a click or a real move leave it', async () => {
    const page = await pages.open('', undefined, noteWakeLocks);
    await page.mouse.move(200, 200);
    await page.keyboard.press('f');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.waitForFunction(() => window.wakeLocks.length === 1);
    assert.deepEqual(await wakeLocks(page), ['held'], 'the screen kept awake');
    await page.mouse.move(201, 201);
    await page.mouse.move(203, 202);
    await pause(100);
    assert.ok(await isFullScreen(page), 'a move of a pixel or two is no real move');
    await page.mouse.move(240, 230);
    await page.waitForFunction(() => document.fullscreenElement === null);
    await page.waitForFunction(() => window.wakeLocks[0].released);

    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.waitForFunction(() => window.wakeLocks.length === 2);
    await page.keyboard.press('a');
    await page.waitForFunction(() => document.fullscreenElement === null);
    await page.waitForFunction(() => window.wakeLocks[1].released);

    await page.keyboard.press('F');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.mouse.down();
    await page.mouse.up();
    await page.waitForFunction(() => document.fullscreenElement === null);
    await page.waitForFunction(() => window.wakeLocks.length === 3 && window.wakeLocks[2].released);
    await page.close();
});

test('F with Ctrl, Cmd or Alt is the browser\'s, not the page\'s', async () => {
    const page = await pages.open();
    for (const modifier of ['Control', 'Meta', 'Alt']) {
        await page.keyboard.down(modifier);
        await page.keyboard.press('f');
        await page.keyboard.up(modifier);
        await pause(300);
        assert.ok(!(await isFullScreen(page)), `${modifier}+F`);
    }
    await page.keyboard.press('f');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.close();
});

// Scrolls each visible control of the panel into view and notes where it then lies, against the
// panel's inner box and the viewport.
function reachControls(page) {
    return page.evaluate(() => {
        const panel = document.getElementById('panel');
        const box = panel.getBoundingClientRect();
        const inner = {
            left: box.left + panel.clientLeft, top: box.top + panel.clientTop,
            right: box.left + panel.clientLeft + panel.clientWidth,
            bottom: box.top + panel.clientTop + panel.clientHeight,
        };
        const within = (rect, area) => rect.left >= area.left - 0.5 && rect.right <= area.right + 0.5 &&
            rect.top >= area.top - 0.5 && rect.bottom <= area.bottom + 0.5;
        const viewport = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
        const controls = [...panel.querySelectorAll('input, button, select')]
            .filter((control) => control.getClientRects().length > 0);
        const unreachable = [];
        for (const control of controls) {
            control.scrollIntoView({ block: 'nearest', inline: 'nearest' });
            const rect = control.getBoundingClientRect();
            if (!within(rect, inner) || !within(rect, viewport)) {
                unreachable.push(`${control.id} at ${rect.left},${rect.top} to ${rect.right},${rect.bottom}`);
            }
        }
        return {
            controls: controls.length, unreachable, scrolls: panel.scrollHeight > panel.clientHeight,
            sideways: panel.scrollWidth > panel.clientWidth, pageScrolled: scrollX !== 0 || scrollY !== 0,
        };
    });
}

test('on small screens the panel fits the width and scrolls to every control', async () => {
    const file = configFile('One', [parameterRecord('One'), parameterRecord('Two')]);
    for (const [width, height, scrolls] of [[320, 568, false], [300, 200, true]]) {
        const page = await pages.open('', { width, height });
        await dropFile(page, 'flock.cfg', file);
        await page.waitForFunction(() => !document.getElementById('sets').hidden);
        const reached = await reachControls(page);
        const size = `${width} x ${height}`;
        assert.equal(reached.controls, 14, `${size}: eleven fields, the button, the file and the list`);
        assert.deepEqual(reached.unreachable, [], size);
        assert.equal(reached.sideways, false, `${size}: nothing wider than the panel`);
        assert.equal(reached.pageScrolled, false, `${size}: only the panel scrolls`);
        assert.equal(reached.scrolls, scrolls, `${size}: the panel scrolls only where it must`);
        await page.close();
    }
});

testNoErrors(pages);
