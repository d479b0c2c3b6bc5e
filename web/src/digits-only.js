// As in the window, only the digits 0-9 can be typed into a reading field;
// pasted or dropped text goes in as it is, and Calculate checks it.
export function acceptDigitsOnly(input) {
  input.addEventListener('beforeinput', (event) => {
    const typed = event.inputType === 'insertText' || event.inputType === 'insertCompositionText';
    if (typed && event.data && /[^0-9]/.test(event.data)) {
      event.preventDefault();
    }
  });
}
