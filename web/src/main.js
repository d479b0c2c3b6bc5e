// The page: loads the module, then starts the two views; registers the
// service worker that keeps the whole site for use without a network, and
// offers a new version once it is ready.
import createVeldra from 'veldra-module';
import { wrapModule } from './veldra-api.js';
import { startCalculatorView } from './calculator-view.js';
import { startDaysView } from './days-view.js';

const VIEW_KEY = 'veldra-view';

// The view shown comes from the address (#days) or, without one, from the
// last visit; choosing a view puts it in the address, so that it can be
// bookmarked.
function startTabs() {
  const tabs = [...document.querySelectorAll('[role="tab"]')];
  const viewOf = (tab) => tab.id.replace(/^tab-/, '');
  const select = (tab, focus) => {
    for (const other of tabs) {
      const selected = other === tab;
      other.setAttribute('aria-selected', String(selected));
      other.tabIndex = selected ? 0 : -1;
      document.getElementById(other.getAttribute('aria-controls')).hidden = !selected;
    }
    if (focus) tab.focus();
    const view = viewOf(tab);
    try {
      localStorage.setItem(VIEW_KEY, view);
    } catch {
      // Not remembered: the address still says it.
    }
    history.replaceState(null, '', view === 'calculator' ? location.pathname + location.search : `#${view}`);
    document.dispatchEvent(new CustomEvent('view-shown', { detail: tab.id }));
  };
  tabs.forEach((tab, i) => {
    tab.addEventListener('click', () => select(tab, false));
    tab.addEventListener('keydown', (event) => {
      const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
      if (step) select(tabs[(i + step + tabs.length) % tabs.length], true);
    });
  });
  const named = (view) => tabs.find((tab) => viewOf(tab) === view);
  const fromAddress = () => named(location.hash.slice(1));
  let remembered = null;
  try {
    remembered = localStorage.getItem(VIEW_KEY);
  } catch {
    // None.
  }
  const first = fromAddress() ?? named(remembered);
  if (first) select(first, false);
  window.addEventListener('hashchange', () => {
    const tab = fromAddress();
    if (tab) select(tab, false);
  });
}

async function start() {
  startTabs();
  const wasm = document.querySelector('link[rel="preload"][as="fetch"]').href;
  const veldra = wrapModule(await createVeldra({ locateFile: () => wasm }));
  window.veldraReadyAt = performance.now();
  startCalculatorView(veldra, document.getElementById('view-calculator'));
  const startTexts = veldra.startState().inputs;
  const days = document.getElementById('view-days');
  let daysStarted = false;
  const startDays = () => {
    if (!daysStarted && !days.hidden) {
      daysStarted = true;
      startDaysView(veldra, days, startTexts);
    }
  };
  document.addEventListener('view-shown', startDays);
  startDays();
  document.body.dataset.ready = 'true';
}

start();

// A new version, once the service worker holds all of it, is offered; it
// is used when the user chooses Reload.
function offerUpdate(registration) {
  const text = document.getElementById('update-text');
  const reload = document.getElementById('update-reload');
  const offer = () => {
    text.textContent = 'A new version of this page is ready.';
    reload.hidden = false;
  };
  const watch = (worker) => {
    worker?.addEventListener('statechange', () => {
      if (worker.state === 'installed' && navigator.serviceWorker.controller) offer();
    });
  };
  if (registration.waiting && navigator.serviceWorker.controller) offer();
  watch(registration.installing);
  registration.addEventListener('updatefound', () => watch(registration.installing));
  reload.addEventListener('click', () => {
    reload.disabled = true;
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
    registration.waiting?.postMessage('use-new-version');
  });
}

if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker
      .register('sw.js')
      .then(offerUpdate)
      .catch(() => {
        // Without it the page still works while online.
      });
  });
}
