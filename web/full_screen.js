// Full screen: the F key alone or the button enters it; as in the saver, a key, a click or a
// real mouse move leaves it. While in it, the page asks the browser to keep the screen awake.
import { say } from './panel.js';

// The first place the pointer is seen at in full screen is where it stands, since entering may
// move the page under it; a move a few pixels from there is real.
const realMove = 4;
let pointerAtFullScreen = null;
let wakeLock = null;  // the screen lock asked for while in full screen, as a promise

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

// F with Ctrl, Cmd or Alt is the browser's (find, and the like), never the page's.
function answerKey(event) {
    if (document.fullscreenElement) {
        event.preventDefault();
        leaveFullScreen();
    } else if (event.key.toLowerCase() === 'f' && !event.ctrlKey && !event.metaKey &&
               !event.altKey && !isTyping(event.target) && !event.repeat) {
        enterFullScreen();
    }
}

// The browser lets a lock go when the page is hidden, so coming back in full screen asks again.
// A lock asked for is released once it comes, should full screen end before.
function keepScreenAwake() {
    if (!document.fullscreenElement || wakeLock || !('wakeLock' in navigator)) {
        return;
    }
    const asked = navigator.wakeLock.request('screen');
    wakeLock = asked;
    const forget = () => {
        if (wakeLock === asked) {
            wakeLock = null;
        }
    };
    asked.then((lock) => lock.addEventListener('release', forget), (error) => {
        forget();
        say(`The screen may dim in full screen: ${error.message}.`);
    });
}

function letScreenSleep() {
    wakeLock?.then((lock) => lock.release(), () => {});
    wakeLock = null;
}

function followFullScreen() {
    if (document.fullscreenElement) {
        keepScreenAwake();
    } else {
        letScreenSleep();
    }
}

export function connectFullScreen() {
    document.getElementById('fullscreen').addEventListener('click', enterFullScreen);
    document.addEventListener('keydown', answerKey);
    document.addEventListener('pointerdown', leaveFullScreen);
    document.addEventListener('pointermove', followPointer);
    document.addEventListener('fullscreenchange', followFullScreen);
    document.addEventListener('visibilitychange', keepScreenAwake);
}
