// The page's HTML, filled in with the window's texts from the module (its
// captions, units, accessible names, start values, tooltips and support
// address) and the hashed names of the site's files.

const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
const esc = (text) => String(text).replace(/[&<>"']/g, (c) => escapes[c]);
const stripColon = (text) => text.replace(/:$/, '');

// The window's edit boxes with their caption and unit labels, in order.
const FIELDS = [
  ['Edit1', 'Label2', 'Label7', 'temperature'],
  ['Edit2', 'Label3', 'Label8', 'humidity'],
  ['Edit3', 'Label4', 'Label9', 'wind'],
  ['Edit4', 'Label5', 'Label10', 'days'],
  ['Edit5', 'Label6', 'Label11', 'rainfall'],
];

// Only the page's own files, and the module compiled by the browser.
export const CONTENT_SECURITY_POLICY = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  "img-src 'self'",
  "connect-src 'self'",
  "manifest-src 'self'",
  "worker-src 'self'",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

export function pageHtml(texts, files) {
  const c = texts.controls;
  const fields = FIELDS.map(([edit, caption, unit, id], i) => {
    const e = c[edit];
    return `<div class="field">
<label for="${id}">${esc(c[caption].text)}</label>
<input class="reading" id="${id}" name="${id}" type="text" inputmode="numeric" autocomplete="off" enterkeyhint="go" maxlength="${e.maxLength}" value="${esc(e.text)}" aria-label="${esc(e.accessibleName)}" aria-describedby="${id}-unit">
<span class="unit" aria-hidden="true">${esc(c[unit].text)}</span><span class="visually-hidden" id="${id}-unit">${esc(e.accessibleDescription)}</span>
</div>`;
  }).join('\n');
  return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="${CONTENT_SECURITY_POLICY}">
<title>${esc(texts.title)}</title>
<meta name="description" content="${esc(texts.caption)}">
<meta name="theme-color" content="${files.themeColour}">
<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" href="icons/icon-32.png" type="image/png">
<link rel="apple-touch-icon" href="icons/icon-192.png">
<link rel="stylesheet" href="${files.style}">
<link rel="preload" href="${files.wasm}" as="fetch" type="application/wasm" crossorigin>
<meta name="veldra-rating-worker" content="${files.ratingWorker}">
<script type="module" src="${files.script}"></script>
</head>
<body>
<header>
<h1>${esc(texts.caption)}</h1>
<div role="tablist" aria-label="${esc(texts.title)}">
<button type="button" role="tab" id="tab-calculator" aria-controls="view-calculator" aria-selected="true">${esc(texts.title)}</button>
<button type="button" role="tab" id="tab-days" aria-controls="view-days" aria-selected="false" tabindex="-1">Days</button>
</div>
</header>
<main>
<div id="update-notice" class="notice" role="status"><span id="update-text"></span><button type="button" id="update-reload" hidden>Reload</button></div>
<section id="view-calculator" role="tabpanel" aria-labelledby="tab-calculator">
<form id="calculator" novalidate>
<div class="readings">
${fields}
</div>
<div class="buttons">
<button type="submit" id="calculate" title="${esc(c.btnCalc.tooltip)}">${esc(c.btnCalc.text)}</button>
<button type="button" id="clear">${esc(c.btnClear.text)}</button>
</div>
</form>
<div id="calculator-alert" class="alert" role="alert" hidden></div>
<div class="results">
<h2 id="rating-heading">${esc(c.Label12.text)}</h2>
<div class="rating-line">
<output id="rating" aria-label="${esc(c.Label1.accessibleName)}" title="${esc(c.Label1.tooltip)}">${esc(c.Label1.text)}</output>
<output id="colour-code" aria-label="${esc(c.Label13.accessibleName)}" title="${esc(c.Label13.tooltip)}"></output>
</div>
<h2>${esc(c.Label14.text)}</h2>
<div id="guide" class="guide" role="group" aria-live="polite" aria-label="${esc(c.Memo1.accessibleName)}" title="${esc(c.Memo1.tooltip)}"></div>
<h2>${esc(c.Label16.text)}</h2>
<output id="discomfort" aria-label="${esc(c.Label15.accessibleName)}" title="${esc(c.Label15.tooltip)}"></output>
</div>
<p class="support"><a href="${esc(texts.supportAddress)}" rel="noopener">${esc(c.Image1.accessibleName)}</a></p>
</section>
<section id="view-days" role="tabpanel" aria-labelledby="tab-days" hidden>
<div class="days-tools">
<label class="file-button">Open CSV<input type="file" id="days-open" accept=".csv,.tsv,.txt,text/csv,text/tab-separated-values,text/plain"></label>
<button type="button" id="days-add">Add day</button>
<button type="button" id="days-export">Export CSV</button>
<button type="button" id="days-new">New table</button>
</div>
<details id="days-options" class="options">
<summary>Reading options</summary>
<div class="option-fields">
<label>Separator <select id="days-delimiter"><option value=",">Comma ,</option><option value=";">Semicolon ;</option><option value="&#9;">Tab</option></select></label>
<label>Decimal separator <select id="days-decimal"><option value=".">Point .</option><option value=",">Comma ,</option></select></label>
<label>Missing values <input type="text" id="days-missing" autocomplete="off" spellcheck="false" placeholder="-999 NA" aria-describedby="days-missing-hint"></label>
</div>
<p id="days-missing-hint" class="hint">Missing values: the texts that mark a missing reading, with spaces between them. A number matches the same value: -999 matches -999.0.</p>
</details>
<div id="days-progress" class="progress" role="status" hidden><progress></progress> <span></span></div>
<div id="days-alert" class="alert" role="alert" hidden></div>
<div id="days-notice" class="notice" role="status"><span id="days-notice-text"></span><button type="button" id="days-notice-action" hidden></button><button type="button" id="days-notice-close" aria-label="Dismiss" hidden>×</button></div>
<label id="days-date-order" class="date-order" hidden>Dates such as 03/04/2024 read <select><option value="day-first">day first: 3 April</option><option value="month-first">month first: March 4</option></select></label>
<div id="days-charts" hidden>
<div id="days-chart-rating" class="chart" role="img" aria-label="${esc(stripColon(c.Label12.text))} by day"></div>
<p id="days-chart-note" class="chart-note" hidden></p>
<div id="days-chart-months" class="chart" role="img" aria-label="Days of each colour code by month" hidden></div>
<div class="offscreen"><table id="days-chart-months-table" hidden></table></div>
</div>
<a class="skip-link" href="#days-pager">Skip the table</a>
<div class="table-scroll" tabindex="0" role="region" aria-label="Days">
<table class="days">
<thead id="days-head"></thead>
<tbody id="days-body"></tbody>
</table>
</div>
<div class="pager" id="days-pager" tabindex="-1">
<button type="button" id="days-previous" aria-label="Previous rows">‹</button>
<span id="days-page" aria-live="polite"></span>
<button type="button" id="days-next" aria-label="Next rows">›</button>
</div>
</section>
</main>
</body>
</html>
`;
}
