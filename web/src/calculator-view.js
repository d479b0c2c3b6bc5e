// The calculator view: the window's five fields, Calculate Rating and
// Clear Values, and what the window shows, all from the module.
import { acceptDigitsOnly } from './digits-only.js';
import { paintBadge } from './class-colour.js';

const READINGS_KEY = 'veldra-readings';

// The readings of the last visit, as typed.
function rememberedReadings(count) {
  try {
    const kept = JSON.parse(localStorage.getItem(READINGS_KEY) ?? 'null');
    if (Array.isArray(kept) && kept.length === count && kept.every((t) => typeof t === 'string')) return kept;
  } catch {
    // None kept.
  }
  return null;
}

export function startCalculatorView(veldra, root) {
  const form = root.querySelector('#calculator');
  const inputs = [...form.querySelectorAll('input.reading')];
  const rating = root.querySelector('#rating');
  const colourCode = root.querySelector('#colour-code');
  const guide = root.querySelector('#guide');
  const discomfort = root.querySelector('#discomfort');
  const alert = root.querySelector('#calculator-alert');
  let state = veldra.startState();

  const show = (shown) => {
    state = shown;
    shown.inputs.forEach((text, i) => {
      if (inputs[i].value !== text) inputs[i].value = text;
    });
    rating.textContent = shown.rating;
    paintBadge(rating, shown.ratingColour);
    colourCode.textContent = shown.colourCode;
    paintBadge(colourCode, shown.colourCodeColour);
    guide.replaceChildren(
      ...shown.controlGuide.map((line) => {
        const div = document.createElement('div');
        div.textContent = line;
        return div;
      }),
    );
    discomfort.textContent = shown.discomfort;
  };
  const say = (message) => {
    alert.textContent = message;
    alert.hidden = message === '';
  };
  const remember = () => {
    try {
      localStorage.setItem(READINGS_KEY, JSON.stringify(inputs.map((input) => input.value)));
    } catch {
      // Not remembered: nothing else depends on it.
    }
  };

  for (const input of inputs) {
    acceptDigitsOnly(input);
    input.addEventListener('input', remember);
    // From the keyboard the whole text is selected, as in the window.
    input.addEventListener('focus', () => input.select());
  }
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const result = veldra.calculate({ ...state, inputs: inputs.map((input) => input.value) });
    show(result.state);
    say(result.warning || result.error);
    // The field a warning or error is about is marked for screen readers.
    inputs.forEach((input, i) => input.toggleAttribute('aria-invalid', i === result.refusedField));
    remember();
  });
  root.querySelector('#clear').addEventListener('click', () => {
    show(veldra.clear());
    say('');
    for (const input of inputs) input.removeAttribute('aria-invalid');
    remember();
    inputs[0].focus();
  });
  const kept = rememberedReadings(inputs.length);
  show(kept ? { ...state, inputs: kept } : state);
  say('');
  form.dataset.ready = 'true';
}
