// A Windows flock.cfg, opened or dropped: its bytes go into the module's file system, where the
// core's reader checks and lists them, and a set chosen from the list runs as a fresh run of
// the saver. A file it cannot use changes nothing; anything else dropped is answered.
import { say, showPanel } from './panel.js';

const setList = document.getElementById('sets');
const fileInput = document.getElementById('config-file');
const askForFile = 'drop a flock.cfg';

function setName(flock, core, index) {
    const start = core.setName(index);
    const end = flock.HEAPU8.indexOf(0, start);
    return new TextDecoder('windows-1252').decode(flock.HEAPU8.slice(start, end));
}

async function openConfigFile(flock, core, file) {
    let bytes;
    try {
        bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
        say(`"${file.name}" cannot be read (${error.message}): ${askForFile}.`);
        return;
    }
    flock.FS.writeFile('/opened.cfg', bytes);
    const problem = core.openConfig('/opened.cfg');
    if (problem) {
        say(`"${file.name}" cannot be used: ${problem}. The flock runs on as it was.`);
        return;
    }
    const count = core.setCount();
    setList.replaceChildren();
    for (let index = 0; index < count; ++index) {
        setList.add(new Option(setName(flock, core, index), String(index)));
    }
    setList.hidden = false;
    const sets = count === 1 ? 'parameter set' : 'parameter sets';
    say(`"${file.name}" holds ${count} ${sets}: choose one to run it.`);
}

// A folder comes as a file that cannot be read; only its entry tells it apart.
function answerDrop(flock, core, transfer) {
    const files = transfer.files;
    if (files.length === 0) {
        say(`Text or a link cannot be opened here: ${askForFile}.`);
        return;
    }
    const firstFile = [...transfer.items].find((item) => item.kind === 'file');
    if (firstFile?.webkitGetAsEntry?.()?.isDirectory) {
        say(`"${files[0].name}" is a folder: ${askForFile}.`);
        return;
    }
    openConfigFile(flock, core, files[0]);
}

// The set at its place in the list, so that of two sets of one name each runs as itself.
function runChosenSet(core, onSetRun) {
    const chosen = setList.selectedIndex;
    const problem = core.chooseSet(chosen);
    if (problem) {
        say(`That set cannot be run: ${problem}.`);
        return;
    }
    onSetRun();
    say(`Running "${setList.options[chosen].text}".`);
}

// A click on the entry already chosen runs it again, as Enter does; a new choice runs once.
function connectSetList(core, onSetRun) {
    let changedByPress = false;
    setList.addEventListener('pointerdown', () => {
        changedByPress = false;
    });
    setList.addEventListener('change', () => {
        changedByPress = true;
        runChosenSet(core, onSetRun);
    });
    setList.addEventListener('click', (event) => {
        if (!changedByPress && event.target instanceof HTMLOptionElement) {
            runChosenSet(core, onSetRun);
        }
    });
    setList.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && setList.selectedIndex >= 0) {
            runChosenSet(core, onSetRun);
        }
    });
}

export function connectConfigFiles(flock, core, onSetRun) {
    fileInput.addEventListener('change', () => {
        if (fileInput.files.length > 0) {
            openConfigFile(flock, core, fileInput.files[0]);
        }
    });
    connectSetList(core, onSetRun);
    document.addEventListener('dragover', (event) => {
        event.preventDefault();
        document.body.classList.add('drop-target');
        showPanel();
    });
    document.addEventListener('dragleave', () => document.body.classList.remove('drop-target'));
    document.addEventListener('drop', (event) => {
        event.preventDefault();
        document.body.classList.remove('drop-target');
        answerDrop(flock, core, event.dataTransfer);
    });
}
