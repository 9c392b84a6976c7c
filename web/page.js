// The flock on a page: the portable core steps and draws each frame into its own picture in the
// WebAssembly module, and this script copies the picture to the canvas, once per animation
// frame, and connects the panel, the page's address, full screen and an opened flock.cfg.
import createFlockModule from './flock.js';

const flock = await createFlockModule();
const core = {
    useDefaults: flock.cwrap('flock_use_defaults', null, []),
    setParameter: flock.cwrap('flock_set_parameter', 'string', ['string', 'string', 'number']),
    parameterText: flock.cwrap('flock_parameter_text', 'string', ['string']),
    parameterValue: flock.cwrap('flock_parameter_value', 'number', ['string']),
    defaultValue: flock.cwrap('flock_default_value', 'number', ['string']),
    start: flock.cwrap('flock_start', null, ['number', 'number']),
    resize: flock.cwrap('flock_resize', null, ['number', 'number']),
    followTotalNumber: flock.cwrap('flock_follow_total_number', null, []),
    frame: flock.cwrap('flock_frame', 'number', []),
    openConfig: flock.cwrap('flock_open_config', 'string', ['string']),
    setCount: flock.cwrap('flock_config_set_count', 'number', []),
    setName: flock.cwrap('flock_config_set_name', 'number', ['number']),
    chooseSet: flock.cwrap('flock_choose_set', 'string', ['number']),
};

const canvas = document.getElementById('flock');
const context = canvas.getContext('2d', { alpha: false });
const panel = document.getElementById('panel');
const message = document.getElementById('message');
const setList = document.getElementById('sets');
const frameTime = document.getElementById('frame-time');
const edits = [...document.querySelectorAll('[data-parameter]')];
const integerEdits = new Set(['total-number', 'panic-number', 'crowd-number', 'considered-number']);

function say(text) {
    message.textContent = text;
    if (text) {
        showPanel();
    }
}

// Settings: the panel shows the values in use as the dialog writes them, and the address holds
// those that differ from the defaults, so that a link brings the same flock.
function showParameters() {
    for (const edit of edits) {
        edit.value = core.parameterText(edit.dataset.parameter);
    }
}

// The shortest decimal text that reads back as the same single-precision value.
function addressText(name, value) {
    if (integerEdits.has(name) || !Number.isFinite(value)) {
        return integerEdits.has(name) ? String(value) : core.parameterText(name);
    }
    if (Object.is(value, -0)) {
        return '-0';
    }
    for (let digits = 1; digits < 9; ++digits) {
        const text = value.toPrecision(digits);
        if (Math.fround(Number(text)) === value) {
            return text;
        }
    }
    return value.toPrecision(9);
}

function writeAddress() {
    const query = new URLSearchParams();
    for (const edit of edits) {
        const name = edit.dataset.parameter;
        const value = core.parameterValue(name);
        if (!Object.is(value, core.defaultValue(name))) {
            query.set(name, addressText(name, value));
        }
    }
    const search = query.toString();
    history.replaceState(null, '', search ? `?${search}` : location.pathname);
}

function readAddress() {
    core.useDefaults();
    const problems = [];
    for (const [name, text] of new URLSearchParams(location.search)) {
        const problem = core.setParameter(name, text, 1);
        if (problem) {
            problems.push(problem);
        }
    }
    if (problems.length > 0) {
        say(`The address is not used in whole: ${problems.join('; ')}.`);
    }
}

function commitEdit(edit) {
    const name = edit.dataset.parameter;
    core.setParameter(name, edit.value, 0);
    if (name === 'total-number') {
        core.followTotalNumber();
    }
    showParameters();
    writeAddress();
}

// The canvas holds one pixel for each device pixel, so that the flock is as sharp as the screen;
// its size follows the page's and the screen's pixel ratio.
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

function drawFrame() {
    const started = performance.now();
    const pixels = core.frame();
    if (canvas.width > 0 && canvas.height > 0) {
        const length = canvas.width * canvas.height * 4;
        const bytes = new Uint8ClampedArray(flock.HEAPU8.buffer, pixels, length);
        context.putImageData(new ImageData(bytes, canvas.width, canvas.height), 0, 0);
    }
    noteFrameTime(performance.now() - started);
    requestAnimationFrame(drawFrame);
}

// Full screen: the F key or the button enters it; as in the saver, a key, a click or a real
// mouse move leaves it. The first place the pointer is seen at in full screen is where it
// stands, since entering may move the page under it; a move a few pixels from there is real.
const realMove = 4;
let pointerAtFullScreen = null;

function enterFullScreen() {
    pointerAtFullScreen = null;
    document.documentElement.requestFullscreen()
        .catch((error) => say(`Full screen is not available: ${error.message}.`));
}

function leaveFullScreen() {
    if (document.fullscreenElement) {
        document.exitFullscreen();
    }
}

function followPointer(event) {
    if (!document.fullscreenElement) {
        showPanel();
        return;
    }
    pointerAtFullScreen ??= { x: event.clientX, y: event.clientY };
    if (Math.abs(event.clientX - pointerAtFullScreen.x) >= realMove ||
        Math.abs(event.clientY - pointerAtFullScreen.y) >= realMove) {
        leaveFullScreen();
    }
}

function isTyping(target) {
    return target instanceof HTMLInputElement || target instanceof HTMLSelectElement;
}

function answerKey(event) {
    if (document.fullscreenElement) {
        event.preventDefault();
        leaveFullScreen();
    } else if (event.key.toLowerCase() === 'f' && !isTyping(event.target) && !event.repeat) {
        enterFullScreen();
    }
}

// The panel shows itself while the pointer moves, and hides a few seconds after, unless it is
// in use; in full screen it stays hidden.
let hideTimer = 0;

function showPanel() {
    if (document.fullscreenElement) {
        return;
    }
    panel.classList.remove('hidden');
    clearTimeout(hideTimer);
    hideTimer = setTimeout(hidePanel, 4000);
}

function hidePanel() {
    if (panel.matches(':hover') || panel.contains(document.activeElement)) {
        showPanel();
    } else {
        panel.classList.add('hidden');
    }
}

// An opened flock.cfg: its bytes go into the module's file system, where the core's reader
// checks and lists them; a file it cannot use changes nothing.
function setName(index) {
    const start = core.setName(index);
    const end = flock.HEAPU8.indexOf(0, start);
    return new TextDecoder('windows-1252').decode(flock.HEAPU8.slice(start, end));
}

async function openConfigFile(file) {
    flock.FS.writeFile('/opened.cfg', new Uint8Array(await file.arrayBuffer()));
    const problem = core.openConfig('/opened.cfg');
    if (problem) {
        say(`"${file.name}" cannot be used: ${problem}. The flock runs on as it was.`);
        return;
    }
    const count = core.setCount();
    setList.replaceChildren();
    for (let index = 0; index < count; ++index) {
        setList.add(new Option(setName(index), String(index)));
    }
    setList.hidden = false;
    const sets = count === 1 ? 'parameter set' : 'parameter sets';
    say(`"${file.name}" holds ${count} ${sets}: choose one to run it.`);
}

function chooseSet() {
    const problem = core.chooseSet(Number(setList.value));
    if (problem) {
        say(`That set cannot be run: ${problem}.`);
        return;
    }
    showParameters();
    writeAddress();
    say(`Running "${setList.selectedOptions[0].text}".`);
}

function openFirstFile(files) {
    if (files.length > 0) {
        openConfigFile(files[0]);
    }
}

function dropFile(event) {
    event.preventDefault();
    document.body.classList.remove('drop-target');
    openFirstFile(event.dataTransfer.files);
}

function allowDrop(event) {
    event.preventDefault();
    document.body.classList.add('drop-target');
    showPanel();
}

for (const edit of edits) {
    edit.addEventListener('change', () => commitEdit(edit));
}
document.getElementById('settings').addEventListener('submit', (event) => event.preventDefault());
document.getElementById('fullscreen').addEventListener('click', enterFullScreen);
const fileInput = document.getElementById('config-file');
fileInput.addEventListener('change', () => openFirstFile(fileInput.files));
setList.addEventListener('change', chooseSet);
document.addEventListener('keydown', answerKey);
document.addEventListener('pointerdown', leaveFullScreen);
document.addEventListener('pointermove', followPointer);
document.addEventListener('dragover', allowDrop);
document.addEventListener('dragleave', () => document.body.classList.remove('drop-target'));
document.addEventListener('drop', dropFile);
document.addEventListener('fullscreenchange', () => {
    if (document.fullscreenElement) {
        panel.classList.add('hidden');
    } else {
        showPanel();
    }
});

readAddress();
showParameters();
writeAddress();
[canvas.width, canvas.height] = deviceSize();
core.start(canvas.width, canvas.height);
followPixelRatio();
new ResizeObserver(followCanvasSize).observe(canvas);
showPanel();
requestAnimationFrame(drawFrame);
