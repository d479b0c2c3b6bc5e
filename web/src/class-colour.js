// The window draws the rating and its colour code in the class's colour.
// Some of those colours are too light to read on white (yellow), so the
// page shows the class colour as the background of a badge and writes on it
// in black or white, whichever contrasts more: the colour code is always
// there as text too.

function luminance(hex) {
  const channel = (i) => {
    const c = parseInt(hex.slice(i, i + 2), 16) / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}

export function contrastRatio(a, b) {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// Text colour for a badge of colour `hex`.
export function textOn(hex) {
  return contrastRatio(hex, '#000000') >= contrastRatio(hex, '#ffffff') ? '#000000' : '#ffffff';
}

// Paints `element` as a badge of `colour` ("#rrggbb"), or plainly for no
// colour or the black of a cleared display.
export function paintBadge(element, colour) {
  const plain = !colour || colour === '#000000' || element.textContent === '';
  element.classList.toggle('badge', !plain);
  element.style.backgroundColor = plain ? '' : colour;
  element.style.color = plain ? '' : textOn(colour);
}
