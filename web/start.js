// Starts the page where it can run, and says in plain words over the black where it cannot:
// opened from the disk, the browser lets the page load no module, and without WebAssembly
// nothing can step the flock. A classic script, since it must run where modules cannot.
'use strict';
(() => {
    const howToServe = 'Serve the page\'s folder with scripts/run.sh --web, or with any ' +
        'static web server, and open the address it gives.';
    const notice = document.getElementById('trouble');

    function showTrouble(text) {
        notice.textContent = text;
        notice.hidden = false;
        document.getElementById('panel').hidden = true;
    }

    if (location.protocol === 'file:') {
        showTrouble('The flock cannot run from a file on the disk: the browser lets a page ' +
            `opened so load none of its parts. ${howToServe}`);
        return;
    }
    if (typeof WebAssembly !== 'object') {
        showTrouble('The flock cannot run in this browser: it has no WebAssembly, or it is ' +
            'turned off. A browser that runs WebAssembly shows it.');
        return;
    }
    // Only a page that can run is one to install; opened from the disk, the browser would refuse
    // to read the manifest too.
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.json';
    document.head.append(manifest);
    document.addEventListener('flock-trouble', (event) => showTrouble(event.detail));
    const page = document.createElement('script');
    page.type = 'module';
    page.src = 'page.js';
    page.addEventListener('error', () => showTrouble('The flock\'s script could not be ' +
        `loaded from the server. ${howToServe}`));
    document.body.append(page);
})();
