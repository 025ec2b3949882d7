// Runs first, in the page's head: the page comes with its Czech texts in its
// HTML. Where it will be in English (chosen before, or a browser in English,
// as the page decides from the browser's languages), the page is kept from
// being painted until the English texts from the catalogue are written in
// (kvlBeforeFirstPaint, right after the texts' data), so that nothing moves
// when the core has loaded and writes the same texts again. A link to a
// demonstration with the formula picture (the binary signal) gets the
// picture's room below a narrow drawing.
'use strict';
// The "demo=" values of the demonstrations whose drawing has the formula
// picture: the core's tables, written in by make_page.py.
const kvlFormulaDemos = @FORMULA_DEMOS@;
const kvlFormulaLink = () => window.location.hash.replace(/^#/, '').split('&')
  .some((pair) => pair.startsWith('demo=') && kvlFormulaDemos.includes(pair.slice(5)));
const kvlEnglishFirst = (() => {
  let chosen = null;
  try { chosen = window.localStorage.getItem('kvl-language'); } catch (e) { /* no storage */ }
  // As the page decides: the language chosen before, else the first of the
  // browser's languages that the page has (Czech or English), else Czech.
  let english = chosen === 'en';
  if (chosen !== 'en' && chosen !== 'cs') {
    const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    const first = list.map((name) => String(name).split(/[-_]/)[0].toLowerCase()).find((code) => code === 'cs' || code === 'en');
    english = first === 'en';
  }
  // Held too for a link to the binary signal, until the formula's room is made.
  if (english || kvlFormulaLink()) document.documentElement.classList.add('kvl-texts-pending');
  return english;
})();

function kvlBeforeFirstPaint(data) {
  if (kvlEnglishFirst) {
    document.documentElement.lang = 'en';
    for (const element of document.querySelectorAll('[data-text]')) {
      const czech = data.texts[element.dataset.text];
      if (czech === undefined || element.childElementCount) continue;
      const text = (data.english[czech] || czech).replace(/&(.)/g, '$1');
      element.textContent = text.replace(/…$/, element.tagName === 'BUTTON' ? '…' : '');
    }
  }
  const box = document.getElementById('formulaBox');
  if (box && kvlFormulaLink() &&
      document.getElementById('drawing').clientWidth < 989)
    box.hidden = false;
  document.documentElement.classList.remove('kvl-texts-pending');
}
