// The page's address: it holds every value that differs from the defaults, under the X11 saver's
// option names, so that a link brings the same flock. Every text written here is one that the
// address's number rule, the dialog's, reads back as the very same value.
import { say } from './panel.js';

// Beyond the float range, and so read as infinity, yet within the double range, as the rule
// requires of a number.
const infiniteText = '1e39';

// The shortest decimal text that reads back as the same single-precision value, or null for
// NaN, which no text under the rule gives.
export function addressText(core, name, value) {
    if (core.holdsWholeNumber(name)) {
        return String(value);
    }
    if (Number.isNaN(value)) {
        return null;
    }
    if (!Number.isFinite(value)) {
        return value > 0 ? infiniteText : `-${infiniteText}`;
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

function labelOf(edit) {
    return document.querySelector(`label[for="${edit.id}"]`).textContent.replace(/:$/, '');
}

// A value that no address can hold is left out of it, and the page says so.
export function writeAddress(core, edits) {
    const query = new URLSearchParams();
    const unlinked = [];
    for (const edit of edits) {
        const name = edit.dataset.parameter;
        const value = core.parameterValue(name);
        if (Object.is(value, core.defaultValue(name))) {
            continue;
        }
        const text = addressText(core, name, value);
        if (text === null) {
            unlinked.push(labelOf(edit));
        } else {
            query.set(name, text);
        }
    }
    const search = query.toString();
    history.replaceState(null, '', search ? `?${search}` : location.pathname);
    document.getElementById('address-note').textContent = unlinked.length === 0 ? '' :
        `Not in the link, since no address can hold NaN: ${unlinked.join(', ')}.`;
}

export function readAddress(core) {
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
