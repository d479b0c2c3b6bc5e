// How the days view reads a table, as veldra-rate's options: the separator
// between cells, the readings' decimal separator and the texts that mark a
// missing reading. The choice is remembered for the next table.
const STORAGE_KEY = 'veldra-reading-options';
const DELIMITERS = [',', ';', '\t'];

// Markers are typed with spaces between them: a comma would be taken for a
// decimal comma, as in -999,0.
export function markersOf(text) {
  return text.split(/\s+/).filter((marker) => marker !== '');
}

function remembered() {
  try {
    const kept = JSON.parse(localStorage.getItem(STORAGE_KEY) ?? '{}');
    return {
      delimiter: DELIMITERS.includes(kept.delimiter) ? kept.delimiter : ',',
      decimalSeparator: kept.decimalSeparator === ',' ? ',' : '.',
      missing: Array.isArray(kept.missing) ? kept.missing.filter((m) => typeof m === 'string') : [],
    };
  } catch {
    return { delimiter: ',', decimalSeparator: '.', missing: [] };
  }
}

// The panel's controls (`root` holds #days-delimiter, #days-decimal and
// #days-missing); `changed(options)` is called when the user changes one.
export function startReadingOptions(root, changed) {
  const panel = root.querySelector('#days-options');
  const delimiter = root.querySelector('#days-delimiter');
  const decimal = root.querySelector('#days-decimal');
  const missing = root.querySelector('#days-missing');

  const get = () => ({
    delimiter: delimiter.value,
    decimalSeparator: decimal.value,
    missing: markersOf(missing.value),
  });
  const show = (options) => {
    delimiter.value = options.delimiter;
    decimal.value = options.decimalSeparator;
    if (JSON.stringify(markersOf(missing.value)) !== JSON.stringify(options.missing)) {
      missing.value = options.missing.join(' ');
    }
  };
  const remember = () => {
    try {
      localStorage.setItem(STORAGE_KEY, JSON.stringify(get()));
    } catch {
      // Not remembered: the choice still holds on this page.
    }
  };
  const set = (options) => {
    show({ ...get(), ...options });
    remember();
  };
  for (const control of [delimiter, decimal, missing]) {
    control.addEventListener('change', () => {
      remember();
      changed(get());
    });
  }
  show(remembered());
  return {
    get,
    set,
    reveal: () => {
      panel.open = true;
    },
  };
}
