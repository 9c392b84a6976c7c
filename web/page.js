// The flock on a page: the portable core steps and draws each frame into its own picture in the
// WebAssembly module, and this script copies the picture to the canvas, once per animation
// frame, and connects the panel, the page's address, full screen and an opened flock.cfg.
import createFlockModule from './flock.js';
import { readAddress, writeAddress } from './address.js';
import { connectConfigFiles } from './config_files.js';
import { connectFullScreen } from './full_screen.js';
import { connectPanel, say } from './panel.js';

// What stops the page is told over the black by the script that started it.
function stopWith(what, error) {
    const why = String(error?.message ?? error).replace(/\.+$/, '');
    document.dispatchEvent(new CustomEvent('flock-trouble', { detail: `${what}: ${why}.` }));
}

let flock;
let core;

function connectCore() {
    core = {
        useDefaults: flock.cwrap('flock_use_defaults', null, []),
        setParameter: flock.cwrap('flock_set_parameter', 'string', ['string', 'string', 'number']),
        parameterText: flock.cwrap('flock_parameter_text', 'string', ['string']),
        parameterValue: flock.cwrap('flock_parameter_value', 'number', ['string']),
        holdsWholeNumber: flock.cwrap('flock_holds_whole_number', 'boolean', ['string']),
        defaultValue: flock.cwrap('flock_default_value', 'number', ['string']),
        start: flock.cwrap('flock_start', null, ['number', 'number']),
        resize: flock.cwrap('flock_resize', null, ['number', 'number']),
        setVisible: flock.cwrap('flock_set_visible', null, ['number']),
        followTotalNumber: flock.cwrap('flock_follow_total_number', null, []),
        replaceLostFlock: flock.cwrap('flock_replace_lost_flock', null, []),
        flockSize: flock.cwrap('flock_size', 'number', []),
        advance: flock.cwrap('flock_advance', 'number', ['number']),
        pixels: flock.cwrap('flock_pixels', 'number', []),
        openConfig: flock.cwrap('flock_open_config', 'string', ['string']),
        setCount: flock.cwrap('flock_config_set_count', 'number', []),
        setName: flock.cwrap('flock_config_set_name', 'number', ['number']),
        chooseSet: flock.cwrap('flock_choose_set', 'string', ['number']),
    };
}

const canvas = document.getElementById('flock');
const context = canvas.getContext('2d', { alpha: false });
const frameTime = document.getElementById('frame-time');
const edits = [...document.querySelectorAll('[data-parameter]')];

// Settings: the panel shows the values in use as the dialog writes them, and the address holds
// those that differ from the defaults.
function showParameters() {
    for (const edit of edits) {
        edit.value = core.parameterText(edit.dataset.parameter);
    }
    writeAddress(core, edits);
}

// What the page said when memory did not hold the flock, taken back once another is asked for.
let cutMessage = '';

function sayFlockCut() {
    const size = core.flockSize();
    const asked = core.parameterText('total-number');
    cutMessage = `The page's memory holds ${size} creatures, not the ${asked} asked for: the flock is cut to ${size}.`;
    say(cutMessage);
}

function forgetFlockCut() {
    if (cutMessage && document.getElementById('message').textContent === cutMessage) {
        say('');
    }
    cutMessage = '';
}

// A flock lost to values beyond the floats is made anew by the next edit, once they are sound.
function commitEdit(edit) {
    const name = edit.dataset.parameter;
    core.setParameter(name, edit.value, 0);
    if (name === 'total-number') {
        forgetFlockCut();
        core.followTotalNumber();
    } else {
        core.replaceLostFlock();
    }
    showParameters();
}

// The canvas holds one pixel for each device pixel, so that the flock is as sharp as the screen;
// its size follows the page's and the screen's pixel ratio, and the module's picture follows it
// at once, so that every frame is read with the width it was drawn at.
function deviceSize() {
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    return [Math.round(box.width * ratio), Math.round(box.height * ratio)];
}

function followCanvasSize() {
    const [width, height] = deviceSize();
    if (width === canvas.width && height === canvas.height) {
        return;
    }
    canvas.width = width;
    canvas.height = height;
    core.resize(width, height);
    // A canvas of a new size is transparent until the next frame is copied in.
    context.fillRect(0, 0, width, height);
}

function followPixelRatio() {
    followCanvasSize();
    const ratio = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    ratio.addEventListener('change', followPixelRatio, { once: true });
}

// The flock's clock stands still while nobody can see the page.
function followVisibility() {
    core.setVisible(document.visibilityState === 'visible' ? 1 : 0);
}

const recentFrameTimes = [];

function noteFrameTime(milliseconds) {
    recentFrameTimes.push(milliseconds);
    if (recentFrameTimes.length === 60) {
        const mean = recentFrameTimes.reduce((sum, time) => sum + time, 0) / 60;
        frameTime.textContent = `${mean.toFixed(2)} ms a frame`;
        frameTime.dataset.milliseconds = String(mean);
        recentFrameTimes.length = 0;
    }
}

// A large flock is made and stepped over many animation frames, in stretches that leave the
// browser time to paint and to answer; a frame is copied to the canvas only once it is whole.
const stretchMilliseconds = 10;
const pageStep = { working: 0, frameDone: 1, flockCut: 2 };
let frameWorkMilliseconds = 0;

function copyFrame() {
    if (canvas.width > 0 && canvas.height > 0) {
        const length = canvas.width * canvas.height * 4;
        const bytes = new Uint8ClampedArray(flock.HEAPU8.buffer, core.pixels(), length);
        context.putImageData(new ImageData(bytes, canvas.width, canvas.height), 0, 0);
    }
}

function drawFrame() {
    const started = performance.now();
    let step;
    try {
        step = core.advance(stretchMilliseconds);
        if (step === pageStep.frameDone) {
            copyFrame();
        } else if (step === pageStep.flockCut) {
            sayFlockCut();
        }
    } catch (error) {
        stopWith('The flock stopped', error);
        return;
    }
    frameWorkMilliseconds += performance.now() - started;
    if (step === pageStep.frameDone) {
        noteFrameTime(frameWorkMilliseconds);
        frameWorkMilliseconds = 0;
    }
    requestAnimationFrame(drawFrame);
}

// Kept by the browser, the page's files let a page opened once run with its server gone.
function keepForOffline() {
    if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('service_worker.js')
            .catch((error) => say(`The page cannot be kept for use offline: ${error.message}.`));
    }
}

function startPage(module) {
    flock = module;
    connectCore();
    for (const edit of edits) {
        edit.addEventListener('change', () => commitEdit(edit));
    }
    document.getElementById('settings').addEventListener('submit', (event) => event.preventDefault());
    document.addEventListener('visibilitychange', followVisibility);
    connectConfigFiles(flock, core, showParameters);
    connectFullScreen();

    readAddress(core);
    showParameters();
    [canvas.width, canvas.height] = deviceSize();
    core.start(canvas.width, canvas.height);
    followVisibility();
    followPixelRatio();
    new ResizeObserver(followCanvasSize).observe(canvas);
    connectPanel();
    keepForOffline();
    requestAnimationFrame(drawFrame);
}

createFlockModule().then(startPage, (error) => {
    stopWith('The flock\'s WebAssembly module could not be loaded', error);
});
