// The page: loads the module, then starts the two views; registers the
// service worker that keeps the whole site for use without a network.
import createVeldra from 'veldra-module';
import { wrapModule } from './veldra-api.js';
import { startCalculatorView } from './calculator-view.js';
import { startDaysView } from './days-view.js';

function startTabs() {
  const tabs = [...document.querySelectorAll('[role="tab"]')];
  const select = (tab, focus) => {
    for (const other of tabs) {
      const selected = other === tab;
      other.setAttribute('aria-selected', String(selected));
      other.tabIndex = selected ? 0 : -1;
      document.getElementById(other.getAttribute('aria-controls')).hidden = !selected;
    }
    if (focus) tab.focus();
    document.dispatchEvent(new CustomEvent('view-shown', { detail: tab.id }));
  };
  tabs.forEach((tab, i) => {
    tab.addEventListener('click', () => select(tab, false));
    tab.addEventListener('keydown', (event) => {
      const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
      if (step) select(tabs[(i + step + tabs.length) % tabs.length], true);
    });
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

if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(() => {
      // Without it the page still works while online.
    });
  });
}
