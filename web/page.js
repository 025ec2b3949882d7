// The page: native controls, the canvas and the menus around the core
// (KvlCore, the C++ core compiled to WebAssembly). Every number, text and
// rule comes from the core; this only moves values between it and the page.
'use strict';

(async function () {
  const data = KVL_DATA;
  const texts = data.texts;
  // The core's state (the catalogue, the language, the kept reference, the
  // traces' samples) is the page's session's.
  const kvl = await KvlCore();
  const core = new kvl.PageSession();
  for (const [czech, english] of Object.entries(data.english)) core.setTranslation(czech, english);
  // Texts with a count: the catalogue's forms and its rule (Plural-Forms,
  // checked by make_page.py to hold only the count, numbers and operators).
  for (const [czech, forms] of Object.entries(data.englishPlurals || {})) core.setPluralTranslation(czech, forms);
  if (data.englishPluralRule) core.setPluralRule(new Function('n', 'return +(' + data.englishPluralRule + ');'));
  const ranges = core.ranges();
  const $ = (id) => document.getElementById(id);
  const storage = (() => { try { return window.localStorage; } catch (e) { return null; } })();
  const remember = (key, value) => { try { storage && storage.setItem(key, value); } catch (e) { /* private mode */ } };
  const recalled = (key) => { try { return storage ? storage.getItem(key) : null; } catch (e) { return null; } };

  // A menu text without its mnemonic marker and the dots of a dialog.
  const plain = (text) => text.replace(/&(.)/g, '$1');
  const tr = (name) => plain(core.tr(texts[name]));

  // --- the controls ---------------------------------------------------------
  // The rows of the controls, as the core describes them: each row's control
  // (its name) and display (the output of the row's label), its range and
  // whether only "Binární signál" lets it be changed.
  const rows = ranges.rows.map((row) => ({
    ...row, display: document.querySelector('output[data-label="' + row.label + '"]').id,
  }));
  const sliderRows = rows.filter((row) => row.slider);
  for (const row of sliderRows) {
    const slider = $(row.name);
    slider.min = row.minimum; slider.max = row.maximum; slider.step = 1;
  }
  ranges.materials.forEach((name, i) => {
    const option = document.createElement('option');
    option.value = i; option.textContent = name;
    $('material').append(option);
  });

  let situation = core.startSituation();
  situation.glassModel = recalled('kvl-model') === '1' ? 1 : 0;
  const hash = window.location.hash;
  // The optical link's view (web/link.js), at an address of its own.
  const linkView = window.kvlLinkView ? window.kvlLinkView({
    core: kvl, session: core, tr, closeMenus: () => closeMenus(), update: () => update(), link: () => core.link(readControls()),
  }) : null;
  const linkShown = () => linkView !== null && linkView.shown();
  if (hash.length > 1 && !(linkView && linkView.owns(hash))) situation = core.fromLink(hash.slice(1), situation);
  let shown = null;  // the situation the page shows

  const modeItems = [...document.querySelectorAll('input[name="mode"]')];
  function showSituation(s) {
    // The mode's items, one per demonstration (written in from the core's
    // table); a mode beyond them is the nearest end's, as in the core.
    const mode = Math.min(Math.max(s.mode, 0), modeItems.length - 1);
    modeItems.forEach((item, i) => { item.checked = i === mode; });
    for (const row of rows) $(row.name).value = s[row.name];
    $('signal').value = s.signal;
    $('lock').checked = s.lock;
    $('modelCauchy').checked = s.glassModel !== 1;
    $('modelSellmeier').checked = s.glassModel === 1;
  }

  function readControls() {
    const s = {
      mode: Math.max(0, modeItems.findIndex((item) => item.checked)),
      signal: $('signal').value,
      lock: $('lock').checked,
      glassModel: $('modelSellmeier').checked ? 1 : 0,
    };
    for (const row of rows) s[row.name] = +$(row.name).value;
    return s;
  }

  // --- the drawing ----------------------------------------------------------
  const canvas = $('drawing');
  const formula = (() => {
    const f = core.formulaPicture();
    const picture = document.createElement('canvas');
    picture.width = f.width; picture.height = f.height;
    if (f.width > 0) {
      const context = picture.getContext('2d');
      const image = context.createImageData(f.width, f.height);
      for (let i = 0; i < f.rgb.length; ++i) {
        const c = f.rgb[i];
        image.data.set([(c >> 16) & 255, (c >> 8) & 255, c & 255, 255], 4 * i);
      }
      context.putImageData(image, 0, 0);
    }
    return picture;
  })();

  // Draws the core's scene on a 2D context of width x height pixels: every
  // stroke with its pen width and round caps, odd widths on pixel centres.
  // paper: the background; withFormula false leaves the formula picture to
  // the page (#formulaBox).
  function drawScene(context, result, width, height, panelWidth, paper = '#fff', withFormula = true) {
    const k = width / (panelWidth * result.scale);
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = paper;
    context.fillRect(0, 0, width, height);
    context.setTransform(k, 0, 0, k, 0, 0);
    if (result.formula && withFormula && formula.width > 0) {
      context.imageSmoothingEnabled = true;
      context.drawImage(formula, 0, 0, formula.width * result.scale, formula.height * result.scale);
    }
    context.lineCap = 'round';
    context.lineJoin = 'round';
    const n = result.scene;
    for (let i = 0; i < n.length;) {
      const colour = n[i], width = n[i + 1], count = n[i + 2];
      i += 3;
      const half = width % 2 === 1 ? 0.5 : 0;
      context.strokeStyle = '#' + colour.toString(16).padStart(6, '0');
      context.lineWidth = width;
      context.beginPath();
      // A segment that starts where the last one ended continues its line:
      // with round caps and joins the stroke covers the same pixels, and the
      // canvas has far fewer subpaths to stroke.
      let lastX = NaN, lastY = NaN;
      for (let j = 0; j < count; ++j, i += 4) {
        if (n[i] !== lastX || n[i + 1] !== lastY) context.moveTo(n[i] + half, n[i + 1] + half);
        lastX = n[i + 2]; lastY = n[i + 3];
        context.lineTo(lastX + half, lastY + half);
      }
      context.stroke();
    }
    for (const label of result.labels || []) {
      context.font = label.size + 'px sans-serif';
      context.fillStyle = '#' + label.colour.toString(16).padStart(6, '0');
      context.textAlign = label.centre ? 'center' : 'left';
      context.textBaseline = 'alphabetic';
      context.fillText(label.text, label.x, label.y);
    }
  }

  $('formulaBox').append(formula);
  // The drawing's paper: white, or under a dark scheme the light paper the
  // window keeps for its traces under a dark desktop theme.
  const darkScheme = window.matchMedia ? window.matchMedia('(prefers-color-scheme: dark)') : null;
  const drawingPaper = () => (darkScheme && darkScheme.matches ? '#f6f5f4' : '#fff');
  if (darkScheme && darkScheme.addEventListener) darkScheme.addEventListener('change', () => update());

  // --- the update -------------------------------------------------------------
  let linkTimer = 0;
  const displayOf = new Map(sliderRows.map((row) => [row.name, row.display]));
  let verdict = '';
  let frameRequested = false;
  // The page's texts as last written: a drag changes few of them, and a
  // write of the same text still costs the browser a style and layout pass.
  const written = new Map();
  function write(id, property, text) {
    const key = id + ' ' + property;
    if (written.get(key) === text) return;
    written.set(key, text);
    const element = $(id);
    if (property.startsWith('aria-')) element.setAttribute(property, text);
    else element[property] = text;
  }
  function update() {
    const s = readControls();
    situation = s;
    const ratio = window.devicePixelRatio || 1;
    const cssWidth = canvas.clientWidth || ranges.panelWidth;
    const width = Math.max(1, Math.round(cssWidth * ratio));
    const height = Math.max(1, Math.round(width * ranges.panelHeight / ranges.panelWidth));
    const result = core.update(s, width, height);
    const d = result.displays;
    for (const row of rows) write(row.display, 'value', d[row.name]);
    // Each slider speaks its display's text, as the window's sliders do.
    for (const [slider, display] of displayOf) write(slider, 'aria-valuetext', $(display).value);
    verdict = result.verdict;
    for (const row of rows) if (row.binaryOnly) write(row.name, 'disabled', !result.binaryControls);
    write('to', 'disabled', !result.upperAdjustable);
    write('measurements', 'textContent', result.measurements);
    write('drawing', 'aria-label', result.description);
    // The reference's legend, shown with the reference's demonstration.
    const legend = core.hasReference() ? core.referenceLegend(s) : '';
    write('referenceText', 'textContent', legend);
    write('referenceLegend', 'hidden', !legend);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width; canvas.height = height;
    }
    // A drawing narrower than the window's leaves the formula picture to the
    // page beside it, at its own size, rather than shrink it over the traces.
    const formulaApart = cssWidth < ranges.panelWidth;
    write('formulaBox', 'hidden', !(result.formula && formulaApart));
    drawScene(canvas.getContext('2d'), result, width, height, ranges.panelWidth, drawingPaper(), !formulaApart);
    shown = s;
    window.kvlUpdates = (window.kvlUpdates || 0) + 1;
    if (window.kvlFirstPicture === undefined) window.kvlFirstPicture = performance.now();
    // The address follows the settings (a link copied from it shares them).
    clearTimeout(linkTimer);
    linkTimer = setTimeout(() => {
      if (linkShown()) return;
      try { history.replaceState(null, '', '#' + core.link(situation)); } catch (e) { /* file:// in some browsers */ }
      // The link shown to copy by hand follows too.
      if (!linkBox.hidden) linkField.value = window.location.href.split('#')[0] + '#' + core.link(situation);
    }, 150);
  }
  window.kvlUpdate = update;

  // --- announcements ----------------------------------------------------------
  // The value displays are <output>s, each a live region of its own: a drag
  // would have a screen reader read out bare numbers. They stay quiet;
  // once a change has settled, one polite announcement names the control and
  // its value and, with the measurements row shown, whether the bits can
  // still be told apart.
  for (const output of document.querySelectorAll('output')) output.setAttribute('aria-live', 'off');
  const announcement = document.createElement('div');
  announcement.id = 'announcement';
  announcement.className = 'kvl-visually-hidden';
  announcement.setAttribute('aria-live', 'polite');
  announcement.setAttribute('aria-atomic', 'true');
  $('main').append(announcement);
  let announceTimer = 0;
  // what() gives the text when the change has settled.
  function announceLater(what) {
    clearTimeout(announceTimer);
    announceTimer = setTimeout(() => {
      const parts = [what()];
      if (verdict && !$('measurements').hidden) parts.push(verdict);
      announcement.textContent = parts.join(', ');
    }, 700);
  }
  const describeDrawing = () => $('drawing').getAttribute('aria-label');
  function announceChange(control) {
    const name = control.getAttribute('aria-label');
    if (displayOf.has(control.id)) announceLater(() => name + ', ' + $(displayOf.get(control.id)).value);
    else if (control.id === 'material')
      announceLater(() => name + ', ' + control.selectedOptions[0].textContent + ', ' + $('cauchyBValue').value);
    else if (control.id === 'signal') announceLater(() => name + ', ' + control.value);
    else announceLater(describeDrawing);
  }
  for (const kind of ['input', 'change']) $('controls').addEventListener(kind, (event) => announceChange(event.target));

  // The link, shown selected where the clipboard refused it.
  const linkBox = document.createElement('p');
  linkBox.id = 'linkBox'; linkBox.hidden = true;
  const linkField = document.createElement('input');
  linkField.id = 'linkField'; linkField.type = 'text'; linkField.readOnly = true; linkField.dataset.label = 'kLinkField';
  linkBox.append(linkField);
  $('status').after(linkBox);

  // --- texts in the page's language ----------------------------------------
  function applyLanguage(english) {
    core.setEnglish(english);
    document.documentElement.lang = english ? 'en' : 'cs';
    $('czech').checked = !english;
    $('english').checked = english;
    for (const element of document.querySelectorAll('[data-text]')) {
      const text = tr(element.dataset.text);
      if (element.tagName === 'SPAN' || element.tagName === 'LABEL' || element.tagName === 'LEGEND' ||
          element.tagName === 'H1' || element.tagName === 'BUTTON' || element.tagName === 'SUMMARY')
        element.textContent = text.replace(/…$/, element.tagName === 'BUTTON' ? '…' : '');
    }
    for (const element of document.querySelectorAll('[data-label]'))
      element.setAttribute('aria-label', core.accessibleName(texts[element.dataset.label]));
    document.title = tr('kTitle');
    nameStepButtons();
    const scenes = $('scenesMenu');
    for (const old of scenes.querySelectorAll('.scene')) old.remove();
    core.sceneList().forEach((scene, i) => {
      const button = document.createElement('button');
      button.className = 'scene'; button.textContent = scene.name; button.title = scene.help;
      button.addEventListener('click', () => {
        closeMenus(); showSituation(core.sceneSituation(i, readControls())); update(); announceLater(describeDrawing);
      });
      scenes.append(button);
    });
    markMenuItems();
    update();
    if (linkView) linkView.language();
  }
  // The language: the one picked in "Jazyk", else the first of the browser's
  // languages that the page has, else Czech.
  function browserLanguage() {
    const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    for (const name of list) {
      const code = core.pageLanguage(name);
      if (code) return code;
    }
    return 'cs';
  }
  const chosen = recalled('kvl-language');
  const english = (chosen === 'en' || chosen === 'cs' ? chosen : browserLanguage()) === 'en';

  // --- the step buttons: − and + beside each slider ---------------------------
  // A tap, a click, Enter or Space moves the slider by one step; held down,
  // the button repeats after a pause. Each is disabled with its slider.
  function stepSlider(slider, direction) {
    const low = +slider.min, high = +slider.max;
    const next = Math.min(high, Math.max(low, +slider.value + direction * (+slider.step || 1)));
    if (next === +slider.value || slider.disabled) return false;
    slider.value = next;
    slider.dispatchEvent(new Event('input', { bubbles: true }));
    return true;
  }
  function setUpStepButtons() {
    for (const button of document.querySelectorAll('button.step')) {
      const slider = $(button.getAttribute('aria-controls'));
      const direction = +button.dataset.step;
      let timer = 0;
      const stop = () => { clearTimeout(timer); clearInterval(timer); timer = 0; };
      button.addEventListener('pointerdown', (event) => {
        if (event.button !== 0) return;
        event.preventDefault();  // no focus change, no text selection, no emulated mouse
        try { button.setPointerCapture(event.pointerId); } catch (e) { /* not captured */ }
        stop();
        stepSlider(slider, direction);
        timer = setTimeout(() => {
          timer = setInterval(() => { if (!stepSlider(slider, direction)) stop(); }, 60);
        }, 400);
      });
      for (const kind of ['pointerup', 'pointercancel', 'lostpointercapture']) button.addEventListener(kind, stop);
      button.addEventListener('contextmenu', (event) => event.preventDefault());
      // From the keyboard (a click without a pointer press): one step.
      button.addEventListener('click', (event) => { if (event.detail === 0) stepSlider(slider, direction); });
      const follow = () => { button.disabled = slider.disabled; if (slider.disabled) stop(); };
      new MutationObserver(follow).observe(slider, { attributes: true, attributeFilter: ['disabled'] });
      follow();
    }
  }
  function nameStepButtons() {
    for (const button of document.querySelectorAll('button.step')) {
      const slider = $(button.getAttribute('aria-controls'));
      const text = tr(+button.dataset.step < 0 ? 'kStepDown' : 'kStepUp');
      button.setAttribute('aria-label', slider.getAttribute('aria-label') + ', ' + text);
      button.title = button.getAttribute('aria-label');
    }
  }
  setUpStepButtons();

  // --- input ------------------------------------------------------------------
  // Page keys a tenth of the range, as on the desktop; arrows, Home and End as
  // the browser has them.
  for (const { name: id } of sliderRows) {
    const slider = $(id);
    slider.addEventListener('keydown', (event) => {
      if (event.key !== 'PageUp' && event.key !== 'PageDown') return;
      event.preventDefault();
      const low = +slider.min, high = +slider.max;
      const step = core.pageStep(low, high);
      slider.value = Math.min(high, Math.max(low, +slider.value + (event.key === 'PageUp' ? step : -step)));
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    });
  }
  for (const id of ['sinusoidCount', 'fibre', 'pulse', 'graphScale', 'material', 'signal'])
    $(id).addEventListener('input', update);
  $('material').addEventListener('change', update);
  $('from').addEventListener('input', () => {
    const p = core.coupleLower(shown || situation, +$('from').value, +$('to').value);
    $('from').value = p.from; $('to').value = p.to;
    update();
  });
  $('to').addEventListener('input', () => {
    const p = core.coupleUpper(+$('from').value, +$('to').value);
    $('from').value = p.from; $('to').value = p.to;
    update();
  });
  $('lock').addEventListener('change', update);
  for (const item of modeItems) item.addEventListener('change', update);
  for (const id of ['modelCauchy', 'modelSellmeier'])
    $(id).addEventListener('change', () => {
      closeMenus(); remember('kvl-model', $('modelSellmeier').checked ? '1' : '0'); update(); announceLater(describeDrawing);
    });
  for (const id of ['czech', 'english'])
    $(id).addEventListener('change', () => {
      closeMenus(); remember('kvl-language', $('english').checked ? 'en' : 'cs'); applyLanguage($('english').checked);
    });

  // --- menus -----------------------------------------------------------------
  // Each menu is a menu button (its summary) with its panel: Enter, Space or
  // Down opens it on its first item, Up on its last; in the panel Up and
  // Down go from item to item (round), Home and End to the first and the
  // last, Left and Right to the neighbouring menu; Escape, a command or a
  // choice closes it with the focus back on its button; Tab, a click
  // elsewhere or the focus going elsewhere closes it. An open panel is kept
  // inside the viewport.
  const menus = [...document.querySelectorAll('#menubar .menu')];
  const summaryOf = (menu) => menu.querySelector('summary');
  const panelOf = (menu) => menu.querySelector('.items');
  const itemsOf = (menu) => [...panelOf(menu).querySelectorAll('button, input')].filter((item) => !item.disabled);
  function markMenuItems() {
    menus.forEach((menu, i) => {
      const summary = summaryOf(menu), panel = panelOf(menu);
      summary.id = summary.id || 'menuButton' + i;
      summary.setAttribute('aria-haspopup', 'menu');
      panel.id = panel.id || 'menuPanel' + i;
      panel.setAttribute('role', 'menu');
      panel.setAttribute('aria-labelledby', summary.id);
      for (const item of panelOf(menu).querySelectorAll('button, input')) {
        item.setAttribute('role', item.type === 'checkbox' ? 'menuitemcheckbox' : item.type === 'radio' ? 'menuitemradio' : 'menuitem');
        item.tabIndex = -1;
        const keys = (item.closest('[data-keys]') || item).dataset.keys;
        if (keys) item.setAttribute('aria-keyshortcuts', keys.replace(/Ctrl\+/g, 'Control+'));
      }
    });
  }
  // Closes the open menus; where the focus was in one, it goes back to its
  // button (not to the page's body).
  function closeMenus() {
    for (const menu of menus) {
      if (!menu.open) continue;
      const focused = menu.contains(document.activeElement) && document.activeElement !== summaryOf(menu);
      menu.open = false;
      if (focused) summaryOf(menu).focus();
    }
  }
  // Where the panel would reach below the viewport (a phone on its side, the
  // menu bar kept at the top), it scrolls within the room left.
  function placePanel(menu) {
    const panel = panelOf(menu);
    panel.style.left = '';
    panel.style.maxHeight = '';
    panel.style.overflowY = '';
    panel.style.boxSizing = '';
    const room = document.documentElement.clientWidth, margin = 4;
    const box = panel.getBoundingClientRect(), left = menu.getBoundingClientRect().left;
    if (box.right > room - margin) panel.style.left = Math.max(margin, room - margin - box.width) - left + 'px';
    const height = document.documentElement.clientHeight;
    if (box.bottom > height - margin && box.top < height - margin) {
      panel.style.maxHeight = height - margin - box.top + 'px';
      panel.style.overflowY = 'auto';
      panel.style.boxSizing = 'border-box';
    }
  }
  // The menu bar's height, which the drawing kept below it on a touch screen
  // and the focus's scrolling take into account (web/page.css).
  new ResizeObserver(() => {
    document.documentElement.style.setProperty('--kvl-bar', $('menubar').getBoundingClientRect().height + 'px');
  }).observe($('menubar'));
  function openMenu(menu, item) {
    for (const other of menus) if (other !== menu) other.open = false;
    menu.open = true;
    placePanel(menu);
    const items = itemsOf(menu);
    if (item === 'first' && items.length) items[0].focus();
    else if (item === 'last' && items.length) items[items.length - 1].focus();
  }
  function neighbour(menu, step) {
    return menus[(menus.indexOf(menu) + step + menus.length) % menus.length];
  }
  for (const menu of menus) {
    const summary = summaryOf(menu);
    menu.addEventListener('toggle', () => {
      if (!menu.open) return;
      for (const other of menus) if (other !== menu) other.open = false;
      placePanel(menu);
    });
    summary.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      if (event.key === 'Enter' || event.key === ' ' || event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        if (menu.open && event.key !== 'ArrowDown' && event.key !== 'ArrowUp') menu.open = false;
        else openMenu(menu, event.key === 'ArrowUp' ? 'last' : 'first');
      } else if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
        event.preventDefault();
        const next = neighbour(menu, event.key === 'ArrowLeft' ? -1 : 1);
        if (menu.open) openMenu(next, null);
        summaryOf(next).focus();
      } else if (event.key === 'Escape' && menu.open) {
        event.preventDefault();
        event.stopPropagation();
        menu.open = false;
      }
    });
    panelOf(menu).addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      const items = itemsOf(menu);
      const at = items.indexOf(document.activeElement);
      let next = null;
      switch (event.key) {
        case 'ArrowDown': next = items[(at + 1) % items.length]; break;
        case 'ArrowUp': next = items[(at - 1 + items.length) % items.length]; break;
        case 'Home': next = items[0]; break;
        case 'End': next = items[items.length - 1]; break;
        case 'ArrowLeft': case 'ArrowRight': {
          const other = neighbour(menu, event.key === 'ArrowLeft' ? -1 : 1);
          summaryOf(other).focus();
          openMenu(other, 'first');
          break;
        }
        case 'Escape':
          event.stopPropagation();
          menu.open = false;
          summary.focus();
          break;
        case 'Tab':
          // The focus leaves the menu from its button: on to the next control.
          menu.open = false;
          summary.focus();
          return;
        case 'Enter':
          // A check box or radio button takes Enter as a click, as a menu item.
          if (document.activeElement.tagName !== 'INPUT') return;
          document.activeElement.click();
          break;
        default:
          return;
      }
      event.preventDefault();
      if (next) next.focus();
    });
    // A command or a choice closes the menu.
    panelOf(menu).addEventListener('click', (event) => {
      if (event.target.closest('button, input')) closeMenus();
    });
    menu.addEventListener('focusout', (event) => {
      if (menu.open && event.relatedTarget && !menu.contains(event.relatedTarget)) menu.open = false;
    });
  }
  document.addEventListener('click', (event) => {
    for (const menu of menus) if (menu.open && !menu.contains(event.target)) menu.open = false;
  });
  window.addEventListener('resize', () => { for (const menu of menus) if (menu.open) placePanel(menu); });
  function download(name, type, content) {
    const url = URL.createObjectURL(new Blob([content], { type }));
    const a = document.createElement('a');
    a.href = url; a.download = name;
    // The click saves the file and goes no further: a menu opened while the
    // picture was being encoded stays open.
    a.addEventListener('click', (event) => event.stopPropagation());
    document.body.append(a); a.click(); a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }
  // The caption below a saved picture, in the page's font.
  const captionFont = { size: 13, lineHeight: 17, ascent: 13, margin: 6 };
  function caption(width) {
    const context = document.createElement('canvas').getContext('2d');
    context.font = captionFont.size + 'px "DejaVu Sans", sans-serif';
    return core.captionLines(readControls(), width, captionFont.margin, (text) => Math.ceil(context.measureText(text).width));
  }
  // The picture as the window saves it: the drawing at its start size with
  // the caption below.
  function pictureCanvas() {
    const width = ranges.panelWidth, height = ranges.panelHeight;
    const lines = caption(width);
    const band = lines.length ? lines.length * captionFont.lineHeight + 2 * captionFont.margin : 0;
    const picture = document.createElement('canvas');
    picture.width = width; picture.height = height + band;
    const context = picture.getContext('2d');
    context.fillStyle = '#fff';
    context.fillRect(0, 0, width, height + band);
    drawScene(context, core.update(readControls(), width, height), width, height, width);
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = '#000';
    context.font = captionFont.size + 'px "DejaVu Sans", sans-serif';
    lines.forEach((line, i) => context.fillText(line, captionFont.margin, height + captionFont.margin + i * captionFont.lineHeight + captionFont.ascent));
    return picture;
  }
  const pngOf = (picture) => new Promise((resolve, reject) =>
    picture.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('toBlob'))), 'image/png'));
  $('savePng').addEventListener('click', () => {
    closeMenus();
    pngOf(pictureCanvas()).then((blob) => download('disperze.png', 'image/png', blob));
  });
  // "Kopírovat obrázek": the PNG onto the clipboard through the Clipboard
  // API, where the browser lets the page write pictures (a secure context,
  // ClipboardItem, the user's permission); else it says so.
  async function copyPicture() {
    closeMenus();
    if (!navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem === 'undefined') {
      $('status').textContent = tr('kCopyNotAllowed');
      return;
    }
    try {
      // The item is made at once, within the key press or click that asked
      // for it; the picture follows as a promise.
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': pngOf(pictureCanvas()) })]);
      $('status').textContent = tr('kPictureCopied');
    } catch (e) {
      $('status').textContent = tr('kCopyFailed');
    }
  }
  $('copyPicture').addEventListener('click', copyPicture);
  $('saveSvg').addEventListener('click', () => {
    closeMenus();
    const width = ranges.panelWidth, height = ranges.panelHeight;
    download('disperze.svg', 'image/svg+xml', core.svg(readControls(), width, height, caption(width),
      captionFont.lineHeight, captionFont.ascent, captionFont.size, captionFont.margin));
  });
  function exportData() { closeMenus(); download('disperze.csv', 'text/csv', core.csv(readControls())); }
  $('exportData').addEventListener('click', exportData);
  $('copyLink').addEventListener('click', async () => {
    closeMenus();
    const address = window.location.href.split('#')[0] + '#' + core.link(readControls());
    try { history.replaceState(null, '', address); } catch (e) { /* kept in the status line */ }
    try {
      if (!navigator.clipboard || !navigator.clipboard.writeText) throw new Error('no clipboard');
      await navigator.clipboard.writeText(address);
      linkBox.hidden = true;
      $('status').textContent = tr('kLinkCopied') + ' ' + address;
    } catch (e) {
      // Refused (no permission, no focus) or no clipboard: the link shown
      // selected, ready to copy by hand.
      $('status').textContent = tr('kLinkCopyFailed');
      linkField.value = address;
      linkBox.hidden = false;
      linkField.focus();
      linkField.select();
    }
  });
  // The reference (Ctrl+K): the output trace kept and drawn behind the live
  // one; "Výchozí nastavení" lets it go, as in the window.
  function keepReference(keep) {
    if (keep) core.keepReference(readControls());
    else core.clearReference();
    $('referenceKept').checked = core.hasReference();
    update();
  }
  $('referenceKept').addEventListener('change', () => { closeMenus(); keepReference($('referenceKept').checked); });
  function reset() {
    closeMenus();
    showSituation(core.reset(readControls()));
    $('referenceKept').checked = core.hasReference();
    update();
    announceLater(describeDrawing);
  }
  $('reset').addEventListener('click', reset);
  $('resetButton').addEventListener('click', reset);
  function fullScreen() {
    closeMenus();
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
  }
  $('fullScreen').addEventListener('click', fullScreen);
  $('timeAxisShown').addEventListener('change', () => {
    closeMenus();
    core.setTimeAxis($('timeAxisShown').checked);
    remember('kvl-time-axis', $('timeAxisShown').checked ? '1' : '0');
    update();
  });
  $('measurementsShown').addEventListener('change', () => {
    closeMenus();
    $('measurements').hidden = !$('measurementsShown').checked;
    remember('kvl-measurements', $('measurementsShown').checked ? '1' : '0');
  });
  // A dialog opens at its top with the focus on its title; closed, the focus
  // goes back where it was (to the menu's button for a menu's command).
  let dialogReturn = null;
  function showDialog(html) {
    // (F1 in an open dialog shows the help in it: the focus still goes back
    // where it was before the first.)
    if (!$('dialog').open) {
      const active = document.activeElement;
      const menu = active && active.closest ? active.closest('.menu') : null;
      dialogReturn = menu ? summaryOf(menu) : active;
    }
    closeMenus();
    const body = $('dialogBody');
    body.innerHTML = html;
    prepareTables(body);
    const title = body.querySelector('h2, h3');
    $('dialog').removeAttribute('aria-labelledby');
    if (title) {
      title.id = 'dialogTitle';
      title.tabIndex = -1;
      $('dialog').setAttribute('aria-labelledby', 'dialogTitle');
    }
    if (!$('dialog').open) $('dialog').showModal();
    if (title) title.focus({ preventScroll: true });
    $('dialog').scrollTop = 0;
  }
  // A click or tap beside the dialog (on its backdrop) closes it.
  $('dialog').addEventListener('click', (event) => {
    if (event.target !== $('dialog')) return;
    const box = $('dialog').getBoundingClientRect();
    if (event.clientX < box.left || event.clientX > box.right || event.clientY < box.top || event.clientY > box.bottom)
      $('dialog').close();
  });
  // (The close event comes a moment after the dialog has closed: by then the
  // user may have gone on, or opened it again.)
  $('dialog').addEventListener('close', () => {
    if ($('dialog').open) return;
    const back = dialogReturn;
    dialogReturn = null;
    const focus = document.activeElement;
    if (back && back.isConnected && back !== document.body && (!focus || focus === document.body || $('dialog').contains(focus)))
      back.focus();
  });
  // The help's tables for screen readers and narrow screens: the header
  // row's cells head their columns and the first column's cells their rows
  // (an empty corner is no header); each table scrolls sideways in a box of
  // its own, named after its section, rather than widening the dialog.
  function prepareTables(body) {
    for (const table of body.querySelectorAll('table:not(.keys)')) {
      const rows = [...table.rows];
      if (rows.length > 1 && [...rows[0].cells].every((cell) => cell.tagName === 'TH')) {
        for (const cell of rows[0].cells) cell.scope = 'col';
        for (const row of rows.slice(1)) {
          const first = row.cells[0];
          if (!first || first.tagName !== 'TD') continue;
          const header = document.createElement('th');
          header.scope = 'row';
          for (const attribute of first.attributes) header.setAttribute(attribute.name, attribute.value);
          header.append(...first.childNodes);
          first.replaceWith(header);
        }
        const corner = rows[0].cells[0];
        if (!corner.textContent.trim()) corner.replaceWith(document.createElement('td'));
      }
      let section = table.previousElementSibling;
      while (section && !/^H[1-6]$/.test(section.tagName)) section = section.previousElementSibling;
      const box = document.createElement('div');
      box.className = 'kvl-table-box';
      box.tabIndex = 0;
      box.setAttribute('role', 'region');
      if (section) box.setAttribute('aria-label', section.textContent);
      table.replaceWith(box);
      box.append(table);
    }
  }
  const escaped = (text) => text.replace(/[&<>"']/g, (c) => '&#' + c.charCodeAt(0) + ';');
  function help() { showDialog('<h2>' + escaped(tr('kHelpModel').replace(/…$/, '')) + '</h2>' + core.helpHtml()); }
  // The keys, as the window lists them: the menu commands with a key, in the
  // order of the menus, then the keys of the controls (the window's list,
  // without the keys of its menu bar, which the page does not have).
  function shortcuts() {
    const rows = [];
    for (const item of document.querySelectorAll('#menubar [data-keys]')) {
      const text = item.querySelector('[data-text]') || item;
      rows.push([item.dataset.keys, text.textContent]);
    }
    rows.push([tr('kMenuKeys'), tr('kMenuKeysAction')]);
    for (const [keys, action] of data.otherKeys)
      if (keys !== 'F10' && !keys.startsWith('Alt')) rows.push([core.tr(keys), core.tr(action)]);
    showDialog('<h2>' + escaped(tr('kShortcutsTitle')) + '</h2><table class="keys">' +
      rows.map(([keys, action]) => '<tr><th scope="row">' + escaped(keys) + '</th><td>' + escaped(action) + '</td></tr>').join('') +
      '</table>');
  }
  $('helpShortcuts').addEventListener('click', shortcuts);
  $('keysButton').addEventListener('click', shortcuts);
  $('helpModel').addEventListener('click', help);
  $('about').addEventListener('click', () => showDialog('<h2>' + escaped(tr('kTitle')) + ' ' + escaped(data.version) +
    '</h2><p>' + escaped(tr('kProgramPurpose')) + '</p><p>© 2026 Projekt KVL</p>'));
  // The menu commands' keys, as the core's table gives them (written into the
  // items at the build, data-keys): a key runs its item as a click does, a
  // letter with Ctrl (and Shift: by its place on the keyboard, as the
  // browser's own Ctrl+Shift keys go), a function key with or without.
  const commandKeys = [...document.querySelectorAll('#menubar [data-keys]')].map((item) => {
    const parts = item.dataset.keys.split('+');
    const key = parts.pop();
    return { item: item.querySelector('input') || item, ctrl: parts.includes('Ctrl'), shift: parts.includes('Shift'), key };
  });
  const runsCommand = (event, command) => (command.key.length === 1
    ? event.ctrlKey === command.ctrl && event.shiftKey === command.shift &&
      (command.shift ? event.code === 'Key' + command.key : event.key.toUpperCase() === command.key)
    : event.key === command.key);
  document.addEventListener('keydown', (event) => {
    const command = commandKeys.find((c) => runsCommand(event, c));
    if (command) { event.preventDefault(); command.item.click(); }
    else if (event.key === 'Escape') closeMenus();
  });
  window.addEventListener('resize', () => {
    if (frameRequested) return;
    frameRequested = true;
    requestAnimationFrame(() => { frameRequested = false; update(); });
  });
  window.addEventListener('hashchange', () => {
    if (window.location.hash.length > 1 && !(linkView && linkView.owns(window.location.hash)) &&
        window.location.hash.slice(1) !== core.link(readControls())) {
      showSituation(core.fromLink(window.location.hash.slice(1), readControls())); update();
    }
  });

  $('timeAxisShown').checked = recalled('kvl-time-axis') === '1';
  core.setTimeAxis($('timeAxisShown').checked);
  showSituation(situation);
  $('measurementsShown').checked = recalled('kvl-measurements') === '1';
  $('measurements').hidden = !$('measurementsShown').checked;
  applyLanguage(english);
  if (linkView) linkView.start();
  window.kvlReady = true;
})().catch((error) => {
  console.error(error);
  document.body.insertAdjacentText('afterbegin', String(error));
});
