// The panel of settings: shown by any hand that reaches for the page, a moved mouse, a tap, a
// key or the focus, and faded out a few seconds after, unless it is in use. Faded, it stays in
// the tab order and the accessibility tree, so that the first Tab or key brings it back; in
// full screen it stays out of sight.
const panel = document.getElementById('panel');
const message = document.getElementById('message');
const shownMilliseconds = 4000;
let hideTimer = 0;

export function showPanel() {
    if (document.fullscreenElement) {
        return;
    }
    panel.classList.remove('hidden');
    clearTimeout(hideTimer);
    hideTimer = setTimeout(hidePanel, shownMilliseconds);
}

function hidePanel() {
    if (panel.matches(':hover') || panel.contains(document.activeElement)) {
        showPanel();
    } else {
        panel.classList.add('hidden');
    }
}

// Puts a sentence in the panel's message line, and shows the panel for it.
export function say(text) {
    message.textContent = text;
    if (text) {
        showPanel();
    }
}

export function followFullScreen() {
    if (document.fullscreenElement) {
        panel.classList.add('hidden');
    } else {
        showPanel();
    }
}

// The pointer's own rule in full screen belongs to full screen; outside it, every hand shows
// the panel.
export function connectPanel() {
    panel.hidden = false;
    for (const reach of ['pointermove', 'pointerdown', 'keydown', 'focusin']) {
        document.addEventListener(reach, showPanel);
    }
    document.addEventListener('fullscreenchange', followFullScreen);
    showPanel();
}
